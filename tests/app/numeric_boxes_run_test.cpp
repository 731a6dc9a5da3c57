// Every number box of the strategy screen that a run reads, its stop, filter or option
// switched on, holding a negative number, 0, 1, a fraction or a very large number, typed or
// opened from a strategy file: Execute either runs, or refuses before the run in a message
// that names the box by its caption and tab. Never a run-time error box, never an Execute
// that does nothing without a word. The boxes come from the screen's design.
#include "app/numeric_box_sweep.h"

#include "strategy/min_start_day.h"

#include <gtest/gtest.h>

#include <iterator>

namespace kv {
namespace {

using namespace box_sweep;

const char* const SweptValues[] = {"-7", "0", "1", "2.5", "99999"};

TEST(NumericBoxesRun, EveryValueOfEveryBoxRunsOrIsRefusedNamingTheBox) {
    const std::vector<SweptBox> boxes = SweptBoxes();
    ASSERT_GT(boxes.size(), 80u);
    std::vector<std::string> faults;
    for (const SweptBox& box : boxes)
        for (const char* value : SweptValues)
            for (bool fromFile : {false, true})
                if (std::string f = Fault(box, value, fromFile); !f.empty()) faults.push_back(f);
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

// What one Execute of a box holding `value` leaves on `threads` threads: its messages and
// the summary file's bytes, with the program's own folder named alike whatever it is.
std::string ExecuteOn(const SweptBox& box, const std::string& value, int threads,
                      bool* ran = nullptr) {
    SweepProgram p;
    p.run.Threads = static_cast<Integer>(threads);
    p.SetUp(box);
    // Several test cases, so that the threads share them out.
    p.frmTab.txtBuymin.SetText("18");
    p.frmTab.txtBuymax.SetText("22");
    p.frmTab.chkBuysel.SetValue(1);
    static_cast<TextBox&>(ControlOf(p.frmTab, box.key)).TypeText(value);
    p.Execute();
    std::string left;
    for (const std::string& m : p.ui.MessageTexts()) left += m + "\n";
    std::ifstream in(p.File("RUN.SUM"), std::ios::binary);
    const std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (ran) *ran = !bytes.empty();
    left += bytes;
    const std::string folder = p.work.Path().string();
    for (std::size_t at; (at = left.find(folder)) != std::string::npos;)
        left.replace(at, folder.size(), "FOLDER");
    return left;
}

// Every box with a value the run refuses, stops on or runs with: several threads leave the
// messages and bytes one thread leaves.
TEST(NumericBoxesRun, EveryBoxLeavesOnSeveralThreadsWhatItLeavesOnOne) {
    std::vector<std::string> differ;
    int runs = 0;
    for (const SweptBox& box : SweptBoxes())
        for (const char* value : {"-7", "2.5", "99999"}) {
            bool ran = false;
            if (ExecuteOn(box, value, 1, &ran) != ExecuteOn(box, value, 3))
                differ.push_back(box.key + " = " + value);
            runs += ran ? 1 : 0;
        }
    // Most values run: the threads had test cases to share.
    EXPECT_GT(runs, 100);
    std::string all;
    for (const std::string& d : differ) all += d + "\n";
    EXPECT_TRUE(differ.empty()) << differ.size() << " cases differ:\n" << all;
}

// The earliest start day the screen allows reaches back no further than the data: every
// strategy with each option and each stop or filter of the design switched on runs from it
// without a run-time error.
TEST(NumericBoxesRun, EveryStrategyAndSwitchRunsFromTheEarliestStartDay) {
    std::vector<std::vector<std::string>> switchSets = {
        {},
        {"chkBO"},
        {"chkBat", "optBuySlope(0)", "optSellSlope(0)"},
        {"chkTrend"},
        {"chkAdjust"},
        {"chkCorr"},
        {"optBuySlope(2)", "optSellSlope(2)"}};
    for (const SlotDesign& s : FrmTabSlots()) {
        const std::string first = "chkStopLoss(" + std::to_string(s.slot) + ")";
        switchSets.push_back({first});
        if (s.sellStop)
            switchSets.push_back({first, "chkStopLoss2(" + std::to_string(s.slot) + ")"});
        if (s.adjustment >= 0)
            switchSets.push_back({first, "chkAdj(" + std::to_string(s.adjustment) + ")"});
    }
    std::vector<std::string> faults;
    for (int strategy = 0; strategy < static_cast<int>(StrategyListCaptions.size()); ++strategy) {
        for (const std::vector<std::string>& ticks : switchSets) {
            SweepProgram p;
            SweptBox box{"", ticks, strategy};
            p.SetUp(box);
            FrmTab& t = p.frmTab;
            t.txtBuymin.SetText("30");
            t.txtBuymax.SetText("40");
            t.txtBuyDelta.SetText("10");
            t.txtSMAPeriod.SetText("7");
            t.txtDayone2.SetText(std::to_string(RunMinimumStartDay(t)));
            StepDayIndex(p.market, t.txtDayone, t.txtDayone2, 0);
            p.runs.Engine().Records.Summary.HasValues = false;
            p.Execute();
            std::string what = std::to_string(strategy);
            for (const std::string& k : ticks) what += " " + k;
            what += ", start day " + t.txtDayone2.Text() + ": ";
            for (const std::string& m : p.ui.MessageTexts())
                if (m.find("error has occurred") != std::string::npos) faults.push_back(what + m);
            if (!p.runs.Engine().Records.Summary.HasValues && p.ui.MessageTexts().empty())
                faults.push_back(what + "no run and no word");
        }
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

} // namespace
} // namespace kv
