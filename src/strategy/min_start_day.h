// The minimum start day: the earliest first simulated day that leaves every look-back of
// the chosen strategy and of its enabled stops and buy filters enough market days before
// it. Pure functions over the strategy screen's fields; nothing here changes the screen.
#pragma once

#include "platform/runtime/types.h"

#include <string>
#include <utility>
#include <vector>

namespace kv {

class FrmTab;
class TextBox;

/// Which terms a minimum start day takes in.
enum class MinimumStartScope {
    StrategyOnly, ///< the longer of the buy and sell maxima + 1, whatever the strategy
    ShortList,    ///< the strategy's term, the Kase Dev, Dynamic, EMA and Min ROR stops and
                  ///< the Min ROR buy filter, and the correlation limit
    Full,         ///< the strategy's term and every stop and buy-filter term
};

/// Market days a run needs at least: yearly figures from fewer mean nothing.
inline constexpr long MinimumRunDays = 20;

/// The strategy list's index of the gain product.
inline constexpr int GainProductIndex = 5;
/// The strategy list's index of the pairwise-strength strategy.
inline constexpr int PairwiseStrengthIndex = 4;
/// The strategy list's index of general anchored momentum.
inline constexpr int GeneralAnchoredMomentumIndex = 9;
/// The strategy list's index of most anchored momentum.
inline constexpr int MostAnchoredMomentumIndex = 10;
/// The strategy list's index of the alpha strategy.
inline constexpr int AlphaMeasureIndex = 11;

/// A look-back term as a day index: rounded half to even, at most 32767.
Integer WholeTerm(double term);

/// The term of a look-back of `period` days reaching `past` days further, with the period as
/// the run rounds it (half to even): never below `period + past` itself.
double PeriodReach(double period, double past);

/// The look-back of most anchored momentum's doubled period, 2 x P + 1, with P as the run
/// rounds it.
Integer DoubledPeriodTerm(double period);

/// Half of the anchored-momentum smoothing period, (P - 1) / 2 rounded half to even.
Integer AnchorHalf(double smaPeriod);
/// The same half with 0.01 added before rounding, so that an exact half rounds up.
Integer AnchorHalfUp(double smaPeriod);

/// The periods a ranking reads on a day its adjust indexes are below their averages, from buy
/// and sell periods `buy` and `sell` and the "Adjust " factors `f1` and `f2`, each rounded as
/// the run rounds it. The gain product scales the buy period by the second factor and the sell
/// period by the first; the rank product hands each scaled period to the gain ranking, which
/// scales it again; a ranking that never reads the factors keeps its periods.
struct AdjustedRankingPeriods {
    double buy = 0;       ///< the buy period as the ranking reads it
    double sell = 0;      ///< the sell period as the ranking reads it
    bool crossed = false; ///< the buy period scaled by the second factor, the sell by the first
};
AdjustedRankingPeriods AdjustedRankingPeriodsOf(int strategy, double f1, double f2, double buy,
                                                double sell);

/// What a ranking's look-back reads of one strategy: its periods, the "Adjust " factors and
/// the BOOM and BAT bands, as a run of it holds them.
struct RankingReachValues {
    int strategy = 0;
    double buy = 0;          ///< Buy max
    double sell = 0;         ///< Sell max, read even while it follows the buy period
    bool sellIsBuy = false;  ///< sell rank = buy rank
    double ts1 = 0, ts2 = 0; ///< the pairwise strength maxima
    double sma = 0;          ///< the anchored-momentum smoothing period
    bool linear = false;     ///< a linear slope on either side
    bool adjust = false;     ///< the "Adjust " factors scale the periods
    double f1 = 1, f2 = 1;
    bool boom = false;
    double boomMin = 0, boomPeriod = 0;
    bool bat = false;
    double batMin = 0, batPeriod = 0;
};

/// The value a ranking term grows with.
enum class RankingBox : unsigned char {
    Buy,
    Sell,
    PairBuy,
    PairSell,
    Sma,
    BoomPeriod,
    BatPeriod,
    Factor1,
    Factor2,
    None
};

/// One look-back of a ranking: the first day it allows, the value that gives it, the days it
/// grows by per unit of that value and a second value it grows with.
struct RankingTerm {
    double days;
    RankingBox box;
    double slope = 1;
    RankingBox factor = RankingBox::None;
};

/// A ranking's look-backs: its own terms for a scope, and the further ones the run reads
/// before its first day (the bands and the periods the factors scale).
struct RankingReachTerms {
    std::vector<RankingTerm> own;
    std::vector<RankingTerm> further;
};
RankingReachTerms RankingReachOf(const RankingReachValues& values,
                                 MinimumStartScope scope = MinimumStartScope::Full);

/// The first day a run of a strategy with `values` can start on, as Execute's check counts
/// its ranking's look-backs; and the value whose term gives it.
struct RankingReach {
    double days = 0;
    RankingBox box = RankingBox::None;
};
RankingReach RankingReachDays(const RankingReachValues& values);

/// The ranking's values as the strategy screen holds them.
RankingReachValues RankingValuesOf(const FrmTab& tab);

/// The strategy's own term for `scope`, from the buy and sell maxima, the pairwise
/// strength maxima and the smoothing period of the screen.
Integer StrategyStartTerm(const FrmTab& tab, MinimumStartScope scope);

/// The largest term of the ticked stops and buy filters that `scope` takes in; 0 when none.
Integer StopFilterStartTerm(const FrmTab& tab, MinimumStartScope scope);

/// The minimum start day: the largest of the strategy's term and the stop and filter
/// terms of `scope`.
Integer ComputeMinimumStartDay(const FrmTab& tab, MinimumStartScope scope);

/// The longest look-back of a screen and the box that gives it.
struct LookBackReach {
    double days = -1e300;             ///< the term: the first day the look-back allows
    const TextBox* longest = nullptr; ///< the box whose value gives it; null when none does
    double slope = 1;                 ///< days the term grows by per unit of the box's value
    const TextBox* factor = nullptr;  ///< a second box the look-back grows with, if any
    /// Every look-back taken, by the box that gives it and the second box it grows with.
    struct Term {
        double days;
        const TextBox* box;
        const TextBox* factor;
    };
    std::vector<Term> terms;

    /// The longest look-back `box` gives or lengthens; -1e300 when it gives none.
    double DaysOf(const TextBox& box) const;

    /// Keeps `term` when it reaches further than the longest so far.
    void Take(double term, const TextBox& box, double perUnit = 1,
              const TextBox* lengthenedBy = nullptr);
};

/// The run's look-backs (RunMinimumStartDay's terms) and the box of the longest.
LookBackReach RunLookBackReach(const FrmTab& tab);
/// The same with `value` in `box` in place of what it holds.
LookBackReach RunLookBackReachWith(const FrmTab& tab, const TextBox& box, double value);
/// Values tried in boxes in place of what they hold.
using TriedValues = std::vector<std::pair<const TextBox*, double>>;
/// The same with each of `values` in its box.
LookBackReach RunLookBackReachWith(const FrmTab& tab, const TriedValues& values);
/// The value tried in `box`; null when none is.
const double* TriedValueOf(const TriedValues& values, const TextBox& box);

/// The earliest start day a run of the screen's strategy can have: the full rule, the
/// lengthened EMA stop and EMA buy-filter look-backs, and every further look-back the run
/// reads before its first day: the BOOM and BAT bands of the rankings that use them and the
/// periods the "Adjust " factors lengthen.
Integer RunMinimumStartDay(const FrmTab& tab);

/// The factor that lengthens an adjusted EMA look-back: the factor box's value when the
/// adjustment is ticked and the value exceeds 1, else 1.
double EmaLookbackFactor(bool adjustTicked, const std::string& factorText);

/// One step of the slope-minimum check: the message shown and the value written.
struct SlopeMinimumStep {
    std::string message; ///< shown in a plain OK box
    int value;           ///< written into the minimum's box
};

/// True for the strategies that rank by slope (list indexes 1, 2 and 3).
bool IsSlopeStrategy(int strategy);
/// True when the strategy ranks by a quadratic slope on the buy or the sell side.
bool UsesQuadraticSlope(int strategy, bool buyQuadratic, bool sellQuadratic);
/// The steps that hold Buy min (side 1) or Sell min (any other side) to the slope floors,
/// in the order they are shown; none when `minimum` already satisfies them.
std::vector<SlopeMinimumStep> SlopeMinimumSteps(int side, int strategy, bool quadratic,
                                                double minimum);

} // namespace kv
