// Generated random-walk markets for the day-loop benchmarks.
#pragma once

#include "platform/dataservice/demo_data_generator.h"
#include "platform/runtime/types.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace kv {

/// Random walks in cents (every tenth fund starts a year late) and a money-market fund
/// that never moves, as the last fund.
struct WalkMarket {
    std::vector<std::string> symbols;
    std::vector<std::vector<Single>> prices;

    WalkMarket(int funds, int days) {
        std::uint64_t seed = 2026;
        const auto next = [&seed] {
            seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
            return static_cast<double>(seed >> 11) / 9007199254740992.0;
        };
        for (int f = 1; f <= funds; ++f) {
            std::vector<Single> p(static_cast<std::size_t>(days) + 1, -1.0f);
            const int start = f % 10 == 0 ? 253 : 1;
            double level = 10.0 + 40.0 * next();
            for (int d = start; d <= days; ++d) {
                level *= 1.0 + (next() - 0.497) * 0.03;
                p[static_cast<std::size_t>(d)] = static_cast<Single>(std::round(level * 100) / 100);
            }
            symbols.push_back("F" + std::to_string(f));
            prices.push_back(std::move(p));
        }
        symbols.push_back(DemoMoneyMarket);
        prices.emplace_back(static_cast<std::size_t>(days) + 1, 10.0f);
    }
};

} // namespace kv
