#include "optimizer/settings/option_box_limits.h"

#include "marketdata/fund_prices.h"
#include "marketdata/market_data.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_screens.h"
#include "platform/controls/check_box.h"
#include "platform/controls/option_button.h"
#include "platform/controls/text_box.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/types.h"

#include <array>
#include <limits>

namespace kv {

namespace {

// The highest of a period or a day count: the days of the market, which no look-back can
// pass (stands for them in the table).
constexpr double Days = -1;
// The highest of a count the run keeps in 16 bits.
constexpr double Largest = std::numeric_limits<Integer>::max();
constexpr double Unbounded = -std::numeric_limits<double>::max();
// Generations a run can keep the best rows of (ten each under a 16-bit count).
constexpr double MostGenerations = 3276;
// Funds a family or a strategy can hold.
constexpr double MostFunds = 999;
// The highest of a count of an optimized family's funds: the funds of its family file
// (stands for them in the table).
constexpr double FamilyFunds = -2;

using Read = std::function<bool(OptionScreens&)>;

Read Always() {
    return [](OptionScreens&) { return true; };
}

// A box whose every number a run can use: listed only so that messages name it.
Read Never() {
    return [](OptionScreens&) { return false; };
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

std::vector<OptionBoxLimit> Build() {
    std::vector<OptionBoxLimit> t;
    auto add = [&t](int n, std::vector<std::string> keys, std::string caption, double lowest,
                    double highest, Read read) {
        t.push_back({n, std::move(keys), std::move(caption), lowest, highest, std::move(read)});
    };

    // Optimize Parameters: the strategy rows' periods.
    // An optimized family is drawn from the funds of its family file.
    add(1, {"txtNumFunds"}, "Min Family Size", 1, FamilyFunds, Ticked(1, "chkOptFamily"));
    for (int i = 0; i < OptStrategyRows; ++i) {
        const std::string row = std::to_string(i);
        const std::string name = "\"" + std::string(OptStrategyCaptions[std::size_t(i)]) + "\"";
        const Read on = Ticked(1, "chkStrategy(" + row + ")");
        // An EMA ratio and the alpha ranking divide by their periods.
        const double lowest = (i == 8 || i == 11) ? 0 : Unbounded;
        add(1, {"txtBuymin(" + row + ")", "txtBuyMax(" + row + ")"}, "Parm1 of " + name, lowest,
            Days, on);
        add(1, {"txtSellMin(" + row + ")", "txtSellMax(" + row + ")"}, "Parm2 of " + name, lowest,
            Days, on);
    }
    add(1, {"txtSMAMin", "txtSMAMax"}, "GAM SMA", Unbounded, Days, Ticked(1, "chkStrategy(9)"));
    add(1, {"txtemamin", "txtemamax"}, "MAM EMA", 0, Days, Ticked(1, "chkStrategy(10)"));

    // Stop Loss Parameters: each stop's two sets and its day range.
    struct Stop {
        const char* check;
        const char* check2;
        const char* caption;
        std::vector<std::vector<std::string>> set1, set2; // lowest/highest pairs
        std::vector<const char*> parts;                   // each pair's caption
        std::vector<double> lowest, highest;              // each pair's limits
        std::vector<std::string> days;
    };
    const std::vector<Stop> stops = {
        {"chKLoss",
         "chkLoss2",
         "Loss %",
         {{"txtlossmin", "txtlossmax"}},
         {{"txtLossmin2", "txtlossmax2"}},
         {""},
         {Unbounded},
         {100},
         {"txtLossdaysmin", "txtLossDaysMax"}},
        {"chkParabolic",
         "chkParabolic2",
         "Parabolic",
         {{"txtparastartmin", "txtparastartmax"}, {"txtparaaccmin", "txtparaaccmax"}},
         {{"txtParastartmin2", "txtParaStartMax2"}, {"txtParaAccmin2", "txtParaAccMax2"}},
         {"Start", "Accel"},
         {0, 0},
         {1, 1},
         {"txtParaDaysmin", "txtParaDaysmax"}},
        {"chkKasedev",
         "chkKaseDev2",
         "Kase Dev",
         {{"txtkaseperiodmin", "txtkaseperiodmax"}, {"txtkasestddevmin", "txtKasestddevmax"}},
         {{"txtKasePeriodMin2", "txtKasePeriodMax2"}, {"txtKaseStdDevMin2", "txtKaseStdDevMax2"}},
         {"Period", "Std dev"},
         {Unbounded, Unbounded},
         {Days, 100},
         {"txtKaseDaysmin", "txtKaseDaysMax"}},
        // The dynamic stop divides by its period less one.
        {"chkDynamic",
         "chkDynamic2",
         "Dynamic",
         {{"txtdynnommin", "txtdynnommax"}, {"txtdynperiodmin", "txtdynperiodmax"}},
         {{"txtDynNomMin2", "txtDynNomMax2"}, {"txtDynPeriodMin2", "txtDynPeriodMax2"}},
         {"Nominal %", "Period"},
         {Unbounded, 2},
         {100, Days},
         {"txtDynDaysmin", "txtDynDaysmax"}},
        {"chkEMA",
         "chkEMA2",
         "EMA",
         {{"txtemamin", "txtemamax"}},
         {{"txtEMAMin2", "txtEMAMax2"}},
         {"Period"},
         {Unbounded},
         {Days},
         {"txtEMADaysmin", "TxtEMADaysMax"}},
        {"chkSell",
         "chkSell2",
         "ROR Sell",
         {{"txtsellannmin", "txtsellannmax"}, {"txtselldaysmin", "txtselldaysmax"}},
         {{"txtSellAnnMin2", "txtSellAnnMax2"}, {"txtSellDaysMin2", "txtSellDaysMax2"}},
         {"Ann %", "Days"},
         {Unbounded, Unbounded},
         {1000, Days},
         {"txtRSellDaysMin", "txtRSellDaysMax"}},
        {"chkAMA",
         "chkAMA2",
         "BOSS",
         {{"txtAMAMin", "txtAMAMax"}},
         {{"txtAMAMin2", "txtAMAMax2"}},
         {"Value"},
         {Unbounded},
         {10000},
         {"txtAMADaysMin", "txtAMADaysMax"}},
        {"chkRSI",
         "chkRSI2",
         "RSI",
         {{"txtRSIPeriodMin", "txtRSIPeriodMax"}, {"txtRSITriggerMin", "txtRSITriggerMax"}},
         {{"txtRSIPeriodMin2", "txtRSIPeriodMax2"}, {"txtRSITriggerMin2", "txtRSITriggerMax2"}},
         {"Period", "Trigger"},
         {0, Unbounded},
         {Days, 100},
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
         {Days, Days},
         {"txtEMACrossDaysMin", "txtEMACrossDaysMax"}},
        // A trendline's size counts the pivots it is fitted through.
        {"chkTL",
         "chkTL2",
         "Trendline",
         {{"txtTLSizeMin", "txtTLSizeMax"}},
         {{"txtTLSizeMin2", "txtTLSizeMax2"}},
         {"Size"},
         {0},
         {Days},
         {"txtTLDaysMin", "txtTLDaysMax"}},
    };
    for (const Stop& s : stops) {
        for (std::size_t k = 0; k < s.set1.size(); ++k) {
            const std::string part = *s.parts[k] ? std::string(" ") + s.parts[k] : "";
            add(2, s.set1[k], std::string(s.caption) + part + " stop", s.lowest[k], s.highest[k],
                Ticked(2, s.check));
            add(2, s.set2[k], std::string(s.caption) + part + " stop (second set)", s.lowest[k],
                s.highest[k], Ticked(2, s.check2));
        }
        add(2, s.days, std::string(s.caption) + " stop Day Range", Unbounded, Days,
            Ticked(2, s.check));
    }

    // Genetic Algorithm Parameters.
    // Fewer than two in the first population leaves no survivor to breed from.
    add(3, {"txtFirstPop(0)"}, "First Population Size (Times # Genes)", 1, Largest,
        Chosen(3, "optFirstPop(0)"));
    add(3, {"txtFirstPop(1)"}, "First Population Size (Population #)", 2, Largest - 1,
        Chosen(3, "optFirstPop(1)"));
    add(3, {"txtPopSize(1)"}, "Population Size (Population #)", 2, Largest - 1,
        Chosen(3, "OptPopSize(1)"));
    add(3, {"txtMaxGens"}, "Maximum Generations", Unbounded, MostGenerations, Always());
    // A beta or correlation over fewer than two days divides by zero.
    add(3, {"txtStratPeriod"}, "Beta/Corr Period", 2, Days, Always());
    // The robustness test moves every parameter up and down by this percentage.
    add(3, {"txtRobust"}, "Robust Factor", Unbounded, 100, Always());

    // Options.
    add(4, {"txtpercorrmin", "txtpercorrmax"}, "Correlation Period", Unbounded, Days,
        Ticked(4, "chkCorr"));
    add(4, {"txtMMKTHoldmin", "txtMMKTholdMax"}, "MMKT Min Holding Period", Unbounded, Days,
        Always());
    // A band's deviation divides by its period less one.
    const struct {
        const char* group;
        const char* name;
        std::array<const char*, 6> keys;
    } bands[2] = {{"OptBO",
                   "BOOM",
                   {"txtBOperiodmin", "txtboperiodmax", "txtBOstddevmin", "txtbostddevmax",
                    "txtBOminmin", "txtBOminmax"}},
                  {"optBat",
                   "BAT",
                   {"txtBatPeriodMin", "txtBatPeriodMax", "txtBatstddevmin", "txtBatstddevmax",
                    "txtBatminmin", "txtBatminMax"}}};
    for (const auto& band : bands) {
        const Read on = NotNo(4, band.group);
        const std::string name = band.name;
        add(4, {band.keys[0], band.keys[1]}, name + " Parameter 1", 2, Days, on);
        add(4, {band.keys[2], band.keys[3]}, name + " Parameter 2", Unbounded, 100, on);
        add(4, {band.keys[4], band.keys[5]}, name + " Parameter 3", Unbounded, Days, on);
    }
    {
        const Read on = NotNo(4, "optAdjust");
        const char* pct[3][2] = {{"txtAdjPctmin", "txtadjpctmax"},
                                 {"txtAdjPctmin2", "txtAdjPctmax2"},
                                 {"txtAdjPctmin3", "txtAdjPctMax3"}};
        const char* ema[3][2] = {{"txtAdjEmamin", "txtadjemamax"},
                                 {"txtAdjemamin2", "txtAdjemamax2"},
                                 {"txtAdjemamin3", "txtAdjemamax3"}};
        const char* what[3] = {"Adjust Strategy Parm1", "Adjust Strategy Parm2",
                               "Adjust Top % Pct"};
        for (int k = 0; k < 3; ++k) {
            // A factor stretches a period or a share: ten times is past any market's days.
            add(4, {pct[k][0], pct[k][1]}, what[k], Unbounded, 10, on);
            // The adjust EMA divides by its days plus one.
            add(4, {ema[k][0], ema[k][1]}, std::string(what[k]) + " EMA Days", 1, Days, on);
        }
    }
    add(4, {"txtDelay"}, "Delay", Unbounded, Days, Always());
    add(4, {"TxtNumFundsMin", "txtNumFundsMax"}, "# of Funds", Unbounded, MostFunds, Always());
    // A strategy holds its funds at once from the family drawn.
    add(4, {"TxtNumFundsMin", "txtNumFundsMax"}, "# of Funds", Unbounded, FamilyFunds,
        Ticked(1, "chkOptFamily"));
    add(4, {"txttoppctmin", "txttoppctmax"}, "Top %", Unbounded, 100, Always());
    add(4, {"txtMinhold"}, "STRF min hold", Unbounded, Days, Always());
    add(4, {"txtUminholdmin", "txtUminholdmax"}, "User Min Hold", Unbounded, Days, Always());

    // Boxes no run refuses, named as their screens caption them.
    add(2, {"txtAdjDaysMin(0)", "txtAdjDaysMax(0)"}, "Adjust Trailing Loss EMA Days", Unbounded,
        Largest, Never());
    add(2, {"txtAdjDaysMin(1)", "txtAdjDaysMax(1)"}, "Adjust EMA Stop EMA Days", Unbounded, Largest,
        Never());
    add(2, {"txtStopBegDay"}, "Stop Begin Day", Unbounded, Largest, Never());
    add(3, {"txtPopSize(0)"}, "Population Size (Times # Genes)", Unbounded, Largest, Never());
    add(3, {"txtMutPct"}, "Mutation Percentage", Unbounded, Largest, Never());
    add(3, {"txtSelPct"}, "Survivor Selection Percentage", Unbounded, Largest, Never());
    add(3, {"txtMinDiversity"}, "Set Minimum Diversity", Unbounded, Largest, Never());
    add(3, {"txtMinSY"}, "Minimize Switches per Year", Unbounded, Largest, Never());
    add(3, {"txtSys1Weight"}, "Weight % of the first system", Unbounded, Largest, Never());
    add(3, {"txtSys2Weight"}, "Weight % of the second system", Unbounded, Largest, Never());
    add(4, {"txtRiskMin", "txtRiskMax"}, "Market Risk", Unbounded, Largest, Never());
    add(5, {"txtAdjDaysMin(0)", "txtAdjDaysMax(0)"}, "Adjust Beta Buy Filter EMA Days", Unbounded,
        Largest, Never());
    add(5, {"txtAdjDaysMin(1)", "txtAdjDaysMax(1)"}, "Adjust EMA Buy Filter EMA Days", Unbounded,
        Largest, Never());
    add(5, {"txtbuyannmin", "txtbuyannmax"}, "ROR Buy Ann %", Unbounded, Largest, Never());

    // Buy Filters.
    add(5, {"txtParaBuyStartMin", "txtParaBuyStartMax"}, "Parabolic Buy Start", 0, 1,
        Ticked(5, "chkParaBuy"));
    add(5, {"txtParaBuyAccMin", "txtParaBuyAccMax"}, "Parabolic Buy Accel", 0, 1,
        Ticked(5, "chkParaBuy"));
    add(5, {"txtBetaBuyPeriodMin", "txtBetaBuyPeriodMax"}, "Beta Buy Filter Period", 2, Days,
        Ticked(5, "chkBetaBuy"));
    add(5, {"txtCorrBuyPeriodMin", "txtCorrBuyPeriodMax"}, "Correlation Buy Filter Period", 0, Days,
        Ticked(5, "chkCorrBuy"));
    add(5, {"txtEMABuyPeriodMin", "txtEMABuyPeriodMax"}, "EMA Buy Period", Unbounded, Days,
        Ticked(5, "chkEMABuy"));
    add(5, {"txtbuydaysmin", "txtbuydaysmax"}, "ROR Buy Days", Unbounded, Days,
        Ticked(5, "chkBuy"));
    add(5, {"txtRSIBuyPeriodMin", "txtRSIBuyPeriodMax"}, "RSI Buy Period", 0, Days,
        Ticked(5, "chkRSIBuy"));
    add(5, {"txtRSIBuyTriggerMin", "txtRSIBuyTriggerMax"}, "RSI Buy Trigger", Unbounded, 100,
        Ticked(5, "chkRSIBuy"));
    add(5, {"txtTLBuySizeMin", "TxtTLBuySizeMax"}, "Trendline Buy Filter Size", 0, Days,
        Ticked(5, "chkTLBuy"));
    add(5, {"txtShortEMACrossBuyMin", "txtShortEMACrossBuyMax"}, "EMA Crossover Buy Short EMA",
        Unbounded, Days, Ticked(5, "chkEMACrossBuy"));
    add(5, {"txtLongEMACrossBuyMin", "txtLongEMACrossBuyMax"}, "EMA Crossover Buy Long EMA",
        Unbounded, Days, Ticked(5, "chkEMACrossBuy"));
    return t;
}

// The box's whole text as a number; nothing when it is not one.
std::optional<double> NumberIn(const TextBox& box) {
    try {
        return StrictNumber(TrimBlanks(box.Text()));
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// The market's days; before the market is known, the most a 16-bit day count holds.
double MarketDays(OptionScreens& screens) {
    const Integer days = screens.Market().NumDays;
    return days > 0 ? days : Largest - 1;
}

std::string Range(double lowest, double highest) {
    if (lowest == Unbounded) return "up to " + BoxNumberText(highest);
    return "from " + BoxNumberText(lowest) + " to " + BoxNumberText(highest);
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
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        Form& form = OptionScreenForm(screens, limit.screen);
        for (std::size_t k = 0; k < limit.keys.size(); ++k) {
            if (form.Find(limit.keys[k]) != &box) continue;
            const std::string which =
                limit.keys.size() == 1 ? "" : (k == 0 ? "lowest " : "highest ");
            return "the " + which + limit.caption + " on the " + form.Caption() + " screen";
        }
    }
    for (int n = 1; n <= 5; ++n)
        if (OptionScreenForm(screens, n).Find(box.Key()) == &box)
            return "the box " + box.Key() + " on the " + OptionScreenForm(screens, n).Caption() +
                   " screen";
    return "the box " + box.Key();
}

std::optional<std::string> OptionBoxRefusal(OptionScreens& screens,
                                            std::optional<double> familyFunds) {
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        if (!limit.read(screens)) continue;
        Form& form = OptionScreenForm(screens, limit.screen);
        for (std::size_t k = 0; k < limit.keys.size(); ++k) {
            const auto* box = dynamic_cast<const TextBox*>(form.Find(limit.keys[k]));
            if (!box) continue;
            const std::optional<double> value = NumberIn(*box);
            const double highest = limit.highest == Days          ? MarketDays(screens)
                                   : limit.highest != FamilyFunds ? limit.highest
                                                                  : familyFunds.value_or(MostFunds);
            if (value && *value >= limit.lowest && *value <= highest) continue;
            const std::string which =
                limit.keys.size() == 1 ? "" : (k == 0 ? "lowest " : "highest ");
            const std::string held =
                value ? BoxNumberText(*value) : "\"" + TrimBlanks(box->Text()) + "\", not a number";
            return "The " + which + limit.caption + " on the " + form.Caption() + " screen is " +
                   held + ", but a run can use only values " + Range(limit.lowest, highest) +
                   " there.  Please change it, then start the optimizer again.";
        }
    }
    return std::nullopt;
}

} // namespace kv
