/*
 * Holds a fund's days either as a strided view of rows stored elsewhere or as a vector of its own
 * with stride 1. Element access uses first_ and stride_ in both cases, so these must change
 * together with own_, whose emptiness marks a view.
 */
#include "marketdata/day_prices.h"

#include <algorithm>

namespace kv {

DayPrices& DayPrices::operator=(const DayPrices& other) {
    if (this == &other) return *this;
    if (other.own_.empty()) {
        own_.clear();
        own_.shrink_to_fit();
        first_ = other.first_;
        stride_ = other.stride_;
        size_ = other.size_;
    } else {
        Own(other.own_);
    }
    return *this;
}

DayPrices& DayPrices::operator=(DayPrices&& other) noexcept {
    if (this == &other) return *this;
    // Must be read before the move, which empties the source vector.
    const bool column = other.own_.empty();
    own_ = std::move(other.own_);
    first_ = column ? other.first_ : own_.data();
    stride_ = other.stride_;
    size_ = other.size_;
    other.own_.clear();
    other.first_ = nullptr;
    other.stride_ = 1;
    other.size_ = 0;
    return *this;
}

std::vector<Single> DayPrices::ToVector() const {
    std::vector<Single> values(size_);
    for (std::size_t d = 0; d < size_; ++d) values[d] = (*this)[d];
    return values;
}

void DayPrices::resize(std::size_t n, Single value) {
    // The old days are copied out before Own replaces their storage. A column becomes a separate
    // array here, so later writes no longer reach the shared rows.
    std::vector<Single> values(n, value);
    for (std::size_t d = 0; d < std::min(n, size_); ++d) values[d] = (*this)[d];
    Own(std::move(values));
}

void DayPrices::ViewColumn(Single* day0, std::size_t stride, std::size_t days) {
    own_.clear();
    own_.shrink_to_fit();
    // Only the pointer is kept, so the rows must outlive this view.
    first_ = day0;
    stride_ = stride;
    size_ = days;
}

void DayPrices::Own(std::vector<Single> values) {
    own_ = std::move(values);
    first_ = own_.data();
    stride_ = 1;
    size_ = own_.size();
}

bool operator==(const DayPrices& a, const DayPrices& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t d = 0; d < a.size(); ++d)
        if (!(a[d] == b[d])) return false;
    return true;
}

} // namespace kv
