/*
 * Manages the table's block, which copies share until one of them writes. Each change of block
 * also resets the raw cell pointer, which reads and writes go through.
 */
#include "indicators/indicator_table.h"

#include "platform/runtime/runtime_error.h"

#include <utility>

namespace kv {

IndicatorTable::IndicatorTable(IndicatorTable&& other) noexcept {
    *this = std::move(other);
}

IndicatorTable& IndicatorTable::operator=(IndicatorTable&& other) noexcept {
    if (this == &other) return *this;
    block_ = std::move(other.block_);
    data_ = other.data_;
    lastFund_ = other.lastFund_;
    lastDay_ = other.lastDay_;
    other.block_.reset();
    // Left in place, this pointer would let the emptied table write into a block it no longer
    // holds, unnoticed by Shared().
    other.data_ = nullptr;
    other.lastFund_ = -1;
    other.lastDay_ = -1;
    return *this;
}

void IndicatorTable::Detach() {
    // The other holders keep the old block; only this table moves to the copy.
    if (block_) block_ = std::make_shared<std::vector<Single>>(*block_);
    data_ = block_ ? block_->data() : nullptr;
}

void IndicatorTable::Size(Integer lastFund, Integer lastDay) {
    if (lastFund < 0 || lastDay < 0) RaiseError(err::SubscriptOutOfRange);
    lastFund_ = lastFund;
    lastDay_ = lastDay;
    // Stride() reads lastDay_, so the bounds are set first. Funds 0..2 and days 0..10 take 3 * 11
    // = 33 cells.
    const std::size_t cells = static_cast<std::size_t>(lastFund_ + 1) * Stride();
    if (block_ && !Shared()) {
        block_->assign(cells, 0.0f);
    } else {
        // A shared block stays with its other readers.
        block_ = std::make_shared<std::vector<Single>>(cells, 0.0f);
    }
    data_ = block_->data();
}

void IndicatorTable::Release() {
    block_.reset();
    data_ = nullptr;
    lastFund_ = -1;
    lastDay_ = -1;
}

Single IndicatorTable::At(int f, int d) const {
    // A never sized table has bounds of -1, so every index fails before the null pointer is read.
    if (f < 0 || f > lastFund_ || d < 0 || d > lastDay_) RaiseError(err::SubscriptOutOfRange);
    return (*this)(f, d);
}

void IndicatorTable::RequireCovers(int lastFund, int lastDay) const {
    if (lastFund > lastFund_ || lastDay > lastDay_) RaiseError(err::SubscriptOutOfRange);
}

void SizeDayArray(DayArray& days, Integer lastDay) {
    if (lastDay < 0) RaiseError(err::SubscriptOutOfRange);
    days.assign(static_cast<std::size_t>(lastDay) + 1, 0.0f);
}

} // namespace kv
