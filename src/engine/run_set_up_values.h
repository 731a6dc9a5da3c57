// Everything one Execute reads from the strategy screen, taken once when Execute starts, so
// the run itself touches no control. A box is kept as its text and converted where the run
// first reads it: a bad box still fails only where and when the run needs it.
#pragma once

#include "engine/indicator_boxes.h"
#include "engine/parameter_boxes.h"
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

/// A trendline rule's tick and size box, as the trendline tables are sized from them.
struct TrendlineRuleBox {
    bool Checked = false;  ///< the rule's check box
    LeadingNumberBox Size; ///< its size box

    bool operator==(const TrendlineRuleBox&) const = default;
};

/// The strategy screen's values for one Execute.
struct RunSetUpValues {
    FundSelection Funds;             ///< the funds and the money-market fund to load
    bool LogTrendline = false;       ///< chkLogTL
    TrendlineRuleBox TrendlineBuy;   ///< chkStopLoss(16), txtTLBuySize
    TrendlineRuleBox TrendlineStop;  ///< chkStopLoss(17), txtTLSize(0)
    TrendlineRuleBox TrendlineStop2; ///< chkStopLoss2(17), txtTLSize(1)
    bool ShortTrading = false;       ///< chkShorttrading
    SignalChoices Signals;           ///< the signal and trade-day tables' choices
    RunOutputChoices Output;         ///< the files to write and the systems to merge
    ParameterBoxes Parameters;       ///< the boxes behind RunParameters
    IndicatorBoxes Indicators;       ///< the stops', filters' and adjustments' boxes
    RankingOptions Ranking;          ///< the ranking measures' values
    /// What the test cases read; the run adds which stops act from day 1 once it knows the
    /// stops' day windows.
    RunScreenValues TestCases;

    /// Same texts and choices (whether a box was read yet does not count).
    bool operator==(const RunSetUpValues&) const = default;
    /// The same as ==, but quicker to tell strategies apart: the boxes they differ in are
    /// compared before the long fund lists.
    bool SameAs(const RunSetUpValues& other) const {
        // Values queued again are often compared with themselves.
        if (this == &other) return true;
        return Parameters == other.Parameters && Indicators == other.Indicators && *this == other;
    }
};

} // namespace kv
