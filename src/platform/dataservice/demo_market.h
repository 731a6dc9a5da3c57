// The invented market behind the demo data: daily returns of a broad market, of sectors,
// regions, styles and bonds, with bear markets, rotating leadership and trending regimes.
#pragma once

#include "platform/dataservice/demo_random.h"

#include <array>
#include <vector>

namespace kv {

/// Sectors of the invented market.
constexpr int DemoSectorCount = 8;
/// Regions of the invented world outside it.
constexpr int DemoRegionCount = 4;

/// Every factor's daily return, one element per trading day.
struct DemoMarket {
    std::vector<double> market;                              ///< the broad market
    std::array<std::vector<double>, DemoSectorCount> sector; ///< each sector less its market part
    std::array<std::vector<double>, DemoRegionCount> region; ///< each region less its market part
    std::vector<double> smallCap; ///< small companies less their market part
    std::vector<double> value;    ///< value companies less their market part
    std::vector<double> bonds;    ///< the bond market
    std::vector<double> cashRate; ///< the money market's yearly rate
    std::vector<char> bear;       ///< 1 on the days of a bear market
};

/// The market's beta of each sector (technology first, then health, energy, financials,
/// utilities, real estate, materials, staples).
extern const std::array<double, DemoSectorCount> DemoSectorBeta;

/// Draws the market over `days` trading days.
DemoMarket DrawDemoMarket(int days, DemoRandom& random);

/// The daily factor q with q^n = target (0 < target), by halving an interval with
/// multiplications only, so that it is the same everywhere.
double DailyFactorFor(double target, int n);

} // namespace kv
