// What a run can use of each number a strategy-screen box feeds it: how the run reads the
// box's text, the numbers it can go on with, when it reads the box at all, and the partner
// the number must not pass. Every door that lets a number reach a run asks here: Execute's
// check, File > Open, Save, the option screens' Start, and their messages.
#pragma once

#include "strategy/min_start_day.h"

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class FrmTab;
class TextBox;

/// How the run turns a box's text into its number.
enum class RunTextReading {
    Leading, ///< the number the text starts with, blanks skipped: "12abc" 12, "abc" and "" 0
    Strict,  ///< the whole text, blanks at its ends aside, must be one number: "12abc",
             ///< "1,5", "abc" and "" end the run in "Type mismatch"
};

/// The kind of number the run keeps of its reading.
enum class RunNumberKind {
    Whole, ///< rounded half to even to a whole number ("2.5" is 2)
    Real,  ///< as it stands
    Exact, ///< a whole number only: "2.5" cannot be used
};

/// The numbers a run can go on with.
struct RunValueRange {
    double lowest = 0;
    double highest = 0;
    RunNumberKind kind = RunNumberKind::Whole;
    bool aboveLowest = false; ///< the lowest itself cannot be used
    bool single = false;      ///< the run keeps it as a Single: a value counts as that Single

    /// Whether the run can use `value` (a value already read and rounded the run's way).
    bool Holds(double value) const;
    /// The values that work in words: "a whole number from 2 to 32767", "a number above 0
    /// and up to 100", "a whole number of 1 or more", "a number up to 4".
    std::string Words() const;
};

/// What a parameter's range depends on besides its own box.
enum class RunRangeDepends {
    Nothing,
    TopPct,          ///< Adjust Top % Pct: the Top % it scales
    StartDay,        ///< User Defined trading days: the start day they step on from
    TrendlineRoom,   ///< a trendline size: the days and funds of the market
    ScaledPeriod,    ///< a stop's or filter's adjustment factor: the EMA period it scales
    RankedPeriod,    ///< a first period: 1 or more only while the strategy ranks by it (2 for
                     ///< the alpha and Sharpe rankings)
    FundCount,       ///< the Top %: the group it makes of the funds held as a whole number
    AdjustedPeriods, ///< an "Adjust " factor: the ranked periods it scales
    RankedStep,      ///< a period step: 1 or more while its range is ranked, and the step past
                     ///< its own loop's longest period a counter's
    WhileUsed,       ///< read always, but its range holds only while its feature is on
    ScaledLimit,     ///< the beta filter's adjustment factor: the limit it scales, kept as a
                     ///< Single
};

/// The values of the screen and market a parameter's range may depend on.
struct RunParameterContext {
    double topPct = 0;               ///< txtTopholdpcent as the run reads it
    double startDay = 1;             ///< txtDayone2 as the run reads it
    int trendlineRoom = -1;          ///< the largest trendline size the market keeps; -1 unknown
    double scaledPeriod = 0;         ///< the EMA period an adjustment factor scales
    double scaledNegative = 0;       ///< the most negative such period (a fraction above -0.5)
    double scaledLimit = 0;          ///< the beta limit the beta filter's adjustment factor scales
    bool pairwise = false;           ///< the strategy ranks by the pairwise periods
    bool sellEqualsBuy = false;      ///< sell = buy: the sell range is not ranked by
    int strategy = 0;                ///< the strategy list's index
    int funds = -1;                  ///< the funds a run loads, -1 unknown
    bool excludeMoneyMarket = false; ///< the money-market fund is left out of the ranking
    double shortestPeriod = 1;       ///< the shortest period ranked by
    double longestPeriod = 1;        ///< the longest period ranked by
    double longestBuy = 1;      ///< the longest period the buy (or first pairwise) loop steps to
    double longestSell = 1;     ///< the same of the sell loop: the buy range's under sell = buy
    bool used = true;           ///< the feature that uses the value is on
    bool boomBelowZero = false; ///< an adjust factor's gain ranking measures BOOM gains with a
                                ///< minimum below 0, so on scaled periods of 0 days too
    /// The largest value whose look-back leaves a start date with enough market days before
    /// the data ends; a refusal offers no more. Unbounded while the market is not known.
    double lookBackMost = std::numeric_limits<double>::infinity();
    /// The values of a loop's box that keep the run's test cases within what it numbers, the
    /// other loop boxes as they stand; a refusal offers no others.
    double countLeast = -std::numeric_limits<double>::infinity();
    double countMost = std::numeric_limits<double>::infinity();
    /// Why a value its own range holds cannot run with the screen's others ("" none): the
    /// test cases the loops make with it.
    std::string refusedFor;
};

/// One run parameter a strategy-screen box feeds.
struct RunParameterRule {
    std::string key;        ///< the box: "txtAvgPeriod(1)", "txtBOperiod"
    RunTextReading reading; ///< how the run reads its text
    RunValueRange range;    ///< the values a run can use, as far as they are fixed
    RunRangeDepends depends = RunRangeDepends::Nothing;
    std::string why;   ///< why other values cannot work: "the BOOM bands need a period
                       ///< of 2 days or more"
    std::string below; ///< the box that must not exceed this one ("" none): a pair's
                       ///< lowest, a day range's from
};

/// `bound`, an end of a range whose other end is `other`, rounded toward `other` to the fewest
/// significant digits (4 or more) that keep it inside: 668.704081632653 as the highest is
/// 668.7, so a value a message offers reads as typed and works. A whole or an unbounded end
/// stays as it is.
double ReadableBound(double bound, double other);

/// Whether the strategy of list index `strategy` scales the periods it ranks by with the
/// "Adjust " factors: the rankings by gain, slope, UPI and Sharpe ratio do; the pairwise, EMA
/// ratio, anchored momentum and alpha rankings never read the factors.
bool RankingScalesPeriods(int strategy);

/// The period ranges a strategy ranks by, as a run steps or decodes them: each side's
/// shortest and longest period.
struct RankedPeriodRanges {
    double buyLeast = 1;
    double buyMost = 1;
    double sellLeast = 1;
    double sellMost = 1;
};

/// Sets in `context` (its strategy and sell = buy already set) the periods the buy
/// (`buyFactor`) or sell "Adjust " factor scales: the shortest and longest ranked by, or the
/// side's own shortest where its gain ranking measures BOOM gains with a minimum below 0
/// (`boomMinBelowZero`). Execute and the option screens' Start both ask it.
void SetAdjustedPeriods(RunParameterContext& context, bool buyFactor,
                        const RankedPeriodRanges& periods, bool boomMinBelowZero);

/// Every run parameter a box of the strategy screen feeds, in the screen's layout order.
const std::vector<RunParameterRule>& RunParameterRules();

/// A box whose text a run cannot read as the number it keeps ("1e400") and no rule bounds:
/// its title, its text and the numbers a run holds of that kind ("Please type a whole number
/// up to 32767 there").
std::string UnreadableNumberProblem(const std::string& title, std::string_view text,
                                    RunNumberKind kind);

/// The rule of the box `key` ("txtAvgPeriod(1)"); null for a box no run reads as a number.
const RunParameterRule* FindRunParameterRule(std::string_view key);

/// The number a run reads of `text` in the box `key`, before any rounding: by its rule's
/// reading, else by its leading number (the dates, the merged systems' weights). Every door
/// that turns a box's text into a number reads it so: Execute, the leave checks, Save.
/// Raises error 13 for a strictly read text that is no number, 6 for one too large.
double RunReadingOf(std::string_view key, std::string_view text);

/// The number the run takes from `text`, read and rounded as the run does; none when the
/// run's reading fails ("Type mismatch" under the strict reading, a number too large to
/// hold, a fraction where only a whole number works).
std::optional<double> ReadAsRun(const RunParameterRule& rule, std::string_view text);

/// The values a run can use for the parameter with the screen and market of `context`.
RunValueRange UsableRange(const RunParameterRule& rule, const RunParameterContext& context);

/// Whether `text` gives a number the run can use.
bool RunCanUse(const RunParameterRule& rule, std::string_view text,
               const RunParameterContext& context);

/// The largest trendline size a run loading `funds` funds (its money-market fund with them)
/// over `marketDays` days can use; for `funds` -1 (counted only once loaded) only the days
/// bound it; -1 while the market's days are unknown.
int TrendlineRoomFor(int funds, int marketDays);

/// The largest trendline size a run of the screen's funds over `marketDays` days can use: the
/// chosen funds and money-market funds kept for every size up to it; a family's funds are
/// counted from their files, and while they cannot be, only the days bound it.
int ScreenTrendlineRoom(const FrmTab& frmTab, int marketDays);

/// The text of the usable value nearest to what `text` gives the run: the nearer end of the
/// range, or the box's design value (else the lowest that works) for a text the run cannot
/// read; `text` itself when the run can use it.
std::string NearestUsableText(const RunParameterRule& rule, std::string_view text,
                              const RunParameterContext& context);

/// The funds a run of the screen loads, its money-market fund with them; a family's counted
/// from its file (-1 while that cannot be counted).
int ScreenFundCount(const FrmTab& frmTab);

/// The screen's values a range may depend on; `trendlineRoom` as the caller knows it. A
/// family's funds are left uncounted (-1): RunParameterContextFor counts them for the rules
/// that need them.
RunParameterContext RunParameterContextOf(const FrmTab& frmTab, int trendlineRoom = -1);

/// The same for `rule`: with the EMA period it scales when it is an adjustment factor, and
/// whether the feature that uses its value is on.
RunParameterContext RunParameterContextFor(const FrmTab& frmTab, const RunParameterRule& rule,
                                           int trendlineRoom = -1);

/// Whether the run can use what `box` holds with the screen as it stands: a box's own rule
/// keeps such a value, whoever put it there; false for a box no run reads as a number.
bool RunCanUseBox(const FrmTab& frmTab, const TextBox& box, int trendlineRoom = -1);

/// Puts in `box` the text nearest its own that a run can use, as NearestUsableText finds it with
/// the screen as it stands; a text the run can use is left as it is.
void KeepBoxToRun(const FrmTab& frmTab, TextBox& box, int trendlineRoom = -1);

/// Whether a run of the screen as it stands reads the parameter: a stop's box while its day
/// range is switched on, BAT's boxes while BAT is ticked, a pair's sell side while sell =
/// buy is not ticked, and so on.
bool RunReadsParameter(const FrmTab& frmTab, const RunParameterRule& rule);

/// The refusal of a box holding `text` that the run cannot use, naming it by `title`:
/// "<title> holds 12abc, but <why>.  Please type <values that work> there"; "" when the run
/// can use it.
std::string RunParameterProblem(const RunParameterRule& rule, std::string_view text,
                                const RunParameterContext& context, const std::string& title);

/// The refusal of the box of `rule` as Execute words it, naming it by its title; "" when the
/// run can use what it holds. `marketDays` (when 0 or more) holds the values offered to those
/// whose look-back leaves a run its market days, the screen's other boxes as they stand.
std::string BoxParameterProblem(const FrmTab& frmTab, const RunParameterRule& rule,
                                int trendlineRoom = -1, long marketDays = -1);

/// The first box a run of the screen as it stands reads and cannot use, refused as
/// RunParameterProblem words it with the box's title; "" when the run can use every one.
/// `numbersOnly` leaves out the texts that are no number at all (a save names those itself).
/// `marketDays` (when 0 or more) holds the values offered to those whose look-back leaves a
/// run its market days.
std::string ScreenParameterProblem(const FrmTab& frmTab, int trendlineRoom = -1,
                                   bool numbersOnly = false, long marketDays = -1);

/// The latest start day a run of the screen can have: MinimumRunDays market days before the
/// end date as the person set it, or before day `marketDays` for an end past the data.
long LatestStartDay(const FrmTab& frmTab, long marketDays);

/// The largest value of `box`, within `range`, whose own look-backs (those it gives or
/// lengthens, with the screen's other values) leave a start date on or before
/// LatestStartDay: leaving the box moves the start date there. A longer look-back of another
/// box is that box's to change. Unbounded when the range's highest fits.
double LookBackMost(const FrmTab& frmTab, const TextBox& box, const RunValueRange& range,
                    long marketDays);

/// ", and <values> in <factor>, which holds <text>" for each "Adjust " factor the run reads
/// whose value it could not use with one of `values` in `box` (the factors scale the periods
/// ranked by): the factors to change too, offered what a run of `marketDays` can start with.
/// `named` (when given) gets each factor named; `periods`, the values other boxes are asked
/// for, which the factor's values must run with too; `alike`, a box asked for the same value
/// as `box`.
std::string FactorsToChange(const FrmTab& frmTab, const TextBox& box,
                            const std::vector<double>& values, int trendlineRoom = -1,
                            long marketDays = -1, std::vector<const TextBox*>* named = nullptr,
                            const TriedValues& periods = {}, const TextBox* alike = nullptr);

/// The lowest of `box`'s pair when it holds more than `most`: leaving the highest with a value
/// below it puts the lowest's value back, so the lowest changes first. Null otherwise.
const TextBox* LowestAbove(const FrmTab& frmTab, const TextBox& box, double most);

/// The other boxes whose own look-backs leave no start date (LatestStartDay) with each of
/// `values` in the first of `named`, the others of `named` aside: ", and 453 or less in
/// <title>, which holds 25512" for each, "" when there are none.
/// `asked` (when given) gets each other box with the value it is asked for.
std::string OtherLookBacksToChange(const FrmTab& frmTab, const std::vector<const TextBox*>& named,
                                   const std::vector<double>& values, long marketDays,
                                   TriedValues* asked = nullptr);

/// Why a RAT correction the run makes would divide by a minimum hold of 0 days ("" when none
/// would): Execute and each individual the optimizer draws are held to it. A hold of 0
/// without the correction runs.
std::string RatHoldProblem(const FrmTab& frmTab);

} // namespace kv
