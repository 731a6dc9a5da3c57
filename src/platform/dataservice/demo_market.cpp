#include "platform/dataservice/demo_market.h"

#include <algorithm>
#include <cmath>

namespace kv {

const std::array<double, DemoSectorCount> DemoSectorBeta = {1.25, 0.85, 1.0,  1.15,
                                                            0.55, 0.9,  1.05, 0.6};

namespace {

/// A bear market: where it starts and how long it lasts as shares of the whole period, and
/// the fall it aims at.
struct BearMarket {
    double start;
    double length;
    double fall;
};

constexpr BearMarket Bears[] = {
    {0.14, 0.070, 0.50}, // the long one
    {0.38, 0.035, 0.20},
    {0.76, 0.012, 0.33}, // a crash, quickly recovered
    {0.88, 0.050, 0.25},
};

double Power(double base, int n) {
    double result = 1.0;
    while (n > 0) {
        if (n & 1) result *= base;
        base *= base;
        n >>= 1;
    }
    return result;
}

/// A slowly wandering trend: today's value leans on yesterday's, so leaders keep leading
/// for a while.
double Wander(double previous, double keep, double step, DemoRandom& random) {
    return keep * previous + step * random.Normal();
}

} // namespace

double DailyFactorFor(double target, int n) {
    double low = 0.5, high = 1.5;
    for (int i = 0; i < 80; ++i) {
        const double mid = 0.5 * (low + high);
        if (Power(mid, n) < target) {
            low = mid;
        } else {
            high = mid;
        }
    }
    return 0.5 * (low + high);
}

DemoMarket DrawDemoMarket(int days, DemoRandom& random) {
    DemoMarket m;
    const std::size_t n = static_cast<std::size_t>(days);
    m.market.resize(n);
    for (auto& s : m.sector) s.resize(n);
    for (auto& r : m.region) r.resize(n);
    m.smallCap.resize(n);
    m.value.resize(n);
    m.bonds.resize(n);
    m.cashRate.resize(n);
    m.bear.assign(n, 0);

    // The market's drift: bull by default, falling in the bear markets, rebounding after.
    std::vector<double> drift(n, 0.00045);
    std::vector<double> volFloor(n, 0.0);
    for (const BearMarket& b : Bears) {
        const int first = static_cast<int>(b.start * days);
        const int length = std::max(5, static_cast<int>(b.length * days));
        const double down = DailyFactorFor(1.0 - b.fall, length) - 1.0;
        for (int d = first; d < first + length && d < days; ++d) {
            drift[d] = down;
            volFloor[d] = 0.016;
            m.bear[d] = 1;
        }
        const int rebound = length + length / 2;
        for (int d = first + length; d < first + length + rebound && d < days; ++d) {
            drift[d] = 0.0011;
            volFloor[d] = 0.011;
        }
    }

    // Leadership rotates among the sectors: a leader and a laggard for a few months each.
    std::array<double, DemoSectorCount> sectorTrend{};
    std::array<double, DemoRegionCount> regionTrend{};
    double smallTrend = 0, valueTrend = 0, bondTrend = 0;
    int leader = 0, laggard = 1, rotationLeft = 0;
    double variance = 0.00005;
    double previous = 0;
    double rate = 0.025;

    for (int d = 0; d < days; ++d) {
        // Volatility clusters: a big day makes the next days wilder.
        variance = 0.000001 + 0.08 * previous * previous + 0.90 * variance;
        const double vol = std::max(std::sqrt(variance), volFloor[d]);
        const double market = std::max(-0.12, drift[d] + vol * random.Normal());
        m.market[d] = market;
        previous = market;

        if (rotationLeft-- <= 0) {
            rotationLeft = 120 + random.Below(140);
            leader = random.Below(DemoSectorCount);
            laggard = (leader + 1 + random.Below(DemoSectorCount - 1)) % DemoSectorCount;
        }
        for (int k = 0; k < DemoSectorCount; ++k) {
            sectorTrend[k] = Wander(sectorTrend[k], 0.997, 0.000015, random);
            const double tilt = k == leader ? 0.0007 : (k == laggard ? -0.0006 : 0.0);
            m.sector[k][d] = sectorTrend[k] + tilt + 0.005 * random.Normal();
        }
        for (int r = 0; r < DemoRegionCount; ++r) {
            regionTrend[r] = Wander(regionTrend[r], 0.997, 0.000012, random);
            m.region[r][d] = regionTrend[r] + 0.004 * random.Normal();
        }
        smallTrend = Wander(smallTrend, 0.997, 0.000012, random);
        m.smallCap[d] = smallTrend + 0.0035 * random.Normal();
        valueTrend = Wander(valueTrend, 0.997, 0.00001, random);
        m.value[d] = valueTrend + 0.0025 * random.Normal();
        // Bonds earn their coupon and gain a little when stocks fall.
        bondTrend = Wander(bondTrend, 0.995, 0.000005, random);
        m.bonds[d] = 0.00014 + bondTrend + 0.0022 * random.Normal() - 0.05 * market;
        // The money market's rate drifts, and falls while stocks are in a bear market.
        rate += 0.00025 * random.Normal() - (m.bear[d] ? 0.00008 : 0.0);
        rate = std::clamp(rate, 0.004, 0.055);
        m.cashRate[d] = rate;
    }
    return m;
}

} // namespace kv
