/*
 * Builds the invented funds and groups them into families, taking each random choice from the
 * caller's DemoRandom, so the same seed and arguments give the same universe. The family number
 * alone fixes style, company name and code; the draws decide symbols, weights, prices and late
 * starts. A fund is named by its slot in a template's list, and Shape reads the same slot. The
 * draws form one sequence, so adding, dropping or reordering one changes what is drawn after it.
 */
#include "platform/dataservice/demo_universe.h"

#include <algorithm>
#include <array>
#include <set>

namespace kv {

namespace {

// One style's pattern for a family. A name's position in funds is the slot Shape receives, so
// tables such as SectorOfFund must keep the same order.
struct StyleTemplate {
    DemoStyle style;
    const char* folder;
    const char* codeTail;  // after the company's letters in the family code
    const char* titleTail; // after the company's name in the title
    std::vector<const char*> funds;
};

// Sector funds name their sector; factor k is the k-th sector of the market model
// (technology, health, energy, financials, utilities, real estate, materials, staples).
constexpr std::array<int, 16> SectorOfFund = {0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 1, 0, 0, 6, 6, 0};
// International funds: 0 Europe, 1 Pacific, 2 emerging, 3 the Americas.
constexpr std::array<int, 12> RegionOfFund = {0, 0, 1, 2, 3, 1, 1, 0, 0, 0, 0, 2};
// Bond funds: how strongly each follows the bond market (short-term bonds least).
constexpr std::array<double, 10> BondDuration = {0.3, 0.8, 1.8, 0.5, 0.7, 0.9, 0.6, 0.7, 0.9, 0.8};

// Built once, on the first call, and shared from then on. Family f takes entry f % 7, so the order
// here must match FirstCodes: family 2 gets the Bond entry and the code CORBOND.
const std::vector<StyleTemplate>& Templates() {
    static const std::vector<StyleTemplate> templates = {
        {DemoStyle::Growth,
         "FTDEF",
         "GROW",
         "Growth Funds",
         {"Growth", "Aggressive Growth", "Capital Appreciation", "Blue Chip Growth",
          "Emerging Growth", "Large Cap Growth", "Growth Opportunities", "New Horizons",
          "Focused Growth", "Select Growth", "Dynamic Growth", "Mid Cap Growth", "Contrarian",
          "Discovery"}},
        {DemoStyle::Sector,
         "RE4VAR/SFTDEF",
         "SECT",
         "Sector Portfolios",
         {"Technology", "Health Sciences", "Energy", "Financial Services", "Utilities",
          "Real Estate", "Materials", "Consumer Staples", "Food & Agriculture", "Industrials",
          "Biotechnology", "Semiconductors", "Software", "Precious Metals", "Natural Resources",
          "Communications"}},
        {DemoStyle::Bond,
         "FTDEF",
         "BOND",
         "Fixed Income Funds",
         {"Short-Term Bond", "Intermediate Bond", "Long-Term Treasury", "High Yield",
          "Municipal Bond", "Corporate Bond", "Inflation-Protected", "Mortgage Securities",
          "Total Bond", "Strategic Income"}},
        {DemoStyle::International,
         "FTDEF",
         "INTL",
         "International Funds",
         {"Europe", "European Opportunities", "Pacific", "Emerging Markets", "Latin America",
          "Japan", "Pacific Basin", "International Value", "Overseas", "Nordic",
          "International Index", "Frontier Markets"}},
        {DemoStyle::Value,
         "FTDEF",
         "VALU",
         "Value and Income Funds",
         {"Value", "Equity Income", "Dividend Growth", "Large Cap Value", "Mid Cap Value",
          "Growth & Income", "Fundamental Value", "Quality Dividend", "Deep Value",
          "Total Return"}},
        {DemoStyle::SmallCap,
         "FTDEF",
         "SMAL",
         "Small Company Funds",
         {"Small Cap", "Small Cap Value", "Small Cap Growth", "Microcap",
          "Small Company Opportunities", "Special Situations", "Small Cap Index",
          "Emerging Companies", "Smaller Companies", "Small Cap Discovery"}},
        {DemoStyle::Balanced,
         "FTDEF",
         "BAL",
         "Asset Allocation Funds",
         {"Balanced", "Conservative Allocation", "Moderate Allocation", "Growth Allocation",
          "Retirement Income", "Target Horizon 2030", "Target Horizon 2040", "Multi-Asset"}},
    };
    return templates;
}

// The first families' companies; later ones are put together from the two lists below.
constexpr std::array<const char*, 7> Companies = {"Ashgrove",  "Brackenridge",   "Corriveau",
                                                  "Dunmarrow", "Ellsworth Pike", "Fenwick Hollow",
                                                  "Glassmoor"};
constexpr std::array<const char*, 7> FirstCodes = {"ASHGROW",  "BRKSECT",  "CORBOND", "DUNINTL",
                                                   "ELLVALUE", "FENSMALL", "GLSALLOC"};
constexpr std::array<const char*, 24> NameStarts = {
    "Alder",  "Birch",   "Cobble", "Dray",  "Elm",    "Fair",  "Gale", "Hollow",
    "Iver",   "Juniper", "Kest",   "Lark",  "Marrow", "North", "Oak",  "Pell",
    "Quarry", "Rook",    "Sedge",  "Thorn", "Umber",  "Vale",  "Wick", "Yarrow"};
constexpr std::array<const char*, 10> NameEnds = {"field", "ford",  "gate", "haven", "mere",
                                                  "moor",  "stead", "wood", "brook", "crest"};

// Past the seven fixed names, the start changes with each family and the end after every 24,
// giving 240 pairs before a number is needed. Family 7 (k = 0) is Alderfield, family 31 (k = 24)
// is Alderford, and family 247 (k = 240) is Alderfield 2.
std::string CompanyName(int family) {
    if (family < static_cast<int>(Companies.size())) return Companies[family];
    const int k = family - static_cast<int>(Companies.size());
    return std::string(NameStarts[k % NameStarts.size()]) +
           NameEnds[(k / NameStarts.size()) % NameEnds.size()] +
           (k >= static_cast<int>(NameStarts.size() * NameEnds.size())
                ? " " + std::to_string(k / (NameStarts.size() * NameEnds.size()) + 1)
                : std::string());
}

// Keeps only the ASCII letters, in upper case, so the first character can serve as a symbol's
// initial; a text without letters gives an empty string.
std::string Letters(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c >= 'A' && c <= 'Z') out.push_back(c);
    }
    return out;
}

// Past the fixed codes, F, four digits and three letters make exactly 8 characters: family 7, a
// growth family, gets F0007GRO. Digits after the fourth are cut, so the numbers stay distinct only
// up to 9999.
std::string FamilyCode(int family, const StyleTemplate& t) {
    if (family < static_cast<int>(FirstCodes.size())) return FirstCodes[family];
    std::string number = std::to_string(family);
    number.insert(0, 4 - std::min<std::size_t>(4, number.size()), '0');
    return "F" + number.substr(0, 4) + std::string(t.codeTail).substr(0, 3);
}

/// A new five-letter symbol: the company's initial, three drawn letters, then X.
std::string DrawSymbol(char initial, std::set<std::string>& taken, DemoRandom& random) {
    // Draws again until the symbol is new to taken. One initial has 26 * 26 * 23 = 15548 symbols,
    // and the loop can end only while one of them is free.
    while (true) {
        std::string symbol(1, initial);
        // The last drawn letter is never X: a symbol ending in XX reads as a money market.
        for (int i = 0; i < 3; ++i) {
            symbol.push_back(static_cast<char>('A' + random.Below(i < 2 ? 26 : 23)));
        }
        symbol.push_back('X');
        if (taken.insert(symbol).second) return symbol;
    }
}

// Sets the weights by style, leaving beta at its default for Sector funds and factor at 0 for
// styles without a factor table. How many numbers it draws depends on the style and, for bonds, on
// the slot.
void Shape(DemoFund& fund, DemoStyle style, int slot, DemoRandom& random) {
    fund.style = style;
    switch (style) {
    case DemoStyle::Growth:
        fund.beta = random.Between(1.0, 1.25);
        fund.tilt = random.Between(0.3, 0.6); // leans on technology
        fund.ownVol = random.Between(0.002, 0.004);
        break;
    case DemoStyle::Sector:
        fund.factor = SectorOfFund[slot % SectorOfFund.size()];
        fund.tilt = random.Between(0.9, 1.2);
        fund.ownVol = random.Between(0.003, 0.005);
        break;
    case DemoStyle::Bond:
        // The fixed 0.3 takes no draw, so slot 3 uses one number fewer than the other bond slots;
        // it must stay the High Yield entry.
        fund.beta = slot == 3 ? 0.3 : random.Between(0.0, 0.06); // high yield follows stocks
        fund.tilt = BondDuration[slot % BondDuration.size()] * random.Between(0.9, 1.1);
        fund.ownVol = random.Between(0.0003, 0.0008);
        break;
    case DemoStyle::International:
        fund.factor = RegionOfFund[slot % RegionOfFund.size()];
        fund.beta = random.Between(0.7, 0.9);
        fund.tilt = random.Between(0.9, 1.2);
        fund.ownVol = random.Between(0.003, 0.005);
        break;
    case DemoStyle::Value:
        fund.beta = random.Between(0.8, 0.95);
        fund.tilt = random.Between(0.8, 1.1);
        fund.ownVol = random.Between(0.002, 0.0035);
        break;
    case DemoStyle::SmallCap:
        fund.beta = random.Between(1.1, 1.3);
        fund.tilt = random.Between(0.9, 1.2);
        fund.ownVol = random.Between(0.003, 0.005);
        break;
    case DemoStyle::Balanced:
        fund.beta = random.Between(0.35, 0.7);
        fund.tilt = 1.0 - fund.beta; // the rest in bonds
        fund.ownVol = random.Between(0.001, 0.002);
        break;
    }
    fund.startPrice =
        style == DemoStyle::Bond ? random.Between(9.0, 12.0) : random.Between(8.0, 45.0);
}

} // namespace

// Adds up full families, none cut short. Seven in a row, one of each style, hold 80 funds, so
// 10000 families are 1428 rounds (114240 funds) plus the first four styles (52), or 114292.
int MostDemoFunds() {
    const auto& templates = Templates();
    int funds = 0;
    for (int family = 0; family < MaxDemoFamilies; ++family)
        funds += static_cast<int>(templates[family % templates.size()].funds.size());
    return funds;
}

// Fills families in turn and cuts the last one to fit: with fundCount 20, the first takes 14 funds
// and the second 6 of its 16. A fundCount of zero leaves just the two user families, both empty.
DemoUniverse DrawDemoUniverse(int fundCount, int days, DemoRandom& random) {
    DemoUniverse u;
    std::set<std::string> taken = {"SP-CP", "SM-CP", "EF-CP", "AG-CP", "RSVXX"};
    const auto& templates = Templates();
    for (int family = 0; static_cast<int>(u.funds.size()) < fundCount; ++family) {
        const StyleTemplate& t = templates[family % templates.size()];
        const std::string company = CompanyName(family);
        DemoFamily fam;
        fam.code = FamilyCode(family, t);
        fam.title = company + " " + t.titleTail;
        fam.folder = t.folder;
        const int size = std::min(static_cast<int>(t.funds.size()),
                                  fundCount - static_cast<int>(u.funds.size()));
        for (int slot = 0; slot < size; ++slot) {
            DemoFund fund;
            fund.symbol = DrawSymbol(Letters(company)[0], taken, random);
            fund.name = company + " " + t.funds[slot] + " Fund";
            Shape(fund, t.style, slot, random);
            // About one fund in eight opens for business later than the rest.
            if (slot > 0 && random.Uniform() < 0.125) {
                // A family's first fund skips this and its draw, so each company family has a fund
                // from day 0. With 1000 days, a late fund starts between day 200 and about day
                // 750.
                fund.startDay = static_cast<int>(days * random.Between(0.2, 0.75));
            }
            // Must come before the push, while the size is still the index this fund is about to
            // get; afterwards it would point one past it.
            fam.members.push_back(static_cast<int>(u.funds.size()));
            u.funds.push_back(std::move(fund));
        }
        u.families.push_back(std::move(fam));
    }

    // Two families of the user's own: a mix across the companies, and a short list.
    DemoFamily mix{"MYMIX", "My Diversified Picks", "USERDEF", {}};
    // Takes funds 0, 7, 14 and so on, so 12 members need at least 78 funds, and 20 funds give
    // three. These are indexes of company funds; no fund is added.
    for (std::size_t i = 0; i < u.funds.size() && mix.members.size() < 12; i += 7) {
        mix.members.push_back(static_cast<int>(i));
    }
    DemoFamily starter{"STARTER", "Starter Universe of Eight", "USERDEF", {}};
    // Starting at 1 in steps of 10, the eight places fill from 72 funds on.
    for (std::size_t i = 1; i < u.funds.size() && starter.members.size() < 8; i += 10) {
        starter.members.push_back(static_cast<int>(i));
    }
    u.families.push_back(std::move(mix));
    u.families.push_back(std::move(starter));
    return u;
}

} // namespace kv
