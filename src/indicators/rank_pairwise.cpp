#include "indicators/rank_pairwise.h"

#include "indicators/rank_math.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"

#include <algorithm>

namespace kv {

void PairwiseTables::Size(Integer lastFund) {
    if (lastFund < 0) RaiseError(err::SubscriptOutOfRange);
    LastFund = lastFund;
    const auto side = static_cast<std::size_t>(lastFund) + 1;
    PairReturnEMA.assign(side, 0.0f);
    PairStrengthMatrix.assign(side * side, 0.0f);
}

namespace {

// The smoothing constant 2 / (period + 1) as a Single.
Single Smoothing(Integer period) {
    return rank::Store(rank::Div(2, IntAdd(period, 1)));
}

// Brings every fund's return average forward to day t.
void StepReturns(const RankingContext& ctx, PairwiseTables& pt, int fundCount, int t, Single d) {
    Single* r = pt.PairReturnEMA.data();
    WithPriceReader(ctx, t, [&](const auto& price) {
        for (int i = 1; i <= fundCount; ++i) {
            const double prev = price(i, t - 1);
            if (prev > 0) {
                r[i] = rank::Store(d * (price(i, t) - prev) / prev + (1.0 - d) * r[i]);
            } else {
                r[i] = 0;
            }
        }
    });
}

// One fund's row of strengths brought forward: the row and the returns never overlap.
void StepRow(Single* __restrict row, const Single* __restrict r, double ri, double c, double keep,
             int fundCount) {
    for (int j = 1; j <= fundCount; ++j) {
        row[j] = static_cast<Single>(c * (ri - r[j]) + keep * row[j]);
    }
}

// Brings every pair's strength forward with the day's returns.
void StepMatrix(PairwiseTables& pt, int fundCount, Single c) {
    const Single* r = pt.PairReturnEMA.data();
    const double keep = 1.0 - c;
    for (int i = 1; i <= fundCount; ++i) StepRow(&pt.Strength(i, 0), r, r[i], c, keep, fundCount);
}

// Takes the money-market fund (fundCount) out of the order and puts it last; the others
// keep their relative order.
void MoneyMarketLast(int fundCount, std::vector<Integer>& order) {
    int k = 0;
    for (int p = 1; p <= fundCount - 1; ++p) {
        ++k;
        if (order[p] == fundCount) ++k;
        if (k > fundCount) RaiseError(err::SubscriptOutOfRange);
        order[p] = order[k];
    }
    order[fundCount] = static_cast<Integer>(fundCount);
}

} // namespace

void PairwiseTournament(const PairwiseTables& tables, const std::vector<char>& eligible,
                        Integer fundCount, Integer pickCount, std::vector<Integer>& order,
                        RankingWorkspace& work) {
    if (pickCount > fundCount ||
        static_cast<std::size_t>(std::max<int>(fundCount, 0)) >= order.size() ||
        static_cast<std::size_t>(std::max<int>(fundCount, 0)) >= eligible.size() ||
        fundCount > tables.LastFund) {
        RaiseError(err::SubscriptOutOfRange);
    }
    work.Picked.assign(static_cast<std::size_t>(std::max<int>(fundCount, 0)) + 1, 0);
    work.Candidates.clear();
    int highestEligible = 0;
    for (int f = 1; f <= fundCount; ++f) {
        if (!eligible[f]) continue;
        work.Candidates.push_back(static_cast<Integer>(f));
        highestEligible = f;
    }
    char* picked = work.Picked.data();
    std::vector<Integer>& open = work.Candidates; // eligible funds without a place, ascending

    // A champion starts at the lowest eligible fund without a place (or, when every eligible
    // fund has one, the highest eligible fund) and walks the funds without a place in index
    // order, giving way to every challenger it does not beat (M <= 0: a tie goes to the
    // challenger). Ineligible funds never take part, and funds with a place are skipped.
    // With no fund priced where the look-back starts and the money market left out, the
    // count of funds available falls below 0: no place is then picked, all are filled up.
    const int picks = std::max<int>(pickCount, 0);
    int g = 0;
    for (int p = 1; p <= picks; ++p) {
        std::size_t at = open.size();
        if (!open.empty()) {
            g = open.front();
            at = 0;
            const Single* row = tables.Row(g);
            for (std::size_t k = 1; k < open.size(); ++k) {
                if (row[open[k]] <= 0) {
                    g = open[k];
                    at = k;
                    row = tables.Row(g);
                }
            }
        } else if (highestEligible > 0) {
            g = highestEligible;
        }
        order[p] = static_cast<Integer>(g);
        picked[g] = 1;
        if (at < open.size()) open.erase(open.begin() + static_cast<std::ptrdiff_t>(at));
    }
    if (picks != fundCount) {
        int place = picks;
        for (int j = 1; j <= fundCount; ++j) {
            if (picked[j]) continue;
            ++place;
            if (place < 1 || place > fundCount) RaiseError(err::SubscriptOutOfRange);
            order[place] = static_cast<Integer>(j);
        }
    }
}

void RankPairwiseStrength(RankingContext& ctx, Integer mode, Integer buyPeriod, Integer sellPeriod,
                          Integer fundCount, Integer pickCount, Integer day,
                          std::vector<Integer>& order) {
    PairwiseTables& pt = ctx.Pairwise;
    const Single c = Smoothing(buyPeriod);
    const Single d = Smoothing(sellPeriod);
    if (fundCount > pt.LastFund ||
        static_cast<std::size_t>(std::max<int>(fundCount, 0)) >= order.size()) {
        RaiseError(err::SubscriptOutOfRange);
    }
    std::fill(order.begin() + 1, order.begin() + std::max<int>(fundCount, 0) + 1, 0);

    if (mode == static_cast<Integer>(PairwiseMode::Build)) {
        std::fill(pt.PairReturnEMA.begin(), pt.PairReturnEMA.end(), 0.0f);
        std::fill(pt.PairStrengthMatrix.begin(), pt.PairStrengthMatrix.end(), 0.0f);
        if (day >= 2) RequirePriceDays(ctx, fundCount, {1, day});
        for (int t = 2; t <= day; ++t) {
            StepReturns(ctx, pt, fundCount, t, d);
            if (t == 2) {
                const Single* r = pt.PairReturnEMA.data();
                for (int i = 1; i <= fundCount; ++i) {
                    for (int j = 1; j <= fundCount; ++j) {
                        pt.Strength(i, j) = static_cast<Single>(static_cast<double>(r[i]) - r[j]);
                    }
                }
            } else {
                StepMatrix(pt, fundCount, c);
            }
        }
        if (ctx.Run.ExcludeMoneyMarket == 1 && fundCount >= 1) MoneyMarketLast(fundCount, order);
        return;
    }

    RequirePriceDays(ctx, fundCount, {day - 1, day});
    StepReturns(ctx, pt, fundCount, day, d);
    StepMatrix(pt, fundCount, c);
    if (mode == static_cast<Integer>(PairwiseMode::StepOnly)) return;

    const int maxP = std::max<int>(buyPeriod, sellPeriod);
    RequirePriceDays(ctx, fundCount, {day - maxP, day});
    std::vector<char>& eligible = ctx.Work.Eligible;
    WithPriceReader(ctx, day, [&](const auto& price) {
        for (int f = 1; f <= fundCount; ++f) eligible[f] = price(f, day - maxP) > 0 ? 1 : 0;
    });
    PairwiseTournament(pt, eligible, fundCount, pickCount, order, ctx.Work);
    if (ctx.Run.ExcludeMoneyMarket == 1 && fundCount >= 1) MoneyMarketLast(fundCount, order);
}

} // namespace kv
