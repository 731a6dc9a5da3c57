// A fund x day table of Single values, stored fund-major in one contiguous block.
#pragma once

#include "platform/runtime/types.h"

#include <cstddef>
#include <vector>

namespace kv {

/// A Single matrix indexed (fund 0..LastFund, day 0..LastDay), fund-major: the days of one
/// fund lie next to each other. Sizing zero-fills it and reuses the block when it is big
/// enough, so a run allocates a table at most once.
class IndicatorTable {
public:
    /// Sizes the table to funds 0..lastFund and days 0..lastDay, every cell 0.
    void Size(Integer lastFund, Integer lastDay);
    /// Frees the block; the table reads as never sized.
    void Release();
    /// True once the table has been sized.
    bool IsSized() const { return lastFund_ >= 0; }
    /// Highest fund index.
    int LastFund() const { return lastFund_; }
    /// Highest day index.
    int LastDay() const { return lastDay_; }
    /// Distance between the same day of two neighbouring funds.
    std::size_t Stride() const { return static_cast<std::size_t>(lastDay_) + 1; }

    /// The cell of fund f on day d; the caller keeps both inside the table.
    Single& operator()(int f, int d) { return cells_[f * Stride() + d]; }
    /// The cell of fund f on day d; the caller keeps both inside the table.
    Single operator()(int f, int d) const { return cells_[f * Stride() + d]; }
    /// The cell of fund f on day d; run-time error 9 outside the table.
    Single At(int f, int d) const;
    /// Days 0..LastDay of fund f; the caller keeps f inside the table.
    Single* Row(int f) { return cells_.data() + f * Stride(); }
    /// Days 0..LastDay of fund f; the caller keeps f inside the table.
    const Single* Row(int f) const { return cells_.data() + f * Stride(); }
    /// Run-time error 9 unless funds 1..lastFund and days 1..lastDay lie inside the table.
    void RequireCovers(int lastFund, int lastDay) const;

private:
    std::vector<Single> cells_;
    int lastFund_ = -1;
    int lastDay_ = -1;
};

/// A Single series indexed by day (0..last day).
using DayArray = std::vector<Single>;

/// Sizes a day array to days 0..lastDay, every value 0, reusing its block when it can.
void SizeDayArray(DayArray& days, Integer lastDay);

} // namespace kv
