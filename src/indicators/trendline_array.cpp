/*
 * Keeps a three-dimensional table of Singles in one flat block and turns fund, size and day into a
 * position in it. Size must run first: until then the bounds are -1, so every access raises error
 * 9. At, Cell and Row share Offset, which checks fund and size, while the day is checked
 * separately.
 */
#include "indicators/trendline_array.h"

#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <new>

namespace kv {

namespace {
constexpr int OutOfMemoryError = 7;
} // namespace

void TrendlineArray::Size(int lastFund, int lastSize, int lastDay) {
    if (lastFund < 0 || lastSize < 0 || lastDay < 0) RaiseError(err::SubscriptOutOfRange);
    const std::size_t cells = (static_cast<std::size_t>(lastFund) + 1) *
                              (static_cast<std::size_t>(lastSize) + 1) *
                              (static_cast<std::size_t>(lastDay) + 1);
    if (cells > MaxTrendlineCells) throw RuntimeError(OutOfMemoryError, "Out of memory");
    try {
        cells_.assign(cells, 0.0f);
    } catch (const std::bad_alloc&) {
        throw RuntimeError(OutOfMemoryError, "Out of memory");
    }
    // The bounds change only after the cells are allocated, so a rejected size leaves the earlier
    // bounds in place.
    lastFund_ = lastFund;
    lastSize_ = lastSize;
    lastDay_ = lastDay;
}

std::size_t TrendlineArray::Offset(int f, int s) const {
    if (f < 0 || f > lastFund_ || s < 0 || s > lastSize_) RaiseError(err::SubscriptOutOfRange);
    // With lastSize 2 and lastDay 9, fund 1 and size 2 start at (1 * 3 + 2) * 10 = 50.
    return (static_cast<std::size_t>(f) * (static_cast<std::size_t>(lastSize_) + 1) +
            static_cast<std::size_t>(s)) *
           (static_cast<std::size_t>(lastDay_) + 1);
}

Single TrendlineArray::At(int f, int s, int d) const {
    if (d < 0 || d > lastDay_) RaiseError(err::SubscriptOutOfRange);
    return cells_[Offset(f, s) + static_cast<std::size_t>(d)];
}

Single& TrendlineArray::Cell(int f, int s, int d) {
    if (d < 0 || d > lastDay_) RaiseError(err::SubscriptOutOfRange);
    return cells_[Offset(f, s) + static_cast<std::size_t>(d)];
}

Single* TrendlineArray::Row(int f, int s) {
    // The day is not checked here, so callers must stay within LastDay; a later Size can
    // invalidate the pointer.
    return cells_.data() + Offset(f, s);
}

const Single* TrendlineArray::Row(int f, int s) const {
    return cells_.data() + Offset(f, s);
}

} // namespace kv
