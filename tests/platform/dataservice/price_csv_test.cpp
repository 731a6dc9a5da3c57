// Reading price files: the shapes users have, and the files that must be refused.
#include "platform/dataservice/price_csv.h"

#include "platform/dataservice/price_database.h"

#include "platform/runtime/date_serial.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// Serials of early January 2024, counted by hand from 30 December 1899 (1 Jan 2024 = 45292).
constexpr Long Jan2 = 45293, Jan3 = 45294, Jan4 = 45295, Jan5 = 45296, Feb29 = 45351;
// Saturday and Sunday 6 and 7 January 2024, Monday the 8th; far dates of the year slips.
constexpr Long Jan6 = 45297, Jan7 = 45298, Jan8 = 45299;
constexpr Long Y1901Jan2 = 368, Y1950Jan3 = 18266, Y2199Dec31 = 109574;
constexpr Long Y2026Jan5 = 46027, Y2026Jan6 = 46028;
constexpr Long Y1924Jan2 = 8768, Y1924Jan3 = 8769, Y2124Jan4 = 81819, Y2124Jan5 = 81820;

struct GoodCase {
    const char* name;
    const char* text;
    std::vector<Long> dates;
    std::vector<Single> prices;
};

class PriceCsvGood : public ::testing::TestWithParam<GoodCase> {};

TEST_P(PriceCsvGood, ReadsDatesAndPrices) {
    const GoodCase& c = GetParam();
    const PriceFileResult r = ParsePriceCsv(c.text);
    ASSERT_TRUE(r.ok) << r.problem;
    EXPECT_EQ(r.series.dates, c.dates);
    EXPECT_EQ(r.series.prices, c.prices);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, PriceCsvGood,
    ::testing::Values(
        GoodCase{"IsoWithHeader",
                 "Date,Price\n2024-01-02,10\n2024-01-03,10.5\n",
                 {Jan2, Jan3},
                 {10.0f, 10.5f}},
        GoodCase{"PlainNoHeader", "2024-01-02,10\n2024-01-03,11\n", {Jan2, Jan3}, {10, 11}},
        GoodCase{"UsDatesShortParts", "1/2/2024,3\n01/03/2024,4\n", {Jan2, Jan3}, {3, 4}},
        GoodCase{"AdjCloseWins",
                 "Date,Open,High,Low,Close,Adj Close,Volume\n2024-01-02,1,1,1,20,10,5\n",
                 {Jan2},
                 {10}},
        GoodCase{"CloseWithoutAdj",
                 "Date,Open,High,Low,Close\n2024-01-02,1,2,3,4.25\n",
                 {Jan2},
                 {4.25f}},
        GoodCase{"DateColumnNotFirst", "Close,Date\n7,2024-01-02\n", {Jan2}, {7}},
        GoodCase{"NamedNavColumn", "Date,Volume,NAV\n2024-01-02,100,12.5\n", {Jan2}, {12.5f}},
        GoodCase{"CrLfBlankLinesBom",
                 "\xEF\xBB\xBF"
                 "Date,Price\r\n\r\n2024-01-02,1\r\n  \r\n2024-01-03,2",
                 {Jan2, Jan3},
                 {1, 2}},
        GoodCase{
            "QuotedFields", "\"Date\",\"Adj Close\"\n\"2024-01-02\",\"5.5\"\n", {Jan2}, {5.5f}},
        GoodCase{"NewestFirst",
                 "Date,Price\n2024-01-04,3\n2024-01-03,2\n2024-01-02,1\n",
                 {Jan2, Jan3, Jan4},
                 {1, 2, 3}},
        GoodCase{"AnyOrder",
                 "2024-01-03,2\n2024-01-05,4\n2024-01-02,1\n",
                 {Jan2, Jan3, Jan5},
                 {1, 2, 4}},
        GoodCase{"NullAndEmptyPricesAreNoDay",
                 "Date,Close\n2024-01-02,1\n2024-01-03,null\n2024-01-04,\n2024-01-05,NaN\n",
                 {Jan2},
                 {1}},
        GoodCase{"LeapDay", "2024-02-29,1\n", {Feb29}, {1}},
        GoodCase{"SingleRounding", "2024-01-02,0.1\n", {Jan2}, {0.1f}},
        GoodCase{"LargestPrice", "2024-01-02,100000000000\n", {Jan2}, {1e11f}},
        GoodCase{"SmallestPrice", "2024-01-02,0.000001\n", {Jan2}, {1e-6f}},
        // A history with a gap of years inside it is whole: no end stands alone.
        GoodCase{"GapInsideTheHistory",
                 "2024-01-02,1\n2024-01-03,2\n2026-01-05,3\n2026-01-06,4\n",
                 {Jan2, Jan3, Y2026Jan5, Y2026Jan6},
                 {1, 2, 3, 4}},
        // Two dates far apart: neither can be told the slip.
        GoodCase{"TwoDatesFarApart", "2024-01-02,1\n2199-12-31,2\n", {Jan2, Y2199Dec31}, {1, 2}},
        // Runs apart that are not few beside the rest are a history with a gap.
        GoodCase{"ThreeDatesThenTwoFarAfter",
                 "2024-01-02,1\n2024-01-03,2\n2024-01-04,3\n2026-01-05,4\n2026-01-06,5\n",
                 {Jan2, Jan3, Jan4, Y2026Jan5, Y2026Jan6},
                 {1, 2, 3, 4, 5}},
        // A weekend line without a price adds no day and is no slip to name.
        GoodCase{"WeekendWithoutPrice", "2024-01-05,1\n2024-01-06,null\n", {Jan5}, {1}}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    const char* text;
    const char* problem;
};

class PriceCsvBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(PriceCsvBad, IsRefusedWithItsReason) {
    const BadCase& c = GetParam();
    const PriceFileResult r = ParsePriceCsv(c.text);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problem, c.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, PriceCsvBad,
    ::testing::Values(
        BadCase{"Empty", "", "no prices"}, BadCase{"HeaderOnly", "Date,Price\n", "no prices"},
        BadCase{"AllNull", "Date,Price\n2024-01-02,null\n", "no prices"},
        BadCase{"PriceNotNumber", "Date,Price\n2024-01-02,1\n2024-01-03,abc\n",
                "line 3: price is not a number"},
        BadCase{"PriceWithTrailingText", "2024-01-02,1.5x\n", "line 1: price is not a number"},
        BadCase{"ZeroPrice", "2024-01-02,0\n", "line 1: price is not above 0"},
        BadCase{"NegativePrice", "2024-01-02,-3\n", "line 1: price is not above 0"},
        BadCase{"BeyondSinglePrecision", "Date,Price\n2024-01-02,1\n2024-01-03,1e39\n",
                "line 3: price is too large"},
        BadCase{"NegativeBeyondSingle", "2024-01-02,-1e39\n", "line 1: price is too large"},
        BadCase{"FiniteButAbsurd", "Date,Price\n2024-01-02,1\n2024-01-03,3e38\n",
                "line 3: the price 3e38 of 2024-01-03 is above 100,000,000,000, more than any "
                "share is worth; please correct it"},
        BadCase{"JustAboveTheLargest", "01/02/2024,100000000001\n",
                "line 1: the price 100000000001 of 01/02/2024 is above 100,000,000,000, more "
                "than any share is worth; please correct it"},
        // Ten times the largest: its squared leaps over a long look-back overflowed a run.
        BadCase{"TenTimesTheLargest", "01/02/2024,1e12\n",
                "line 1: the price 1e12 of 01/02/2024 is above 100,000,000,000, more than any "
                "share is worth; please correct it"},
        BadCase{"Tiny", "Date,Price\n2024-01-02,1\n2024-01-03,1e-40\n",
                "line 3: the price 1e-40 of 2024-01-03 is below 0.000001, less than any share "
                "is worth; please correct it"},
        BadCase{"JustBelowTheSmallest", "01/02/2024,0.00000098\n",
                "line 1: the price 0.00000098 of 01/02/2024 is below 0.000001, less than any "
                "share is worth; please correct it"},
        BadCase{"BelowSinglePrecision", "2024-01-02,1e-50\n",
                "line 1: the price 1e-50 of 2024-01-02 is below 0.000001, less than any share "
                "is worth; please correct it"},
        BadCase{"OnlyWeekends", "2024-01-06,1\n2024-01-07,2\n",
                "no prices but on Saturdays and Sundays"},
        BadCase{"OnlyYearsOutside", "2200-01-06,1\n1899-12-29,2\n",
                "no prices but in years outside 1900-2199"},
        BadCase{"WeekendsAndYearsOutside", "Date,Price\n2024-01-06,1\n1015-01-07,2\n",
                "no prices but on Saturdays and Sundays and in years outside 1900-2199"},
        // A date in its shape on a day no calendar has is named so; alone in its file it
        // leaves no price.
        BadCase{"NoSuchDay", "Date,Price\n02/30/2024,1\n", "line 2: 02/30/2024 is no such day"},
        BadCase{"NoSuchDayAsTheFirstLine", "2024-13-01,1\n", "line 1: 2024-13-01 is no such day"},
        // More days that do not exist than real ones: the day is written first.
        BadCase{"DayFirst", "Date,Price\n12/01/2024,1\n13/01/2024,2\n15/01/2024,3\n",
                "line 3: 13/01/2024 is no such day, nor is 1 more of the file's 3 dates, too "
                "many for slips: the dates are not written yyyy-mm-dd or mm/dd/yyyy"},
        BadCase{"NoSuchDayAndWeekends", "2024-01-06,1\n2024-01-07,2\n2023-02-29,3\n",
                "no prices but on Saturdays and Sundays and on days that do not exist"},
        BadCase{"TwoDigitYear", "Date,Price\n1/2/24,1\n",
                "line 2: date is not yyyy-mm-dd or mm/dd/yyyy"},
        BadCase{"TextDate", "Date,Price\nyesterday,1\n",
                "line 2: date is not yyyy-mm-dd or mm/dd/yyyy"},
        BadCase{"DateTwice", "2024-01-02,1\n2024-01-03,2\n2024-01-02,3\n",
                "lines 1 and 3: the date 01/02/2024 is given twice"},
        BadCase{"DateThriceNewestFirst",
                "Date,Price\n2024-01-03,1\n2024-01-02,2\n2024-01-02,3\n2024-01-02,4\n",
                "lines 3, 4 and 5: the date 01/02/2024 is given 3 times"},
        BadCase{"DateTwiceFarAfter", "2199-12-31,1\n2024-01-02,2\n2199-12-31,3\n",
                "lines 1 and 3: the date 12/31/2199 is given twice"},
        BadCase{"NoHeaderManyColumns", "2024-01-02,1,2,3\n",
                "line 1: no header line to tell which column holds the price"},
        BadCase{"HeaderWithoutPrice", "Date,Open,High,Low\n2024-01-02,1,2,3\n",
                "line 1: no price column in the header"},
        BadCase{"ShortLine", "Date,Open,Close\n2024-01-02,1\n", "line 2: too few columns"},
        BadCase{"UnclosedQuote", "Date,Price\n\"2024-01-02,1\n", "line 2: unclosed quote"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

struct LeftOutCase {
    const char* name;
    const char* text;
    std::vector<Long> dates;
    std::vector<LeftOutLine> leftOut;
    Long today = NoDayIsAfterToday; ///< the day the file is read on
};

class PriceCsvLeftOut : public ::testing::TestWithParam<LeftOutCase> {};

/// A file read as the only one of its folder: what the folder's build keeps of it.
PriceFileResult ReadAlone(std::string_view text, Long today = NoDayIsAfterToday) {
    std::vector<ReadIssue> issues{{"ALONE", ParsePriceCsv(text, today), {}}};
    LeaveOutStrayDates(issues);
    return issues[0].result;
}

TEST_P(PriceCsvLeftOut, StrayDatesAreLeftOutAndNamed) {
    const LeftOutCase& c = GetParam();
    const PriceFileResult r = ReadAlone(c.text, c.today);
    ASSERT_TRUE(r.ok) << r.problem;
    EXPECT_EQ(r.series.dates, c.dates);
    EXPECT_EQ(r.series.prices.size(), c.dates.size());
    ASSERT_EQ(r.leftOut.size(), c.leftOut.size());
    for (std::size_t i = 0; i < c.leftOut.size(); ++i) {
        EXPECT_EQ(r.leftOut[i].lineNo, c.leftOut[i].lineNo) << i;
        EXPECT_EQ(r.leftOut[i].date, c.leftOut[i].date) << i;
        EXPECT_EQ(r.leftOut[i].why, c.leftOut[i].why) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    StrayDates, PriceCsvLeftOut,
    ::testing::Values(
        LeftOutCase{"Saturday",
                    "Date,Price\n2024-01-05,1\n2024-01-06,2\n2024-01-08,3\n",
                    {Jan5, Jan8},
                    {{3, Jan6, "a Saturday"}}},
        LeftOutCase{"SundayWhateverItsPrice",
                    "2024-01-05,1\n2024-01-07,abc\n2024-01-08,3\n",
                    {Jan5, Jan8},
                    {{2, Jan7, "a Sunday"}}},
        // A year no day of the calendar has, however it is written: its line
        // alone is left out, even as the file's first.
        LeftOutCase{"YearsOutside",
                    "1015-01-02,1\n2024-01-02,1\n2024-01-03,2\n01/04/2200,3\n"
                    "1899-12-29,4\n",
                    {Jan2, Jan3},
                    {{1, 0, "a year outside 1900-2199"},
                     {4, 0, "a year outside 1900-2199"},
                     {5, 0, "a year outside 1900-2199"}}},
        // A day no calendar has costs its line alone, in either shape and
        // as the first line, where no header tells the columns.
        LeftOutCase{"NoSuchDays",
                    "02/30/2024,9\n2024-01-02,1\n2024-13-01,9\n2024-01-03,2\n"
                    "2023-02-29,9\n2024-01-04,3\n2024-00-10,9\n2024-01-05,4\n"
                    "1/32/2024,9\n2024-01-08,5\n2024-01-09,6\n2024-01-10,7\n"
                    "2024-01-11,8\n2024-01-12,9\n2024-02-29,6\n",
                    {Jan2, Jan3, Jan4, Jan5, Jan8, Jan8 + 1, Jan8 + 2, Jan8 + 3, Jan8 + 4, Feb29},
                    {{1, 0, "no such day"},
                     {3, 0, "no such day"},
                     {5, 0, "no such day"},
                     {7, 0, "no such day"},
                     {9, 0, "no such day"}}},
        LeftOutCase{"FarBefore",
                    "Date,Price\n1901-01-02,5\n2024-01-02,1\n2024-01-03,2\n",
                    {Jan2, Jan3},
                    {{2, Y1901Jan2, "far before the price files' other dates"}}},
        LeftOutCase{"FarAfterNewestFirst",
                    "2199-12-31,5\n2024-01-03,2\n2024-01-02,1\n",
                    {Jan2, Jan3},
                    {{1, Y2199Dec31, "far after the price files' other dates"}}},
        LeftOutCase{"TwoSlipsAtTheStart",
                    "2024-01-02,1\n2024-01-03,2\n2024-01-04,3\n1901-01-02,4\n1950-01-03,5\n",
                    {Jan2, Jan3, Jan4},
                    {{4, Y1901Jan2, "far before the price files' other dates"},
                     {5, Y1950Jan3, "far before the price files' other dates"}}},
        // Three lone dates far apart are each other's only witnesses: none is a slip.
        LeftOutCase{"ThreeLoneDates",
                    "1901-01-02,1\n2024-01-02,2\n2199-12-31,3\n",
                    {Y1901Jan2, Jan2, Y2199Dec31},
                    {}},
        // Two neighbouring days typed with the wrong year stand apart as one.
        LeftOutCase{"TwoNeighbouringSlipsAfter",
                    "2024-01-02,1\n2024-01-03,2\n2124-01-04,3\n2124-01-05,4\n"
                    "2024-01-04,5\n2024-01-05,6\n",
                    {Jan2, Jan3, Jan4, Jan5},
                    {{3, Y2124Jan4, "far after the price files' other dates"},
                     {4, Y2124Jan5, "far after the price files' other dates"}}},
        LeftOutCase{"TwoNeighbouringSlipsBefore",
                    "1924-01-02,1\n1924-01-03,2\n2024-01-02,3\n2024-01-03,4\n"
                    "2024-01-04,5\n2024-01-05,6\n",
                    {Jan2, Jan3, Jan4, Jan5},
                    {{1, Y1924Jan2, "far before the price files' other dates"},
                     {2, Y1924Jan3, "far before the price files' other dates"}}},
        // A day not yet come is no price, near the history or far after it: named as after
        // today alone.
        LeftOutCase{"AfterToday",
                    "2024-01-02,1\n2024-01-03,2\n2024-01-04,3\n2024-01-05,4\n",
                    {Jan2, Jan3},
                    {{3, Jan4, "after today"}, {4, Jan5, "after today"}},
                    Jan3},
        LeftOutCase{"OneSoundDateAndTwoSlipsAfterToday",
                    "Date,Price\n2024-01-02,1\n2124-01-04,2\n2124-01-05,3\n",
                    {Jan2},
                    {{3, Y2124Jan4, "after today"}, {4, Y2124Jan5, "after today"}},
                    Jan5},
        LeftOutCase{"TwoDatesFarApartOneAfterToday",
                    "2024-01-02,1\n2199-12-31,2\n",
                    {Jan2},
                    {{2, Y2199Dec31, "after today"}},
                    Jan5}),
    [](const ::testing::TestParamInfo<LeftOutCase>& info) { return std::string(info.param.name); });

// The file reads the same for every today from its latest date up to today to the day
// before its first date after today; with no date left, it is refused.
TEST(PriceCsvToday, TheDaysTheReadingHoldsForAndAFileAllAfterToday) {
    const char* text = "2024-01-02,1\n2024-01-03,2\n2024-01-05,3\n2024-01-08,4\n";
    const PriceFileResult r = ParsePriceCsv(text, Jan4);
    ASSERT_TRUE(r.ok) << r.problem;
    EXPECT_EQ(r.todayFrom, Jan3);
    EXPECT_EQ(r.todayBefore, Jan5);
    EXPECT_EQ(r.lineNos, (std::vector<std::size_t>{1, 2}));
    const PriceFileResult whole = ParsePriceCsv(text);
    EXPECT_EQ(whole.todayFrom, Jan8);
    EXPECT_GT(whole.todayBefore, Y2199Dec31);

    const PriceFileResult none = ParsePriceCsv(text, Jan2 - 1);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.problem, "no prices but after today");
    EXPECT_EQ(none.todayBefore, Jan2);
    EXPECT_EQ(ParsePriceCsv("2024-01-06,1\n2024-01-08,2\n", Jan5).problem,
              "no prices but on Saturdays, Sundays and after today");
}

// At most MaxStrayRunDates dates, at most half the rest: a run of 20 apart from 40 is left
// out, one of 21, or of 20 beside 39, stays.
TEST(PriceCsvToday, HowFewDatesApartAreLeftOut) {
    const auto file = [](int apart, int rest) {
        std::string text;
        Long serial = Jan2;
        for (int i = 0; i < rest + apart; ++i, ++serial) {
            if (i == rest) serial += 400;
            while (IsWeekend(serial)) ++serial;
            text += FormatDate(serial, "mm/dd/yyyy") + ",1\n";
        }
        return ReadAlone(text);
    };
    EXPECT_EQ(file(20, 40).leftOut.size(), 20u);
    EXPECT_EQ(file(20, 40).series.dates.size(), 40u);
    EXPECT_EQ(file(21, 42).leftOut.size(), 0u);
    EXPECT_EQ(file(20, 39).leftOut.size(), 0u);
    EXPECT_EQ(file(1, 2).leftOut.size(), 1u);
    EXPECT_EQ(file(1, 1).leftOut.size(), 0u);
}

// Days that do not exist are slips while at most half as many as the real dates: one of two
// lines is refused, one of three left out.
TEST(PriceCsvToday, HowManyDaysThatDoNotExistAreLeftOut) {
    const auto file = [](int noSuchDays, int real) {
        std::string text = "Date,Price\n";
        for (int i = 0; i < noSuchDays; ++i) text += "02/30/2023,1\n";
        Long serial = Jan2;
        for (int i = 0; i < real; ++i, ++serial) {
            while (IsWeekend(serial)) ++serial;
            text += FormatDate(serial, "mm/dd/yyyy") + ",1\n";
        }
        return ParsePriceCsv(text);
    };
    for (int real : {2, 3, 40, 41}) {
        SCOPED_TRACE(real);
        const PriceFileResult most = file(real / 2, real);
        ASSERT_TRUE(most.ok) << most.problem;
        EXPECT_EQ(most.leftOut.size(), static_cast<std::size_t>(real / 2));
        EXPECT_EQ(most.series.dates.size(), static_cast<std::size_t>(real));
        const PriceFileResult tooMany = file(real / 2 + 1, real);
        EXPECT_FALSE(tooMany.ok);
        EXPECT_EQ(tooMany.problem.rfind("line 2: 02/30/2023 is no such day, nor ", 0), 0u)
            << tooMany.problem;
    }
}

TEST(PriceCsvFile, MissingFileIsRefused) {
    const PriceFileResult r = ReadPriceCsv("/nonexistent/kelvidore/none.csv");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problem, "cannot be read");
}

TEST(PriceCsvFile, AFileFarLargerThanAnyHistoryIsRefusedUnread) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("kv-price-csv-huge-" + std::to_string(::getpid()) + ".csv");
    { std::ofstream(file) << "Date,Price\n2024-01-02,1\n"; }
    // Sparse: no disk is spent, yet reading it whole would need 64 GB of memory.
    std::error_code ec;
    std::filesystem::resize_file(file, std::uintmax_t(64) << 30, ec);
    if (ec) {
        std::filesystem::remove(file);
        GTEST_SKIP() << "no sparse file here: " << ec.message();
    }
    const PriceFileResult r = ReadPriceCsv(file);
    std::filesystem::remove(file);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problem,
              "the file holds 68719476736 bytes, more than the 64 MB a daily price history can "
              "need");
}

} // namespace
} // namespace kv
