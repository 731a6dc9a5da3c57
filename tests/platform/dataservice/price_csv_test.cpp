// Reading price files: the shapes users have, and the files that must be refused.
#include "platform/dataservice/price_csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// Serials of early January 2024, counted by hand from 30 December 1899 (1 Jan 2024 = 45292).
constexpr Long Jan2 = 45293, Jan3 = 45294, Jan4 = 45295, Jan5 = 45296, Feb29 = 45351;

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
        GoodCase{"LargestPrice", "2024-01-02,1000000000000\n", {Jan2}, {1e12f}}),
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
                "line 3: the price 3e38 of 2024-01-03 is above 1,000,000,000,000, more than any "
                "share is worth; please correct it"},
        BadCase{"JustAboveTheLargest", "01/02/2024,1000000000001\n",
                "line 1: the price 1000000000001 of 01/02/2024 is above 1,000,000,000,000, more "
                "than any share is worth; please correct it"},
        BadCase{"NoSuchDay", "Date,Price\n02/30/2024,1\n",
                "line 2: date is not yyyy-mm-dd or mm/dd/yyyy"},
        BadCase{"TwoDigitYear", "Date,Price\n1/2/24,1\n",
                "line 2: date is not yyyy-mm-dd or mm/dd/yyyy"},
        BadCase{"TextDate", "Date,Price\nyesterday,1\n",
                "line 2: date is not yyyy-mm-dd or mm/dd/yyyy"},
        BadCase{"DateTwice", "2024-01-02,1\n2024-01-03,2\n2024-01-02,3\n",
                "the date 01/02/2024 is given twice"},
        BadCase{"NoHeaderManyColumns", "2024-01-02,1,2,3\n",
                "line 1: no header line to tell which column holds the price"},
        BadCase{"HeaderWithoutPrice", "Date,Open,High,Low\n2024-01-02,1,2,3\n",
                "line 1: no price column in the header"},
        BadCase{"ShortLine", "Date,Open,Close\n2024-01-02,1\n", "line 2: too few columns"},
        BadCase{"UnclosedQuote", "Date,Price\n\"2024-01-02,1\n", "line 2: unclosed quote"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(PriceCsvFile, MissingFileIsRefused) {
    const PriceFileResult r = ReadPriceCsv("/nonexistent/kelvidore/none.csv");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.problem, "cannot be read");
}

} // namespace
} // namespace kv
