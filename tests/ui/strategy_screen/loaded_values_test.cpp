// A strategy file opened onto the screen may hold values no person could type: the screen's
// own checks bring those the run reads into range and one message names each changed field,
// its stop or filter and its day range. What the run does not read is kept as written.
#include "services_test_support.h"

#include "engine/run_parameters.h"
#include "strategy/collect_defaults.h"
#include "strategy/defaults_file.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/screen_controls.h"
#include "strategy/strategy_fields.h"
#include "strategy/strategy_file.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

class LoadedValues : public ::testing::Test, protected test::ServicesScreen {
protected:
    LoadedValues() {
        for (FrmTab* t : {&f, &source}) {
            for (int i = 0; i < 13; ++i) t->cboStrategy.AddItem("strategy " + std::to_string(i));
            t->cboStrategy.SetListIndex(0);
        }
        source.txtDayone2.SetText("60");
        source.TxtDayend2.SetText("300");
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    }
    // Saves the source screen as a strategy file and opens it onto the wired screen.
    std::string Open() {
        StrategyRecord record;
        CollectDefaults(record, source);
        const std::string path = (folder.path / "S.DFT").string();
        SaveStrategyRecordAs(path, record);
        EXPECT_EQ(OpenOnScreen(path), path);
        return path;
    }

    // The messages shown since `before` were.
    std::vector<std::string> MessagesSince(std::size_t before) const {
        const std::vector<std::string> all = ui.MessageTexts();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }

    FrmTab source;
};

TEST_F(LoadedValues, ValuesBeyondWhatCanBeTypedAreBroughtIntoRangeAndNamed) {
    source.txtMany.SetText("27756");
    source.txtBuyDelta.SetText("0");
    source.txtDelay.SetText("5");
    const std::string path = Open();
    EXPECT_EQ(f.txtMany.Text(), "999");
    EXPECT_EQ(f.txtBuyDelta.Text(), "1");
    EXPECT_EQ(f.txtDelay.Text(), "1");
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{
                  "999 is the maximum number of funds", "Delay can not be greater than one",
                  "Default file - " + path +
                      " holds values that cannot be entered on the screen; they were brought "
                      "into range:\n\"Buy Delta\" on the Strategy tab: 0 became 1\n\"# funds\" "
                      "on the Strategy tab: 27756 became 999\n\"Delay\" on the Strategy tab: 5 "
                      "became 1"}));
}

// A value out of range beside its partner's, a whole range out of range, and a box checked at
// every change (as the file puts it) rather than on leaving: each named with the file's value.
TEST_F(LoadedValues, EachChangedBoxIsNamedWithTheFilesValueAndWhatItBecame) {
    source.txtBuymin.SetText("20");
    source.txtBuymax.SetText("-7");
    source.chkStopLoss[0].SetValue(1);
    source.chkStopLoss2[0].SetValue(1);
    source.txtSL0day[2].SetText("-7");
    source.txtSL0day[3].SetText("-7");
    // A limit past 1 holds no fund back: the run reads it as it stands.
    source.chkCorr.SetValue(1);
    source.txtMaxCorr.SetText("5");
    const std::string path = Open();
    EXPECT_EQ(f.txtBuymin.Text(), "20");
    EXPECT_EQ(f.txtBuymax.Text(), "20");
    EXPECT_EQ(f.txtSL0day[1].Text(), "30");
    EXPECT_EQ(f.txtSL0day[2].Text(), "31");
    EXPECT_EQ(f.txtSL0day[3].Text(), "32");
    EXPECT_EQ(f.txtMaxCorr.Text(), "5");
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{
                  "Default file - " + path +
                  " holds values that cannot be entered on the screen; they were brought into "
                  "range:\n\"Buy Max\" on the Strategy tab: -7 became 20\n\"Trailing\" on the Stop "
                  "Loss tab, second day "
                  "range, from day: -7 became 31\n\"Trailing\" on the Stop Loss tab, second day "
                  "range, to day: -7 became 32"});
}

// What the optimizer may write: more than ten funds, and minimum returns below 0 under the
// Min ROR sell stops and buy filter switched on. A run uses them, so they open as written.
TEST_F(LoadedValues, MoreThanTenFundsAndNegativeMinimumReturnsOpenAsWritten) {
    source.txtMany.SetText("15");
    source.chkStopLoss[6].SetValue(1);
    source.chkStopLoss2[6].SetValue(1);
    source.chkStopLoss[5].SetValue(1);
    source.txtSellAnn[0].SetText("-5");
    source.txtSellAnn[1].SetText("-0.5");
    source.txtBuyAnn[0].SetText("-12");
    Open();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(f.txtMany.Text(), "15");
    EXPECT_EQ(f.txtSellAnn[0].Text(), "-5");
    EXPECT_EQ(f.txtSellAnn[1].Text(), "-0.5");
    EXPECT_EQ(f.txtBuyAnn[0].Text(), "-12");
}

TEST_F(LoadedValues, ValuesThatCanBeTypedAreLeftAsTheFileHoldsThem) {
    source.txtMany.SetText("3");
    source.txtBuymax.SetText("50");
    Open();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(f.txtMany.Text(), "3");
    EXPECT_EQ(f.txtBuymax.Text(), "50");
    EXPECT_EQ(f.txtDayone2.Text(), "60");
}

// A value out of range in a stop or filter, and what switches the feature on.
struct SlotValueCase {
    const char* name;
    std::function<void(FrmTab&)> value;    ///< puts the value out of range
    std::function<void(FrmTab&)> switchOn; ///< ticks what makes the run read it
    std::function<std::string(FrmTab&)> shown;
    std::string file;  ///< the file's text of the box
    std::string after; ///< the box once brought into range
    std::string line;  ///< the message's line for it
};

const std::vector<SlotValueCase>& SlotValueCases() {
    static const std::vector<SlotValueCase> cases = {
        {"TrailingFromDay", [](FrmTab& t) { t.txtSL0day[0].SetText("0"); },
         [](FrmTab& t) { t.chkStopLoss[0].SetValue(1); },
         [](FrmTab& t) { return t.txtSL0day[0].Text(); }, "0", "1",
         "\"Trailing\" on the Stop Loss tab, first day range, from day: 0 became 1"},
        {"DynamicSecondPeriod", [](FrmTab& t) { t.txtDynPeriod[1].SetText("0"); },
         [](FrmTab& t) {
             t.chkStopLoss[3].SetValue(1);
             t.chkStopLoss2[3].SetValue(1);
         },
         [](FrmTab& t) { return t.txtDynPeriod[1].Text(); }, "0", "30",
         "\"Period\" of \"Dynamic\" on the Stop Loss tab, second day range: 0 became 30"},
        {"EmaCrossoverSecondToDay", [](FrmTab& t) { t.txtSL14day[3].SetText("20000"); },
         [](FrmTab& t) {
             t.chkStopLoss[14].SetValue(1);
             t.chkStopLoss2[14].SetValue(1);
         },
         [](FrmTab& t) { return t.txtSL14day[3].Text(); }, "20000", "9999",
         "\"EMA Crossover\" on the Stop Loss tab, second day range, to day: 20000 became 9999"},
        {"EmaBuyFilterPeriod", [](FrmTab& t) { t.txtEMABuyPeriod.SetText("-3"); },
         [](FrmTab& t) { t.chkStopLoss[9].SetValue(1); },
         [](FrmTab& t) { return t.txtEMABuyPeriod.Text(); }, "-3", "50",
         "\"Period\" of \"Exponential Moving Avg Buy Filter\" on the Buy Filters tab: -3 "
         "became 50"},
    };
    return cases;
}

TEST_F(LoadedValues, AValueTheRunReadsIsBroughtIntoRangeNamingItsSlot) {
    for (const SlotValueCase& c : SlotValueCases()) {
        SCOPED_TRACE(c.name);
        const std::size_t before = ui.MessageTexts().size();
        c.switchOn(source);
        c.value(source);
        const std::string path = Open();
        EXPECT_EQ(c.shown(f), c.after);
        EXPECT_EQ(MessagesSince(before),
                  std::vector<std::string>{"Default file - " + path +
                                           " holds values that cannot be entered on the screen; "
                                           "they were brought into range:\n" +
                                           c.line});
        source.chkStopLoss2.ForEach([](int, CheckBox& b) { b.SetValue(0); });
        source.chkStopLoss.ForEach([](int, CheckBox& b) { b.SetValue(0); });
    }
}

TEST_F(LoadedValues, AValueOfAFeatureSwitchedOffIsKeptAsWritten) {
    for (const SlotValueCase& c : SlotValueCases()) {
        SCOPED_TRACE(c.name);
        const std::size_t before = ui.MessageTexts().size();
        c.value(source);
        Open();
        EXPECT_EQ(MessagesSince(before), std::vector<std::string>{});
        EXPECT_EQ(c.shown(f), c.file);
    }
}

// The check of the first EMA stop period defaults the second one too; with the second day
// range switched off the run does not read it, as the optimizer writes a best strategy.
TEST_F(LoadedValues, ASecondRangeSwitchedOffKeepsItsValueBesideACheckedFirst) {
    f.chkStopLoss[4].SetValue(1);
    f.txtAvgPeriod[0].SetText("69");
    f.txtAvgPeriod[1].SetText("0");
    EXPECT_EQ(BringLoadedValuesIntoRange(f).size(), 0u);
    EXPECT_EQ(f.txtAvgPeriod[0].Text(), "69");
    EXPECT_EQ(f.txtAvgPeriod[1].Text(), "0");
    // Switched on, the second range's period is brought into range; an EMA of 0 days runs.
    f.chkStopLoss2[4].SetValue(1);
    f.txtAvgPeriod[1].SetText("0");
    EXPECT_EQ(BringLoadedValuesIntoRange(f).size(), 0u);
    f.txtAvgPeriod[1].SetText("-3");
    const std::vector<BoundedValue> changed = BringLoadedValuesIntoRange(f);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].control, "txtAvgPeriod(1)");
    EXPECT_EQ(f.txtAvgPeriod[1].Text(), "50");
}

TEST_F(LoadedValues, AMinimumReturnTheOptimizerDecodesIsKeptAndRun) {
    // The optimizer's Min Ann % ranges begin at 0, below what the screen lets a person type.
    source.chkStopLoss[5].SetValue(1);
    source.chkStopLoss[6].SetValue(1);
    source.chkStopLoss2[6].SetValue(1);
    for (TextBox* b : {&source.txtBuyAnn[0], &source.txtSellAnn[0], &source.txtSellAnn[1]})
        b->SetText("0");
    Open();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(f.txtBuyAnn[0].Text(), "0");
    EXPECT_EQ(f.txtSellAnn[0].Text(), "0");
    EXPECT_EQ(f.txtSellAnn[1].Text(), "0");
    // The run reads the rates the file holds.
    const RunSetUpValues screen = TakeRunSetUpValues(f);
    RunParameters p;
    ReadScreenParameters(p, screen.Parameters);
    ReadRorSellParameters(p, screen.Parameters);
    EXPECT_EQ(p.RorBuyAnnPct, 0.0f);
    EXPECT_EQ(p.RorSellAnnPct, 0.0f);
    EXPECT_EQ(p.RorSellAnnPct2, 0.0f);
}

// A box the run does not read keeps the file's value though a control put after it defaults
// it: the EMA stop's second period beside an adjusted first range, the EMA buy filter's period
// under its adjustment, the correlation limit and the RSI buy filter's period switched off.
TEST_F(LoadedValues, ABoxTheRunDoesNotReadKeepsTheFilesValueWhateverIsPutAfterIt) {
    struct Case {
        const char* name;
        std::function<void(FrmTab&)> set;
        std::function<TextBox&(FrmTab&)> box;
        const char* file;
    };
    const Case cases[] = {
        {"EmaStopSecondPeriod",
         [](FrmTab& t) {
             t.chkStopLoss[4].SetValue(1);
             t.chkAdj[1].SetValue(1);
         },
         [](FrmTab& t) -> TextBox& { return t.txtAvgPeriod[1]; }, "0"},
        {"EmaBuyFilterPeriod", [](FrmTab& t) { t.chkAdj[2].SetValue(1); },
         [](FrmTab& t) -> TextBox& { return t.txtEMABuyPeriod; }, "0"},
        {"CorrelationLimit", [](FrmTab&) {}, [](FrmTab& t) -> TextBox& { return t.txtMaxCorr; },
         "5"},
        {"RsiBuyFilterPeriod", [](FrmTab&) {},
         [](FrmTab& t) -> TextBox& { return t.txtRSIBuyPeriod; }, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(source);
        c.box(source).SetText(c.file);
        const std::size_t before = ui.MessageTexts().size();
        Open();
        EXPECT_EQ(MessagesSince(before), std::vector<std::string>{});
        EXPECT_EQ(c.box(f).Text(), c.file);
        source.chkStopLoss.ForEach([](int, CheckBox& b) { b.SetValue(0); });
        source.chkAdj.ForEach([](int, CheckBox& b) { b.SetValue(0); });
    }
}

// Saved, opened and saved again, a strategy writes the same bytes: with stops, buy filters
// and the other features switched on and off at random, the values the run reads as a
// person could type them and the others anything at all (0 most of all).
TEST_F(LoadedValues, AStrategyReopensAsExactlyTheStrategyItHolds) {
    auto bytes = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    source.txtDayone2.SetText("350");
    source.TxtDayend2.SetText(std::to_string(market.NumDays));
    // Symbols a save writes: an empty one is a file's from before it existed.
    for (TextBox* b : {&source.txtSys1Name, &source.txtSys2Name, &source.txtStratIndex})
        b->SetText("SP-CP");
    source.txtAdjIndex.ForEach([](int, TextBox& b) { b.SetText("SP-CP"); });
    const FrmTab designed;
    std::mt19937 rng(4242);
    auto coin = [&rng](double p) { return std::bernoulli_distribution(p)(rng); };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        source.cboStrategy.SetListIndex(std::uniform_int_distribution<int>(0, 12)(rng));
        source.chkStopLoss.ForEach([&](int, CheckBox& c) { c.SetValue(coin(0.5)); });
        source.chkStopLoss2.ForEach(
            [&](int s, CheckBox& c) { c.SetValue(Ticked(source.chkStopLoss[s]) && coin(0.5)); });
        source.chkAdj.ForEach([&](int, CheckBox& c) { c.SetValue(coin(0.3)); });
        for (CheckBox* c : {&source.chkCorr, &source.chkBO, &source.chkBat, &source.chkAdjust,
                            &source.chkTrend, &source.chkLogTL})
            c->SetValue(coin(0.5));
        for (const StrategyField& field : StrategyFields().Fields()) {
            if (field.code != FieldCode::N && field.code != FieldCode::R &&
                field.code != FieldCode::P)
                continue;
            auto* box = dynamic_cast<TextBox*>(&FindScreenControl(source, field.control));
            // A first short EMA period of 0 is a file's from before the EMA crossover rules.
            if (!box || field.control == "txtDayone2" || field.control == "TxtDayend2" ||
                field.control == "txtShortPeriod(0)")
                continue;
            const auto* usual =
                dynamic_cast<const TextBox*>(&FindScreenControl(designed, field.control));
            std::string text = usual ? usual->Text() : box->Text();
            if (!LoadedValueTakesPart(source, field.control) && coin(0.7))
                text = coin(0.6) ? "0"
                                 : std::to_string(std::uniform_int_distribution<int>(1, 300)(rng));
            box->SetText(text);
        }
        const std::size_t before = ui.MessageTexts().size();
        const std::string path = Open();
        EXPECT_EQ(MessagesSince(before), std::vector<std::string>{});
        StrategyRecord again;
        CollectDefaults(again, f);
        const std::string savedAgain = (folder.path / "again.DFT").string();
        SaveStrategyRecordAs(savedAgain, again);
        const std::string written = bytes(path);
        const std::string rewritten = bytes(savedAgain);
        ASSERT_EQ(written.size(), rewritten.size());
        if (written == rewritten) continue;
        // Name the fields that differ.
        for (const StrategyField& field : StrategyFields().Fields()) {
            if (field.control.empty()) continue;
            const auto at = static_cast<std::size_t>(field.offset);
            const auto width = static_cast<std::size_t>(field.width);
            EXPECT_EQ(rewritten.substr(at, width), written.substr(at, width))
                << field.name << " (" << field.control << ")";
        }
        ADD_FAILURE() << "the file reopened to other bytes";
    }
}

} // namespace
} // namespace kv
