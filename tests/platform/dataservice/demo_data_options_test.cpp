// The demo data generator writes only what its reader keeps: whatever its options, the folder
// it writes opens with no line left out, and options whose days would run past today are
// refused, naming the most days that fit (which are written); more funds than the family
// files can name apart are refused. The random test runs on fixed seeds; KV_SEED sets
// another, KV_RANDOM_RUNS the number of option sets of each seed.
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/demo_data_generator.h"
#include "platform/dataservice/ft_status.h"
#include "platform/runtime/date_serial.h"

#include "platform/dataservice/demo_random.h"
#include "platform/dataservice/demo_universe.h"

#include "clock_at.h"
#include "generated_folders.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

namespace kv {
namespace {

using testing::TempFolder;

/// The day the tests' computer reads on.
const Long Today = DateSerial(2026, 12, 16);

/// What generating gave: the refusal's words, or the opened folder's days.
struct Generated {
    std::string refusal;
    Integer days = 0;
    std::string leftOut;
};

Generated Generate(const std::filesystem::path& folder, DemoDataOptions options) {
    options.today = Today;
    try {
        GenerateDemoData(folder, options);
    } catch (const std::runtime_error& e) {
        return {e.what(), 0, {}};
    }
    DataService service(FolderSource(folder, testing::FixedClock(Today)));
    EXPECT_EQ(service.FTopen(), ftstatus::Ok);
    return {{}, service.FTgetMaxDays(), service.OpenLeftOut()};
}

/// The days the refusal names as the most that fit; 0 when it names none.
int DaysThatFit(const std::string& refusal) {
    const std::size_t at = refusal.find("give --days ");
    return at == std::string::npos ? 0 : std::atoi(refusal.c_str() + at + 12);
}

TEST(DemoDataOptions, TheFolderOpensWholeOrTheOptionsAreRefusedWithTheDaysThatFit) {
    for (unsigned seed : testing::Seeds()) {
        testing::Draws draws(seed, 6);
        std::mt19937& random = draws.random;
        const int runs = draws.runs;
        const auto between = [&random](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        TempFolder temp;
        for (int run = 0; run < runs; ++run) {
            DemoDataOptions options;
            options.fundCount = between(1, 30);
            options.dayCount = between(0, 3) == 0 ? between(2, 7560) : between(2, 800);
            options.firstYear = between(0, 2) == 0 ? between(1900, 2100) : between(1995, 2027);
            options.firstMonth = between(1, 12);
            options.seed = random();
            SCOPED_TRACE("KV_SEED=" + std::to_string(seed) + " --funds " +
                         std::to_string(options.fundCount) + " --days " +
                         std::to_string(options.dayCount) + " --first " +
                         std::to_string(options.firstYear) + "-" +
                         std::to_string(options.firstMonth));
            const Generated g = Generate(temp.Path() / "demo", options);
            if (g.refusal.empty()) {
                EXPECT_EQ(g.days, options.dayCount);
                EXPECT_EQ(g.leftOut, "");
                continue;
            }
            EXPECT_NE(g.refusal.find(", after today (12/16/2026); give "), std::string::npos)
                << g.refusal;
            const int fit = DaysThatFit(g.refusal);
            if (fit == 0) continue; // the first month is after today
            EXPECT_LT(fit, options.dayCount);
            // The most days that fit are written, whole; one more is refused.
            options.dayCount = fit;
            const Generated most = Generate(temp.Path() / "demo", options);
            EXPECT_EQ(most.refusal, "");
            EXPECT_EQ(most.days, fit);
            EXPECT_EQ(most.leftOut, "");
            options.dayCount = fit + 1;
            EXPECT_NE(Generate(temp.Path() / "demo", options).refusal, "");
        }
    }
}

// The run that wrote dates up to 2034: refused, naming the days that fit.
TEST(DemoDataOptions, AFirstMonthTooLateForTheDefaultDaysIsRefused) {
    TempFolder temp;
    DemoDataOptions options;
    options.firstYear = 2015;
    options.firstMonth = 1;
    const Generated g = Generate(temp.Path() / "demo", options);
    EXPECT_EQ(g.refusal, "--first 2015-01 with 5217 days would run to 12/29/2034, after today "
                         "(12/16/2026); give --days 3120 or fewer, or an earlier --first");
    options.firstYear = 2027;
    EXPECT_EQ(Generate(temp.Path() / "demo", options).refusal,
              "--first 2027-01 with 5217 days would run to 12/31/2046, after today (12/16/2026); "
              "give an earlier --first");
}

// Family codes keep four digits: 10,000 families at most, holding 1,428 rounds of the seven
// styles' 80 funds and the first four styles' 14 + 16 + 10 + 12 of the next, 114,292 funds.
// Those draw a family file of a name of its own for every family and put every fund in one;
// one fund more is refused before anything is written.
TEST(DemoDataOptions, MoreFundsThanTheFamilyCodesHoldAreRefused) {
    EXPECT_EQ(MostDemoFunds(), 1428 * 80 + 14 + 16 + 10 + 12);
    DemoRandom random(20050103);
    const DemoUniverse u = DrawDemoUniverse(MostDemoFunds(), 2, random);
    std::set<std::string> codes;
    std::map<int, int> familiesOf; // fund: the company families it is in
    for (const DemoFamily& family : u.families) {
        EXPECT_TRUE(codes.insert(family.code).second) << family.code;
        EXPECT_LE(family.code.size(), 8u) << family.code;
        if (family.folder == "USERDEF") continue;
        for (int member : family.members) ++familiesOf[member];
    }
    EXPECT_EQ(u.families.size(), std::size_t(MaxDemoFamilies) + 2);
    ASSERT_EQ(familiesOf.size(), std::size_t(MostDemoFunds()));
    for (const auto& [fund, count] : familiesOf) EXPECT_EQ(count, 1) << fund;

    TempFolder temp;
    DemoDataOptions options;
    options.fundCount = 114320;
    options.dayCount = 2;
    options.firstYear = 2020;
    const Generated g = Generate(temp.Path() / "demo", options);
    EXPECT_EQ(g.refusal, "--funds 114320 needs more than the 10000 families whose names the "
                         "family files can tell apart; give --funds 114292 or fewer");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "demo"));
}

// Each option outside the values it takes is refused by name, with those values, and
// nothing is written; the values at each end are taken.
TEST(DemoDataOptions, AnOptionOutOfRangeIsRefusedNamingTheValuesItTakes) {
    struct Case {
        int funds, days, year, month;
        const char* refusal; // "" : generated
    };
    const Case cases[] = {
        {0, 2, 2020, 1, "--funds takes 1 to 114292 funds, not 0"},
        {-5, 2, 2020, 1, "--funds takes 1 to 114292 funds, not -5"},
        {1, 2, 2020, 1, ""},
        {1, 1, 2020, 1, "--days takes 2 to 7560 trading days, not 1"},
        {1, 0, 2020, 1, "--days takes 2 to 7560 trading days, not 0"},
        {1, 7561, 1950, 1, "--days takes 2 to 7560 trading days, not 7561"},
        {1, 7560, 1950, 1, ""},
        {1, 2, 1899, 5, "--first takes a month from 1900-01 to 2100-12, not 1899-05"},
        {1, 2, 2101, 1, "--first takes a month from 1900-01 to 2100-12, not 2101-01"},
        {1, 2, 2026, 13, "--first takes a month from 1900-01 to 2100-12, not 2026-13"},
        {1, 2, 2026, 0, "--first takes a month from 1900-01 to 2100-12, not 2026-00"},
        {1, 2, 1900, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "--funds " << c.funds << " --days " << c.days
                                          << " --first " << c.year << "-" << c.month);
        TempFolder temp;
        DemoDataOptions options;
        options.fundCount = c.funds;
        options.dayCount = c.days;
        options.firstYear = c.year;
        options.firstMonth = c.month;
        const Generated g = Generate(temp.Path() / "demo", options);
        EXPECT_EQ(g.refusal, c.refusal);
        if (*c.refusal) {
            EXPECT_FALSE(std::filesystem::exists(temp.Path() / "demo"));
        } else {
            EXPECT_EQ(g.days, c.days);
            EXPECT_EQ(g.leftOut, "");
        }
    }
}

} // namespace
} // namespace kv
