#include "indicators/indicator_table.h"

#include "platform/runtime/runtime_error.h"

namespace kv {

void IndicatorTable::Size(Integer lastFund, Integer lastDay) {
    if (lastFund < 0 || lastDay < 0) RaiseError(err::SubscriptOutOfRange);
    lastFund_ = lastFund;
    lastDay_ = lastDay;
    cells_.assign(static_cast<std::size_t>(lastFund_ + 1) * Stride(), 0.0f);
}

void IndicatorTable::Release() {
    std::vector<Single>().swap(cells_);
    lastFund_ = -1;
    lastDay_ = -1;
}

Single IndicatorTable::At(int f, int d) const {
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
