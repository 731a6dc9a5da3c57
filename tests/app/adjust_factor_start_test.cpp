// The "Adjust " factors at the optimizer's Start, under each strategy drawn alone with BOOM
// and BAT on and their minimums below, at and above 0: factor ranges about the edges where
// the 20-day periods, scaled as the ranking scales them, fall to 0 days. Each run evaluates
// individuals or Start refuses naming a box; none ends in a run-time error box.
#include "app/run_session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

struct StartSetUp {
    int strategy = 0;
    const char* minimum = "1";
    const char* least = "0.5"; ///< both period factors' lowest
    const char* most = "0.5";  ///< and highest
};

// The boxes a refusal at Start may name.
const char* const Titles[] = {"Adjust Strategy Parm1", "Adjust Strategy Parm2", "Adjust Top % Pct",
                              "BOOM", "BAT"};

constexpr Long MostEvaluations = 24;

std::string StartFault(const StartSetUp& u) {
    const std::string where = "strategy " + std::to_string(u.strategy) + ", BOOM and BAT Min " +
                              u.minimum + ", factors " + u.least + " to " + u.most + ": ";
    Session s(Disturb::Nothing);
    Program& p = s.program();
    s.onBeforeStart = [&] {
        OptionScreens& o = p.Options();
        FrmOpt& o1 = o.frmOpt();
        o1.chkStrategy.ForEach([&](int i, CheckBox& c) { c.SetValue(i == u.strategy ? 1 : 0); });
        for (TextBox* b : {&o1.txtBuymin[u.strategy], &o1.txtBuyMax[u.strategy],
                           &o1.txtSellMin[u.strategy], &o1.txtSellMax[u.strategy]})
            b->SetText("20");
        FrmOpt4& o4 = o.frmOpt4();
        o4.OptBO[0].SetValue(true); // "Yes"
        o4.optBat[0].SetValue(true);
        for (TextBox* b : {&o4.txtBOminmin, &o4.txtBOminmax, &o4.txtBatminmin, &o4.txtBatminMax})
            b->SetText(u.minimum);
        o4.optAdjust[0].SetValue(true);
        o4.txtAdjPctmin.SetText(u.least);
        o4.txtadjpctmax.SetText(u.most);
        o4.txtAdjPctmin2.SetText(u.least);
        o4.txtAdjPctmax2.SetText(u.most);
        for (TextBox* b : {&o4.txtAdjEmamin, &o4.txtadjemamax, &o4.txtAdjemamin2, &o4.txtAdjemamax2,
                           &o4.txtAdjemamin3, &o4.txtAdjemamax3})
            b->SetText("10");
    };
    s.StopPast(MostEvaluations);
    s.RunOptimizer();
    const std::vector<std::string> said = s.ui().MessageTexts();
    for (const std::string& m : said)
        if (m.find("rror has occurred") != std::string::npos) return where + m;
    if (p.Run().EvaluationCount > 0) return {};
    for (const std::string& m : said)
        for (const char* title : Titles)
            if (m.find(title) != std::string::npos) return {};
    return where + "no individual evaluated, no box named" +
           (said.empty() ? std::string() : ": " + said.back());
}

TEST(AdjustFactorStart, EveryStrategyRunsOrNamesABoxAtEachFactorEdge) {
    // 20 x 0.025 = 0.5 is 0 days once scaled; scaled twice, 20 x 0.1 = 2 and 2 x 0.1 = 0.2 are
    // 0 days, 20 x 0.17 = 3.4 is 3 and 3 x 0.17 = 0.51 is 1.
    const std::pair<const char*, const char*> ranges[] = {
        {"0.02", "0.1"}, {"0.1", "0.17"}, {"0.3", "1"}};
    std::vector<std::string> faults;
    for (int strategy = 0; strategy < 13; ++strategy)
        for (const char* minimum : {"-1", "0", "1"})
            for (const auto& [least, most] : ranges)
                if (std::string f = StartFault({strategy, minimum, least, most}); !f.empty())
                    faults.push_back(f);
    std::string all;
    for (std::size_t k = 0; k < faults.size() && k < 25; ++k) all += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " set-ups failed\n" << all;
}

} // namespace
} // namespace kv
