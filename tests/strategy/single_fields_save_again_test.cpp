// Every box a strategy file holds as a Single (its own value, or a hundred times it), at a
// signed zero and at the ends of what a Single holds: saved, opened again and saved untouched,
// the file keeps its bytes. A value its field cannot hold is refused, naming the ends it can;
// each end named then saves again as it opens. A value no run can use is refused, writing
// nothing.
#include "screen_fixture.h"
#include "strategy/defaults_file.h"
#include "strategy/screen_controls.h"
#include "strategy/strategy_fields.h"

#include <gtest/gtest.h>

#include <iterator>
#include <vector>

namespace kv::testing {
namespace {

class SingleFieldsSaveAgain : public ScreenFixture {
protected:
    StrategyFileSession Session() { return StrategyFileSession{ui, record, current, Target()}; }

    // The boxes the file holds as Singles, from the file's field declarations.
    std::vector<TextBox*> SingleBoxes() {
        std::vector<TextBox*> boxes;
        for (const StrategyField& f : StrategyFields().Fields())
            if (!f.control.empty() && (f.code == FieldCode::R || f.code == FieldCode::P))
                boxes.push_back(&ScreenControl<TextBox>(frmTab, f.control));
        return boxes;
    }

    // `box` holding `text`, saved, opened and saved again: "" when the second save wrote the
    // bytes of the first; the refusal when the first save refused the value.
    std::string SaveTwice(TextBox& box, const std::string& text, std::string& refusal) {
        box.SetText(text);
        current = WriteBytes(Bytes(873, 0x33), "single.dft");
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        auto s = Session();
        const std::size_t before = ui.MessageTexts().size();
        SaveStrategyFile(s);
        for (std::size_t m = before; m < ui.MessageTexts().size(); ++m)
            if (ui.MessageTexts()[m].find("not saved") != std::string::npos) {
                refusal = ui.MessageTexts()[m];
                return {};
            }
        const Bytes first = ReadBytes(current);
        ui.QueueOpenFile(FileDialogResult::Chosen(current));
        OpenStrategyFile(s);
        const std::string shown = box.Text();
        const std::size_t opened = ui.MessageTexts().size();
        SaveStrategyFile(s);
        if (ui.MessageTexts().size() != opened)
            return "\"" + text + "\" opened as \"" + shown +
                   "\", the second save said: " + ui.MessageTexts().back();
        if (ReadBytes(current) != first)
            return "\"" + text + "\" opened as \"" + shown + "\", saved again to other bytes";
        return {};
    }

    StrategyRecord record;
    std::string current;
};

TEST_F(SingleFieldsSaveAgain, ASignedZeroAndTheEndsOfASingleKeepTheirBytes) {
    ApplyDefaultsTarget target = Target();
    ApplyDefaultsForLength(FullScreenRecord(), 873, target);
    const std::vector<TextBox*> boxes = SingleBoxes();
    ASSERT_GT(boxes.size(), 20u);
    const char* const texts[] = {
        "-0", "-0.0", "0", "1.401298E-45", "-1.401298E-45", "3.4028235E+38", "-3.4028235E+38"};
    int refused = 0;
    for (TextBox* box : boxes) {
        const std::string kept = box->Text();
        for (const std::string text : texts) {
            SCOPED_TRACE(box->Key() + " = " + text);
            std::string refusal;
            EXPECT_EQ(SaveTwice(*box, text, refusal), "");
            if (refusal.empty()) continue;
            // Refused: nothing written; the ends a refusal of the field's range names save
            // again as they open.
            ++refused;
            EXPECT_EQ(ReadBytes(current), Bytes(873, 0x33));
            const std::string holds = "; a strategy file holds a number from ";
            const std::size_t from = refusal.find(holds);
            if (from == std::string::npos) continue; // a value no run can use
            const std::size_t to = refusal.find(" to ", from + holds.size());
            const std::size_t there = refusal.find(" there.", to);
            ASSERT_NE(there, std::string::npos) << refusal;
            for (const std::string& end :
                 {refusal.substr(from + holds.size(), to - from - holds.size()),
                  refusal.substr(to + 4, there - to - 4)}) {
                std::string again;
                EXPECT_EQ(SaveTwice(*box, end, again), "") << end;
                EXPECT_EQ(again, "") << end;
            }
        }
        box->SetText(kept);
    }
    // Most values save: the ends of a Single are refused only where a run cannot use them.
    EXPECT_LT(refused, int(boxes.size() * std::size(texts)) / 2);
}

} // namespace
} // namespace kv::testing
