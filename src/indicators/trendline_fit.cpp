/*
 * Finds the line through two pivots of a series and decides whether it counts as a trendline on a
 * given day. Each fit takes the start day and slope from LineStartCache, then uses RangeExtremes
 * to compare the days up to the second pivot with those after it. RangeExtremes must have been
 * built over the same series. The cache keys hold only days and direction, so it has to be cleared
 * whenever the series changes.
 */
#include "indicators/trendline_fit.h"

#include <algorithm>
#include <bit>

namespace kv {

void RangeExtremes::Build(const std::vector<Single>& series, int lastDay) {
    const std::size_t n = static_cast<std::size_t>(lastDay) + 1;
    // One level per power of two that fits: 10 days give 4 levels, with blocks of 1, 2, 4 and 8
    // days.
    const std::size_t levels = n == 0 ? 0 : static_cast<std::size_t>(std::bit_width(n));
    max_.resize(levels);
    min_.resize(levels);
    if (levels == 0) return;
    max_[0].assign(series.begin(), series.begin() + static_cast<std::ptrdiff_t>(n));
    min_[0] = max_[0];
    for (std::size_t level = 1; level < levels; ++level) {
        const std::size_t half = std::size_t{1} << (level - 1);
        // Only blocks that lie wholly inside the series are stored: with 10 days, the 8-day level
        // has 3, starting on days 0, 1 and 2.
        const std::size_t count = n - (std::size_t{1} << level) + 1;
        const std::vector<Single>& lowerMax = max_[level - 1];
        const std::vector<Single>& lowerMin = min_[level - 1];
        std::vector<Single>& upperMax = max_[level];
        std::vector<Single>& upperMin = min_[level];
        upperMax.resize(count);
        upperMin.resize(count);
        for (std::size_t k = 0; k < count; ++k) {
            upperMax[k] = std::max(lowerMax[k], lowerMax[k + half]);
            upperMin[k] = std::min(lowerMin[k], lowerMin[k + half]);
        }
    }
}

Single RangeExtremes::FindRangeMax(int from, int to) const {
    const unsigned span = static_cast<unsigned>(to - from + 1);
    // Two blocks of the largest power of two within the span cover it, one from each end. Days 3
    // to 8 use the 4-day blocks 3..6 and 5..8; the overlap cannot change an extreme.
    const int level = std::bit_width(span) - 1;
    const std::vector<Single>& row = max_[static_cast<std::size_t>(level)];
    return std::max(row[static_cast<std::size_t>(from)],
                    row[static_cast<std::size_t>(to - (1 << level) + 1)]);
}

Single RangeExtremes::FindRangeMin(int from, int to) const {
    const unsigned span = static_cast<unsigned>(to - from + 1);
    const int level = std::bit_width(span) - 1;
    const std::vector<Single>& row = min_[static_cast<std::size_t>(level)];
    return std::min(row[static_cast<std::size_t>(from)],
                    row[static_cast<std::size_t>(to - (1 << level) + 1)]);
}

void LineStartCache::Clear() {
    entries_.fill(Entry{});
    next_ = 0;
}

bool LineStartCache::Find(const std::vector<Single>& x, int a, int b, bool rising, int& h,
                          Single& slope) {
    for (const Entry& entry : entries_) {
        // A remembered failure is returned as well, so a pair without a line is not searched
        // again. Unused entries hold day -1 and match no real pair.
        if (entry.a == a && entry.b == b && entry.rising == rising) {
            h = entry.h;
            slope = entry.slope;
            return entry.found;
        }
    }
    Entry entry;
    entry.a = a;
    entry.b = b;
    entry.rising = rising;
    for (int start = a; start < b && !entry.found; ++start) {
        const Single xs = x[start];
        // The slope is rounded to Single before the test, so the line is judged with the same
        // slope that is handed back. For a rising search over 5, 9, 6, 8, starts 0 and 1 pass
        // above the 6; start 2 holds with slope 2.
        const Single s = static_cast<Single>((static_cast<double>(x[b]) - xs) / (b - start));
        bool holds = true;
        for (int j = start + 1; j <= b && holds; ++j) {
            const Single on =
                static_cast<Single>(static_cast<double>(xs) + static_cast<double>(s) * (j - start));
            holds = rising ? !(on > x[j]) : !(on < x[j]);
        }
        if (holds) {
            entry.found = true;
            entry.h = start;
            entry.slope = s;
        }
    }
    // The eight entries are overwritten in turn, oldest first.
    entries_[next_] = entry;
    next_ = (next_ + 1) % entries_.size();
    h = entry.h;
    slope = entry.slope;
    return entry.found;
}

bool FitRisingSupportLine(const std::vector<Single>& series, const RangeExtremes& extremes,
                          LineStartCache& starts, int a, int b, int D, FittedLine& line) {
    int h = 0;
    Single slope = 0;
    if (a >= b || !starts.Find(series, a, b, true, h, slope)) return false;
    // Testing b < D first keeps the second range valid. Both ranges contain b, so the strict
    // comparison succeeds only if a day after b exceeds everything from h to b.
    if (!(b < D && slope > 0 && extremes.FindRangeMax(h, b) < extremes.FindRangeMax(b, D)))
        return false;
    line = {h, series[h], slope};
    return true;
}

bool FitFallingResistanceLine(const std::vector<Single>& series, const RangeExtremes& extremes,
                              LineStartCache& starts, int a, int b, int D, FittedLine& line) {
    int h = 0;
    Single slope = 0;
    if (a >= b || !starts.Find(series, a, b, false, h, slope)) return false;
    if (!(b < D && slope < 0 && extremes.FindRangeMin(h, b) > extremes.FindRangeMin(b, D)))
        return false;
    line = {h, series[h], slope};
    return true;
}

} // namespace kv
