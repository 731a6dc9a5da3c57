// The "Adjust " factors under every strategy, with BOOM and BAT ticked and their minimums
// below, at and above 0: factors about the edges where the 20-day buy and sell periods,
// scaled as a ranking scales them, fall to 0, 1 and 2 days. Execute runs each set-up or refuses
// it naming a box; no set-up ends in a run-time error box.
#include "app/numeric_box_sweep.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace kv {
namespace {

using namespace box_sweep;

// Factors about the edges of a 20-day period, worked out by hand with halves rounding to
// even: once scaled 20 x 0.025 = 0.5 is 0 days and 20 x 0.026 = 0.52 is 1; 20 x 0.075 = 1.5
// is 2 days. Scaled twice: 20 x 0.1 = 2, then 0.2 is 0; 20 x 0.16 = 3.2 is 3, then 0.48 is 0;
// 20 x 0.17 = 3.4 is 3, then 0.51 is 1; 20 x 0.3 = 6, then 1.8 is 2.
const char* const Factors[] = {"0.02", "0.025", "0.026", "0.05", "0.074", "0.075",
                               "0.1",  "0.16",  "0.17",  "0.2",  "0.3",   "1"};

// The boxes a refusal may name: the factors and the minimums the set-up typed.
const std::vector<std::string> Typed = {"txtAdjustPct", "txtAdjustPct2", "txtAdjustpct3",
                                        "txtBOmin", "txtBatmin"};

struct FactorSetUp {
    int strategy = 0;
    const char* minimum = "1"; ///< BOOM's and BAT's
    const char* factor1 = "0.5";
    const char* factor2 = "0.5";
    const char* factor3 = "0.5"; ///< the Top % factor
    bool sellEqualsBuy = true;
};

std::string Describe(const FactorSetUp& s) {
    return "strategy " + std::to_string(s.strategy) + ", BOOM and BAT Min " + s.minimum +
           ", factors " + s.factor1 + " " + s.factor2 + " " + s.factor3 +
           (s.sellEqualsBuy ? ", sell = buy" : "") + ": ";
}

// What went wrong with one set-up; "" when it ran or was refused naming a box it typed.
std::string SetUpFault(const FactorSetUp& s, int& ran) {
    SweepProgram p;
    SweptBox box{"txtAdjustPct", {"chkBO", "chkBat", "chkAdjust"}, s.strategy};
    box.sellEqualsBuy = s.sellEqualsBuy;
    p.SetUp(box);
    FrmTab& t = p.frmTab;
    // The BAT anchor reads its minimum with the linear slopes.
    t.optBuySlope[0].SetValue(true);
    t.optSellSlope[0].SetValue(true);
    const std::map<std::string, std::string> set = Texts(t);
    t.txtBOmin.SetText(s.minimum);
    t.txtBatmin.SetText(s.minimum);
    for (TextBox* days : {&t.txtAdjustDays, &t.txtAdjustdays2, &t.txtAdjustdays3})
        days->SetText("10");
    t.txtAdjustPct.SetText(s.factor1);
    t.txtAdjustPct2.SetText(s.factor2);
    t.txtAdjustpct3.SetText(s.factor3);
    std::string fault = ExecuteFault(p, set, Typed, Describe(s));
    if (!fault.empty()) return fault;
    if (p.runs.Engine().Records.Summary.HasValues) {
        ++ran;
        return {};
    }
    // A factor refused is offered values that run: the least of them runs, or another box is
    // named.
    const std::string said = p.ui.MessageTexts().back();
    for (TextBox* factor : {&t.txtAdjustPct, &t.txtAdjustPct2}) {
        const std::string title = FrmTabControlTitle(factor->Key());
        if (said.find(title + " holds") == std::string::npos) continue;
        const auto at = [&said](const char* words) {
            const std::size_t k = said.find(words);
            return k == std::string::npos ? std::optional<double>()
                                          : Val(said.substr(k + std::strlen(words)));
        };
        std::string offered;
        if (const auto above = at("number above "))
            offered = GeneralText(*above * 1.001 + 1e-9);
        else if (const auto from = at("number from "))
            offered = GeneralText(*from);
        if (offered.empty()) return Describe(s) + "refused with no value offered: " + said;
        factor->SetText(offered);
        if (std::string f =
                ExecuteFault(p, set, Typed, Describe(s) + title + " offered " + offered + ": ");
            !f.empty())
            return f;
        if (!p.runs.Engine().Records.Summary.HasValues &&
            p.ui.MessageTexts().back().find(title + " holds") != std::string::npos)
            return Describe(s) + "the value offered, " + offered +
                   ", is refused: " + p.ui.MessageTexts().back();
    }
    return {};
}

TEST(AdjustFactorTable, EveryStrategyRunsOrNamesABoxAtEachFactorEdge) {
    std::vector<std::string> faults;
    int ran = 0, cases = 0;
    for (int strategy = 0; strategy < StrategyCount; ++strategy)
        for (const char* minimum : {"-1", "0", "1"})
            for (const char* factor : Factors)
                for (const bool sellEqualsBuy : {true, false}) {
                    // Both factors alike, as in the set-up that once overflowed; where the
                    // two sides rank otherwise, each alone too.
                    std::vector<std::pair<const char*, const char*>> pairs = {{factor, factor}};
                    if (strategy == 1 || strategy == 2 || strategy == 5 || strategy == 6)
                        pairs.insert(pairs.end(), {{factor, "1"}, {"1", factor}});
                    for (const auto& [f1, f2] : pairs) {
                        FactorSetUp s{strategy, minimum, f1, f2, "0.5", sellEqualsBuy};
                        if (std::string f = SetUpFault(s, ran); !f.empty()) faults.push_back(f);
                        ++cases;
                    }
                }
    std::cout << ran << " of " << cases << " set-ups ran\n";
    // Both ends of the table: the kinder factors run under every strategy.
    EXPECT_GT(ran, cases / 4);
    std::string said;
    for (std::size_t k = 0; k < faults.size() && k < 25; ++k) said += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << cases << " set-ups failed\n" << said;
}

// The Top % factor about its edges under each strategy's gain or slope ranking, with BOOM's
// minimum below 0 and the period factors past their edges.
TEST(AdjustFactorTable, TheTopPercentFactorRunsOrNamesABox) {
    std::vector<std::string> faults;
    int ran = 0;
    for (int strategy = 0; strategy < StrategyCount; ++strategy)
        for (const char* factor3 : {"-1", "0", "0.01", "1", "3", "4"}) {
            FactorSetUp s{strategy, "-1", "0.1", "0.1", factor3, true};
            if (std::string f = SetUpFault(s, ran); !f.empty()) faults.push_back(f);
        }
    EXPECT_GT(ran, 0);
    std::string said;
    for (std::size_t k = 0; k < faults.size() && k < 25; ++k) said += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " set-ups failed\n" << said;
}

} // namespace
} // namespace kv
