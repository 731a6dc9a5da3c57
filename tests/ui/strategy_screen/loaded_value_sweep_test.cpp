// Every number box of the strategy screen, with its feature switched on, holding each of a
// negative, 0, 1, a fraction and a very large value: from a strategy file, each box then
// holds what its own check accepts and the open's message names every change by caption
// and tab; typed, no period range ends with its minimum above its maximum without a word.
#include "services_test_support.h"

#include "forms/frm_tab/control_titles.h"
#include "platform/runtime/number_text.h"
#include "strategy/apply_defaults.h"
#include "strategy/collect_defaults.h"
#include "strategy/defaults_file.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/min_start_day.h"
#include "strategy/screen_controls.h"
#include "strategy/screen_values.h"
#include "strategy/strategy_fields.h"
#include "strategy/strategy_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kv {
namespace {

const double kValues[] = {-7, 0, 1, 2.5, 99999};

// A number box of the screen and the strategy field that a file keeps it in.
struct NumberBox {
    const StrategyField* field;
    std::string key;
};

// Every text box of the screen's controls that a strategy file holds as a number, once. The
// hidden start and end day indexes follow the date boxes and are not typed.
std::vector<NumberBox> NumberBoxes(const FrmTab& tab) {
    std::vector<NumberBox> boxes;
    for (Control* c : tab.Controls()) {
        auto* box = dynamic_cast<TextBox*>(c);
        if (!box || box == &tab.txtDayone2 || box == &tab.TxtDayend2) continue;
        for (const StrategyField& f : StrategyFields().Fields()) {
            if (f.code != FieldCode::N && f.code != FieldCode::R && f.code != FieldCode::P)
                continue;
            if (&FindScreenControl(tab, f.control) != box) continue;
            boxes.push_back({&f, box->Key()});
            break;
        }
    }
    return boxes;
}

TextBox& BoxOf(const FrmTab& tab, const std::string& key) {
    return ScreenControl<TextBox>(tab, key);
}

// Ticks what makes the run read the box `key`.
void SwitchOn(FrmTab& t, const std::string& key) {
    if (const auto place = SlotBoxOf(key)) {
        t.chkStopLoss[place->slot].SetValue(1);
        if (place->range == 1) t.chkStopLoss2[place->slot].SetValue(1);
    }
    const auto starts = [&key](const char* name) { return key.rfind(name, 0) == 0; };
    if (starts("txtCorrPeriod") || starts("txtMaxCorr")) t.chkCorr.SetValue(1);
    if (starts("txtBO")) t.chkBO.SetValue(1);
    if (starts("txtBat")) t.chkBat.SetValue(1);
    if (starts("txtTrend")) t.chkTrend.SetValue(1);
    if (starts("txtMarketRisk")) t.chkUseSigFile.SetValue(1);
    if (starts("txtAdjust")) t.chkAdjust.SetValue(1);
    if (starts("txtSys1")) t.chkSys1.SetValue(1);
    if (starts("txtSys2")) t.chkSys2.SetValue(1);
    if (starts("txtTradingDays")) t.optTradingDays[2].SetValue(true);
    for (int k = 0; k < 4; ++k)
        if (key == "txtAdjFac(" + std::to_string(k) + ")" ||
            key == "txtAdjDays(" + std::to_string(k) + ")")
            t.chkAdj[k].SetValue(1);
    if (starts("txtSMAPeriod")) t.cboStrategy.SetListIndex(GeneralAnchoredMomentumIndex);
    if (key.find("TS") != std::string::npos && starts("txt") && !starts("txtTL"))
        t.cboStrategy.SetListIndex(PairwiseStrengthIndex);
}

void SwitchAllOff(FrmTab& t) {
    t.chkStopLoss2.ForEach([](int, CheckBox& b) { b.SetValue(0); });
    t.chkStopLoss.ForEach([](int, CheckBox& b) { b.SetValue(0); });
    t.chkAdj.ForEach([](int, CheckBox& b) { b.SetValue(0); });
    for (CheckBox* c : {&t.chkCorr, &t.chkBO, &t.chkBat, &t.chkTrend, &t.chkUseSigFile,
                        &t.chkAdjust, &t.chkSys1, &t.chkSys2})
        c->SetValue(0);
    t.optTradingDays[0].SetValue(true);
    t.cboStrategy.SetListIndex(0);
}

// `v` in the field as a strategy file holds it: a whole number of 16 bits, a single.
void PutInRecord(StrategyRecord& r, const StrategyField& f, double v) {
    FieldRef ref = f.ref(r);
    if (f.code == FieldCode::N)
        *std::get<Integer*>(ref) = Integer(std::clamp(std::nearbyint(v), -32768.0, 32767.0));
    else
        *std::get<Single*>(ref) = Single(f.code == FieldCode::P ? v * 100 : v);
}

// The record as the program writes it (without waiting for the disk: many files follow).
void Write(const std::string& path, const StrategyRecord& r) {
    const auto bytes = EncodeStrategyRecord(r);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class LoadedValueSweep : public ::testing::Test, protected test::ServicesScreen {
protected:
    LoadedValueSweep() {
        for (FrmTab* t : {&f, &source, &plain}) {
            for (int i = 0; i < 13; ++i) t->cboStrategy.AddItem("strategy " + std::to_string(i));
            t->cboStrategy.SetListIndex(0);
        }
        source.txtDayone2.SetText("60");
        source.TxtDayend2.SetText("300");
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    }

    // Opens the strategy file at `path` onto the wired screen.
    void Open(const std::string& path) { ASSERT_EQ(OpenOnScreen(path), path); }

    std::vector<std::string> MessagesSince(std::size_t before) const {
        const std::vector<std::string> all = ui.MessageTexts();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    FrmTab source; // the strategy written, with no handlers
    FrmTab plain;  // a file's values as it holds them, with no handlers
};

TEST_F(LoadedValueSweep, EveryNumberBoxHasATitleOfItsOwn) {
    std::vector<std::string> titles;
    for (const NumberBox& b : NumberBoxes(f)) {
        const std::string title = StrategyBoxTitle(b.key);
        EXPECT_EQ(title.find("txt"), std::string::npos) << b.key;
        EXPECT_NE(title.find(" tab"), std::string::npos) << b.key;
        EXPECT_EQ(std::count(titles.begin(), titles.end(), title), 0) << b.key << ": " << title;
        titles.push_back(title);
    }
}

TEST_F(LoadedValueSweep, EveryBoxOfAnOpenedFileHoldsWhatItsOwnCheckAccepts) {
    const std::vector<NumberBox> boxes = NumberBoxes(f);
    ASSERT_GT(boxes.size(), 100u);
    const std::string path = (folder.path / "S.DFT").string();
    const std::string again = (folder.path / "again.DFT").string();
    for (const NumberBox& b : boxes) {
        SwitchAllOff(source);
        SwitchOn(source, b.key);
        ASSERT_TRUE(LoadedValueTakesPart(source, b.key)) << b.key;
        StrategyRecord designed;
        CollectDefaults(designed, source);
        for (double v : kValues) {
            SCOPED_TRACE(b.key + " holding " + GeneralText(v));
            StrategyRecord r = designed;
            PutInRecord(r, *b.field, v);
            Write(path, r);
            ApplyDefaultsTarget bare{plain, nullptr, market, settings.DataDirectory,
                                     settings.ProgramDirectory};
            ApplyDefaults(r, path, bare);

            const std::size_t before = ui.MessageTexts().size();
            Open(path);
            const std::vector<std::string> shown = MessagesSince(before);
            const std::string prefix = "Default file - " + path + " holds values";
            const auto report = std::find_if(
                shown.begin(), shown.end(), [&](const auto& m) { return m.rfind(prefix, 0) == 0; });
            const std::string message = report == shown.end() ? std::string() : *report;
            EXPECT_EQ(message.find("txt"), std::string::npos) << message;

            for (const NumberBox& other : boxes) {
                TextBox& box = BoxOf(f, other.key);
                if (!LoadedValueTakesPart(f, other.key)) continue;
                const std::string held = box.Text();
                const std::string filed = BoxOf(plain, other.key).Text();
                // Each change is named by caption and tab, with what it was and became.
                if (held != filed) {
                    const std::string line =
                        "\n" + StrategyBoxTitle(f, other.key) + ": " + filed + " became " + held;
                    EXPECT_NE(message.find(line), std::string::npos)
                        << other.key << ": " << filed << " -> " << held << "\n"
                        << message;
                }
                // The box's own check accepts what it holds.
                if (LoadedValueKeptAsWritten(box) || (!box.LostFocus && !box.Change)) continue;
                if (box.LostFocus)
                    box.LostFocus();
                else
                    box.Change();
                EXPECT_EQ(box.Text(), held) << other.key << " is not accepted by its own check";
                box.SetText(held);
            }

            // Saved by the program, the strategy reopens quietly as itself.
            StrategyRecord saved;
            ASSERT_NO_THROW(CollectDefaults(saved, f));
            Write(again, saved);
            const std::size_t beforeAgain = ui.MessageTexts().size();
            Open(again);
            EXPECT_EQ(MessagesSince(beforeAgain), std::vector<std::string>{});
            StrategyRecord reopened;
            CollectDefaults(reopened, f);
            Write(path, reopened);
            EXPECT_EQ(Bytes(path), Bytes(again));
        }
    }
}

// The period ranges of the screen: each box whose caption says "min" and its partner whose
// caption says "max" in the same place.
std::vector<std::pair<std::string, std::string>> PeriodRanges(const FrmTab& tab) {
    std::vector<std::pair<std::string, std::string>> ranges;
    const std::vector<NumberBox> boxes = NumberBoxes(tab);
    for (const NumberBox& min : boxes) {
        std::string title = FrmTabControlTitle(min.key);
        for (const char* word : {"min", "Min"}) {
            const auto at = title.find(word);
            if (at == std::string::npos) continue;
            std::string partner = title;
            partner.replace(at, 3, word[0] == 'm' ? "max" : "Max");
            for (const NumberBox& max : boxes)
                if (FrmTabControlTitle(max.key) == partner) ranges.emplace_back(min.key, max.key);
        }
    }
    return ranges;
}

// The day ranges of the sell stops: each from box and the to box of its range.
std::vector<std::pair<std::string, std::string>> DayRanges(const FrmTab& tab) {
    std::vector<std::pair<std::string, std::string>> ranges;
    const std::vector<NumberBox> boxes = NumberBoxes(tab);
    for (const NumberBox& from : boxes) {
        const auto a = SlotBoxOf(from.key);
        if (!a || a->part != SlotBox::From) continue;
        for (const NumberBox& to : boxes) {
            const auto b = SlotBoxOf(to.key);
            if (b && b->part == SlotBox::To && b->slot == a->slot && b->range == a->range)
                ranges.emplace_back(from.key, to.key);
        }
    }
    return ranges;
}

TEST_F(LoadedValueSweep, NoTypedValueLeavesAMinimumAboveItsMaximumWithoutAWord) {
    std::vector<std::pair<std::string, std::string>> ranges = PeriodRanges(f);
    ASSERT_EQ(ranges.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> days = DayRanges(f);
    ASSERT_EQ(days.size(), 20u);
    ranges.insert(ranges.end(), days.begin(), days.end());
    // Every stop and filter on, with its second day range: their boxes take typing.
    f.chkStopLoss.ForEach([](int, CheckBox& b) { b.SetValue(1); });
    f.chkStopLoss2.ForEach([](int, CheckBox& b) { b.SetValue(1); });
    const std::vector<NumberBox> boxes = NumberBoxes(f);
    std::vector<std::string> designed;
    for (const NumberBox& b : boxes) designed.push_back(BoxOf(f, b.key).Text());
    for (int strategy = 0; strategy < 13; ++strategy) {
        f.cboStrategy.SetListIndex(strategy);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            TextBox& typed = BoxOf(f, boxes[i].key);
            if (!typed.LostFocus || !typed.Enabled()) continue;
            for (double v : kValues) {
                SCOPED_TRACE("strategy " + std::to_string(strategy) + ", " + boxes[i].key +
                             " typed " + GeneralText(v));
                for (std::size_t k = 0; k < boxes.size(); ++k)
                    BoxOf(f, boxes[k].key).SetText(designed[k]);
                f.txtDayone2.SetText("200");
                const std::size_t before = ui.MessageTexts().size();
                typed.TypeText(GeneralText(v));
                typed.LostFocus();
                const bool refused = ui.MessageTexts().size() > before;
                for (const auto& [min, max] : ranges)
                    EXPECT_TRUE(refused || BoxValue(BoxOf(f, min)) <= BoxValue(BoxOf(f, max)))
                        << min << " " << BoxOf(f, min).Text() << " above " << max << " "
                        << BoxOf(f, max).Text();
                // No day bound before the first day after the purchase.
                for (const auto& [from, to] : days)
                    for (const std::string& key : {from, to})
                        EXPECT_GE(BoxValue(BoxOf(f, key)), 1) << key;
            }
        }
    }
}

} // namespace
} // namespace kv
