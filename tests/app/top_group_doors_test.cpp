// The Top % group a run sizes each day, Top % times its factor of the funds it ranks, and the
// whole days it measures a correlation over, asked at every door of the strategy screen:
// Execute, the check an optimizer's evaluation asks of the strategy it put on the screen, and
// File > Open. Each door gives one answer, and it is the run's: what the run holds runs, what
// would overflow is refused naming the box.
#include "app/numeric_box_sweep.h"
#include "app/top_group_fits.h"
#include "app/top_group_start.h"
#include "random_seeds.h"

#include "strategy/min_start_day.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>

namespace kv {
namespace {

using namespace box_sweep;

// Forty funds in families: with the money-market fund a run of every family loads 41.
const bench::GeneratedFolder& FamilyMarket() {
    static const bench::GeneratedFolder folder("top-group", [] {
        DemoDataOptions options;
        options.fundCount = 40;
        options.dayCount = 300;
        options.seed = 4514;
        return options;
    }());
    return folder;
}

// One set-up of the boxes the Top % group and the correlation limit read.
struct GroupSetUp {
    std::string top = "20";
    std::optional<std::string> factor; ///< "Adjust Top % Pct", with the index sets ticked
    bool exclude = false;              ///< "Exclude Money Market From Ranking"
    bool families = false;             ///< every family line, else demo funds
    int funds = 0;                     ///< the first `funds` demo funds; 0 every one
    std::optional<std::string> corrPeriod;
    std::string periods = "20"; ///< the ranking's periods
    int startDay = 150;
};

std::string Describe(const GroupSetUp& s) {
    std::string d = "Top % " + s.top;
    if (s.factor) d += ", factor " + *s.factor;
    if (s.exclude) d += ", money market excluded";
    d += s.families ? ", every family" : ", " + std::to_string(s.funds) + " funds";
    if (s.corrPeriod) d += ", correlation period " + *s.corrPeriod;
    d += ", periods " + s.periods + ", start day " + std::to_string(s.startDay);
    return d;
}

void Apply(SweepProgram& p, const GroupSetUp& s) {
    p.SetUp(SweptBox{"txtTopholdpcent", {}, RankRank});
    FrmTab& t = p.frmTab;
    if (s.families) {
        t.optSelect[0].SetValue(true);
        for (int i = 0; i < t.lstNames.ListCount(); ++i) t.lstNames.SetSelected(i, true);
    } else if (s.funds > 0) {
        int chosen = 0;
        for (int i = 0; i < t.lstNames.ListCount(); ++i)
            if (t.lstNames.Selected(i)) t.lstNames.SetSelected(i, ++chosen <= s.funds);
    }
    for (TextBox* b : {&t.txtBuymin, &t.txtBuymax, &t.txtSelmin, &t.txtSelmax})
        b->SetText(s.periods);
    t.chkExclude.SetValue(s.exclude ? 1 : 0);
    t.chkAdjust.SetValue(s.factor ? 1 : 0);
    if (s.factor) {
        t.txtAdjustpct3.SetText(*s.factor);
        for (TextBox* days : {&t.txtAdjustDays, &t.txtAdjustdays2, &t.txtAdjustdays3})
            days->SetText("10");
    }
    t.txtTopholdpcent.SetText(s.top);
    t.chkCorr.SetValue(s.corrPeriod ? 1 : 0);
    if (s.corrPeriod) {
        t.txtCorrPeriod.SetText(*s.corrPeriod);
        t.txtMaxCorr.SetText(".5");
    }
    t.txtDayone2.SetText(std::to_string(s.startDay));
    StepDayIndex(p.market, t.txtDayone, t.txtDayone2, 0);
}

// What Execute did.
struct Executed {
    bool ran = false;
    std::vector<std::string> said;
    std::string bytes; ///< the summary file it wrote
};

Executed Execute(SweepProgram& p) {
    Executed e;
    std::filesystem::remove(p.File("RUN.SUM"));
    p.runs.Engine().Records.Summary.HasValues = false;
    const std::size_t before = p.ui.MessageTexts().size();
    p.Execute();
    const std::vector<std::string> all = p.ui.MessageTexts();
    e.said.assign(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    e.ran = p.runs.Engine().Records.Summary.HasValues;
    std::ifstream in(p.File("RUN.SUM"), std::ios::binary);
    e.bytes.assign(std::istreambuf_iterator<char>(in), {});
    return e;
}

std::string ErrorWordsIn(const std::vector<std::string>& said) {
    for (const std::string& m : said)
        for (const char* words : RunTimeErrorWords)
            if (m.find(words) != std::string::npos) return m;
    return {};
}

// The funds a run of the set-up loads, its money-market fund among them: learnt from a run of
// a Top % every count holds.
int LoadedFunds(const std::filesystem::path& data, GroupSetUp s,
                std::vector<std::string>* symbols = nullptr) {
    SweepProgram p(data);
    s.top = "1";
    s.factor.reset();
    s.corrPeriod.reset();
    Apply(p, s);
    const Executed e = Execute(p);
    if (symbols) *symbols = test::LoadedSymbols(p.market);
    return e.ran ? p.market.NumLoadedFunds : -1;
}

// The largest whole Top % whose group of `funds` funds fits.
double LargestTop(int funds) {
    double top = std::floor(3276800.0 / funds) + 2;
    while (!test::GroupFits(top, 1, funds)) --top;
    return top;
}

// A hundred and fifty funds: the Top % group of every fund and the money market bounds the
// Top % below what a strategy keeps.
const bench::GeneratedFolder& ManyFundsMarket() {
    static const bench::GeneratedFolder folder("top-group-many", [] {
        DemoDataOptions options;
        options.fundCount = 150;
        options.dayCount = 300;
        options.seed = 4515;
        return options;
    }());
    return folder;
}

// The three doors' answers to one set-up; "" when they agree with each other (and with
// `expected`, when given), else what went wrong.
std::string DoorsFault(const std::filesystem::path& data, const GroupSetUp& s,
                       std::optional<bool> expected = std::nullopt) {
    const std::string where = Describe(s) + ": ";
    SweepProgram p(data);
    Apply(p, s);
    // The check an optimizer's evaluation asks of the strategy it put on the screen.
    const std::string evaluation = p.runs.ExecuteRefusal();
    const Executed e = Execute(p);
    if (const std::string m = ErrorWordsIn(e.said); !m.empty()) return where + m;
    if (e.ran != evaluation.empty())
        return where + (e.ran ? "Execute ran, an evaluation's check refused: " + evaluation
                              : "an evaluation's check let it run, Execute said: " +
                                    (e.said.empty() ? std::string("nothing") : e.said.back()));
    if (!e.ran && (e.said.empty() || e.said.back() != evaluation))
        return where + "Execute and an evaluation's check name different boxes: \"" +
               (e.said.empty() ? std::string() : e.said.back()) + "\" against \"" + evaluation +
               "\"";
    if (expected && *expected != e.ran)
        return where + (e.ran ? "ran a group no run holds"
                              : "refused what the run holds: " + e.said.back());
    // A strategy file of the same values (its Top % a whole number, its funds every one):
    // opened, the boxes hold what a run can use, each kept as the file has it or brought to
    // the nearest that works (the screen's own check holds the Top % a person types to 1 to
    // 100); kept, the run gives Execute's answer.
    if (!s.families && s.funds == 0) {
        SweepProgram o(data);
        // The file's own values replace the screen's: the screen collects one it holds.
        GroupSetUp collected = s;
        collected.top = "20";
        collected.factor = s.factor ? std::optional<std::string>("1") : std::nullopt;
        Apply(o, collected);
        const double filedTop = std::clamp(std::nearbyint(Val(s.top)), -32768.0, 32767.0);
        std::vector<std::pair<std::string, double>> filed = {{"txtTopholdpcent", filedTop}};
        if (s.factor) filed.push_back({"txtAdjustpct3", Val(*s.factor)});
        o.OpenWith(filed);
        // Kept, with the start day and the correlation period the set-up put there.
        const bool kept = filedTop == Val(s.top) &&
                          Val(o.frmTab.txtTopholdpcent.Text()) == filedTop &&
                          Val(o.frmTab.txtDayone2.Text()) == s.startDay &&
                          (!s.corrPeriod || o.frmTab.txtCorrPeriod.Text() == *s.corrPeriod) &&
                          (!s.factor || static_cast<float>(Val(o.frmTab.txtAdjustpct3.Text())) ==
                                            static_cast<float>(Val(*s.factor)));
        const Executed oe = Execute(o);
        if (const std::string m = ErrorWordsIn(o.ui.MessageTexts()); !m.empty())
            return where + "opened: " + m;
        for (const char* key : {"txtTopholdpcent", "txtAdjustpct3"})
            if (!oe.ran && oe.said.back().rfind(StrategyBoxTitle(o.frmTab, key), 0) == 0)
                return where + "File > Open kept a value Execute refuses: " + oe.said.back();
        if (kept && oe.ran != e.ran)
            return where + "File > Open kept the values, and Execute then " +
                   (oe.ran ? "ran" : "refused") + " them";
    }
    // A period of days the run measures as whole days starts and runs as those whole days.
    if (s.corrPeriod) {
        const double days = std::nearbyint(Val(*s.corrPeriod));
        if (days != Val(*s.corrPeriod)) {
            GroupSetUp whole = s;
            whole.corrPeriod = std::to_string(static_cast<long>(days));
            SweepProgram w(data);
            Apply(w, whole);
            const Executed we = Execute(w);
            if (we.ran != e.ran)
                return where + (e.ran ? "ran, but " : "refused, but ") + *whole.corrPeriod +
                       " whole days " + (we.ran ? "ran" : "were refused") + ": " +
                       (e.said.empty() ? (we.said.empty() ? "" : we.said.back()) : e.said.back());
            if (e.ran && we.bytes != e.bytes)
                return where + "the summary differs from the one of " + *whole.corrPeriod +
                       " whole days";
        }
    }
    return {};
}

// The Top % values each side of what a run of `funds` ranked funds holds: the largest and
// the most negative whole ones, which run, and the next ones past them, which are refused.
std::vector<std::pair<double, bool>> TopEdges(int funds) {
    const double largest = LargestTop(funds);
    double least = -largest;
    while (test::GroupFits(least - 1, 1, funds)) --least;
    return {{largest, true}, {largest + 1, false}, {least, true}, {least - 1, false}};
}

// Under families, a Top % whose group the run holds runs, and the next whole one, which would
// overflow, is refused by every door naming the box: the families' funds are counted before
// they load.
TEST(TopGroupDoors, AFamilysTopPctUpToWhatTheRunHoldsRuns) {
    GroupSetUp s;
    s.families = true;
    const int funds = LoadedFunds(FamilyMarket().Path(), s);
    ASSERT_GT(funds, 1);
    for (const auto& [top, runs] : TopEdges(funds)) {
        s.top = GeneralText(top);
        EXPECT_EQ(DoorsFault(FamilyMarket().Path(), s, runs), "");
    }
}

// Under a list of funds too, with the money market in the ranking or left out of it. Of 40
// funds and the money market, Top % 79,919 and 79,920 run, and 79,921 would overflow.
TEST(TopGroupDoors, AListsTopPctUpToWhatTheRunHoldsRuns) {
    struct Case {
        const bench::GeneratedFolder& market;
        int funds;
        bool exclude;
    };
    for (const Case& c : {Case{SmallMarket(), 0, false}, Case{SmallMarket(), 0, true},
                          Case{SmallMarket(), 3, false}, Case{SmallMarket(), 3, true},
                          Case{FamilyMarket(), 0, false}}) {
        GroupSetUp s;
        s.funds = c.funds;
        s.exclude = c.exclude;
        const int loaded = LoadedFunds(c.market.Path(), s);
        ASSERT_GT(loaded, 1);
        std::vector<std::pair<double, bool>> edges = TopEdges(loaded - (c.exclude ? 1 : 0));
        if (loaded == 41) {
            EXPECT_EQ(edges.front().first, 79920);
            edges.push_back({79919, true});
        }
        for (const auto& [top, runs] : edges) {
            s.top = GeneralText(top);
            EXPECT_EQ(DoorsFault(c.market.Path(), s, runs), "");
        }
    }
}

// "Exclude Money Market From Ranking" ranks the funds without the money market: a factor whose
// group of the others the run holds runs, and without the tick the same factor is refused.
TEST(TopGroupDoors, TheMoneyMarketLeftOutOfTheRankingIsLeftOutOfTheCount) {
    GroupSetUp s;
    s.funds = 3;
    s.top = "-100";
    s.factor = "10000";
    ASSERT_EQ(LoadedFunds(SmallMarket().Path(), s), 4);
    for (const bool exclude : {true, false}) {
        s.exclude = exclude;
        EXPECT_EQ(DoorsFault(SmallMarket().Path(), s, exclude), "");
    }
}

// A family's funds are counted before they load: the check an evaluation asks refuses a
// factor whose group overflows, naming the box, as Execute does.
TEST(TopGroupDoors, AFamilysFundsAreCountedBeforeTheyLoad) {
    GroupSetUp s;
    s.families = true;
    s.top = "-50";
    s.factor = "1000000";
    SweepProgram p(FamilyMarket().Path());
    Apply(p, s);
    const std::string refusal = p.runs.ExecuteRefusal();
    EXPECT_EQ(refusal.rfind(StrategyBoxTitle(p.frmTab, "txtAdjustpct3") + " holds 1000000", 0), 0u)
        << refusal;
    EXPECT_EQ(DoorsFault(FamilyMarket().Path(), s, false), "");
}

// A correlation period with a fraction is measured over the whole days the run rounds it to:
// the earliest start day of those whole days starts it, and the run writes their bytes.
TEST(TopGroupDoors, AFractionalCorrelationPeriodStartsWhereItsWholeDaysStart) {
    for (const char* period : {"30.5", "2.5", "4.5", "10.5", "3.5", "30.4", "2.4999"}) {
        SCOPED_TRACE(period);
        GroupSetUp s;
        s.periods = "1";
        s.corrPeriod = std::to_string(static_cast<long>(std::nearbyint(Val(period))));
        // The earliest start day of the whole period.
        SweepProgram p(SmallMarket().Path());
        Apply(p, s);
        s.startDay = RunMinimumStartDay(p.frmTab);
        s.corrPeriod = period;
        EXPECT_EQ(DoorsFault(SmallMarket().Path(), s, true), "");
    }
}

// What is wrong with a Start that should run (`runs`) or be refused as Execute refused with
// `executeSaid`: "" when it ran individuals Execute's check let run, or refused naming the
// box Execute named, on the Options screen, with values that work there.
std::string StartFault(const test::Started& st, bool runs,
                       const std::vector<std::string>& executeSaid) {
    std::string said;
    for (const std::string& m : st.said) said += "\n  " + m;
    if (const std::string m = ErrorWordsIn(st.said); !m.empty()) return "Start: " + m;
    if (runs)
        return st.evaluated > 0 && !st.executeRefused
                   ? ""
                   : "Execute ran, Start " +
                         std::string(st.executeRefused ? "let Execute's check refuse individuals"
                                                       : "ran none") +
                         said;
    if (st.evaluated > 0) return "Execute refused, Start ran individuals" + said;
    if (st.said.empty()) return "Start ran none and said nothing";
    const std::string& m = st.said.back();
    if (m.find(" on the Options screen is ") == std::string::npos ||
        m.find("  Please change it") == std::string::npos || !test::OfferedMost(m))
        return "Start refused naming no box of the Options screen with values that work" + said;
    // The box Execute named: the Top % or its factor.
    if (!executeSaid.empty()) {
        const bool factor = executeSaid.back().rfind("\"Adjust Top % Pct\"", 0) == 0;
        const std::string box = factor ? "The lowest Adjust Top % Pct " : " Top % on the Options";
        if (m.find(box) == std::string::npos)
            return "Execute named another box: " + executeSaid.back() + said;
    }
    return {};
}

// The optimizer's Start as a door of the set-up: its Top % range and factor one value each,
// the set-up's funds its family. A strategy keeps a whole Top % up to 32767 and the factor as
// a Single: Start gives Execute's answer for the Top % rounded as a strategy keeps it, and
// refuses the others naming the box.
std::string StartDoorFault(const std::filesystem::path& data, const GroupSetUp& s,
                           const std::vector<std::string>& funds) {
    const double kept = std::nearbyint(Val(s.top));
    test::TopGroupOptions o;
    o.funds = funds;
    o.topLeast = o.topMost = s.top;
    o.factor = s.factor;
    o.exclude = s.exclude;
    const test::Started st = test::StartTopGroup(data, o);
    const bool keptFactor =
        !s.factor || std::fabs(Val(*s.factor)) <= std::numeric_limits<float>::max();
    if (std::fabs(kept) > 32767 || !keptFactor) {
        const std::string fault = StartFault(st, false, {});
        if (!fault.empty()) return "Start: " + fault;
        const std::string box = keptFactor ? " Top % on the Options" : "Adjust Top % Pct";
        return st.said.back().find(box) == std::string::npos
                   ? "Start named another box: " + st.said.back()
                   : "";
    }
    GroupSetUp whole = s;
    whole.top = GeneralText(kept);
    SweepProgram p(data);
    Apply(p, whole);
    const Executed e = Execute(p);
    const std::string fault = StartFault(st, e.ran, e.said);
    return fault.empty() ? "" : "Start against Execute of Top % " + whole.top + ": " + fault;
}

// Random set-ups of the Top %, its factor, the money market in or out of the ranking, the funds
// or families chosen and a correlation period, near the edges the run's count has: every door
// gives the one answer the run's own arithmetic gives, and the optimizer's Start, over the
// same funds, the one Execute gives.
TEST(TopGroupDoors, RandomSetUpsGetOneAnswerAtEveryDoor) {
    std::vector<std::string> faults;
    int ran = 0, refused = 0;
    for (unsigned seed : test::RandomSeedsFrom(
             {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 7226, 8123, 8249, 20261218})) {
        std::mt19937 random(seed);
        const auto between = [&random](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(random);
        };
        GroupSetUp s;
        s.families = between(0, 2) == 0;
        const std::filesystem::path data =
            s.families ? FamilyMarket().Path() : SmallMarket().Path();
        if (!s.families && between(0, 1) == 0) s.funds = between(1, 8);
        s.exclude = between(0, 1) == 0;
        std::vector<std::string> symbols;
        const int loaded = LoadedFunds(data, s, &symbols);
        if (loaded < 1) {
            faults.push_back("KV_SEED=" + std::to_string(seed) + ": " + Describe(s) +
                             ": a Top % of 1 did not run");
            continue;
        }
        const int ranked = loaded - (s.exclude ? 1 : 0);
        // The Top %: at the edge of what the funds hold, a whole or a fraction, or anywhere.
        const double edge = LargestTop(ranked);
        double top = 0;
        switch (between(0, 4)) {
        case 0:
            top = edge + between(-1, 1);
            break;
        case 1:
            top = -edge + between(-2, 1);
            break;
        case 2:
            top = between(-100, 100);
            break;
        case 3:
            top = (edge + between(-1, 1)) * (between(0, 1) ? 1 : -1) + between(1, 9) / 10.0;
            break;
        default:
            top = between(-40000, 40000);
        }
        s.top = GeneralText(top);
        bool fits = test::GroupFits(top, 1, ranked);
        // The factor: at the edge its Top % leaves, or anywhere.
        if (between(0, 2) != 0) {
            const double share = static_cast<float>(top / 100) * ranked;
            double factor = 0;
            switch (between(0, 3)) {
            case 0:
                factor = share != 0 ? std::round(32767.5 / std::fabs(share)) + between(-2, 2) : 1;
                break;
            case 1:
                factor = -(share != 0 ? std::round(32768 / std::fabs(share)) : 1) + between(-2, 2);
                break;
            case 2:
                factor = between(0, 1) ? 1e6 : 1e40;
                break;
            default:
                factor = between(-300, 300) / 10.0;
            }
            s.factor = GeneralText(factor);
            fits = fits && test::GroupFits(top, factor, ranked);
            // A positive Top % times its factor holds at most every fund.
            if (top > 0 && std::fabs(factor) > 100 / top) fits = false;
        }
        if (between(0, 2) == 0) {
            static const char* const periods[] = {"30.5", "2.5",  "4.5", "10.5",
                                                  "3.5",  "30.4", "12",  "7.5"};
            s.corrPeriod = periods[between(0, 7)];
            s.periods = "1";
            s.startDay = between(2, 40);
        }
        const std::string where = "KV_SEED=" + std::to_string(seed) + ": ";
        try {
            if (std::string f =
                    DoorsFault(data, s, s.corrPeriod ? std::nullopt : std::optional<bool>(fits));
                !f.empty())
                faults.push_back(where + f);
            else if (!s.corrPeriod && !(f = StartDoorFault(data, s, symbols)).empty())
                faults.push_back(where + Describe(s) + ": " + f);
            else
                ++(fits ? ran : refused);
        } catch (const std::exception& e) {
            faults.push_back(where + Describe(s) + ": " + e.what());
        }
    }
    std::cout << ran << " set-ups ran at every door, " << refused
              << " were refused at every door\n";
    std::string all;
    for (std::size_t k = 0; k < faults.size() && k < 25; ++k) all += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " set-ups failed\n" << all;
}

// The optimizer's Top % range, each end one Execute takes or refuses with the same funds,
// "Adjust :" off or on with a factor, the money market ranked or left out: Start takes what
// Execute takes, and refuses the rest naming the box, with values that run.
TEST(TopGroupDoors, StartTakesTheTopPctExecuteTakes) {
    for (const bool exclude : {false, true}) {
        GroupSetUp s;
        s.exclude = exclude;
        SweepProgram loader(ManyFundsMarket().Path());
        GroupSetUp one = s;
        one.top = "1";
        Apply(loader, one);
        ASSERT_TRUE(Execute(loader).ran);
        const std::vector<std::string> funds = test::LoadedSymbols(loader.market);
        const int ranked = static_cast<int>(funds.size()) + (exclude ? 0 : 1);
        const double largest = LargestTop(ranked);
        for (const std::optional<std::string>& factor :
             {std::optional<std::string>(), std::optional<std::string>(".5"),
              std::optional<std::string>("1")}) {
            std::vector<std::pair<double, double>> ranges = {{0, 0},
                                                             {50, 50},
                                                             {100, 100},
                                                             {101, 101},
                                                             {150, 150},
                                                             {largest, largest},
                                                             {largest + 1, largest + 1}};
            if (!factor)
                ranges.insert(ranges.end(), {{0, 150}, {101, 150}, {0, largest}, {0, largest + 1}});
            for (const auto& [least, most] : ranges) {
                std::string where = "Top % " + GeneralText(least) + " to " + GeneralText(most) +
                                    (factor ? ", factor " + *factor : "") +
                                    (exclude ? ", money market excluded" : "");
                SCOPED_TRACE(where);
                // Execute of each end.
                std::vector<Executed> ends;
                for (const double top : {least, most}) {
                    GroupSetUp e = s;
                    e.top = GeneralText(top);
                    e.factor = factor;
                    SweepProgram p(ManyFundsMarket().Path());
                    Apply(p, e);
                    ends.push_back(Execute(p));
                }
                test::TopGroupOptions o;
                o.funds = funds;
                o.topLeast = GeneralText(least);
                o.topMost = GeneralText(most);
                o.factor = factor;
                o.exclude = exclude;
                const test::Started st = test::StartTopGroup(ManyFundsMarket().Path(), o);
                EXPECT_EQ(StartFault(st, ends[0].ran && ends[1].ran, ends[1].said), "");
                // The group of the highest Top % times the factor, worked out apart.
                const double f = factor ? Val(*factor) : 1;
                const bool fits = test::GroupFits(most, f, ranked) &&
                                  test::GroupFits(least, f, ranked) &&
                                  !(factor && most > 0 && f * most > 100);
                EXPECT_EQ(ends[0].ran && ends[1].ran, fits);
                // The values a refusal offers run: the most Top % is the largest the funds
                // hold, the most factor one Execute runs with the lowest Top %.
                if (st.evaluated > 0 || st.said.empty()) continue;
                const std::optional<double> offered = test::OfferedMost(st.said.back());
                ASSERT_TRUE(offered) << st.said.back();
                if (st.said.back().find("Adjust Top % Pct") != std::string::npos) {
                    GroupSetUp e = s;
                    e.top = GeneralText(least);
                    e.factor = GeneralText(*offered);
                    SweepProgram p(ManyFundsMarket().Path());
                    Apply(p, e);
                    EXPECT_TRUE(Execute(p).ran) << st.said.back();
                } else {
                    EXPECT_EQ(*offered, largest) << st.said.back();
                }
            }
        }
        // "Top % by Vesk" draws a ninth of the range past the highest: Start offers the most
        // the highest may hold for the draws to run, which runs, and refuses one past it.
        test::TopGroupOptions o;
        o.funds = funds;
        o.exclude = exclude;
        o.model = true;
        o.topLeast = "0";
        o.topMost = GeneralText(largest);
        const test::Started past = test::StartTopGroup(ManyFundsMarket().Path(), o);
        ASSERT_EQ(past.evaluated, 0);
        ASSERT_FALSE(past.said.empty());
        EXPECT_EQ(past.said.back().rfind("The highest Top % on the Options screen is " +
                                             GeneralText(largest) + ", but \"Top % by Vesk\" draws",
                                         0),
                  0u)
            << past.said.back();
        const std::optional<double> most = test::OfferedMost(past.said.back());
        ASSERT_TRUE(most) << past.said.back();
        // A line from 0 through the highest at x = 10 reaches 10/9 of it at x = 11.
        EXPECT_NEAR(*most, std::floor(largest * 0.9), 1) << past.said.back();
        o.topMost = GeneralText(*most);
        EXPECT_EQ(StartFault(test::StartTopGroup(ManyFundsMarket().Path(), o), true, {}), "");
        o.topMost = GeneralText(*most + 1);
        EXPECT_EQ(StartFault(test::StartTopGroup(ManyFundsMarket().Path(), o), false, {}), "");
    }
}

} // namespace
} // namespace kv
