// A figure in a fixed-width record field, read back as the summary sort, the reports and the
// grids read it: the figure itself when it fits, decimals cut when only they are too many,
// the most the field holds when its whole part is too wide; never a smaller number cut from
// its digits.
#include "platform/runtime/number_text.h"
#include "random_seeds.h"
#include "results/fund_rank.h"
#include "results/record_number.h"
#include "results/summary_sort.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace kv {
namespace {

struct FieldCase {
    int width;
    const char* mask;
    RecordNumber figure;
    const char* expected;
};

// Worked by hand from the masks: the figure's masked text, then the field's rule.
TEST(RecordField, FiguresInTheirFieldsWorkedByHand) {
    const FieldCase cases[] = {
        // Detail fund record TradeCount: 130,490 trades do not fit five characters.
        {5, "####0", Long{130490}, "99999"},
        {5, "####0", Long{99999}, "99999"},
        {5, "####0", Long{100000}, "99999"},
        {5, "####0", Integer{1}, "1    "},
        // Summary S/Y: a whole number with ".0"; up to four digits the decimals go.
        {4, "#0.0", Long{128400}, "9999"},
        {4, "#0.0", Long{10000}, "9999"},
        {4, "#0.0", Long{9999}, "9999"},
        {4, "#0.0", Long{1286}, "1286"},
        {4, "#0.0", Long{100}, "100."},
        {4, "#0.0", Integer{12}, "12.0"},
        // Ulcer performance index, negative: "-1234.5" would read -123 when cut.
        {4, "#0.0", Single{-1234.5f}, "-999"},
        {4, "#0.0", Single{-999.4f}, "-999"},
        {4, "#0.0", Single{-12.25f}, "-12."},
        // Percentages in eight characters.
        {8, "###0.000", -1234.5678, "-1234.56"},
        {8, "###0.000", 12345678.9, "12345678"},
        {8, "###0.000", 99999999.4, "99999999"},
        {8, "###0.000", 123456789.0, "99999999"},
        {8, "###0.000", -12345678.0, "-9999999"},
        {8, "###0.000", -9999999.0, "-9999999"},
        {8, "###0.000", Single{1e20f}, "99999999"},
        {8, "###0.000", -0.0001, "-0.000  "},
        {8, "###0.000", Single{5.5f}, "5.500   "},
        // Detail test-case number in three characters.
        {3, "###0", Integer{1234}, "999"},
        {3, "###0", Integer{999}, "999"},
        {3, "###0", Integer{7}, "7  "},
        // Beta and alpha.
        {6, "##0.00", 1234567.0, "999999"},
        {6, "##0.00", -123456.0, "-99999"},
        {6, "##0.00", -12345.5, "-12345"},
        {6, "##0.00", Single{0.95f}, "0.95  "},
        {5, "##0.0", Single{100.0f}, "100.0"},
        // Leading zeros of a "0" mask go before any digit does.
        {2, "000", Long{5}, "5 "},
        {3, "000.00", Single{-7.5f}, "-7."},
        {1, "00.000", 0.0, "0"},
        {3, "000", Long{1005}, "999"},
        // A field too narrow for any negative number holds 0.
        {1, "0", Integer{-5}, "0"},
    };
    for (const FieldCase& c : cases) {
        const std::string text = RecordField(c.figure, c.mask, c.width);
        EXPECT_EQ(text, c.expected) << c.figure.Value << " " << c.mask << " in " << c.width;
    }
}

// The readers' number of a field: the sort's key (the same reading the reports take).
double ReadBack(const std::string& text) {
    return SummarySortKey(text, 0);
}

// A mask of the records' kind: optional "#", at least one "0", decimals of "0".
std::string RandomMask(std::mt19937& rng) {
    std::string mask(static_cast<std::size_t>(rng() % 4), '#');
    mask += std::string(1 + rng() % 2, '0');
    if (const unsigned decimals = rng() % 4; decimals > 0) mask += "." + std::string(decimals, '0');
    return mask;
}

RecordNumber RandomFigure(std::mt19937& rng) {
    const double sign = rng() % 3 == 0 ? -1.0 : 1.0;
    const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-4, 11)(rng));
    switch (rng() % 3) {
    case 0:
        return Long{static_cast<Long>(sign * std::min(magnitude, 2.0e9))};
    case 1:
        return Single{static_cast<Single>(sign * magnitude)};
    default:
        return sign * magnitude;
    }
}

TEST(RecordField, RandomFiguresReadBackAsThemselvesOrTheMostTheFieldHolds) {
    for (unsigned seed : test::RandomSeedsFrom({1, 2, 3, 20261218})) {
        std::mt19937 rng(seed);
        for (int i = 0; i < test::RandomRuns(4000); ++i) {
            const std::string mask = RandomMask(rng);
            const int width = 1 + static_cast<int>(rng() % 10);
            const RecordNumber figure = RandomFigure(rng);
            const std::string masked = FormatRecordNumber(figure, mask);
            const std::string text = RecordField(figure, mask, width);
            const std::string where = "seed " + std::to_string(seed) + ", case " +
                                      std::to_string(i) + ": " + masked + " in " +
                                      std::to_string(width) + " gives \"" + text + "\"";
            ASSERT_EQ(text.size(), static_cast<std::size_t>(width)) << where;
            if (masked.size() <= text.size()) {
                // What fits keeps its bytes.
                ASSERT_EQ(text.substr(0, masked.size()), masked) << where;
                ASSERT_EQ(text.find_first_not_of(' ', masked.size()), std::string::npos) << where;
            }
            // The most and the most negative a field of this width reads as.
            const double most = std::pow(10.0, width) - 1;
            const double mostNegative = width == 1 ? 0.0 : -(std::pow(10.0, width - 1) - 1);
            const double shown = std::stod(masked);
            const double read = ReadBack(text);
            if (std::trunc(shown) > most) {
                ASSERT_EQ(read, most) << where;
            } else if (std::trunc(shown) < mostNegative) {
                ASSERT_EQ(read, mostNegative) << where;
            } else {
                // Only decimals may go: the whole part reads back, and what is lost is less
                // than the last decimal the field shows.
                ASSERT_EQ(std::trunc(read), std::trunc(shown)) << where;
                ASSERT_LE(std::fabs(read), std::fabs(shown)) << where;
                const auto point = text.find('.');
                const auto last = text.find_last_not_of(' ');
                const int decimals =
                    point == std::string::npos ? 0 : static_cast<int>(last - point);
                ASSERT_LT(std::fabs(shown - read), std::pow(10.0, -decimals) * (1 + 1e-9)) << where;
            }
        }
    }
}

TEST(FundRankLine, SymbolReadAfterAPlaceOfAnyWidth) {
    for (int place : {1, 42, 9999, 10000, 32767}) {
        const std::string line = FundRankLine(place, "ABC", HeldMark, " 30%");
        EXPECT_EQ(RankLineSymbol(line), "ABC") << line;
    }
    EXPECT_EQ(RankLineSymbol(FundRankLine(7, "FUNDA", " ")), "FUNDA");
    EXPECT_EQ(RankLineSymbol("   7. "), "");
}

} // namespace
} // namespace kv
