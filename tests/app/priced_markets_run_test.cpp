// Every strategy over markets of every shape of price the price reader accepts, with and
// without the stops, filters and bands that read prices: each Execute runs to its results
// or is refused up front naming the price file and what it needs; none ends in an error box.
#include "app/numeric_box_sweep.h"
#include "app/priced_markets.h"
#include "random_seeds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <random>

namespace kv {
namespace {

using namespace box_sweep;
using test::PricedKind;

constexpr int MarketDays = 360;
constexpr int MarketFunds = 4;

// A wave every generated price may follow, at `level`.
double Wave(double level, int n, int k) {
    return level * (1 + 0.3 * std::sin(k / (7.0 + n) + n)) * (k % 61 < 6 ? 0.9 : 1.0);
}

struct Shape {
    const char* name;
    test::PriceShape price;
    int selected = 0; ///< funds the person picks; 0 for every one
};

std::vector<Shape> Shapes() {
    using K = PricedKind;
    using P = std::optional<double>;
    return {
        {"a flat index", [](K kind, int, int) { return kind == K::Index ? P(100) : P(); }},
        {"flat funds", [](K kind, int n, int) { return kind == K::Index ? P() : P(10 + n); }},
        {"a flat market", [](K, int, int) { return P(10); }},
        {"flat stretches",
         [](K, int n, int k) { return P(Wave(20 + n, n, (k / 40) % 2 ? k - k % 40 : k)); }},
        {"one fund", [](K, int, int) { return P(); }, 1},
        {"one flat fund", [](K kind, int, int) { return kind == K::Fund ? P(7) : P(); }, 1},
        {"identical funds",
         [](K kind, int, int k) { return kind == K::Fund ? P(Wave(20, 0, k)) : P(); }},
        {"tiny prices", [](K, int n, int k) { return P(Wave(2.5e-6, n, k)); }},
        {"huge prices", [](K, int n, int k) { return P(Wave(test::DearestPrice() / 1.6, n, k)); }},
        // Doubled every day for five to seven weeks, then a quiet wave.
        {"huge gains",
         [](K kind, int n, int k) {
             const int weeks = kind == K::Fund ? 5 + n % 3 : 6;
             const int from = 120 + 7 * n;
             const int doubled = std::clamp(k - from, 0, 5 * weeks);
             return P(Wave(10, n, k) * std::pow(2.0, doubled));
         }},
        {"huge losses",
         [](K kind, int n, int k) {
             const int weeks = kind == K::Fund ? 5 + n % 3 : 6;
             const int from = 120 + 7 * n;
             const int halved = std::clamp(k - from, 0, 5 * weeks);
             return P(Wave(test::DearestPrice() / 2e3, n, k) * std::pow(0.5, halved));
         }},
        // One fund between the cheapest price and the dearest, day after day.
        {"daily leaps",
         [](K kind, int n, int k) {
             if (kind == K::Fund && n == 0)
                 return P(k % 2 ? test::DearestPrice() : test::CheapestPrice());
             return P();
         }},
        // From the cheapest price to the dearest in a day, and back, and again.
        {"the whole range",
         [](K, int n, int k) {
             const bool dear = ((k + 30 * n) / 90) % 2 == 1;
             return P(dear ? Wave(test::DearestPrice() / 1.6, n, k) : Wave(1.5e-6, n, k));
         }},
    };
}

// The switches of a run: none, or every stop, filter and band that reads prices.
struct Switches {
    const char* name;
    std::vector<std::string> ticks;
};

// Every switch of a slot: its first range's, and its second's.
std::vector<std::string> SlotTicks(const SlotDesign& s) {
    std::vector<std::string> ticks = {"chkStopLoss(" + std::to_string(s.slot) + ")"};
    if (s.sellStop) ticks.push_back("chkStopLoss2(" + std::to_string(s.slot) + ")");
    return ticks;
}

std::vector<Switches> SwitchSets(int strategy) {
    std::vector<std::string> every;
    for (const SlotDesign& s : FrmTabSlots())
        for (const std::string& key : SlotTicks(s)) every.push_back(key);
    for (const char* key : {"chkBO", "chkBat", "chkTrend", "chkAdjust", "chkCorr", "chkAdj(0)",
                            "chkAdj(1)", "chkAdj(2)", "chkAdj(3)"})
        every.push_back(key);
    std::vector<Switches> sets = {{"every stop, filter and band", every}};
    // Under the sanitizers: every switch at once, and each stop alone.
    if (test::LongRuns()) sets.insert(sets.begin(), {"no switches", {}});
    if (test::LongRuns() && strategy >= 1 && strategy <= 3) {
        every.push_back("optBuySlope(1)");
        every.push_back("optSellSlope(2)");
        sets.push_back({"curved slopes and every switch", every});
        sets.push_back({"curved slopes", {"optBuySlope(2)", "optSellSlope(1)"}});
    }
    // A stop that fires first hides the ones after it: each alone, under one strategy.
    if (strategy == RankRank)
        for (const SlotDesign& s : FrmTabSlots()) sets.push_back({s.caption.c_str(), SlotTicks(s)});
    return sets;
}

// Every switch a set may tick, off, and the slopes straight.
void Untick(FrmTab& t) {
    for (Control* c : t.Controls())
        if (auto* box = dynamic_cast<CheckBox*>(c);
            box && (c->Key().rfind("chkStopLoss", 0) == 0 || c->Key().rfind("chkAdj", 0) == 0 ||
                    c->Key() == "chkBO" || c->Key() == "chkBat" || c->Key() == "chkTrend" ||
                    c->Key() == "chkCorr"))
            box->SetValue(0);
    Tick(t, "optBuySlope(0)");
    Tick(t, "optSellSlope(0)");
}

// What one Execute did: "" when it ran to its results, or refused up front naming a price
// file; else the fault.
std::string Verdict(SweepProgram& p, const std::string& where) {
    SummaryRecord& summary = p.runs.Engine().Records.Summary;
    summary.HasValues = false;
    const std::size_t before = p.ui.MessageTexts().size();
    const auto start = std::chrono::steady_clock::now();
    p.Execute();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::vector<std::string> all = p.ui.MessageTexts();
    const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(before),
                                        all.end());
    for (const std::string& m : said)
        for (const char* words : RunTimeErrorWords)
            if (m.find(words) != std::string::npos) return where + m;
    if (seconds > 20) return where + "ran for " + std::to_string(seconds) + " s";
    if (std::getenv("KV_SHOW_RUNS"))
        std::cout << where << (summary.HasValues ? "ran" : "refused") << " in " << seconds << " s"
                  << (said.empty() ? "" : ": " + said.back()) << "\n";
    if (summary.HasValues) return {};
    for (const std::string& m : said)
        if (m.find(".csv") != std::string::npos) return {};
    return where + (said.empty() ? "did nothing and said nothing" : "refused: " + said.back());
}

// Every strategy under every switch set over `market`, the faults found.
std::vector<std::string> RunEveryStrategy(const fs::path& market, int selected,
                                          const std::string& name) {
    std::vector<std::string> faults;
    // One session of the person's: each run's switches set over the last run's.
    SweepProgram p(market);
    for (int strategy = 0; strategy < StrategyCount; ++strategy) {
        for (const Switches& set : SwitchSets(strategy)) {
            Untick(p.frmTab);
            p.SetUp(SweptBox{"", set.ticks, strategy});
            if (selected > 0) {
                int picked = 0;
                for (int i = 0; i < p.frmTab.lstNames.ListCount(); ++i)
                    if (p.frmTab.lstNames.Selected(i) && ++picked > selected)
                        p.frmTab.lstNames.SetSelected(i, false);
            }
            const std::string where =
                name + ", " + StrategyListCaptions[strategy] + ", " + set.name + ": ";
            if (std::string f = Verdict(p, where); !f.empty()) faults.push_back(f);
        }
    }
    return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(PricedMarketsRun, EveryStrategyRunsOrIsRefusedNamingThePriceFile) {
    std::vector<std::string> faults;
    for (const Shape& shape : Shapes()) {
        const auto market = test::MakePricedMarket(MarketFunds, MarketDays, shape.price);
        const auto found = RunEveryStrategy(market->Path(), shape.selected, shape.name);
        faults.insert(faults.end(), found.begin(), found.end());
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << Joined(faults);
}

// A random market: each file's prices a chain of stretches, each flat, doubling, halving,
// jumping or wandering, anywhere from the cheapest price to the dearest.
test::PriceShape RandomShape(unsigned seed) {
    struct Stretch {
        int kind;
        int length;
        double step;
    };
    auto plan = std::make_shared<std::vector<std::vector<Stretch>>>();
    auto levels = std::make_shared<std::vector<double>>();
    std::mt19937 random(seed);
    for (int file = 0; file < 3 * (MarketFunds + 6); ++file) {
        std::vector<Stretch> stretches;
        for (int k = 0; k < MarketDays + 30;) {
            Stretch s{static_cast<int>(random() % 5), 1 + static_cast<int>(random() % 80),
                      std::uniform_real_distribution<double>(-0.2, 0.2)(random)};
            k += s.length;
            stretches.push_back(s);
        }
        plan->push_back(stretches);
        levels->push_back(std::pow(10.0, std::uniform_real_distribution<double>(-6, 12)(random)));
    }
    auto cache = std::make_shared<std::vector<std::vector<double>>>(plan->size());
    return [plan, levels, cache, seed](PricedKind kind, int n, int k) -> std::optional<double> {
        const std::size_t file =
            (static_cast<std::size_t>(kind) * (MarketFunds + 6) + static_cast<std::size_t>(n)) %
            plan->size();
        std::vector<double>& prices = (*cache)[file];
        if (prices.empty()) {
            std::mt19937 wander(seed + static_cast<unsigned>(file));
            double price = (*levels)[file];
            for (const Stretch& s : (*plan)[file]) {
                for (int d = 0; d < s.length; ++d) {
                    if (s.kind == 1) price *= 2;
                    if (s.kind == 2) price /= 2;
                    if (s.kind == 3 && d == 0) price *= std::pow(10.0, 40 * s.step);
                    if (s.kind == 4)
                        price *= 1 + std::uniform_real_distribution<double>(-0.1, 0.1)(wander);
                    price = test::Accepted(price);
                    prices.push_back(price);
                }
            }
        }
        return prices[std::min<std::size_t>(static_cast<std::size_t>(k), prices.size() - 1)];
    };
}

// Seeds 1001, 1004 and 1007 once compounded gains past the largest Single: the equity, a
// trade's value and the yearly return overflowed.
TEST(PricedMarketsRun, RandomMarketsRunOrAreRefusedNamingThePriceFile) {
    std::vector<unsigned> seeds = test::RandomSeedsFrom({20261218u, 1001u, 1004u, 1007u});
    if (!test::LongRuns()) seeds.resize(1);
    for (unsigned seed : seeds) {
        const auto market = test::MakePricedMarket(MarketFunds, MarketDays, RandomShape(seed));
        const auto faults =
            RunEveryStrategy(market->Path(), 0, "random market " + std::to_string(seed));
        EXPECT_TRUE(faults.empty()) << "KV_SEED=" << seed << ": " << faults.size() << " faults:\n"
                                    << Joined(faults);
    }
}

// The widths of the bands offered by a refusal run at both ends on the dearest prices the
// reader accepts: a band is a width times the spread of the prices.
TEST(PricedMarketsRun, BandWidthOffersRunOnTheDearestPrices) {
    const auto market =
        test::MakePricedMarket(MarketFunds, MarketDays, [](PricedKind, int n, int k) {
            return std::optional<double>(Wave(test::DearestPrice() / 1.6, n, k));
        });
    const std::vector<SweptBox> boxes = {
        {"txtStdDev(0)", {"chkStopLoss(2)"}, RankRank},
        {"txtStdDev(1)", {"chkStopLoss(2)", "chkStopLoss2(2)"}, RankRank},
        {"txtBOstddev", {"chkBO"}, RankRank},
        {"txtBatstddev", {"chkBat", "optBuySlope(0)", "optSellSlope(0)"}, SlopeSlope},
    };
    for (const SweptBox& box : boxes) {
        SweepProgram p(market->Path());
        p.SetUp(box);
        ASSERT_TRUE(TypeAndLeave(p, box.key, "1e38")) << box.key;
        p.Execute();
        ASSERT_FALSE(p.ui.MessageTexts().empty()) << box.key << " = 1e38 ran";
        const std::string refusal = p.ui.MessageTexts().back();
        const std::vector<std::string> ends = OfferedEnds(refusal);
        ASSERT_EQ(ends.size(), 2u) << refusal;
        for (const std::string& end : ends) {
            ASSERT_TRUE(TypeAndLeave(p, box.key, end)) << box.key;
            const std::string where = box.key + " = " + end + ": ";
            EXPECT_EQ(Verdict(p, where), "");
            EXPECT_TRUE(p.runs.Engine().Records.Summary.HasValues) << where << refusal;
        }
    }
}

// A fund that leaps from the cheapest price to the dearest and back every day, measured
// over look-backs of hundreds of days: the sums of its squared returns stay numbers.
TEST(PricedMarketsRun, LongLookBacksOverDailyLeapsRun) {
    constexpr int days = 800, period = 700;
    const auto market =
        test::MakePricedMarket(MarketFunds, days, [](PricedKind kind, int n, int k) {
            if (kind == PricedKind::Fund && n == 0)
                return std::optional<double>(k % 2 ? test::DearestPrice() : test::CheapestPrice());
            return std::optional<double>(Wave(20 + n, n, k));
        });
    const std::vector<SweptBox> cases = {
        {"", {}, 11},         // the alpha ranking's volatilities
        {"", {"chkCorr"}, 0}, // the correlation limit
        {"", {}, 12},         // the Sharpe ratio's deviations
    };
    for (const SweptBox& box : cases) {
        SweepProgram p(market->Path());
        p.SetUp(box);
        FrmTab& t = p.frmTab;
        for (TextBox* b :
             {&t.txtBuymin, &t.txtBuymax, &t.txtSelmin, &t.txtSelmax, &t.txtCorrPeriod})
            b->SetText(std::to_string(period));
        t.txtDayone2.SetText(std::to_string(period + 20));
        StepDayIndex(p.market, t.txtDayone, t.txtDayone2, 0);
        const std::string where = std::string(StrategyListCaptions[box.strategy]) +
                                  (box.ticks.empty() ? "" : ", " + box.ticks[0]) + ": ";
        EXPECT_EQ(Verdict(p, where), "");
        EXPECT_TRUE(p.runs.Engine().Records.Summary.HasValues) << where << "refused";
    }
}

} // namespace
} // namespace kv
