// Turning points of the zigzag line kept from day to day, against the line redrawn each day.
#include "indicators/trendline_turns.h"
#include "trendline_reference.h"

#include <gtest/gtest.h>

#include <random>

namespace kv {
namespace {

// Reference: marks, line over 1..L and collection, from scratch.
int ReferenceCollect(const std::vector<Single>& x, int first, const std::vector<int>& marks, int L,
                     int limit, trendline_reference::Work& w) {
    w.x = x;
    w.first = first;
    w.PivotMark.assign(x.size(), 0);
    w.ZigzagLine.assign(x.size(), 0.0f);
    for (int m : marks) w.PivotMark[m] = 1;
    trendline_reference::DrawZigzagLine(w, L);
    return trendline_reference::CollectTurningPoints(w, L, limit);
}

// Series of days 0..60 with pivots on days 40 and 50 at equal values: the line is flat
// between them.
std::vector<Single> FlatBetweenPivots() {
    std::vector<Single> x(61, 0.0f);
    for (int d = 1; d <= 60; ++d) x[d] = static_cast<Single>(d < 40 ? 1 + d * 0.1 : 3 + d * 0.05);
    x[1] = 1.0f;
    x[40] = 5.0f;
    x[50] = 5.0f;
    x[55] = 8.0f;
    return x;
}

TEST(TrendlineTurns, AFlatStretchGivesALowOnEveryDay) {
    const std::vector<Single> x = FlatBetweenPivots();
    ZigzagTurns turns;
    turns.Start(x, 1, 60);
    turns.AddPivot(40);
    turns.AddPivot(50);
    TurningPointSlots slots;
    // From day 54 back: 50 is a low (flat before, rising after), 49..41 are lows on the flat,
    // 40 a high (rising into the flat); the rising line from day 1 has none.
    EXPECT_EQ(turns.Collect(55, 20, slots), 11);
    for (int slot = 1; slot <= 4; ++slot) {
        EXPECT_EQ(slots.PivotType[slot], 1) << slot;
        EXPECT_EQ(slots.PivotDay[slot], 46 + slot) << slot;
    }
    trendline_reference::Work w;
    EXPECT_EQ(ReferenceCollect(x, 1, {40, 50}, 55, 20, w), 11);
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(w.PivotDay[slot], 46 + slot);
    EXPECT_EQ(w.PivotType[4], 1);
}

TEST(TrendlineTurns, SixCountedIntoFourSlots) {
    const std::vector<Single> x = FlatBetweenPivots();
    ZigzagTurns turns;
    turns.Start(x, 1, 60);
    turns.AddPivot(40);
    turns.AddPivot(50);
    TurningPointSlots slots;
    slots.PivotType[0] = 9;
    slots.PivotDay[0] = 99;
    EXPECT_EQ(turns.Collect(55, 6, slots), 6);
    EXPECT_EQ(slots.PivotDay[4], 50);
    EXPECT_EQ(slots.PivotDay[1], 47);
    EXPECT_EQ(slots.PivotType[0], 9); // slot 0 untouched
    EXPECT_EQ(slots.PivotDay[0], 99);
}

TEST(TrendlineTurns, KeptLineMatchesTheRedrawnLine) {
    std::mt19937 rng(11);
    std::normal_distribution<double> step(0.0, 0.4);
    std::bernoulli_distribution flat(0.3), mark(0.15);
    for (int trial = 0; trial < 30; ++trial) {
        const int last = 160;
        const int first = 1 + trial % 5;
        std::vector<Single> x(last + 1, 0.0f);
        double p = 20;
        for (int d = first; d <= last; ++d) {
            if (!flat(rng)) p += step(rng);
            x[d] = static_cast<Single>(std::round(p * 100) / 100);
        }
        ZigzagTurns turns;
        turns.Start(x, first, last);
        std::vector<int> marks;
        TurningPointSlots slots;
        trendline_reference::Work w;
        for (int L = first + 24; L <= last; ++L) {
            if (L - 1 > (marks.empty() ? 1 : marks.back()) + 1 && mark(rng)) {
                std::uniform_int_distribution<int> at((marks.empty() ? 1 : marks.back()) + 1,
                                                      L - 1);
                marks.push_back(at(rng));
                turns.AddPivot(marks.back());
            }
            for (int limit : {4, 6}) {
                const int ours = turns.Collect(L, limit, slots);
                const int theirs = ReferenceCollect(x, first, marks, L, limit, w);
                ASSERT_EQ(ours, theirs) << trial << " " << L;
                for (int s = 4; s > 4 - std::min(ours, 4); --s) {
                    ASSERT_EQ(slots.PivotDay[s], w.PivotDay[s]) << trial << " " << L;
                    ASSERT_EQ(slots.PivotType[s], w.PivotType[s]) << trial << " " << L;
                }
            }
        }
    }
}

} // namespace
} // namespace kv
