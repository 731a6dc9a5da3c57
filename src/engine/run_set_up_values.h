// Everything one Execute reads from the strategy screen, taken once by Execute's check, so
// the run itself touches no control. Each number is converted when it is taken, as the run
// reads it; a box the run reads and cannot convert is refused there, so no conversion can
// fail once the run is under way.
#pragma once

#include "engine/indicator_values.h"
#include "engine/parameter_values.h"
#include "engine/run_output_choices.h"
#include "engine/run_screen_values.h"
#include "engine/signal_choices.h"
#include "indicators/ranking_options.h"

#include <string>
#include <vector>

namespace kv {

/// The funds the run loads.
struct FundSelection {
    bool Families = false;                ///< optSelect(0): the selected lines are families
    std::vector<std::string> Names;       ///< lstNames' selected lines, in list order
    std::vector<std::string> MoneyMarket; ///< lstIndex's selected lines

    bool operator==(const FundSelection&) const = default;
};

/// A trendline rule's tick and size, as the trendline tables are sized from them.
struct TrendlineRuleValue {
    bool Checked = false; ///< the rule's check box
    double Size = 0;      ///< its size box as read (the run rounds it while the rule is ticked)

    bool operator==(const TrendlineRuleValue&) const = default;
};

/// The strategy screen's values for one Execute.
struct RunSetUpValues {
    FundSelection Funds;               ///< the funds and the money-market fund to load
    bool LogTrendline = false;         ///< chkLogTL
    TrendlineRuleValue TrendlineBuy;   ///< chkStopLoss(16), txtTLBuySize
    TrendlineRuleValue TrendlineStop;  ///< chkStopLoss(17), txtTLSize(0)
    TrendlineRuleValue TrendlineStop2; ///< chkStopLoss2(17), txtTLSize(1)
    bool ShortTrading = false;         ///< chkShorttrading
    SignalChoices Signals;             ///< the signal and trade-day tables' choices
    RunOutputChoices Output;           ///< the files to write and the systems to merge
    ParameterValues Parameters;        ///< the values behind RunParameters
    IndicatorValues Indicators;        ///< the stops', filters' and adjustments' values
    RankingOptions Ranking;            ///< the ranking measures' values
    /// What the test cases read; the run adds which stops act from day 1 once it knows the
    /// stops' day windows.
    RunScreenValues TestCases;

    /// Same values and choices.
    bool operator==(const RunSetUpValues&) const = default;
    /// The same as ==, but quicker to tell strategies apart: the values they differ in are
    /// compared before the long fund lists.
    bool SameAs(const RunSetUpValues& other) const {
        // Values queued again are often compared with themselves.
        if (this == &other) return true;
        return Parameters == other.Parameters && Indicators == other.Indicators && *this == other;
    }
};

} // namespace kv
