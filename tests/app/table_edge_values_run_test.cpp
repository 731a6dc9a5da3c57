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
    std::vector<const char*> values;
};

TEST(TableEdgeValuesRun, EachRunsOrIsRefusedNamingItsBox) {
    const std::vector<EdgeCase> cases = {
        {{"txtDevperiod(0)", {"chkStopLoss(2)"}, RankRank}, {"2", "3"}},
        {{"txtRSITrigger(0)", {"chkStopLoss(8)"}, RankRank}, {"100", "101", "999", "10000"}},
        {{"txtRSIBuyTrigger", {"chkStopLoss(11)"}, RankRank}, {"100", "101", "999", "10000"}},
        {{"txtShortPeriod(0)", {"chkStopLoss(14)"}, RankRank}, {"0", "-3"}},
        {{"txtLongPeriod(0)", {"chkStopLoss(14)"}, RankRank}, {"0", "-3"}},
        {{"txtShortPeriod(2)", {"chkStopLoss(15)"}, RankRank}, {"0"}},
        {{"txtLongPeriod(2)", {"chkStopLoss(15)"}, RankRank}, {"0"}},
        {{"txtSMAPeriod", {}, GeneralAnchoredMomentum}, {"0", "1"}},
        {{"txtSMAPeriod", {}, MostAnchoredMomentumIndex}, {"0", "1"}},
        {{"txtCorrPeriod", {"chkCorr"}, RankRank}, {"0", "1", "2"}},
        {{"txtCorrBuyPeriod", {"chkStopLoss(12)"}, RankRank}, {"0", "1", "2"}},
        {{"txtBetaBuyPeriod", {"chkStopLoss(13)"}, RankRank}, {"0", "1", "2"}},
        {{"txtSellDays(0)", {"chkStopLoss(6)"}, RankRank}, {"-1", "-30", "0"}},
    };
    std::vector<std::string> faults;
    for (const EdgeCase& c : cases) {
        for (const char* value : c.values) {
            SweepProgram p;
            p.SetUp(c.box);
            const std::map<std::string, std::string> set = Texts(p.frmTab);
            static_cast<TextBox&>(ControlOf(p.frmTab, c.box.key)).SetText(value);
            const std::string where = c.box.key + " = " + value + " under strategy " +
                                      std::to_string(c.box.strategy) + ": ";
            if (std::string f = ExecuteFault(p, set, {c.box.key}, where); !f.empty())
                faults.push_back(f);
        }
    }
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << all;
}

} // namespace
} // namespace kv
