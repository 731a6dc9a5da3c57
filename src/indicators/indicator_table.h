// A fund x day table of Single values, stored fund-major in one contiguous block.
#pragma once

#include "platform/runtime/types.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace kv {

/// A Single matrix indexed (fund 0..LastFund, day 0..LastDay), fund-major: the days of one
/// fund lie next to each other. Sizing zero-fills it and reuses the block when it is big
/// enough, so a run allocates a table at most once. A copy shares the block until either
/// side writes, so the threads of a run can all read one table and fill their own copy of
/// a table they rebuild. Copying changes nothing in the table copied, so any number of
/// threads may copy one table at once; once its copies are gone, a table writes its block
/// in place again.
class IndicatorTable {
public:
    IndicatorTable() = default;
    /// Shares `other`'s block until one of the two writes.
    IndicatorTable(const IndicatorTable& other) = default;
    IndicatorTable& operator=(const IndicatorTable& other) = default;
    /// Takes `other`'s block; `other` reads as never sized.
    IndicatorTable(IndicatorTable&& other) noexcept;
    IndicatorTable& operator=(IndicatorTable&& other) noexcept;
    ~IndicatorTable() = default;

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
    Single& operator()(int f, int d) { return Cells()[f * Stride() + d]; }
    /// The cell of fund f on day d; the caller keeps both inside the table.
    Single operator()(int f, int d) const { return data_[f * Stride() + d]; }
    /// The cell of fund f on day d; run-time error 9 outside the table.
    Single At(int f, int d) const;
    /// Days 0..LastDay of fund f; the caller keeps f inside the table.
    Single* Row(int f) { return Cells() + f * Stride(); }
    /// Days 0..LastDay of fund f; the caller keeps f inside the table.
    const Single* Row(int f) const { return data_ + f * Stride(); }
    /// Run-time error 9 unless funds 1..lastFund and days 1..lastDay lie inside the table.
    void RequireCovers(int lastFund, int lastDay) const;

    /// Bytes of the block (shared or not).
    std::size_t Bytes() const { return block_ ? block_->size() * sizeof(Single) : 0; }

private:
    // True while another table holds the block: a write copies it first. Tables change
    // hands between threads under a lock or a join, which orders the other holder's reads
    // before this table's writes.
    bool Shared() const { return block_.use_count() > 1; }
    // The cells for writing.
    Single* Cells() {
        if (Shared()) Detach();
        return data_;
    }
    void Detach();

    std::shared_ptr<std::vector<Single>> block_;
    Single* data_ = nullptr;
    int lastFund_ = -1;
    int lastDay_ = -1;
};

/// A Single series indexed by day (0..last day).
using DayArray = std::vector<Single>;

/// Sizes a day array to days 0..lastDay, every value 0, reusing its block when it can.
void SizeDayArray(DayArray& days, Integer lastDay);

} // namespace kv
