#include "indicators/rolling_correlation.h"

#include "indicators/indicator_math.h"
#include "indicators/indicator_tables.h"
#include "platform/runtime/same_bits.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kv {

using namespace indicator_detail;

namespace {

/// Missing volatility in the beta's work series.
constexpr double NoVolatility = 999.0;

// The return V(d) / V(d - 1) - 1 as a Single; a zero base is the division's run-time error.
Single ReturnOf(Single today, Single yesterday) {
    return ToSingle(Ratio(today, yesterday) - 1.0);
}

// The product of two series' spreads, held as a Single; past the largest Single (returns
// of prices that multiply many times over) it is kept whole, and the correlation it divides
// stays one.
double SpreadProduct(double value) {
    return FitsSingle(value) ? static_cast<double>(static_cast<Single>(value)) : value;
}

// A return read from a precomputed series: a day whose base was 0 raises the division's
// error only when a window actually uses it.
Single UseReturn(Single r) {
    if (!std::isfinite(r)) [[unlikely]]
        RaiseError(std::isnan(r) ? err::Overflow : err::DivisionByZero);
    return r;
}

// The rolling volatility of one series into out[1..lastDay]: 999 before its first
// positive value (the scan reads the day after lastDay when nothing comes earlier) and
// all the way when too short, 0 on the first n days of data, then the sample deviation
// of the last n ratios from double running sums.
void VolatilitySeries(const SeriesRef& v, int n, int lastDay, std::vector<double>& ratio,
                      double* out) {
    int j = 1;
    while (true) {
        const bool unpriced = v.At(j) <= 0.0f;
        if (!(unpriced && j <= lastDay)) break;
        out[j] = NoVolatility;
        ++j;
    }
    if (j + n > lastDay) {
        for (int d = j; d <= lastDay; ++d) out[d] = NoVolatility;
        return;
    }
    v.RequireStored(lastDay);
    const DayView p = v.values;
    const double divisor = static_cast<double>(n) * n - n;
    for (int d = j; d < j + n; ++d) out[d] = 0.0;
    double s1 = 0.0;
    double s2 = 0.0;
    for (int e = j + 1; e <= j + n; ++e) {
        const double x = Ratio(p[e], p[e - 1]);
        ratio[e] = x;
        s1 += x;
        s2 += x * x;
    }
    out[j + n] = SampleDeviation(n, s1, s2, divisor);
    for (int e = j + n + 1; e <= lastDay; ++e) {
        const double x = Ratio(p[e], p[e - 1]);
        ratio[e] = x;
        const double y = ratio[e - n];
        s1 = s1 + x - y;
        s2 = s2 + x * x - y * y;
        out[e] = SampleDeviation(n, s1, s2, divisor);
    }
}

} // namespace

Integer CheckCorrelation(const MarketData& md, const std::vector<Integer>& buyRankOrder,
                         const std::vector<Integer>& holdings, Integer numHoldingSlots,
                         Integer currentDay, Integer rankPosition, Single period, Single maxCorr) {
    if (rankPosition < 0 || static_cast<std::size_t>(rankPosition) >= buyRankOrder.size()) {
        RaiseError(err::SubscriptOutOfRange);
    }
    return CheckCorrelationOf(md, buyRankOrder[static_cast<std::size_t>(rankPosition)], holdings,
                              numHoldingSlots, currentDay, period, maxCorr);
}

namespace {

// The funds already measured against the candidate in this check: many slots often hold the
// same fund (the money market above all), and its correlation is the same for each.
class MeasuredFunds {
public:
    MeasuredFunds() {
        if (++generation_ == 0) {
            std::fill(marks_.begin(), marks_.end(), 0u);
            generation_ = 1;
        }
    }
    /// True the first time `fund` is met in this check.
    bool First(Integer fund) {
        if (fund < 0) return true;
        const auto at = static_cast<std::size_t>(fund);
        if (at >= marks_.size()) marks_.resize(at + 1, 0u);
        if (marks_[at] == generation_) return false;
        marks_[at] = generation_;
        return true;
    }

private:
    static thread_local std::vector<unsigned> marks_;
    static thread_local unsigned generation_;
};

thread_local std::vector<unsigned> MeasuredFunds::marks_;
thread_local unsigned MeasuredFunds::generation_ = 0;

// Stands in the funds for a slot past the holdings.
constexpr Integer BeyondHoldings = std::numeric_limits<Integer>::min();

} // namespace

void DistinctHeldFunds(const std::vector<Integer>& holdings, Integer numHoldingSlots,
                       std::vector<Integer>& funds) {
    funds.clear();
    MeasuredFunds measured;
    const int stored = static_cast<int>(holdings.size()) - 1;
    for (int slot = 1; slot <= numHoldingSlots; ++slot) {
        if (slot > stored) {
            // The check fails there, once the funds before have been measured.
            funds.push_back(BeyondHoldings);
            return;
        }
        const Integer fund = holdings[static_cast<std::size_t>(slot)];
        if (measured.First(fund)) funds.push_back(fund);
        // Slots beyond what the market can fill hold the money market one after another.
        if (fund >= 0) {
            slot = LastWithBits(holdings, static_cast<Integer>(slot),
                                static_cast<Integer>(std::min<int>(numHoldingSlots, stored)),
                                BitsOf(fund));
        }
    }
}

Integer CheckCorrelationWith(const MarketData& md, Integer candidateFund,
                             const std::vector<Integer>& heldFunds, Integer currentDay,
                             Single period, Single maxCorr) {
    const double n = period;
    for (const Integer fund : heldFunds) {
        if (fund == BeyondHoldings) RaiseError(err::SubscriptOutOfRange);
        const SeriesRef candidate = FundPrices(md, candidateFund);
        const SeriesRef held = FundPrices(md, fund);
        const Integer d0 = CInt(static_cast<double>(currentDay) - period);
        Single corr = 1.0f;
        if (candidate.At(d0) > 0.0f && held.At(d0) > 0.0f) {
            Single sx = 0.0f, sxx = 0.0f, sy = 0.0f, syy = 0.0f, sxy = 0.0f;
            const Integer firstDay = CInt(static_cast<double>(currentDay) - period + 1.0);
            for (int i = firstDay; i <= currentDay; ++i) {
                const Single x = ReturnOf(candidate.At(i), candidate.At(i - 1));
                const Single y = ReturnOf(held.At(i), held.At(i - 1));
                sx = ToSingle(static_cast<double>(sx) + x);
                sxx = ToSingle(static_cast<double>(sxx) + static_cast<double>(x) * x);
                sy = ToSingle(static_cast<double>(sy) + y);
                syy = ToSingle(static_cast<double>(syy) + static_cast<double>(y) * y);
                sxy = ToSingle(static_cast<double>(sxy) + static_cast<double>(x) * y);
            }
            const double q = SpreadProduct((n * syy - static_cast<double>(sy) * sy) *
                                           (n * sxx - static_cast<double>(sx) * sx));
            corr = 0.0f;
            if (q > 0.0) {
                // The root of a Single product is a Single's.
                const double root =
                    FitsSingle(q) ? std::sqrt(static_cast<Single>(q)) : std::sqrt(q);
                corr = StoreHeldSingle((n * sxy - static_cast<double>(sx) * sy) / root);
            }
        }
        if (corr > maxCorr) return CorrelationTooHigh;
    }
    return CorrelationAllowed;
}

Integer CheckCorrelationOf(const MarketData& md, Integer candidateFund,
                           const std::vector<Integer>& holdings, Integer numHoldingSlots,
                           Integer currentDay, Single period, Single maxCorr) {
    static thread_local std::vector<Integer> funds;
    DistinctHeldFunds(holdings, numHoldingSlots, funds);
    return CheckCorrelationWith(md, candidateFund, funds, currentDay, period, maxCorr);
}

void CalcRollingCorrelation(const MarketData& md, const DayArray& betaCorrIndexPrices,
                            Integer period, Integer lastDay, IndicatorTable& table) {
    const int n = period;
    const int funds = md.NumLoadedFunds;
    if (n < 0) RaiseError(err::SubscriptOutOfRange);
    const int last = lastDay < 0 ? 0 : lastDay;
    if (funds >= 1) table.RequireCovers(funds, last);
    const auto days = static_cast<std::size_t>(last) + 1;

    // The index's returns are the same for every fund: form them once. A day whose base
    // is 0 keeps a non-finite mark and fails only when a window uses it.
    const SeriesRef index = DaySeries(betaCorrIndexPrices);
    std::vector<Single> indexReturn(days, 0.0f);
    bool indexNeeded = false;
    std::vector<Single> fundReturn(days, 0.0f);

    for (int f = 1; f <= funds; ++f) {
        const SeriesRef prices = FundPrices(md, f);
        Single* row = table.Row(f);
        int s = 1;
        while (true) {
            const bool unpriced = prices.At(s) <= 0.0f;
            if (!(unpriced && s <= lastDay)) break;
            row[s] = NoCorrelationValue;
            ++s;
        }
        if (s + n > lastDay) {
            for (int d = s; d <= lastDay; ++d) row[d] = NoCorrelationValue;
            continue;
        }
        if (!indexNeeded) {
            index.RequireStored(lastDay);
            const DayView ip = index.values;
            for (int d = 2; d <= lastDay; ++d) {
                indexReturn[d] = static_cast<Single>(static_cast<double>(ip[d]) / ip[d - 1] - 1.0);
            }
            indexNeeded = true;
        }
        prices.RequireStored(lastDay);
        const DayView p = prices.values;
        double sx = 0.0, sy = 0.0, sxx = 0.0, syy = 0.0, sxy = 0.0;
        auto value = [&]() {
            const double q = SpreadProduct((n * sxx - sx * sx) * (n * syy - sy * sy));
            if (!(q > 0.0)) return FlatCorrelationValue;
            return StoreHeldSingle((n * sxy - sy * sx) / std::sqrt(q));
        };
        for (int e = s + 1; e <= s + n; ++e) {
            const Single x = ReturnOf(p[e], p[e - 1]);
            const Single y = UseReturn(indexReturn[e]);
            fundReturn[e] = x;
            sx += x;
            sy += y;
            sxx += static_cast<double>(x) * x;
            syy += static_cast<double>(y) * y;
            sxy += static_cast<double>(x) * y;
        }
        row[s + n] = value();
        for (int d = s + n + 1; d <= lastDay; ++d) {
            const Single x = ReturnOf(p[d], p[d - 1]);
            const Single y = UseReturn(indexReturn[d]);
            fundReturn[d] = x;
            const double ox = fundReturn[d - n];
            const double oy = indexReturn[d - n];
            sx = sx + x - ox;
            sy = sy + y - oy;
            sxx = sxx + static_cast<double>(x) * x - ox * ox;
            syy = syy + static_cast<double>(y) * y - oy * oy;
            sxy = sxy + static_cast<double>(x) * y - ox * oy;
            row[d] = value();
        }
    }
}

void CalcRollingBeta(const MarketData& md, const DayArray& betaCorrIndexPrices,
                     const IndicatorTable& corrTable, Integer period, Integer fundCount,
                     Integer lastDay, bool withCorrelation, IndicatorTable& table) {
    const int n = period;
    if (n < 0) RaiseError(err::SubscriptOutOfRange);
    const int last = lastDay < 0 ? 0 : lastDay;
    const auto days = static_cast<std::size_t>(last) + 1;
    std::vector<double> ratio(days, 0.0);
    std::vector<double> indexVol(days, 0.0);
    std::vector<double> fundVol(days, 0.0);
    VolatilitySeries(DaySeries(betaCorrIndexPrices), n, lastDay, ratio, indexVol.data());
    if (fundCount >= 1) {
        table.RequireCovers(fundCount, last);
        if (withCorrelation) corrTable.RequireCovers(fundCount, last);
    }
    for (int f = 1; f <= fundCount; ++f) {
        VolatilitySeries(FundPrices(md, f), n, lastDay, ratio, fundVol.data());
        Single* row = table.Row(f);
        const Single* corr = withCorrelation ? corrTable.Row(f) : nullptr;
        for (int k = 1; k <= lastDay; ++k) {
            const double vf = fundVol[k];
            const double vi = indexVol[k];
            if (vf >= NoVolatility || vi >= NoVolatility || vi == 0.0) {
                row[k] = NoBetaValue;
            } else if (withCorrelation) {
                row[k] = ToSingle(static_cast<double>(corr[k]) * vf / vi);
            } else {
                row[k] = ToSingle(vf / vi);
            }
        }
    }
}

} // namespace kv
