#include "optimizer/settings/option_box_limits.h"

#include "marketdata/family_file.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_data.h"
#include "optimizer/settings/boom_strategies.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt2_handlers.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/held_text.h"
#include "optimizer/settings/lookback_guard.h"
#include "optimizer/settings/option_control_titles.h"
#include "optimizer/settings/option_screens.h"
#include "optimizer/settings/top_pct_line.h"
#include "platform/controls/check_box.h"
#include "platform/controls/option_button.h"
#include "platform/controls/text_box.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/types.h"
#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/top_group_count.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace kv {

namespace {

// The highest of a period or a day count: the days of the market, which no look-back can
// pass (stands for them in the table).
constexpr double Days = -1;
// The highest of a count the run keeps in 16 bits.
constexpr double Largest = std::numeric_limits<Integer>::max();
constexpr double Unbounded = -std::numeric_limits<double>::max();
// The largest fraction a run keeps (single precision).
constexpr double MostReal = std::numeric_limits<float>::max();
// Generations a run can keep the best rows of (ten each under a 16-bit count).
constexpr double MostGenerations = 3276;
// Funds a family or a strategy can hold.
constexpr double MostFunds = 999;
// The highest of a period whose look-back the begin-day guard does not count: the in-sample
// days (stands for them in the table).
constexpr double InSample = -3;
// The highest of a count of an optimized family's funds: the funds of its family file
// (stands for them in the table).
constexpr double FamilyFunds = -2;
// The lowest of a stop's day range: the Stop Begin Day its first range starts on (stands for
// it in the table).
constexpr double StopBegin = -4;

using Read = std::function<bool(OptionScreens&)>;

Read Always() {
    return [](OptionScreens&) { return true; };
}

// The check box `key` of screen `n` is ticked.
Read Ticked(int n, std::string key) {
    return [n, key](OptionScreens& s) {
        const auto* b = dynamic_cast<const CheckBox*>(OptionScreenForm(s, n).Find(key));
        return b && b->Value() == 1;
    };
}

// Button `key` of screen `n` is selected.
Read Chosen(int n, std::string key) {
    return [n, key](OptionScreens& s) {
        const auto* o = dynamic_cast<const OptionButton*>(OptionScreenForm(s, n).Find(key));
        return o && o->Value();
    };
}

// A three-way choice of screen `n` on "Yes" or "Optimize".
Read NotNo(int n, const std::string& group) {
    return [n, no = group + "(1)"](OptionScreens& s) {
        const auto* o = dynamic_cast<const OptionButton*>(OptionScreenForm(s, n).Find(no));
        return o && !o->Value();
    };
}

// A signal file is named: the run then reads the market risk.
Read SignalNamed() {
    return [](OptionScreens& s) { return s.frmOpt4().txtSignal.Text().compare(" ") > 0; };
}

// Either of two check boxes of screen `n` is ticked.
Read EitherTicked(int n, std::string a, std::string b) {
    return [one = Ticked(n, std::move(a)), two = Ticked(n, std::move(b))](OptionScreens& s) {
        return one(s) || two(s);
    };
}

Read Both(Read a, Read b) {
    return [a = std::move(a), b = std::move(b)](OptionScreens& s) { return a(s) && b(s); };
}

std::vector<OptionBoxLimit> Build() {
    std::vector<OptionBoxLimit> t;
    // A box the run rounds to a whole number and keeps in 16 bits.
    auto add = [&t](int n, std::vector<std::string> keys, std::string caption, double lowest,
                    double highest, Read read, std::string feeds = {}) -> OptionBoxLimit& {
        OptionBoxLimit& l = t.emplace_back();
        l.screen = n;
        l.keys = std::move(keys);
        l.caption = std::move(caption);
        l.lowest = lowest;
        l.highest = highest;
        l.read = std::move(read);
        l.feeds = std::move(feeds);
        return l;
    };
    // A box the run keeps as a fraction (a single-precision number).
    auto real = [&add](int n, std::vector<std::string> keys, std::string caption, double lowest,
                       double highest, Read read, std::string feeds = {}) -> OptionBoxLimit& {
        OptionBoxLimit& l =
            add(n, std::move(keys), std::move(caption), lowest, highest, std::move(read), feeds);
        l.whole = false;
        return l;
    };

    // Optimize Parameters: the strategy rows' periods.
    // An optimized family is drawn from the funds of its family file.
    add(1, {"txtNumFunds"}, "Min Family Size", 1, FamilyFunds, Ticked(1, "chkOptFamily"));
    for (int i = 0; i < OptStrategyRows; ++i) {
        const std::string row = std::to_string(i);
        const std::string name = "\"" + std::string(OptStrategyCaptions[std::size_t(i)]) + "\"";
        const Read on = Ticked(1, "chkStrategy(" + row + ")");
        // The periods a strategy ranks by; the pairwise strategy's are its own boxes.
        const bool pairwise = i == 4;
        add(1, {"txtBuymin(" + row + ")", "txtBuyMax(" + row + ")"}, "Parm1 of " + name, Unbounded,
            Days, on, pairwise ? "txtMinTS1" : "txtBuymin");
        add(1, {"txtSellMin(" + row + ")", "txtSellMax(" + row + ")"}, "Parm2 of " + name,
            Unbounded, Days, on, pairwise ? "txtMinTS2" : "txtSelmin");
    }
    // The anchored momentum's smoothing over 0 days overflows the run.
    add(1, {"txtSMAMin", "txtSMAMax"}, "GAM SMA", 1, Days, Ticked(1, "chkStrategy(9)"),
        "txtSMAPeriod");
    add(1, {"txtemamin", "txtemamax"}, "MAM EMA", 1, Days, Ticked(1, "chkStrategy(10)"),
        "txtSMAPeriod");

    // Stop Loss Parameters: each stop's two sets and its day range.
    struct Stop {
        const char* check;
        const char* check2;
        const char* caption;
        std::vector<std::vector<std::string>> set1, set2; // lowest/highest pairs
        std::vector<const char*> parts;                   // each pair's caption
        std::vector<double> lowest, highest;              // each pair's limits
        std::vector<bool> whole;                          // each pair's reading
        std::vector<const char*> feeds;                   // the strategy screen's boxes
        std::vector<std::string> days;
    };
    const std::vector<Stop> stops = {
        // A run holds the loss as a whole percentage.
        {"chKLoss",
         "chkLoss2",
         "Loss %",
         {{"txtlossmin", "txtlossmax"}},
         {{"txtLossmin2", "txtlossmax2"}},
         {""},
         {Unbounded},
         {Largest},
         {true},
         {"txtcutlosspcent"},
         {"txtLossdaysmin", "txtLossDaysMax"}},
        {"chkParabolic",
         "chkParabolic2",
         "Parabolic",
         {{"txtparastartmin", "txtparastartmax"}, {"txtparaaccmin", "txtparaaccmax"}},
         {{"txtParastartmin2", "txtParaStartMax2"}, {"txtParaAccmin2", "txtParaAccMax2"}},
         {"Start", "Accel"},
         {0, 0},
         {1, 1},
         {false, false},
         {"txtPBstart", "txtPBacc"},
         {"txtParaDaysmin", "txtParaDaysmax"}},
        {"chkKasedev",
         "chkKaseDev2",
         "Kase Dev",
         {{"txtkaseperiodmin", "txtkaseperiodmax"}, {"txtkasestddevmin", "txtKasestddevmax"}},
         {{"txtKasePeriodMin2", "txtKasePeriodMax2"}, {"txtKaseStdDevMin2", "txtKaseStdDevMax2"}},
         {"Period", "Std dev"},
         {Unbounded, Unbounded},
         {Days, MostReal},
         {true, false},
         {"txtDevperiod", "txtStdDev"},
         {"txtKaseDaysmin", "txtKaseDaysMax"}},
        // The dynamic stop divides by its period times the period less one, in 16 bits.
        {"chkDynamic",
         "chkDynamic2",
         "Dynamic",
         {{"txtdynnommin", "txtdynnommax"}, {"txtdynperiodmin", "txtdynperiodmax"}},
         {{"txtDynNomMin2", "txtDynNomMax2"}, {"txtDynPeriodMin2", "txtDynPeriodMax2"}},
         {"Nominal %", "Period"},
         {Unbounded, Unbounded},
         {MostReal, Days},
         {false, true},
         {"txtDynamic", "txtDynPeriod"},
         {"txtDynDaysmin", "txtDynDaysmax"}},
        {"chkEMA",
         "chkEMA2",
         "EMA",
         {{"txtemamin", "txtemamax"}},
         {{"txtEMAMin2", "txtEMAMax2"}},
         {"Period"},
         {Unbounded},
         {Days},
         {true},
         {"txtAvgPeriod"},
         {"txtEMADaysmin", "TxtEMADaysMax"}},
        {"chkSell",
         "chkSell2",
         "ROR Sell",
         {{"txtsellannmin", "txtsellannmax"}, {"txtselldaysmin", "txtselldaysmax"}},
         {{"txtSellAnnMin2", "txtSellAnnMax2"}, {"txtSellDaysMin2", "txtSellDaysMax2"}},
         {"Ann %", "Days"},
         {Unbounded, 1},
         {MostReal, Days},
         {false, true},
         {"txtSellAnn", "txtSellDays"},
         {"txtRSellDaysMin", "txtRSellDaysMax"}},
        {"chkAMA",
         "chkAMA2",
         "BOSS",
         {{"txtAMAMin", "txtAMAMax"}},
         {{"txtAMAMin2", "txtAMAMax2"}},
         {"Value"},
         {Unbounded},
         {Largest},
         {true},
         {"txtAmaPeriod"},
         {"txtAMADaysMin", "txtAMADaysMax"}},
        {"chkRSI",
         "chkRSI2",
         "RSI",
         {{"txtRSIPeriodMin", "txtRSIPeriodMax"}, {"txtRSITriggerMin", "txtRSITriggerMax"}},
         {{"txtRSIPeriodMin2", "txtRSIPeriodMax2"}, {"txtRSITriggerMin2", "txtRSITriggerMax2"}},
         {"Period", "Trigger"},
         {0, Unbounded},
         {InSample, Days},
         {true, true},
         {"txtRSIPeriod", "txtRSITrigger"},
         {"txtRSIDaysMin", "txtRSIDaysMax"}},
        {"chkEMACross",
         "chkEMACross2",
         "EMA Crossover",
         {{"txtShortEMACrossMin", "txtShortEMACrossMax"},
          {"txtLongEMACrossMin", "txtLongEMACrossMax"}},
         {{"txtShortEMACrossMin2", "txtShortEMACrossMax2"},
          {"txtLongEMACrossMin2", "txtLongEMACrossMax2"}},
         {"Short EMA", "Long EMA"},
         {Unbounded, Unbounded},
         // The short EMA smooths from the first day on: no look-back, any period the run
         // holds works. The long one is a look-back of the start day.
         {Largest, Days},
         {true, true},
         {"txtShortPeriod", "txtLongPeriod"},
         {"txtEMACrossDaysMin", "txtEMACrossDaysMax"}},
        // A trendline's size counts the pivots it is fitted through; its table holds the
        // sizes from the lowest to the highest.
        {"chkTL",
         "chkTL2",
         "Trendline",
         {{"txtTLSizeMin", "txtTLSizeMax"}},
         {{"txtTLSizeMin2", "txtTLSizeMax2"}},
         {"Size"},
         {0},
         {Days},
         {true},
         {"txtTLSize"},
         {"txtTLDaysMin", "txtTLDaysMax"}},
    };
    for (const Stop& s : stops) {
        for (std::size_t k = 0; k < s.set1.size(); ++k) {
            const std::string part = *s.parts[k] ? std::string(" ") + s.parts[k] : "";
            for (int set = 0; set < 2; ++set) {
                const std::string feeds =
                    *s.feeds[k] ? std::string(s.feeds[k]) + "(" + std::to_string(set) + ")" : "";
                OptionBoxLimit& l =
                    add(2, set == 0 ? s.set1[k] : s.set2[k],
                        std::string(s.caption) + part + " stop" + (set == 0 ? "" : " (second set)"),
                        s.lowest[k], s.highest[k], Ticked(2, set == 0 ? s.check : s.check2), feeds);
                l.whole = s.whole[k];
            }
        }
        // A day range counts the days from the stop's begin day on; its first range ends
        // on the begin day or later, as the strategy screen keeps it.
        add(2, s.days, std::string(s.caption) + " stop Day Range", StopBegin, Days,
            EitherTicked(2, s.check, s.check2));
    }
    // The adjustments of the trailing loss and the EMA stop: a factor stretches the stop,
    // the EMA of the index smooths over its days plus one.
    const struct {
        int screen;
        const char* group;
        const char* check;
        const char* check2;
        const char* name;
        int element;
        int adjusted; // the strategy screen's adjustment it feeds
    } adjusts[4] = {{2, "OptAdj0", "chKLoss", "chkLoss2", "Adjust Trailing Loss", 0, 0},
                    {2, "optAdj1", "chkEMA", "chkEMA2", "Adjust EMA Stop", 1, 1},
                    {5, "optAdj2", "chkBetaBuy", "chkBetaForce", "Adjust Beta Buy Filter", 0, 3},
                    {5, "optAdj3", "chkEMABuy", "chkEMABuy", "Adjust EMA Buy Filter", 1, 2}};
    for (const auto& a : adjusts) {
        const Read on = Both(NotNo(a.screen, a.group), EitherTicked(a.screen, a.check, a.check2));
        const std::string e = "(" + std::to_string(a.element) + ")";
        const std::string fed = "(" + std::to_string(a.adjusted) + ")";
        real(a.screen, {"txtAdjFacMin" + e, "txtAdjFacMax" + e}, std::string(a.name) + " Factor",
             Unbounded, MostReal, on, "txtAdjFac" + fed);
        add(a.screen, {"txtAdjDaysMin" + e, "txtAdjDaysMax" + e}, std::string(a.name) + " EMA Days",
            Unbounded, Largest, on, "txtAdjDays" + fed);
    }
    // Every stop's first day range begins on it, read by its leading number; a day range
    // counts days held from day 1, as a strategy file opens it.
    add(2, {"txtStopBegDay"}, "Stop Begin Day", 1, Largest, Always()).leading = true;

    // Genetic Algorithm Parameters.
    // Fewer than two in the first population leaves no survivor to breed from.
    add(3, {"txtFirstPop(0)"}, "First Population Size (Times # Genes)", 1, Largest,
        Chosen(3, "optFirstPop(0)"));
    add(3, {"txtFirstPop(1)"}, "First Population Size (Population #)", 2, Largest - 1,
        Chosen(3, "optFirstPop(1)"));
    add(3, {"txtPopSize(1)"}, "Population Size (Population #)", 2, Largest - 1,
        Chosen(3, "OptPopSize(1)"));
    // Counted against the genes at Start; listed here for its reading.
    real(3, {"txtPopSize(0)"}, "Population Size (Times # Genes)", 0, Largest,
         Chosen(3, "OptPopSize(0)"));
    add(3, {"txtMaxGens"}, "Maximum Generations", Unbounded, MostGenerations, Always());
    // A share of the genes of a generation; counted against the population at Start.
    real(3, {"txtMutPct"}, "Mutation Percentage", 0, 100, Always());
    real(3, {"txtSelPct"}, "Survivor Selection Percentage", 0, 100, Always());
    // A beta or correlation over fewer than two days divides by zero; each test case's own
    // days are measured, so a period past the market's days still runs.
    add(3, {"txtStratPeriod"}, "Beta/Corr Period", Unbounded, Largest, Always(), "txtStratPeriod");
    // The robustness test moves every parameter up and down by this percentage.
    real(3, {"txtRobust"}, "Robust Factor", Unbounded, 100, Always());
    // The fitness reads its limits by their leading numbers, as fractions.
    const std::pair<const char*, const char*> fitness[] = {
        {"txtOptCrit(0)", "Min Acceptable Annual %"},
        {"txtOptCrit(1)", "Min Acceptable UPI"},
        {"txtOptCrit(2)", "Max Acceptable MDD"},
        {"txtMinDiversity", "Set Minimum Diversity"},
        {"txtPenStop", "Penalize Number of Stop Losses"},
        {"txtMinSY", "Minimize Switches per Year"},
        {"txtMinBeta", "Minimize Beta"},
        {"txtMinCorr", "Minimize Correlation"},
        {"txtMaxRobust", "Maximize Robustness"}};
    for (const auto& [key, caption] : fitness)
        real(3, {key}, caption, Unbounded, MostReal, Always()).leading = true;
    // Every decode copies the weights; a system ticked weighs its share of 0 to 100 %.
    for (const char* n : {"1", "2"}) {
        const std::string caption =
            std::string("Weight % of the ") + (*n == '1' ? "first" : "second") + " system";
        add(3, {std::string("txtSys") + n + "Weight"}, caption, 0, 100,
            Ticked(3, std::string("chkSys") + n));
        add(3, {std::string("txtSys") + n + "Weight"}, caption, Unbounded, Largest, Always());
    }

    // Options.
    real(4, {"txtMaxcorrmin", "txtMaxcorrmax"}, "Max Correlation", Unbounded, MostReal,
         Ticked(4, "chkCorr"), "txtMaxCorr");
    // A correlation over fewer than two days divides by zero.
    add(4, {"txtpercorrmin", "txtpercorrmax"}, "Correlation Period", 2, Days, Ticked(4, "chkCorr"),
        "txtCorrPeriod");
    // A hold lasts a day or more, as the strategy screen's hold boxes keep it.
    add(4, {"txtMMKTHoldmin", "txtMMKTholdMax"}, "MMKT Min Holding Period", 1, Days, Always());
    // POP weighs each fund by 1 up to the POP value, in the rankings by gain only.
    const Read gainRow = [](OptionScreens& s) {
        for (int row : {0, 1, 2, 5, 6})
            if (s.frmOpt().chkStrategy[row].Value() == 1) return true;
        return false;
    };
    real(4, {"txtpopmin", "txtpopmax"}, "POP", Unbounded, MostReal,
         Both(Ticked(4, "chkPOP"), gainRow), "txtTrend");
    // A band's deviation divides by its period less one.
    const struct {
        const char* group;
        const char* name;
        const char* period; // the strategy screen's period it feeds
        std::array<const char*, 6> keys;
    } bands[2] = {{"OptBO",
                   "BOOM",
                   "txtBOperiod",
                   {"txtBOperiodmin", "txtboperiodmax", "txtBOstddevmin", "txtbostddevmax",
                    "txtBOminmin", "txtBOminmax"}},
                  {"optBat",
                   "BAT",
                   "txtBatPeriod",
                   {"txtBatPeriodMin", "txtBatPeriodMax", "txtBatstddevmin", "txtBatstddevmax",
                    "txtBatminmin", "txtBatminMax"}}};
    for (const auto& band : bands) {
        const Read on = NotNo(4, band.group);
        const std::string name = band.name;
        add(4, {band.keys[0], band.keys[1]}, name + " Parameter 1", Unbounded, InSample, on,
            band.period);
        add(4, {band.keys[2], band.keys[3]}, name + " Parameter 2", Unbounded, Largest, on);
        add(4, {band.keys[4], band.keys[5]}, name + " Parameter 3", Unbounded, Days, on);
    }
    {
        const Read on = NotNo(4, "optAdjust");
        // Only the strategies that scale their periods read the Parm factors.
        const Read scalingRow = [](OptionScreens& s) {
            for (int row = 0; row < OptStrategyRows; ++row)
                if (s.frmOpt().chkStrategy[row].Value() == 1 && RankingScalesPeriods(row))
                    return true;
            return false;
        };
        const char* pct[3][2] = {{"txtAdjPctmin", "txtadjpctmax"},
                                 {"txtAdjPctmin2", "txtAdjPctmax2"},
                                 {"txtAdjPctmin3", "txtAdjPctMax3"}};
        const char* ema[3][2] = {{"txtAdjEmamin", "txtadjemamax"},
                                 {"txtAdjemamin2", "txtAdjemamax2"},
                                 {"txtAdjemamin3", "txtAdjemamax3"}};
        const char* what[3] = {"Adjust Strategy Parm1", "Adjust Strategy Parm2",
                               "Adjust Top % Pct"};
        const char* factors[3] = {"txtAdjustPct", "txtAdjustPct2", "txtAdjustpct3"};
        const char* days[3] = {"txtAdjustDays", "txtAdjustdays2", "txtAdjustdays3"};
        for (int k = 0; k < 3; ++k) {
            // A factor below 0 would scale the periods below 0 days; the Top % factor is
            // held to the Top % at Start.
            real(4, {pct[k][0], pct[k][1]}, what[k], Unbounded, MostReal,
                 k == 2 ? on : Both(on, scalingRow), factors[k]);
            // The index's EMA smooths from its first day on: a run counts no look-back for
            // it, so any period it holds works.
            add(4, {ema[k][0], ema[k][1]}, std::string(what[k]) + " EMA Days", Unbounded, Largest,
                on, days[k]);
        }
    }
    add(4, {"txtRiskMin", "txtRiskMax"}, "Market Risk", 0, 100, SignalNamed());
    // A short sale loses at most all it held.
    real(4, {"txtShortLoss"}, "Short Loss", Unbounded, MostReal, Always(), "txtShortsaleloss");
    add(4, {"txtDelay"}, "Delay", Unbounded, Largest, Always(), "txtDelay");
    // A strategy holds its funds at once from the family drawn; the narrower limit is named
    // first, so a refusal gives the values that work at once.
    add(4, {"TxtNumFundsMin", "txtNumFundsMax"}, "# of Funds", 1, FamilyFunds,
        Ticked(1, "chkOptFamily"));
    add(4, {"TxtNumFundsMin", "txtNumFundsMax"}, "# of Funds", Unbounded, MostFunds, Always(),
        "txtMany");
    // A strategy keeps its Top % as a whole number; the group it makes of the funds an
    // evaluation ranks is held as the run holds it.
    add(4, {"txttoppctmin", "txttoppctmax"}, "Top %", Unbounded, Largest, Always(),
        "txtTopholdpcent");
    // A hold lasts a day or more, as the strategy screen's hold boxes keep it.
    add(4, {"txtMinhold"}, "STRF min hold", 1, Days, Always());
    add(4, {"txtUminholdmin", "txtUminholdmax"}, "User Min Hold", 1, Days, Always());

    // Buy Filters.
    const Read para = Ticked(5, "chkParaBuy");
    // A run fails on a negative start or acceleration.
    real(5, {"txtParaBuyStartMin", "txtParaBuyStartMax"}, "Parabolic Buy Start", 0, 1, para,
         "txtParaBuyStart");
    real(5, {"txtParaBuyAccMin", "txtParaBuyAccMax"}, "Parabolic Buy Accel", 0, 1, para,
         "txtParaBuyAcc");
    const Read beta = EitherTicked(5, "chkBetaBuy", "chkBetaForce");
    add(5, {"txtBetaBuyPeriodMin", "txtBetaBuyPeriodMax"}, "Beta Buy Filter Period", Unbounded,
        InSample, beta, "txtBetaBuyPeriod");
    real(5, {"txtBetaBuyMin", "txtBetaBuyMax"}, "Beta Buy Filter", Unbounded, MostReal, beta,
         "txtBetaBuy");
    const Read corr = EitherTicked(5, "chkCorrBuy", "chkCorrForce");
    add(5, {"txtCorrBuyPeriodMin", "txtCorrBuyPeriodMax"}, "Correlation Buy Filter Period", 2,
        InSample, corr, "txtCorrBuyPeriod");
    real(5, {"txtCorrBuyMin", "txtCorrBuyMax"}, "Correlation Buy Filter", Unbounded, MostReal, corr,
         "txtCorrBuy");
    add(5, {"txtEMABuyPeriodMin", "txtEMABuyPeriodMax"}, "EMA Buy Period", Unbounded, Days,
        Ticked(5, "chkEMABuy"), "txtEMABuyPeriod");
    const Read ror = Ticked(5, "chkBuy");
    real(5, {"txtbuyannmin", "txtbuyannmax"}, "ROR Buy Ann %", Unbounded, MostReal, ror,
         "txtBuyAnn(0)");
    add(5, {"txtbuydaysmin", "txtbuydaysmax"}, "ROR Buy Days", 1, Days, ror, "txtBuyDays(0)");
    add(5, {"txtRSIBuyPeriodMin", "txtRSIBuyPeriodMax"}, "RSI Buy Period", 0, InSample,
        Ticked(5, "chkRSIBuy"), "txtRSIBuyPeriod");
    // The run counts a trigger among the look-backs of its start day.
    add(5, {"txtRSIBuyTriggerMin", "txtRSIBuyTriggerMax"}, "RSI Buy Trigger", Unbounded, Days,
        Ticked(5, "chkRSIBuy"), "txtRSIBuyTrigger");
    add(5, {"txtTLBuySizeMin", "TxtTLBuySizeMax"}, "Trendline Buy Filter Size", 0, Days,
        Ticked(5, "chkTLBuy"), "txtTLBuySize");
    const Read cross = Ticked(5, "chkEMACrossBuy");
    add(5, {"txtShortEMACrossBuyMin", "txtShortEMACrossBuyMax"}, "EMA Crossover Buy Short EMA",
        Unbounded, Largest, cross, "txtShortPeriod(2)");
    add(5, {"txtLongEMACrossBuyMin", "txtLongEMACrossBuyMax"}, "EMA Crossover Buy Long EMA",
        Unbounded, Days, cross, "txtLongPeriod(2)");
    return t;
}

// The box's whole text as a number; nothing when it is not one.
std::optional<double> NumberIn(const TextBox& box, bool leading = false) {
    try {
        if (leading) return Val(box.Text());
        return StrictNumber(TrimBlanks(box.Text()));
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// The most days a look-back can reach: the market's days, or (`inSample`) for a look-back
// the begin-day guard does not count, the in-sample days up to the end day every evaluation
// runs to; before the market is known, the most a 16-bit day count holds.
double MarketDays(OptionScreens& screens, bool inSample) {
    const Integer days = screens.Market().NumDays;
    double most = days > 0 ? days : Largest - 1;
    const std::optional<double> end = NumberIn(screens.frmOpt().txtenddate2);
    if (!inSample || !end || RoundHalfEven(*end) < 2) return most;
    const double e = RoundHalfEven(*end);
    // A period the begin day is moved past on leaving its box leaves the in-sample range a
    // run's market days while the dates themselves do.
    const std::optional<double> begin = NumberIn(screens.frmOpt().txtbegdate2);
    const double roomy = e - MinimumRunDays;
    return std::min(most, begin && roomy >= 1 && roomy >= *begin - 1 ? roomy : e - 1);
}

// The Stop Begin Day as a run reads it: its leading number, rounded; at least 1, the day a
// run of a begin day it cannot use would start on.
double StopBeginDay(OptionScreens& screens) {
    const std::optional<double> v = NumberIn(screens.frmOpt2().txtStopBegDay, true);
    return v ? std::clamp(RoundHalfEven(*v), 1.0, Largest) : 1.0;
}

// A box's number read strictly, 0 when it is not one.
double NumberOr0(const TextBox& box) {
    return NumberIn(box).value_or(0);
}

// The funds an evaluation loads at most: the members of the family file it draws from (an
// optimized family holds some of them) and the money-market fund; -1 while the file cannot be
// read, when only the days bound what a run keeps.
int EvaluationFunds(const FrmOpt& o1) {
    std::ifstream file(FileNamed(o1.txtFamily.Text()), std::ios::binary);
    if (!file) return -1;
    FamilyFileBuffers buffers;
    try {
        ReadFamilyHeader(file, buffers);
    } catch (const RuntimeError&) {
        return -1;
    }
    const Integer members = buffers.FamilyHeader.MemberCount;
    return members < 0 ? -1 : members + 1;
}

// The values an "Adjust " factor can give a run: a value is refused when Execute would refuse
// every individual holding it, under each strategy that may be drawn and scales its periods,
// each by its own rule. A decoded period, robustness moves included, is held to its row's
// boxes, the lowest winning; the individual that takes the smallest factor draws the longest
// periods, the one that takes the largest the shortest. Individuals that draw a factor and
// periods that do not fit each other are refused one by one as they are evaluated.
RunValueRange AdjustFactorRange(OptionScreens& screens, const RunParameterRule& rule, bool buy) {
    const FrmOpt& o1 = screens.frmOpt();
    // Only a BOOM every individual measures with a minimum below 0 lets each gain ranking
    // measure a scaled period of 0 days, and only under a strategy drawn with BOOM.
    const std::optional<double> boMin = NumberIn(screens.frmOpt4().txtBOminmin);
    const std::optional<double> boMax = NumberIn(screens.frmOpt4().txtBOminmax);
    const bool boomBelowZero = Chosen(4, "OptBO(0)")(screens) && boMin && boMax &&
                               std::max(RoundHalfEven(*boMin), RoundHalfEven(*boMax)) < 0;
    const auto least = [](const TextBox& min) { return RoundHalfEven(NumberOr0(min)); };
    const auto most = [&least](const TextBox& min, const TextBox& max) {
        return std::max(least(min), least(max));
    };
    RunParameterContext none;
    none.longestPeriod = 0;
    std::optional<RunValueRange> any;
    for (int i = 0; i < OptStrategyRows; ++i) {
        if (o1.chkStrategy[i].Value() != 1 || !RankingScalesPeriods(i)) continue;
        RunParameterContext c;
        c.strategy = i;
        c.sellEqualsBuy = o1.chkBuySell.Value() == 1;
        // The periods kindest to each end: the longest stand for the shortest ranked by, the
        // shortest for the longest.
        SetAdjustedPeriods(c, buy,
                           {most(o1.txtBuymin[i], o1.txtBuyMax[i]), least(o1.txtBuymin[i]),
                            most(o1.txtSellMin[i], o1.txtSellMax[i]), least(o1.txtSellMin[i])},
                           boomBelowZero && BoomDrawnUnder(i));
        const RunValueRange r = UsableRange(rule, c);
        if (!any) {
            any = r;
            continue;
        }
        any->highest = std::max(any->highest, r.highest);
        if (r.lowest < any->lowest || (r.lowest == any->lowest && !r.aboveLowest)) {
            any->lowest = r.lowest;
            any->aboveLowest = r.aboveLowest;
        }
    }
    return any ? *any : UsableRange(rule, none);
}

} // namespace

namespace {

// The limit of the Top % boxes.
const OptionBoxLimit& TopPctLimit() {
    static const OptionBoxLimit* const limit = [] {
        const OptionBoxLimit* found = nullptr;
        for (const OptionBoxLimit& l : OptionBoxLimits())
            if (l.keys.front() == "txttoppctmin") found = &l;
        return found;
    }();
    return *limit;
}

// The Top % values a run can use, the screens as they stand.
OptionBoxRange TopPctUsable(OptionScreens& screens) {
    return UsableOptionRange(screens, TopPctLimit());
}

} // namespace

int FewestRankedFunds(OptionScreens& screens) {
    const FrmOpt& o1 = screens.frmOpt();
    // An optimized family draws some of its file's funds: its count is the evaluation's own.
    if (o1.chkOptFamily.Value() == 1) return -1;
    const FrmOpt4& o4 = screens.frmOpt4();
    // "Yes" or "Optimize": some evaluations rank without the money-market fund.
    const bool mayExclude = o4.optEXmmkt[0].Value() || o4.optEXmmkt[2].Value();
    return RankedFunds(EvaluationFunds(o1), mayExclude);
}

std::optional<double> LowestTopFactorMost(OptionScreens& screens) {
    const FrmOpt4& o4 = screens.frmOpt4();
    if (o4.optAdjust[1].Value() || o4.chkToppct.Value() == 1) return std::nullopt;
    const std::optional<double> typed = NumberIn(o4.txttoppctmin);
    if (!typed) return std::nullopt;
    // A lowest Top % past what a run holds is asked down to that before the run.
    const double top = std::min(RoundHalfEven(*typed), TopPctUsable(screens).highest);
    if (!(top > 0)) return std::nullopt;
    return std::floor(100 / top * 1000) / 1000;
}

namespace {

// The values the strategy screen's parameter that `limit` feeds can use, with the option
// screens standing in for the strategy screen: the pairwise strategy's own periods, sell =
// buy, the longest period an adjust factor scales. Nothing for a value of the optimizer's
// own.
std::optional<RunValueRange> FedRange(OptionScreens& screens, const OptionBoxLimit& limit) {
    if (limit.feeds.empty()) return std::nullopt;
    const RunParameterRule* rule = FindRunParameterRule(limit.feeds);
    if (!rule) return std::nullopt;
    RunParameterContext c;
    c.pairwise = limit.feeds.find("TS") != std::string::npos;
    const FrmOpt& o1 = screens.frmOpt();
    c.sellEqualsBuy = o1.chkBuySell.Value() == 1;
    // A strategy row's periods are ranked by its own strategy.
    if (limit.screen == 1 && limit.keys.front().find('(') != std::string::npos)
        c.strategy = std::stoi(limit.keys.front().substr(limit.keys.front().find('(') + 1));
    if (rule->depends == RunRangeDepends::AdjustedPeriods)
        return AdjustFactorRange(screens, *rule, limit.feeds == "txtAdjustPct");
    // The Top % group of the fewest funds an evaluation ranks.
    if (rule->depends == RunRangeDepends::FundCount) c.funds = FewestRankedFunds(screens);
    // Every size up to the highest is kept for each fund an evaluation loads and each day.
    if (rule->depends == RunRangeDepends::TrendlineRoom)
        c.trendlineRoom = TrendlineRoomFor(EvaluationFunds(o1), screens.Market().NumDays);
    const FrmOpt2& o2 = screens.frmOpt2();
    if (limit.feeds == "txtAdjFac(1)") {
        if (o2.chkEMA.Value() == 1) c.scaledPeriod = NumberOr0(o2.txtemamax);
        if (o2.chkEMA2.Value() == 1)
            c.scaledPeriod = std::max(c.scaledPeriod, NumberOr0(o2.txtEMAMax2));
    } else if (limit.feeds == "txtAdjFac(2)") {
        c.scaledPeriod = NumberOr0(screens.frmOpt5().txtEMABuyPeriodMax);
    }
    return UsableRange(*rule, c);
}

// The values that work, as a message gives them.
std::string Range(const OptionBoxLimit& limit, double lowest, double highest, bool aboveLowest) {
    const std::string kind = "values ";
    // Ends a person can type that still work.
    std::tie(lowest, highest) =
        std::pair(ReadableBound(lowest, highest), ReadableBound(highest, lowest));
    if (aboveLowest)
        return kind + "above " + BoxNumberText(lowest) + " and up to " + BoxNumberText(highest);
    if (lowest <= -Largest - 1 && limit.lowest == Unbounded)
        return kind + "up to " + BoxNumberText(highest);
    return kind + "from " + BoxNumberText(lowest) + " to " + BoxNumberText(highest);
}

// Whether a text read by its leading number starts with one: "12abc" does, "a" and "" not.
bool LeadsWithNumber(const std::string& text) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos) return false;
    if (text[i] == '+' || text[i] == '-') ++i;
    if (i < text.size() && text[i] == '.') ++i;
    return i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) || text[i] == '&');
}

// What the box holds and the values that work: a text no number at all is named as such,
// one read by its leading number with what the run reads of it.
OptionBoxUnusable UnusableOf(const OptionBoxLimit& limit, const TextBox& box,
                             const OptionBoxRange& r) {
    OptionBoxUnusable u;
    u.text = TrimBlanks(box.Text());
    u.number = NumberIn(box);
    u.values = Range(limit, r.lowest, r.highest, r.aboveLowest);
    const std::optional<double> value = NumberIn(box, limit.leading);
    if (!value || (limit.leading && !LeadsWithNumber(box.Text())))
        u.held = "\"" + u.text + "\", not a number";
    else if (limit.leading && !u.number)
        u.held = "\"" + u.text + "\", read as " + BoxNumberText(*value);
    else
        u.held = BoxNumberText(*value);
    return u;
}

// "<what the box holds>, but a run can use only <values> there"; a factor scaling periods
// says why, as Execute does.
std::string Unusable(const OptionBoxLimit& limit, const TextBox& box, const OptionBoxRange& r) {
    const OptionBoxUnusable u = UnusableOf(limit, box, r);
    const RunParameterRule* rule =
        limit.feeds.empty() ? nullptr : FindRunParameterRule(limit.feeds);
    // The Top % says why where the count of the funds ranked bounds it, below what a
    // strategy keeps.
    const bool counted = rule && rule->depends == RunRangeDepends::FundCount && r.highest < Largest;
    const bool scales = rule && (rule->depends == RunRangeDepends::AdjustedPeriods ||
                                 rule->depends == RunRangeDepends::ScaledPeriod || counted);
    return u.held + ", but " + (scales ? rule->why + ": " : "") + "a run can use only " + u.values +
           " there";
}

// "lowest ", "highest " or "" for a box alone.
std::string Which(const OptionBoxLimit& limit, std::size_t k) {
    return limit.keys.size() == 1 ? "" : (k == 0 ? "lowest " : "highest ");
}

} // namespace

Form& OptionScreenForm(OptionScreens& s, int n) {
    switch (n) {
    case 1:
        return s.frmOpt();
    case 2:
        return s.frmOpt2();
    case 3:
        return s.frmOpt3();
    case 4:
        return s.frmOpt4();
    default:
        return s.frmOpt5();
    }
}

const std::vector<OptionBoxLimit>& OptionBoxLimits() {
    static const std::vector<OptionBoxLimit> limits = Build();
    return limits;
}

std::string OptionBoxName(OptionScreens& screens, const TextBox& box) {
    for (int n = 1; n <= 5; ++n) {
        const Form& form = OptionScreenForm(screens, n);
        if (form.Find(box.Key()) != &box) continue;
        return OptionControlTitle(n, box.Key()) + " on the " + form.Caption() + " screen";
    }
    return "the box";
}

namespace {

// The largest value up to `highest` the highest box of `limit` can hold whose look-back, the
// other boxes as they stand, leaves both ranges a run's market days from the begin day Start's
// guard gives them; `highest` when the box moves no begin day, or when the dates or another
// box already leave too few (the range's own refusal names them).
double LookbackHighest(OptionScreens& screens, const OptionBoxLimit& limit, double lowest,
                       double highest) {
    auto* box =
        dynamic_cast<TextBox*>(OptionScreenForm(screens, limit.screen).Find(limit.keys.back()));
    FrmOpt& o1 = screens.frmOpt();
    std::vector<std::pair<double, double>> ranges;
    for (const auto& [b, e] : {std::pair{&o1.txtbegdate2, &o1.txtenddate2},
                               std::pair{&o1.txtOSbegdate2, &o1.txtOSenddate2}}) {
        const std::optional<double> begin = NumberIn(*b), end = NumberIn(*e);
        if (!begin || !end) return highest;
        ranges.emplace_back(*begin, *end);
    }
    if (!box || !limit.whole || !(lowest <= highest)) return highest;
    // The look-back Start's guard counts with the box holding `v`; its own rule waits.
    const auto reach = [&](double v) {
        const HeldText held(*box, BoxNumberText(v));
        return LongestLookback(o1, screens.frmOpt2(), screens.frmOpt4(), screens.frmOpt5());
    };
    const auto fits = [&](double v) {
        const double days = reach(v).days;
        for (const auto& [b, e] : ranges)
            if (e - (b - 1 < days ? days + 1 : b) + 1 < MinimumRunDays) return false;
        return true;
    };
    double lo = std::max(lowest, 0.0), hi = highest;
    // A factor that stretches the box's look-back is the factor's to be named, and a
    // look-back another box gives at the value it holds is that box's.
    const std::optional<double> held = NumberIn(*box);
    if (lo > hi || reach(hi).box != box || (held && reach(*held).box != box) || !fits(lo) ||
        fits(hi))
        return highest;
    while (hi - lo > 1) {
        const double mid = std::floor((lo + hi) / 2);
        (fits(mid) ? lo : hi) = mid;
    }
    return lo;
}

} // namespace

OptionBoxRange UsableOptionRange(OptionScreens& screens, const OptionBoxLimit& limit,
                                 std::optional<double> familyFunds) {
    OptionBoxRange r;
    r.highest = std::min(limit.highest == Days          ? MarketDays(screens, false)
                         : limit.highest == InSample    ? MarketDays(screens, true)
                         : limit.highest != FamilyFunds ? limit.highest
                                                        : familyFunds.value_or(MostFunds),
                         limit.whole ? Largest : MostReal);
    r.lowest = std::max(limit.lowest == StopBegin ? StopBeginDay(screens) : limit.lowest,
                        limit.whole ? -Largest - 1 : -MostReal);
    r.aboveLowest = limit.aboveLowest;
    r.whole = limit.whole;
    // What the strategy screen's parameter it feeds can use holds for both ends.
    if (std::optional<RunValueRange> fed = FedRange(screens, limit)) {
        // A box the run rounds to a whole number holds the whole ends within them (the Top %
        // of the funds counted ends on a fraction).
        if (limit.whole) {
            fed->highest = std::floor(fed->highest);
            if (!fed->aboveLowest) fed->lowest = std::ceil(fed->lowest);
        }
        r.highest = std::min(r.highest, fed->highest);
        r.single = fed->single;
        if (fed->lowest > r.lowest || (fed->lowest == r.lowest && fed->aboveLowest)) {
            r.lowest = fed->lowest;
            r.aboveLowest = fed->aboveLowest;
        }
    }
    // A look-back the guard counts is offered no further than the dates leave a run.
    if (limit.highest == Days) r.highest = LookbackHighest(screens, limit, r.lowest, r.highest);
    return r;
}

namespace {

// Whether a run can use `value` (read, and rounded when whole) where `r` holds: as the
// strategy screen's rules judge a number of their kind.
bool Within(const OptionBoxRange& r, double value) {
    const RunNumberKind kind = r.whole ? RunNumberKind::Whole : RunNumberKind::Real;
    return RunValueRange{r.lowest, r.highest, kind, r.aboveLowest, r.single}.Holds(value);
}

// True when a limit read with the screens as they stand holds `limit`'s boxes to the funds of
// an optimized family's file.
bool WaitsForFamily(OptionScreens& screens, const OptionBoxLimit& limit) {
    for (const OptionBoxLimit& other : OptionBoxLimits())
        if (other.highest == FamilyFunds && other.screen == limit.screen &&
            other.keys == limit.keys && other.read(screens))
            return true;
    return false;
}

// The single-precision numbers in their order, one apart, so that a search over them ends
// on neighbours.
long long SingleKey(double v) {
    const float f = static_cast<float>(v);
    std::int32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits >= 0 ? bits : -static_cast<long long>(bits & 0x7fffffff);
}

double SingleAt(long long key) {
    const std::int32_t bits = key >= 0 ? static_cast<std::int32_t>(key)
                                       : static_cast<std::int32_t>((-key) | 0x80000000LL);
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

// True when `box`, or the other box of its lowest/highest pair, moves the in-sample begin day
// past a look-back Start does not count as it is left.
bool PairMovesBeginUncounted(OptionScreens& screens, const TextBox& box) {
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        Form& form = OptionScreenForm(screens, limit.screen);
        if (std::none_of(limit.keys.begin(), limit.keys.end(),
                         [&](const std::string& k) { return form.Find(k) == &box; }))
            continue;
        for (const std::string& k : limit.keys)
            if (const auto* b = dynamic_cast<const TextBox*>(form.Find(k));
                b &&
                LocalLookbackUncounted(screens.frmOpt2(), screens.frmOpt4(), screens.frmOpt5(), *b))
                return true;
    }
    return false;
}

// "Top % by Vesk" draws each individual's Top % from a line through the lowest Top % and the
// highest, which reaches a ninth of the range past the highest.
bool TopPctModelOn(OptionScreens& screens) {
    return screens.frmOpt4().chkToppct.Value() == 1;
}

// Whether the model's first draws from `lo` .. `hi` are Top % values `usable` holds.
bool ModelDrawsHeld(double lo, double hi, const OptionBoxRange& usable) {
    const std::optional<TopPctReach> reach = FirstTopPctReach(lo, hi);
    return reach && Within(usable, reach->least) && Within(usable, reach->most);
}

// The most the highest Top % may hold for the model's draws from the lowest as it stands to
// be values a run can use; nothing while the model is off or the lowest is no such value.
std::optional<double> ModelHighestMost(OptionScreens& screens, const OptionBoxRange& usable) {
    if (!TopPctModelOn(screens)) return std::nullopt;
    const std::optional<double> lo = NumberIn(screens.frmOpt4().txttoppctmin);
    if (!lo || !Within(usable, RoundHalfEven(*lo))) return std::nullopt;
    double good = std::max(std::ceil(*lo), usable.lowest), bad = usable.highest;
    if (good > bad || !ModelDrawsHeld(*lo, good, usable)) return std::nullopt;
    if (ModelDrawsHeld(*lo, bad, usable)) return bad;
    // The line's reach grows with the highest: halving finds the edge.
    while (bad - good > 1) {
        const double mid = std::floor((good + bad) / 2);
        (ModelDrawsHeld(*lo, mid, usable) ? good : bad) = mid;
    }
    return good;
}

// The values offered in `box` of those a run can use: leaving the box takes them too.
OptionBoxRange OfferedRange(OptionScreens& screens, const TextBox& box, OptionBoxRange r) {
    // Leaving a box whose look-back Start does not count moves the in-sample begin day past
    // it: its pair is offered only as far as that leaves the range a run's market days.
    if (PairMovesBeginUncounted(screens, box))
        r.highest = std::max(r.lowest, std::min(r.highest, MarketDays(screens, true)));
    // The lowest Adjust Top % Pct is offered only what its product with the lowest Top %
    // holds, as that Top % stands or as Start asks it to be.
    if (&box == &screens.frmOpt4().txtAdjPctmin3)
        if (const std::optional<double> most = LowestTopFactorMost(screens))
            r.highest = std::max(r.lowest, std::min(r.highest, *most));
    // The highest Top % is offered only what the model's draws from the lowest hold.
    if (&box == &screens.frmOpt4().txttoppctmax)
        if (const std::optional<double> most = ModelHighestMost(screens, r)) {
            r.highest = std::min(r.highest, *most);
            r.lowest = std::max(r.lowest, std::ceil(*NumberIn(screens.frmOpt4().txttoppctmin)));
            r.aboveLowest = false;
        }
    // Leaving the Stop Begin Day keeps it within the second sets' day ranges.
    if (&box == &screens.frmOpt2().txtStopBegDay)
        r.highest = std::max(r.lowest, std::min(r.highest, StopBeginDayLimit(screens.frmOpt2())));
    // Leaving a system's weight takes it only while both ticked weigh 100 % at most.
    const FrmOpt3& o3 = screens.frmOpt3();
    if (o3.chkSys1.Value() == 1 && o3.chkSys2.Value() == 1 &&
        (&box == &o3.txtSys1Weight || &box == &o3.txtSys2Weight)) {
        const TextBox& other = &box == &o3.txtSys1Weight ? o3.txtSys2Weight : o3.txtSys1Weight;
        const std::optional<double> weight = NumberIn(other);
        if (weight && *weight >= 0 && *weight <= 100)
            r.highest = std::max(r.lowest, std::min(r.highest, std::floor(100 - *weight)));
    }
    return r;
}

// The model's draws from a Top % range each end of which a run can use, reaching past what a
// run can use.
std::optional<OptionRefusal> TopPctModelRefusal(OptionScreens& screens,
                                                const OptionBoxRange& usable) {
    if (!TopPctModelOn(screens)) return std::nullopt;
    const FrmOpt4& o4 = screens.frmOpt4();
    const std::optional<double> lo = NumberIn(o4.txttoppctmin), hi = NumberIn(o4.txttoppctmax);
    if (!lo || !hi || ModelDrawsHeld(*lo, *hi, usable)) return std::nullopt;
    const std::optional<TopPctReach> reach = FirstTopPctReach(*lo, *hi);
    // The least draw is the lowest's own, but for the rounding of a Single.
    const bool leastOut = reach && Within(usable, reach->most);
    OptionRefusal r;
    r.box = leastOut ? &o4.txttoppctmin : &o4.txttoppctmax;
    r.offer = OfferedRange(screens, *r.box, usable);
    const std::string drawn =
        reach ? "from " + BoxNumberText(reach->least) + " to " + BoxNumberText(reach->most)
              : "past " + BoxNumberText(Largest);
    const OptionBoxLimit& limit = TopPctLimit();
    const std::string head =
        "The " + std::string(leastOut ? "lowest " : "highest ") + limit.caption + " on the " +
        o4.Caption() + " screen is " + BoxNumberText(leastOut ? *lo : *hi) + ", but " +
        OptionControlTitle(4, "chkToppct") + " draws Top % values " + drawn + " from the range " +
        BoxNumberText(*lo) + " to " + BoxNumberText(*hi) + ", and a run can use only " +
        Range(limit, usable.lowest, usable.highest, usable.aboveLowest);
    r.say = [head, &limit](const OptionBoxRange& offer) {
        return head + ": " + Range(limit, offer.lowest, offer.highest, offer.aboveLowest) +
               " work there.  Please change it, then start the optimizer again.";
    };
    r.text = r.say(*r.offer);
    return r;
}

std::vector<OptionRefusal> Refusals(OptionScreens& screens, std::optional<double> familyFunds,
                                    bool familyRead, int skippedScreen = 0) {
    std::vector<OptionRefusal> all;
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        if (limit.screen == skippedScreen || !limit.read(screens)) continue;
        if (!familyRead && WaitsForFamily(screens, limit)) continue;
        Form& form = OptionScreenForm(screens, limit.screen);
        const OptionBoxRange usable = UsableOptionRange(screens, limit, familyFunds);
        const double lowest = usable.lowest, highest = usable.highest;
        std::vector<double> ends;
        for (std::size_t k = 0; k < limit.keys.size(); ++k) {
            const auto* box = dynamic_cast<const TextBox*>(form.Find(limit.keys[k]));
            if (!box) continue;
            std::optional<double> value = NumberIn(*box, limit.leading);
            // A whole number is what the run takes: the text rounded, halves to even.
            if (value && limit.whole) value = RoundHalfEven(*value);
            if (value && Within(usable, *value)) {
                ends.push_back(*value);
                continue;
            }
            OptionRefusal& r = all.emplace_back();
            r.box = box;
            r.offer = OfferedRange(screens, *box, usable);
            r.say = [&limit, box, &form, k](const OptionBoxRange& offer) {
                return "The " + Which(limit, k) + limit.caption + " on the " + form.Caption() +
                       " screen is " + Unusable(limit, *box, offer) +
                       ".  Please change it, then start the optimizer again.";
            };
            r.text = r.say(*r.offer);
            // A day range counts from the Stop Begin Day: past the market's days, no range
            // works until it changes too.
            if (limit.lowest == StopBegin && lowest > highest) {
                r.offer.reset();
                r.text = "The " + Which(limit, k) + limit.caption + " on the " + form.Caption() +
                         " screen is " + UnusableOf(limit, *box, usable).held +
                         ".  No value there works while " +
                         OptionBoxName(screens, screens.frmOpt2().txtStopBegDay) + " is " +
                         BoxNumberText(lowest) +
                         ": a day range counts from it, and the market "
                         "has " +
                         BoxNumberText(highest) +
                         " days.  Please type a Stop Begin Day "
                         "from 1 to " +
                         BoxNumberText(highest) + " and a day range from it to " +
                         BoxNumberText(highest) + ", then start the optimizer again.";
            }
            // Its partner is named too, after it: each refused box is known to the offers.
        }
        if (ends.size() == 2 && ends[0] > ends[1]) {
            OptionRefusal& r = all.emplace_back();
            r.box = dynamic_cast<const TextBox*>(form.Find(limit.keys[0]));
            // The lowest is offered what its own limit holds up to the highest.
            OptionBoxRange below = usable;
            below.highest = ends[1];
            r.offer = OfferedRange(screens, *r.box, below);
            const double low = ends[0], high = ends[1];
            r.say = [&limit, &form, low, high](const OptionBoxRange& offer) {
                return "The lowest " + limit.caption + " on the " + form.Caption() + " screen is " +
                       BoxNumberText(low) + ", above its highest, " + BoxNumberText(high) +
                       ", so no value lies between them: " +
                       Range(limit, offer.lowest, offer.highest, offer.aboveLowest) +
                       " work there.  Please change it, then start the optimizer again.";
            };
            r.text = r.say(*r.offer);
        }
        if (&limit == &TopPctLimit() && ends.size() == 2 && ends[0] <= ends[1])
            if (std::optional<OptionRefusal> r = TopPctModelRefusal(screens, usable))
                all.push_back(std::move(*r));
    }
    return all;
}

std::optional<std::string> Refusal(OptionScreens& screens, std::optional<double> familyFunds,
                                   bool familyRead) {
    std::vector<OptionRefusal> all = Refusals(screens, familyFunds, familyRead);
    if (all.empty()) return std::nullopt;
    return all.front().text;
}

// What `whole` refuses with `text` in `box`, its own rule waiting.
std::vector<OptionRefusal> RefusedWith(TextBox& box, const std::string& text,
                                       const std::function<std::vector<OptionRefusal>()>& whole) {
    const HeldText held(box, text);
    return whole();
}

// How a refusal is told apart from another: its box, else its words.
std::string IdentityOf(const OptionRefusal& r) {
    return r.box ? "box " + r.box->Key() + std::to_string(reinterpret_cast<std::uintptr_t>(r.box))
                 : r.text;
}

} // namespace

std::vector<OptionRefusal> OptionBoxRefusals(OptionScreens& screens,
                                             std::optional<double> familyFunds, bool familyRead) {
    return Refusals(screens, familyFunds, familyRead);
}

std::vector<OptionRefusal> LookBackBoxRefusals(OptionScreens& screens) {
    // The Genetic Algorithm Parameters screen holds no look-back: it stays unopened.
    return Refusals(screens, std::nullopt, true, 3);
}

std::string OfferedRefusal(OptionScreens& screens, const OptionRefusal& first,
                           const std::function<std::vector<OptionRefusal>()>& whole) {
    if (!first.box || !first.offer || !first.say) return first.text;
    auto& box = const_cast<TextBox&>(*first.box);
    const OptionBoxRange own = *first.offer;
    if (!(own.lowest <= own.highest)) return first.text;
    const std::vector<OptionRefusal> refusedFirst = whole();
    std::set<std::string> firstRefused;
    for (const OptionRefusal& r : refusedFirst) firstRefused.insert(IdentityOf(r));
    // The other box of its lowest/highest pair, and the value it holds.
    TextBox* partner = nullptr;
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        if (limit.keys.size() != 2 || partner) continue;
        Form& form = OptionScreenForm(screens, limit.screen);
        for (std::size_t k = 0; k < 2; ++k)
            if (form.Find(limit.keys[k]) == first.box)
                partner = dynamic_cast<TextBox*>(form.Find(limit.keys[1 - k]));
    }
    // A partner refused itself is to take a value too: the candidate stands for both, the
    // narrowest pair it can make.
    const bool partnerRefused =
        partner && std::any_of(refusedFirst.begin(), refusedFirst.end(),
                               [&](const auto& r) { return r.box == partner && r.offer; });
    // Another box refused itself stands at the lowest value it can hold, the shortest
    // look-back: its own refusal says what it needs, and it hides nothing of this box's.
    std::vector<std::pair<TextBox*, std::string>> standing;
    for (const OptionRefusal& r : refusedFirst) {
        if (!r.box || !r.offer || r.box == first.box || r.box == partner) continue;
        const OptionBoxRange& o = *r.offer;
        const double least = !o.aboveLowest ? o.lowest
                             : o.whole      ? std::floor(o.lowest) + 1
                                            : double(std::nextafter(float(o.lowest), MostReal));
        if (least <= o.highest)
            standing.emplace_back(const_cast<TextBox*>(r.box), BoxNumberText(least));
    }
    const std::function<std::vector<OptionRefusal>()> judged = [&] {
        std::vector<std::unique_ptr<HeldText>> held;
        for (auto& [other, text] : standing)
            held.push_back(std::make_unique<HeldText>(*other, text));
        std::vector<OptionRefusal> refused = whole();
        // Put back in the reverse order, a box held twice as it was.
        while (!held.empty()) held.pop_back();
        return refused;
    };
    std::set<std::string> before = firstRefused;
    if (!standing.empty()) {
        before.clear();
        for (const OptionRefusal& r : judged()) before.insert(IdentityOf(r));
    }
    // A candidate passes when the box is refused no more and nothing new is refused.
    std::optional<OptionRefusal> blocking;
    std::string blockedAt;
    const auto passes = [&](double v) {
        const std::string text = BoxNumberText(v);
        const std::vector<OptionRefusal> refused =
            partnerRefused
                ? RefusedWith(box, text, [&] { return RefusedWith(*partner, text, judged); })
                : RefusedWith(box, text, judged);
        bool self = false;
        std::optional<OptionRefusal> other;
        for (const OptionRefusal& r : refused) {
            const auto mine = [&](const TextBox* b) {
                return b == first.box || (partnerRefused && b == partner);
            };
            if (mine(r.box) || mine(r.cause)) {
                self = true;
            } else if (!before.count(IdentityOf(r)) && !other) {
                other = r;
            }
        }
        // The box that blocks a value this box itself could hold.
        if (other && !self) {
            blocking = other;
            blockedAt = text;
        }
        return !self && !other;
    };
    const bool wholeNumber = own.whole;
    const double low = own.aboveLowest
                           ? (wholeNumber ? std::floor(own.lowest) + 1
                                          : double(std::nextafter(float(own.lowest), MostReal)))
                           : own.lowest;
    const double high = own.highest;
    const bool highPasses = passes(high);
    const bool lowPasses = low <= high && passes(low);
    if (highPasses && lowPasses) return first.text;
    // A value that passes between the ends: the partner's, then a scan.
    bool found = highPasses || lowPasses;
    double anchor = highPasses ? high : low;
    std::vector<double> tries;
    if (const std::optional<double> v = partner ? NumberIn(*partner) : std::nullopt)
        tries.push_back(wholeNumber ? RoundHalfEven(*v) : *v);
    for (int i = 1; i < 16; ++i) tries.push_back(low + (high - low) * i / 16);
    // Values a count or a share often works in, far below the ends.
    for (double p = 0.001; p <= 10000; p *= 10)
        for (const double m : {1.0, 2.0, 5.0}) tries.push_back(p * m);
    for (double t : tries) {
        if (found) break;
        if (wholeNumber) t = std::round(t);
        if (t >= low && t <= high && passes(t)) {
            anchor = t;
            found = true;
        }
    }
    if (!found) {
        if (!blocking) return first.text;
        // No value of this box alone works: the box that must change too, and how.
        const std::string reason = blocking->text.substr(0, blocking->text.rfind("  Please "));
        return first.text.substr(0, first.text.rfind("  Please ")) +
               "  No value there works with the other boxes as they stand.  With " + blockedAt +
               " there: " + reason + "  Please change both, then start the optimizer again.";
    }
    // The furthest value from the anchor toward `end` that passes.
    const auto furthest = [&](double from, double end) {
        double good = from;
        if (wholeNumber) {
            double bad = end;
            for (int i = 0; i < 64 && good != bad; ++i) {
                const double mid =
                    bad < good ? std::ceil((good + bad) / 2) : std::floor((good + bad) / 2);
                if (mid == good || mid == bad) break;
                (passes(mid) ? good : bad) = mid;
            }
            return good;
        }
        // A fraction is kept in single precision: the search steps over the values it holds.
        long long goodKey = SingleKey(from), badKey = SingleKey(end);
        while (std::llabs(badKey - goodKey) > 1) {
            const long long mid = goodKey + (badKey - goodKey) / 2;
            const double v = SingleAt(mid);
            if (passes(v)) {
                goodKey = mid;
                good = v;
            } else {
                badKey = mid;
            }
        }
        // A short number a person types near the edge found, when it passes: the nearest
        // with as few decimals as work, else one a step toward the anchor.
        for (int digits = 0; digits <= 6; ++digits) {
            const double scale = std::pow(10.0, digits);
            const double inward =
                end > from ? std::floor(good * scale) / scale : std::ceil(good * scale) / scale;
            for (const double t : {std::round(good * scale) / scale, inward}) {
                const bool between = end > from ? t >= from && t <= end : t <= from && t >= end;
                const bool near =
                    std::fabs(t - good) <= 0.02 * std::max(std::fabs(t), std::fabs(good));
                if (between && near && passes(t)) return t;
            }
        }
        return good;
    };
    OptionBoxRange offer = own;
    if (!highPasses) offer.highest = furthest(anchor, high);
    if (!lowPasses) {
        offer.lowest = furthest(anchor, low);
        offer.aboveLowest = false;
    }
    return first.say(offer);
}

namespace {

// The first limit read now that holds `box` whose `range` leaves out the value the run reads
// there (or finds no number), with that range; none when every such limit holds it.
template <class Range>
std::optional<std::pair<const OptionBoxLimit*, OptionBoxRange>>
FirstLimitLeavingOut(OptionScreens& screens, const TextBox& box, Range range) {
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        if (!limit.read(screens)) continue;
        Form& form = OptionScreenForm(screens, limit.screen);
        for (const std::string& key : limit.keys) {
            if (form.Find(key) != &box) continue;
            const OptionBoxRange r = range(limit);
            std::optional<double> value = NumberIn(box, limit.leading);
            if (value && limit.whole) value = RoundHalfEven(*value);
            if (!value || !Within(r, *value)) return std::pair{&limit, r};
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<OptionBoxUnusable> OptionBoxProblem(OptionScreens& screens, const TextBox& box) {
    const auto out = FirstLimitLeavingOut(screens, box, [&](const OptionBoxLimit& limit) {
        return UsableOptionRange(screens, limit);
    });
    if (!out) return std::nullopt;
    return UnusableOf(*out->first, box, OfferedRange(screens, box, out->second));
}

bool OptionBoxOffersItsValue(OptionScreens& screens, const TextBox& box) {
    return !FirstLimitLeavingOut(screens, box, [&](const OptionBoxLimit& limit) {
        return OfferedRange(screens, box, UsableOptionRange(screens, limit));
    });
}

std::optional<std::string> OptionBoxRefusal(OptionScreens& screens,
                                            std::optional<double> familyFunds) {
    return Refusal(screens, familyFunds, true);
}

std::optional<std::string> OptionBoxRefusalBeforeFamily(OptionScreens& screens) {
    return Refusal(screens, std::nullopt, false);
}

} // namespace kv
