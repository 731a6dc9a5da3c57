// A Single array indexed (fund, size, day): one trendline row per fund and size.
#pragma once

#include "marketdata/trendline_room.h"
#include "platform/runtime/types.h"

#include <cstddef>
#include <vector>

namespace kv {

/// A trendline table: Single cells indexed (fund 0..LastFund, size 0..LastSize, day
/// 0..LastDay), fund-major, the days of one fund and size next to each other. Sizing
/// zero-fills it; 0 marks a day on which nothing was written.
class TrendlineArray {
public:
    /// Sizes the table to funds 0..lastFund, sizes 0..lastSize, days 0..lastDay, every cell
    /// 0. Error 9 for a negative bound, error 7 ("Out of memory") when it cannot be held.
    void Size(int lastFund, int lastSize, int lastDay);
    /// Bytes the cells take.
    std::size_t Bytes() const { return cells_.size() * sizeof(Single); }
    /// True once the table has been sized.
    bool IsSized() const { return lastFund_ >= 0; }
    /// Highest fund index (-1 before sizing).
    int LastFund() const { return lastFund_; }
    /// Highest size index (-1 before sizing).
    int LastSize() const { return lastSize_; }
    /// Highest day index (-1 before sizing).
    int LastDay() const { return lastDay_; }

    /// The cell of fund f, size s, day d; run-time error 9 outside the table.
    Single At(int f, int s, int d) const;
    /// The writable cell of fund f, size s, day d; run-time error 9 outside the table.
    Single& Cell(int f, int s, int d);
    /// Days 0..LastDay of fund f and size s; run-time error 9 outside the table.
    Single* Row(int f, int s);
    /// Days 0..LastDay of fund f and size s; run-time error 9 outside the table.
    const Single* Row(int f, int s) const;

private:
    std::size_t Offset(int f, int s) const;

    std::vector<Single> cells_;
    int lastFund_ = -1;
    int lastSize_ = -1;
    int lastDay_ = -1;
};

} // namespace kv
