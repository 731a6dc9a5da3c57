// The test cases a run lists are the ones its loops run: every buy period of the buy range
// and, in each, the sell periods of the sell range (sell = buy when the box says so), up or
// down by their steps, with the buy period the loops end on, and a period that overflows
// 16 bits failing as the loops fail.
#include "engine/run_parameters.h"
#include "engine/test_case_loop.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kv {
namespace {

struct Ranges {
    const char* name;
    int buyMin, buyMax, buyStep, sellMin, sellMax, sellStep;
    bool sellEqualsBuy = false;
};

// The loops written out plainly, in 32 bits: none when a period leaves 16 bits.
struct Model {
    std::vector<std::pair<int, int>> cases;
    int buyAfter = 0;
    bool everyBuyPeriodRuns = true;
};
std::optional<Model> Expected(const Ranges& r) {
    const auto fits = [](std::int64_t v) { return v >= -32768 && v <= 32767; };
    const auto more = [](int v, int bound, int step) {
        return step >= 0 ? v <= bound : v >= bound;
    };
    Model m;
    int buy = r.buyMin;
    for (; more(buy, r.buyMax, r.buyStep);) {
        const int sellMin = r.sellEqualsBuy ? buy : r.sellMin;
        const int sellMax = r.sellEqualsBuy ? buy : r.sellMax;
        bool any = false;
        for (int sell = sellMin; more(sell, sellMax, r.sellStep);) {
            m.cases.emplace_back(buy, sell);
            any = true;
            if (!fits(std::int64_t{sell} + r.sellStep)) return std::nullopt;
            sell += r.sellStep;
        }
        if (!any) m.everyBuyPeriodRuns = false;
        if (!fits(std::int64_t{buy} + r.buyStep)) return std::nullopt;
        buy += r.buyStep;
    }
    m.buyAfter = buy;
    return m;
}

TEST(ListTestCases, ListsWhatTheLoopsRun) {
    const Ranges table[] = {
        {"a square", 10, 40, 10, 5, 15, 5},
        {"sell = buy", 20, 40, 10, 1, 1, 1, true},
        {"steps down", 40, 10, -15, 30, 20, -5},
        {"one each", 7, 7, 1, 9, 9, 1},
        {"no buy period", 50, 40, 1, 5, 15, 5},
        {"no sell period", 10, 30, 10, 15, 5, 5},
        {"sell overflows", 1, 2, 1, 32760, 32767, 5},
        {"buy overflows", 32760, 32767, 7, 1, 2, 1},
        {"buy ends at the top", 32765, 32767, 2, 1, 1, 1},
    };
    for (const Ranges& r : table) {
        SCOPED_TRACE(r.name);
        RunParameters p;
        p.BuyPeriodMin = static_cast<Integer>(r.buyMin);
        p.BuyPeriodMax = static_cast<Integer>(r.buyMax);
        p.BuyPeriodStep = static_cast<Integer>(r.buyStep);
        p.SellPeriodMin = static_cast<Integer>(r.sellMin);
        p.SellPeriodMax = static_cast<Integer>(r.sellMax);
        p.SellPeriodStep = static_cast<Integer>(r.sellStep);
        const std::optional<Model> want = Expected(r);
        if (!want) {
            EXPECT_THROW(ListTestCases(p, r.sellEqualsBuy), RuntimeError);
            continue;
        }
        const TestCaseList list = ListTestCases(p, r.sellEqualsBuy);
        std::vector<std::pair<int, int>> got;
        for (const TestCasePeriods& c : list.Cases) got.emplace_back(c.Buy, c.Sell);
        EXPECT_EQ(got, want->cases);
        EXPECT_EQ(list.BuyAfter, want->buyAfter);
        EXPECT_EQ(list.EveryBuyPeriodRuns, want->everyBuyPeriodRuns);
    }
}

} // namespace
} // namespace kv
