// Fitting a rising support line through two lows or a falling resistance line through two
// highs of a trendline series.
#pragma once

#include "platform/runtime/types.h"

#include <array>
#include <vector>

namespace kv {

/// Largest and smallest series values over any day range, answered in constant time from
/// tables of power-of-two blocks built once per series.
class RangeExtremes {
public:
    /// Builds the tables over series days 0..lastDay.
    void Build(const std::vector<Single>& series, int lastDay);
    /// The largest series(k) for k = from..to (from <= to).
    Single FindRangeMax(int from, int to) const;
    /// The smallest series(k) for k = from..to (from <= to).
    Single FindRangeMin(int from, int to) const;

private:
    std::vector<std::vector<Single>> max_;
    std::vector<std::vector<Single>> min_;
};

/// A fitted trendline: its first day, its value there and its slope per day.
struct FittedLine {
    int Start = 0;         ///< first day of the line
    Single StartValue = 0; ///< series value on the first day
    Single Slope = 0;      ///< change per day, Single
    /// The line's value on day j, rounded to Single.
    Single Value(int j) const {
        return static_cast<Single>(static_cast<double>(StartValue) +
                                   static_cast<double>(j - Start) * Slope);
    }
};

/// The start day of the line through two pivots a < b and its slope: the first h from a on
/// from which the line to b stays on the right side of every value up to b. It depends only
/// on the series and the two days, so the recent answers are kept for the following days.
class LineStartCache {
public:
    /// Forgets every answer (a new series).
    void Clear();
    /// Finds h for pivots a < b: rising = support (line not above the series), otherwise
    /// resistance (not below). False when no h qualifies.
    bool Find(const std::vector<Single>& series, int a, int b, bool rising, int& h, Single& slope);

private:
    struct Entry {
        int a = -1;
        int b = -1;
        bool rising = false;
        bool found = false;
        int h = 0;
        Single slope = 0;
    };
    std::array<Entry, 8> entries_{};
    std::size_t next_ = 0;
};

/// Support line through the lows on days a < b as known on day D: found only when b < D,
/// the slope is above 0 and the series has risen after b above its highest value from the
/// line's start to b. Returns true with the line.
bool FitRisingSupportLine(const std::vector<Single>& series, const RangeExtremes& extremes,
                          LineStartCache& starts, int a, int b, int D, FittedLine& line);

/// Resistance line through the highs on days a < b as known on day D: the mirror of
/// FitRisingSupportLine (slope below 0, a new low after b under the lowest value before).
bool FitFallingResistanceLine(const std::vector<Single>& series, const RangeExtremes& extremes,
                              LineStartCache& starts, int a, int b, int D, FittedLine& line);

} // namespace kv
