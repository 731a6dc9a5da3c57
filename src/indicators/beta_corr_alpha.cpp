/*
 * Loads the index series and measures a test case's equity curve against it. The loader has to
 * fill the index array before the calculation reads it. Daily ratios of curve and index go into
 * running sums, which are turned into a correlation and two deviations. The sums of the whole
 * period give the beta used for alpha, while a window slid over the same days gives the largest
 * beta and correlation.
 */
#include "indicators/beta_corr_alpha.h"

#include "indicators/indicator_math.h"
#include "indicators/indicator_tables.h"
#include "platform/ui/user_interface.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace kv {

using namespace indicator_detail;

void LoadBetaCorrIndex(MarketData& md, std::string_view symbolText, Integer startDay,
                       const IndexSeriesFetch& fetch, UserInterface& ui,
                       DayArray& betaCorrIndexPrices) {
    const int numDays = md.NumDays < 0 ? 0 : md.NumDays;
    SizeDayArray(betaCorrIndexPrices, static_cast<Integer>(numDays));
    SizeDayArray(md.IssueBuffer, static_cast<Integer>(numDays));

    std::string symbol(symbolText);
    const auto notBlank = [](unsigned char ch) { return ch != ' '; };
    symbol.erase(symbol.begin(), std::find_if(symbol.begin(), symbol.end(), notBlank));
    // Only spaces are trimmed. base() points just behind the last character that is not a space,
    // so the erase keeps that character.
    symbol.erase(std::find_if(symbol.rbegin(), symbol.rend(), notBlank).base(), symbol.end());
    std::transform(symbol.begin(), symbol.end(), symbol.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });

    const Integer start = fetch(md, symbol);
    if (start < 1 || start > numDays) RaiseError(err::SubscriptOutOfRange);
    // The fetch is handed the whole market data and could have resized the buffer, so its length
    // is checked again before the copy.
    if (md.IssueBuffer.size() < static_cast<std::size_t>(numDays) + 1) {
        RaiseError(err::SubscriptOutOfRange);
    }
    // Day start is written twice: it gets -1 here and its price in the next loop, which must
    // therefore come second.
    for (int d = 1; d <= start; ++d) betaCorrIndexPrices[d] = -1.0f;
    for (int d = start; d <= numDays; ++d) betaCorrIndexPrices[d] = md.IssueBuffer[d];
    md.IssueBuffer.clear();
    md.IssueBuffer.shrink_to_fit();

    // Checked only now, so the index prices are already loaded when a start day out of range
    // raises the error.
    if (startDay < 0 || startDay > numDays) RaiseError(err::SubscriptOutOfRange);
    if (betaCorrIndexPrices[startDay] == -1.0f) {
        ui.MsgBox(NoBetaCorrIndexOnStartDayMessage, MessageButtons::Ok);
    }
}

namespace {

// Running sums of one set of days: the strategy's returns s and ratios rs, the index's
// returns x and ratios ri.
struct WindowSums {
    double s = 0, s2 = 0, x = 0, x2 = 0, sx = 0;
    double rs = 0, rs2 = 0, ri = 0, ri2 = 0;

    // A sign of 1 adds a day and -1 takes the same day out again, which lets the window slide
    // without being summed afresh.
    void Add(double strategyRatio, double indexRatio, double sign) {
        const double sr = strategyRatio - 1.0;
        const double xr = indexRatio - 1.0;
        s += sign * sr;
        s2 += sign * sr * sr;
        x += sign * xr;
        x2 += sign * xr * xr;
        sx += sign * sr * xr;
        rs += sign * strategyRatio;
        rs2 += sign * strategyRatio * strategyRatio;
        ri += sign * indexRatio;
        ri2 += sign * indexRatio * indexRatio;
    }
};

struct WindowStats {
    double correlation;
    double strategyDev;
    double indexDev;
};

// The deviation of n ratios; without a divisor (n below 2) the division fails unless the
// test case itself is that short, where the deviation counts as 0.
double RatioDeviation(double n, double sum, double sumSq, bool shortCase, double floor) {
    // The sample variance from sums: ratios 1.01 and 0.99 have sum 2 and sum of squares 2.0002, so
    // the spread is 0.0004, the divisor 2 and the deviation about 0.0141.
    const double divisor = n * (n - 1.0);
    const double spread = n * sumSq - sum * sum;
    double value = 0.0;
    if (divisor == 0.0) {
        if (!shortCase) value = SafeDivide(spread, divisor);
    } else {
        value = spread / divisor;
    }
    // A flat series gives 0, and rounding can even push the value below it, so the root is taken
    // of positive values only. The index's floor is above 0 because beta divides by its deviation.
    return value > 0.0 ? std::sqrt(value) : floor;
}

WindowStats StatsOf(const WindowSums& w, int count, bool shortCase) {
    const double n = count;
    const double product = (n * w.s2 - w.s * w.s) * (n * w.x2 - w.x * w.x);
    WindowStats stats{};
    // When either side's returns do not vary, the correlation has no defined value and counts as
    // 1.
    stats.correlation = product > 0.0 ? (n * w.sx - w.s * w.x) / std::sqrt(product) : 1.0;
    stats.strategyDev = RatioDeviation(n, w.rs, w.rs2, shortCase, 0.0);
    stats.indexDev = RatioDeviation(n, w.ri, w.ri2, shortCase, IndexDeviationFloor);
    return stats;
}

} // namespace

BetaCorrAlphaResult CalcBetaCorrAlpha(const DayArray& curve, Single annual, Integer firstDay,
                                      Integer lastDay, const DayArray& betaCorrIndexPrices,
                                      Single years, double windowValue, bool withCorrelation) {
    const Integer window = CInt(windowValue);
    RequireDays(curve, lastDay);
    if (firstDay < 1 || firstDay > lastDay) RaiseError(err::SubscriptOutOfRange);
    const SeriesRef index = DaySeries(betaCorrIndexPrices);

    int first = firstDay;
    // Leading days with a curve value of 0 are passed over, as they would be divisors in the
    // ratios. A curve of zeros throughout keeps firstDay.
    for (int d = firstDay; d <= lastDay; ++d) {
        if (curve[d] != 0.0f) {
            first = d;
            break;
        }
    }
    const int last = lastDay;
    const bool shortCase = last - first < 2;
    auto strategyRatio = [&](int i) { return Ratio(curve[i], curve[i - 1]); };
    auto indexRatio = [&](int i) { return Ratio(index.At(i), index.At(i - 1)); };

    // The whole period: beta always in the correlation form.
    WindowSums whole;
    for (int i = first + 1; i <= last; ++i) whole.Add(strategyRatio(i), indexRatio(i), 1.0);
    const WindowStats all = StatsOf(whole, last - first, shortCase);
    const double wholeBeta = all.correlation * all.strategyDev / all.indexDev;

    const double growth = Ratio(index.At(last), index.At(first + 1));
    // The growth is brought to one year and to percent: 1.21 over 2 years gives 1.1, or 10. With
    // an annual return of 15 and a beta of 0.5, alpha is then 15 - 10 x 0.5 = 10.
    const Single indexAnnual = ToSingle((SafePow(growth, SafeDivide(1.0, years)) - 1.0) * 100.0);
    BetaCorrAlphaResult result;
    result.Alpha =
        ToSingle(static_cast<double>(annual) - static_cast<double>(indexAnnual) * wholeBeta);

    auto betaOf = [&](const WindowStats& stats) {
        // With the correlation this is the slope of a regression on the index and can be negative;
        // without it, it is a plain ratio of deviations that cannot.
        return withCorrelation ? stats.correlation * stats.strategyDev / stats.indexDev
                               : stats.strategyDev / stats.indexDev;
    };
    // A Beta/Corr period below 2 leaves the window's deviations without a divisor.
    if (window < 2 && !shortCase) SafeDivide(0.0, 0.0);
    // A window longer than the test case shrinks to its returns: 50 days over 30 returns make a
    // single window, and the sliding loop does not run.
    const int w = std::max(0, std::min<int>(window, last - first));
    WindowSums sums;
    for (int i = first + 1; i <= first + w; ++i) sums.Add(strategyRatio(i), indexRatio(i), 1.0);
    WindowStats stats = StatsOf(sums, w, shortCase);
    // Starting from the first window instead of 0 lets the largest value be negative when every
    // window's is.
    double bestCorrelation = stats.correlation;
    double bestBeta = betaOf(stats);
    // Day t enters and day t - w leaves: with first = 1 and w = 3 the first window holds days 2 to
    // 4, and t = 5 takes out day 2. The best beta and the best correlation may come from different
    // windows.
    for (int t = first + w + 1; t <= last; ++t) {
        sums.Add(strategyRatio(t), indexRatio(t), 1.0);
        sums.Add(strategyRatio(t - w), indexRatio(t - w), -1.0);
        stats = StatsOf(sums, w, shortCase);
        if (stats.correlation > bestCorrelation) bestCorrelation = stats.correlation;
        const double beta = betaOf(stats);
        if (beta > bestBeta) bestBeta = beta;
    }
    result.Correlation = ToSingle(bestCorrelation);
    result.Beta = ToSingle(bestBeta);
    return result;
}

void CalcBetaCorrAlpha(const DayArray& curve, Single annual, Integer firstDay, Integer lastDay,
                       const DayArray& betaCorrIndexPrices, Single years, double windowValue,
                       bool withCorrelation, Single& alpha, Single& beta, Single& correlation) {
    const BetaCorrAlphaResult r = CalcBetaCorrAlpha(
        curve, annual, firstDay, lastDay, betaCorrIndexPrices, years, windowValue, withCorrelation);
    // Written only once the calculation has returned, so if it throws, the caller's three values
    // stay as they were.
    alpha = r.Alpha;
    beta = r.Beta;
    correlation = r.Correlation;
}

} // namespace kv
