// Each strategy row's most- and least-reaching individual against Execute's check: random
// rows, periods, slope types, "Adjust :" factors and BOOM and BAT bands on the option screens;
// the same values an individual at those ends decodes to, set on a strategy screen, must give
// Execute's check the same first day, and the guard the longest of them.
#include "optimizer/settings/strategy_row_reach.h"

#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "optimizer/chromosome/decode_return_rules.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/lookback_guard.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "random_seeds.h"
#include "strategy/min_start_day.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

// A three-way choice set to "Yes" (0), "No" (1) or "Optimize" (2).
void Choose(ControlArray<OptionButton>& choice, int k) {
    // Clearing all three first leaves exactly one button set, whatever an earlier choice left
    // behind.
    for (int i = 0; i <= 2; ++i) choice[i].SetValue(false);
    choice[k].SetValue(true);
}

// The option screens' values of one draw, as typed.
struct Draw {
    // Strategy row numbers from 0 to 12, one or two of them; the second may repeat the first.
    std::vector<int> rows;
    int buyMin = 0, buyMax = 0, sellMin = 0, sellMax = 0;
    bool sellIsBuy = false;
    int smaMin = 1, smaMax = 1;
    bool slope[2][3] = {}; // buy and sell slope types of the slope row: L, N, Q
    // Each holds a button number for Choose: 0 on, 1 off, 2 left to the individual.
    int adjust = 1, boom = 1, bat = 1;
    double f1Min = 1, f1Max = 1, f2Min = 1, f2Max = 1;
    int boMinMin = 0, boMinMax = 0, boPeriodMin = 0, boPeriodMax = 0;
    int batMinMin = 0, batMinMax = 0, batPeriodMin = 0, batPeriodMax = 0;
    std::string text;
};

// Draws follow one fixed order from the generator, so a seed and case number lead back to the same
// screens with the same standard library. Inserting or moving a draw changes the values that
// follow it, and with them the cases an earlier failure named.
Draw DrawOf(std::mt19937& random) {
    const auto between = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    // Factors a single holds exactly, from a quarter to six.
    const auto factor = [&between] { return between(2, 48) / 8.0; };
    Draw d;
    d.rows.push_back(between(0, 12));
    if (between(0, 2) == 0) d.rows.push_back(between(0, 12));
    d.buyMin = between(1, 60);
    // Each upper end is its lower end plus a draw of zero or more, so a range is never reversed
    // but may be a single value, such as 60 to 60.
    d.buyMax = d.buyMin + between(0, 80);
    d.sellMin = between(1, 60);
    d.sellMax = d.sellMin + between(0, 80);
    d.sellIsBuy = between(0, 1) == 1;
    d.smaMin = between(1, 40);
    d.smaMax = d.smaMin + between(0, 120);
    for (auto& side : d.slope) {
        for (bool& type : side) type = between(0, 1) == 1;
        // A side with no slope type would leave the slope row nothing to choose, so one of the
        // three is ticked at random. ShowIndividual relies on this when it tells a linear-only
        // side by its other two types being off.
        if (!side[0] && !side[1] && !side[2]) side[between(0, 2)] = true;
    }
    d.adjust = between(0, 2);
    d.f1Min = factor();
    // The width is also in eighths, so the upper end stays exact in a single too: 0.25 plus 3/8
    // gives 0.625.
    d.f1Max = d.f1Min + between(0, 8) / 8.0;
    d.f2Min = factor();
    d.f2Max = d.f2Min + between(0, 8) / 8.0;
    d.boom = between(0, 2);
    // The lower end may fall to zero or below, down to -3, so those minimums are compared as well.
    d.boMinMin = between(-3, 100);
    d.boMinMax = d.boMinMin + between(0, 60);
    d.boPeriodMin = between(1, 100);
    d.boPeriodMax = d.boPeriodMin + between(0, 100);
    d.bat = between(0, 2);
    d.batMinMin = between(0, 60);
    d.batMinMax = d.batMinMin + between(0, 30);
    d.batPeriodMin = between(1, 100);
    d.batPeriodMax = d.batPeriodMin + between(0, 100);
    // The whole draw in words goes into each fault, so a failing case can be read without running
    // it again.
    d.text = "rows";
    for (int r : d.rows) d.text += " " + std::to_string(r);
    d.text += "; periods " + std::to_string(d.buyMin) + ".." + std::to_string(d.buyMax) + "/" +
              std::to_string(d.sellMin) + ".." + std::to_string(d.sellMax) + " sell = buy " +
              std::to_string(d.sellIsBuy) + "; sma " + std::to_string(d.smaMin) + ".." +
              std::to_string(d.smaMax) + "; adjust " + std::to_string(d.adjust) + " " +
              BoxNumberText(d.f1Min) + ".." + BoxNumberText(d.f1Max) + ", " +
              BoxNumberText(d.f2Min) + ".." + BoxNumberText(d.f2Max) + "; boom " +
              std::to_string(d.boom) + " min " + std::to_string(d.boMinMin) + ".." +
              std::to_string(d.boMinMax) + " period " + std::to_string(d.boPeriodMin) + ".." +
              std::to_string(d.boPeriodMax) + "; bat " + std::to_string(d.bat) + " min " +
              std::to_string(d.batMinMin) + ".." + std::to_string(d.batMinMax) + " period " +
              std::to_string(d.batPeriodMin) + ".." + std::to_string(d.batPeriodMax) + "; slopes";
    for (const auto& side : d.slope)
        for (bool type : side) d.text += type ? "1" : "0";
    return d;
}

// The four forms FullLookback takes. Put fills o1 and o4 only; o2 and o5 keep the values they are
// built with.
struct Screens {
    FrmOpt o1;
    FrmOpt2 o2;
    FrmOpt4 o4;
    FrmOpt5 o5;
};

void Set(TextBox& box, double v) {
    box.SetText(BoxNumberText(v));
}

// Types a draw into the option screens. Rows that were not drawn are unticked but keep their
// period boxes as built, and both drawn rows share the same periods.
void Put(Screens& s, const Draw& d) {
    for (int i = 0; i <= 12; ++i) s.o1.chkStrategy[i].SetValue(0);
    for (int row : d.rows) {
        s.o1.chkStrategy[row].SetValue(1);
        Set(s.o1.txtBuymin[row], d.buyMin);
        Set(s.o1.txtBuyMax[row], d.buyMax);
        Set(s.o1.txtSellMin[row], d.sellMin);
        Set(s.o1.txtSellMax[row], d.sellMax);
    }
    s.o1.chkBuySell.SetValue(d.sellIsBuy ? 1 : 0);
    Set(s.o1.txtSMAMin, d.smaMin);
    Set(s.o1.txtSMAMax, d.smaMax);
    CheckBox* types[2][3] = {{&s.o1.chkSlope3L, &s.o1.chkSlope3N, &s.o1.chkSlope3Q},
                             {&s.o1.chkSlope4L, &s.o1.chkSlope4N, &s.o1.chkSlope4Q}};
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < 3; ++k) types[side][k]->SetValue(d.slope[side][k] ? 1 : 0);
    Choose(s.o4.optAdjust, d.adjust);
    Set(s.o4.txtAdjPctmin, d.f1Min);
    Set(s.o4.txtadjpctmax, d.f1Max);
    Set(s.o4.txtAdjPctmin2, d.f2Min);
    Set(s.o4.txtAdjPctmax2, d.f2Max);
    // The adjust index's own average reaches one day only: the rows give the longest.
    s.o4.txtadjemamax.SetText("1");
    Choose(s.o4.OptBO, d.boom);
    Set(s.o4.txtBOminmin, d.boMinMin);
    Set(s.o4.txtBOminmax, d.boMinMax);
    Set(s.o4.txtBOperiodmin, d.boPeriodMin);
    Set(s.o4.txtboperiodmax, d.boPeriodMax);
    Choose(s.o4.optBat, d.bat);
    Set(s.o4.txtBatminmin, d.batMinMin);
    Set(s.o4.txtBatminMax, d.batMinMax);
    Set(s.o4.txtBatPeriodMin, d.batPeriodMin);
    Set(s.o4.txtBatPeriodMax, d.batPeriodMax);
}

// The strategy screen of the individual of `row` at `extreme`, as decoding writes it: each
// gene at the end that reaches furthest (or least), a choice "Optimize" drawn on (or off).
void ShowIndividual(FrmTab& t, const Draw& d, int row, RowExtreme extreme, bool withOptions) {
    const bool most = extreme == RowExtreme::Most;
    // "Yes" is on at both ends and "No" at neither; "Optimize" (2) is on for the most-reaching
    // individual and off for the least-reaching one.
    const auto on = [most](int choice) { return choice == 0 || (most && choice == 2); };
    t.cboStrategy.SetListIndex(row);
    const int buy = most ? d.buyMax : d.buyMin, sell = most ? d.sellMax : d.sellMin;
    // The same two periods go into both pairs of boxes, so they are there whichever pair the
    // selected strategy uses.
    Set(t.txtBuymax, buy);
    Set(t.txtSelmax, sell);
    Set(t.txtMaxTS1, buy);
    Set(t.txtMaxTS2, sell);
    t.chkBuysel.SetValue(d.sellIsBuy ? 1 : 0);
    Set(t.txtSMAPeriod, most ? d.smaMax : d.smaMin);
    // The slope row's individual takes a linear slope on a side where it may (or must).
    const auto linear = [&](int side) {
        // With L and N ticked, the most-reaching individual is linear and the least-reaching one
        // is not; with L alone both are, since no other type can be drawn. Rows other than 3 never
        // take the linear button here.
        return row == 3 && (most ? d.slope[side][0] : !d.slope[side][1] && !d.slope[side][2]);
    };
    t.optBuySlope[linear(0) ? 0 : 1].SetValue(true);
    t.optSellSlope[linear(1) ? 0 : 1].SetValue(true);
    const bool adjust = withOptions && on(d.adjust);
    t.chkAdjust.SetValue(adjust ? 1 : 0);
    // The factors pass through a single before they reach the box; being whole eighths, they lose
    // nothing on the way.
    Set(t.txtAdjustPct, StoreSingle(most ? d.f1Max : d.f1Min));
    Set(t.txtAdjustPct2, StoreSingle(most ? d.f2Max : d.f2Min));
    t.chkBO.SetValue(withOptions && on(d.boom) && BoomSuitsStrategy(row) ? 1 : 0);
    // The minimum runs against the period: the furthest reach pairs the smallest minimum with the
    // longest period. For minimums 10..40 and periods 20..90, Most shows 10 and 90, Least 40 and
    // 20. The BAT boxes below follow the same rule.
    Set(t.txtBOmin, most ? d.boMinMin : d.boMinMax);
    Set(t.txtBOperiod, most ? d.boPeriodMax : d.boPeriodMin);
    t.chkBat.SetValue(withOptions && on(d.bat) && BatSuitsStrategy(row) ? 1 : 0);
    Set(t.txtBatmin, most ? d.batMinMin : d.batMinMax);
    Set(t.txtBatPeriod, most ? d.batPeriodMax : d.batPeriodMin);
}

// For every drawn row and both extremes, the reach counted from the option screens is compared
// with the one Execute's check finds on a strategy screen showing that individual. The longest of
// the Most results then gives the look-back expected of the guard, and the longest without options
// the one expected of the strategy form alone.
TEST(StrategyRowReach, EachRowCountsItsIndividualsAsExecutesCheckDoes) {
    std::vector<std::string> faults;
    int cases = 0;
    for (unsigned seed : test::RandomSeedsFrom({1, 2, 3, 4, 5})) {
        std::mt19937 random(seed);
        for (int n = 0; n < 200; ++n) {
            const Draw d = DrawOf(random);
            Screens s;
            Put(s, d);
            const std::string where = "KV_SEED=" + std::to_string(seed) + " case " +
                                      std::to_string(n) + " (" + d.text + "): ";
            double longest = 0, longestBare = 0;
            for (int row : d.rows) {
                for (const RowExtreme extreme : {RowExtreme::Most, RowExtreme::Least}) {
                    // A new screen for each individual keeps settings from the last one out of the
                    // result. Its strategy list must be filled before ShowIndividual, which
                    // selects the row by index.
                    FrmTab t;
                    for (const char* caption : StrategyListCaptions) t.cboStrategy.AddItem(caption);
                    ShowIndividual(t, d, row, extreme, true);
                    const double execute = RunLookBackReach(t).days;
                    const RowReach r = StrategyRowReach(s.o1, &s.o4, row, extreme);
                    ++cases;
                    // The days are compared exactly, with no tolerance, and a reach that names no
                    // box is a fault even when its day agrees.
                    if (r.day != execute || !r.box)
                        faults.push_back(where + "row " + std::to_string(row) +
                                         (extreme == RowExtreme::Most ? " most" : " least") +
                                         " counts " + BoxNumberText(r.day) + ", Execute's check " +
                                         BoxNumberText(execute));
                    if (extreme != RowExtreme::Most) continue;
                    longest = std::max(longest, execute);
                    // Shows the same individual again with the adjustment, BOOM and BAT off, for
                    // the check of StrategyRowsLookback, which is given only the first screen and
                    // cannot see those options. This overwrites t, so it has to come after the
                    // comparison above.
                    ShowIndividual(t, d, row, extreme, false);
                    longestBare = std::max(longestBare, RunLookBackReach(t).days);
                }
            }
            // The guard keeps the begin day past the longest of them: one day after its
            // look-back; the adjust index's average, while the adjustment may be on, one day.
            const double guard = FullLookback(s.o1, s.o2, s.o4, s.o5);
            // If WholeTerm gives 61, the expected look-back is 60. With adjust at 0 or 2 the
            // result is at least 1, even where the rows alone would give 0.
            const double expected = std::max(WholeTerm(longest) - 1.0, d.adjust != 1 ? 1.0 : 0.0);
            if (guard != expected)
                faults.push_back(where + "the guard looks back " + BoxNumberText(guard) +
                                 ", Execute's check from day " + BoxNumberText(longest));
            // No floor of one day applies here, because the adjustment is not set on the screen
            // this function reads.
            if (StrategyRowsLookback(s.o1) != WholeTerm(longestBare) - 1)
                faults.push_back(where + "the strategy form looks back " +
                                 std::to_string(StrategyRowsLookback(s.o1)) +
                                 ", Execute's check from day " + BoxNumberText(longestBare));
        }
    }
    // Faults are gathered over all seeds and reported once: the first twenty in full, with the
    // total count, so a broken rule shows its pattern without flooding the output.
    std::string all;
    for (std::size_t k = 0; k < faults.size() && k < 20; ++k) all += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << cases << " failed\n" << all;
}

} // namespace
} // namespace kv
