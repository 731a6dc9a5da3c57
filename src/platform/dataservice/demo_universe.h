// The invented fund universe of the demo data: fund families, their funds, indexes and the
// money-market fund. Every name is made up.
#pragma once

#include "platform/dataservice/demo_random.h"

#include <string>
#include <vector>

namespace kv {

/// How a demo fund earns its returns.
enum class DemoStyle { Growth, Sector, Bond, International, Value, SmallCap, Balanced };

/// One invented fund.
struct DemoFund {
    std::string symbol; ///< five letters ending in X
    std::string name;   ///< company, description, "Fund"
    DemoStyle style = DemoStyle::Growth;
    int factor = 0;         ///< its sector (Sector) or region (International)
    double beta = 1.0;      ///< weight of the broad market
    double tilt = 1.0;      ///< weight of its style's own factor
    double ownVol = 0.005;  ///< daily volatility of its own
    double startPrice = 10; ///< price on its first day
    int startDay = 0;       ///< first trading day (0-based); later for a few young funds
};

/// One invented family: its funds and the file that lists them.
struct DemoFamily {
    std::string code;         ///< family file's base name, at most 8 characters
    std::string title;        ///< the family file's title
    std::string folder;       ///< "FTDEF", "RE4VAR/SFTDEF" or "USERDEF"
    std::vector<int> members; ///< indexes into the fund list
};

/// The whole universe.
struct DemoUniverse {
    std::vector<DemoFund> funds;      ///< every fund, family by family
    std::vector<DemoFamily> families; ///< company families, then the users' own
};

/// The most families whose codes are told apart: the first few named, the rest "F", four
/// digits and the style's letters (8 characters, a family file's name).
constexpr int MaxDemoFamilies = 10000;

/// The most funds MaxDemoFamilies families hold.
int MostDemoFunds();

/// Draws `fundCount` funds (at most MostDemoFunds()) in families of 8 to 16, some starting late
/// (between a fifth and three quarters of `days`), plus two user-defined families.
DemoUniverse DrawDemoUniverse(int fundCount, int days, DemoRandom& random);

} // namespace kv
