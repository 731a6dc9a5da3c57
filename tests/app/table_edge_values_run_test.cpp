// Values at the low and high ends the run parameter table lets through, tried on Execute
// under the switches that make the run read them: each runs to its end or is refused up
// front naming its box.
#include "app/numeric_box_sweep.h"

#include "strategy/min_start_day.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace box_sweep;

struct EdgeCase {
    SweptBox box;
    std::vector<const char*> runs;    // values the run uses to its end
    std::vector<const char*> refused; // values Execute refuses naming the box
};

TEST(TableEdgeValuesRun, EachRunsOrIsRefusedNamingItsBox) {
    const std::vector<EdgeCase> cases = {
        {{"txtDevperiod(0)", {"chkStopLoss(2)"}, RankRank}, {"2", "3"}, {}},
        // A trigger is held as a look-back: past the market's room it is refused.
        {{"txtRSITrigger(0)", {"chkStopLoss(8)"}, RankRank}, {"100", "101"}, {"999", "10000"}},
        {{"txtRSIBuyTrigger", {"chkStopLoss(11)"}, RankRank}, {"100", "101"}, {"999", "10000"}},
        {{"txtShortPeriod(0)", {"chkStopLoss(14)"}, RankRank}, {"0"}, {"-3"}},
        {{"txtLongPeriod(0)", {"chkStopLoss(14)"}, RankRank}, {"0"}, {"-3"}},
        {{"txtShortPeriod(2)", {"chkStopLoss(15)"}, RankRank}, {"0"}, {}},
        {{"txtLongPeriod(2)", {"chkStopLoss(15)"}, RankRank}, {"0"}, {}},
        {{"txtSMAPeriod", {}, GeneralAnchoredMomentum}, {"1"}, {"0"}},
        {{"txtSMAPeriod", {}, MostAnchoredMomentumIndex}, {"1"}, {"0"}},
        {{"txtCorrPeriod", {"chkCorr"}, RankRank}, {"2"}, {"0", "1"}},
        {{"txtCorrBuyPeriod", {"chkStopLoss(12)"}, RankRank}, {"2"}, {"0", "1"}},
        {{"txtBetaBuyPeriod", {"chkStopLoss(13)"}, RankRank}, {"2"}, {"0", "1"}},
        {{"txtSellDays(0)", {"chkStopLoss(6)"}, RankRank}, {"1"}, {"-1", "-30", "0"}},
    };
    std::vector<std::string> faults;
    for (const EdgeCase& c : cases) {
        for (bool shouldRun : {true, false}) {
            for (const char* value : shouldRun ? c.runs : c.refused) {
                for (int strategy : {c.box.strategy, SlopeSlope, 6, 11}) {
                    SweptBox box = c.box;
                    // The smoothing period is read only by its own strategy.
                    if (box.key != "txtSMAPeriod") box.strategy = strategy;
                    SweepProgram p;
                    p.SetUp(box);
                    const std::map<std::string, std::string> set = Texts(p.frmTab);
                    static_cast<TextBox&>(ControlOf(p.frmTab, box.key)).SetText(value);
                    const std::string where = box.key + " = " + value + " under strategy " +
                                              std::to_string(box.strategy) + ": ";
                    if (std::string f = ExecuteFault(p, set, {box.key}, where); !f.empty())
                        faults.push_back(f);
                    else if (p.runs.Engine().Records.Summary.HasValues != shouldRun)
                        faults.push_back(where + (shouldRun ? "refused: " : "ran: ") +
                                         (p.ui.MessageTexts().empty()
                                              ? std::string()
                                              : p.ui.MessageTexts().back()));
                }
            }
        }
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

} // namespace
} // namespace kv
