// Tiny optimizer runs over markets of the shapes the price reader accepts: a flat index,
// flat funds, prices doubling for weeks, a fund leaping between the cheapest and the dearest
// price. Each run goes on through its evaluations without a run-time error.
#include "app/priced_markets.h"
#include "optimizer_run_harness.h"

#include "random_seeds.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv::regression {
namespace {

using test::PricedKind;
using P = std::optional<double>;

struct OptimizerShape {
    const char* name;
    test::PriceShape price;
};

TEST(PricedMarketsOptimizer, EachShapeRunsWithoutARunTimeError) {
    const auto wave = [](double level, int n, int k) {
        return level * (1 + 0.3 * std::sin(k / (7.0 + n) + n));
    };
    std::vector<OptimizerShape> shapes = {
        {"a flat market", [](PricedKind, int, int) { return P(10); }},
        {"prices doubling for weeks",
         [wave](PricedKind, int n, int k) {
             return P(wave(10, n, k) * std::pow(2.0, std::clamp(k - 100 - 90 * n, 0, 35)));
         }},
        {"daily leaps",
         [wave](PricedKind kind, int n, int k) {
             if (kind == PricedKind::Fund && n % 3 == 0)
                 return P(k % 2 ? test::DearestPrice() : test::CheapestPrice());
             return P(wave(20, n, k));
         }},
    };
    // Under the sanitizers the leaps alone.
    if (!test::LongRuns()) shapes.erase(shapes.begin(), shapes.end() - 1);
    for (const OptimizerShape& shape : shapes) {
        const auto market = test::MakePricedMarket(8, 1000, shape.price);
        OptimizerRunSpec plan;
        plan.data = market->Path();
        // A market no individual passes the fitness limits on is tried as far as this.
        plan.stopAtEvaluation = 300;
        const OptimizerRunLeft left = RunOptimizer(plan, 1);
        bool inMessages = false;
        for (const std::string& line : left.lines) {
            if (line.rfind("== ", 0) == 0) inMessages = line == "== messages";
            if (!inMessages) continue;
            for (const char* words :
                 {"error has occurred", "Overflow", "Subscript", "Division by zero"})
                EXPECT_EQ(line.find(words), std::string::npos) << shape.name << ": " << line;
        }
        long evaluations = 0;
        for (const std::string& line : left.lines)
            if (line.rfind("evaluations ", 0) == 0) evaluations = std::stol(line.substr(12));
        EXPECT_GT(evaluations, 0) << shape.name;
    }
}

} // namespace
} // namespace kv::regression
