// A box's text is read as one number by every door that reads it: the run's check and the
// run (Execute), a save and the file opened again, and the box's own check on leaving it. A
// text a run reads only the number of ("25abc", "2 5") is saved as that number once the person
// agrees, and a text a run refuses is refused by a save too.
#include "app/numeric_box_sweep.h"

#include <gtest/gtest.h>

#include <optional>

namespace kv {
namespace {

using namespace box_sweep;

// A box, what makes a run read it, and the number the run takes of it.
struct ReadBox {
    SweptBox box;
    double (*taken)(const RunSetUpValues&);
};

const ReadBox Boxes[] = {
    {{"txtSelmax", {}, RankRank, false},
     [](const RunSetUpValues& v) { return double(CInt(v.Parameters.SellPeriodMax)); }},
    {{"txtShortsaleloss", {}, RankRank},
     [](const RunSetUpValues& v) { return double(v.Parameters.StrfLossPct); }},
    {{"txtBOperiod", {"chkBO"}, RankRank},
     [](const RunSetUpValues& v) { return double(v.Indicators.BOperiod); }},
};

const char* const Texts[] = {"2 5",  "25abc", "25\xC2\xA0", " 25", "2,5", "+25", "&H19",
                             "25e0", "1d2",   "2.5e1",      "25",  "abc", "25 ", "\t25"};

// The number a run of `p`'s screen takes of the box; none when Execute refuses.
std::optional<double> ExecuteReads(SweepProgram& p, const ReadBox& b) {
    if (!p.runs.ExecuteRefusal().empty()) return std::nullopt;
    RunSetUpValues v;
    if (!p.runs.TakeProblem(v).empty()) return std::nullopt;
    return b.taken(v);
}

SweepProgram& Prepared(SweepProgram& p, const ReadBox& b) {
    p.SetUp(b.box);
    static_cast<TextBox&>(ControlOf(p.frmTab, "txtSelmin")).SetText("1");
    return p;
}

// What a save of `text` in the box keeps, read by a run of the file opened again; none when
// the save refuses. `asked` tells whether the save asked first.
std::optional<double> SaveReads(const ReadBox& b, const std::string& text, bool& asked) {
    SweepProgram p;
    Prepared(p, b);
    static_cast<TextBox&>(ControlOf(p.frmTab, b.box.key)).SetText(text);
    const std::string file = p.File("READ.DFT");
    const std::size_t before = p.ui.MessageTexts().size();
    p.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    StrategyFileSession save = p.Session();
    p.ui.QueueSaveFile(FileDialogResult::Chosen(file));
    SaveStrategyFileAs(save);
    std::string said;
    for (std::size_t k = before; k < p.ui.MessageTexts().size(); ++k)
        said += p.ui.MessageTexts()[k] + "\n";
    asked = said.find(StrategyBoxTitle(p.frmTab, b.box.key) + ": " + TrimBlanks(text)) !=
            std::string::npos;
    if (said.find("not saved") != std::string::npos) return std::nullopt;
    SweepProgram q;
    q.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    q.ui.QueueOpenFile(FileDialogResult::Chosen(file));
    StrategyFileSession open = q.Session();
    OpenStrategyFile(open);
    q.SelectEveryFund();
    q.frmTab.txtSummaryFile.SetText(q.File("RUN.SUM"));
    return ExecuteReads(q, b);
}

std::string Shown(const std::optional<double>& v) {
    return v ? GeneralText(*v) : std::string("refused");
}

TEST(OneReadingOfABox, EveryDoorReadsATextAsTheRunDoes) {
    for (const ReadBox& b : Boxes)
        for (const char* text : Texts) {
            SCOPED_TRACE(b.box.key + " \"" + text + "\"");
            // Execute of the text as a file or a paste puts it there.
            SweepProgram p;
            Prepared(p, b);
            auto& box = static_cast<TextBox&>(ControlOf(p.frmTab, b.box.key));
            box.SetText(text);
            const std::optional<double> executed = ExecuteReads(p, b);
            // A save keeps what the run reads, asking first where the text holds more than a
            // number, or refuses as Execute does.
            bool asked = false;
            const std::optional<double> saved = SaveReads(b, text, asked);
            EXPECT_EQ(Shown(saved), Shown(executed));
            bool plain = true;
            try {
                StrictNumber(text);
            } catch (const RuntimeError&) {
                plain = false;
            }
            if (saved && !plain) {
                EXPECT_TRUE(asked);
            }
            // The box's own check on leaving reads the number the run reads: a number the run
            // takes stays what it takes.
            SweepProgram q;
            Prepared(q, b);
            auto& left = static_cast<TextBox&>(ControlOf(q.frmTab, b.box.key));
            left.TypeText(text);
            left.PersonLeaves();
            if (executed) {
                EXPECT_EQ(Shown(ExecuteReads(q, b)), Shown(executed)) << left.Text();
            }
        }
}

} // namespace
} // namespace kv
