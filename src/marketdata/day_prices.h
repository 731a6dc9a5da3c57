// One fund's price on each day index: a column of the market's price rows once the fund is
// in the table, or an array of its own for a fund set up by hand.
#pragma once

#include "platform/runtime/types.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace kv {

/// A series read by day index: day d is d * stride elements past day 0.
struct DayView {
    const Single* first = nullptr; ///< day 0
    std::size_t stride = 1;        ///< elements from one day to the next

    DayView() = default;
    DayView(const Single* day0, std::size_t step = 1) : first(day0), stride(step) {} // NOLINT
    Single operator[](std::ptrdiff_t d) const {
        return first[d * static_cast<std::ptrdiff_t>(stride)];
    }
};

/// Days 0..size()-1 of one fund. Copies of a column read the same rows; copies of an array
/// have their own.
class DayPrices {
public:
    DayPrices() = default;
    DayPrices(std::vector<Single> values) { Own(std::move(values)); } // NOLINT: a day array
    DayPrices(std::initializer_list<Single> values) { Own(std::vector<Single>(values)); }
    DayPrices(const DayPrices& other) { *this = other; }
    DayPrices(DayPrices&& other) noexcept { *this = std::move(other); }
    DayPrices& operator=(const DayPrices& other);
    DayPrices& operator=(DayPrices&& other) noexcept;
    DayPrices& operator=(std::vector<Single> values) {
        Own(std::move(values));
        return *this;
    }
    DayPrices& operator=(std::initializer_list<Single> values) {
        Own(std::vector<Single>(values));
        return *this;
    }

    /// Days held: 0..size()-1.
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Single operator[](std::size_t d) const { return first_[d * stride_]; }
    Single& operator[](std::size_t d) { return first_[d * stride_]; }
    /// The days as a view, valid while the fund's storage stands.
    DayView View() const { return DayView(first_, stride_); }
    /// The days as an array of their own.
    std::vector<Single> ToVector() const;

    /// Makes the days an array of their own: `n` days, each `value`.
    void assign(std::size_t n, Single value) { Own(std::vector<Single>(n, value)); }
    /// Makes the days an array of their own holding the first `n` days, `value` after the
    /// days held.
    void resize(std::size_t n, Single value = 0.0f);

    /// Reads and writes days 0..days-1 at `day0`, one every `stride` elements.
    void ViewColumn(Single* day0, std::size_t stride, std::size_t days);
    /// True when the days are an array of their own.
    bool HoldsOwnDays() const { return !own_.empty(); }
    /// True when the days are the column at `day0` with this stride.
    bool IsColumn(const Single* day0, std::size_t stride) const {
        return own_.empty() && first_ == day0 && stride_ == stride;
    }

    friend bool operator==(const DayPrices& a, const DayPrices& b);

private:
    void Own(std::vector<Single> values);

    std::vector<Single> own_; ///< the days when they are not a column
    Single* first_ = nullptr; ///< day 0
    std::size_t stride_ = 1;
    std::size_t size_ = 0;
};

} // namespace kv
