// The printed fund-rank list, compared line by line with text laid out by hand: the
// heading, the right list's column, and the page rule of 52 rows, then 61 per page.
#include "platform/ui/fake_user_interface.h"
#include "results/fund_rank_report.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Prints rank lists to a fake printer and compares the recorded pages with lines put together by
// hand. A recorded document is a list of pages, and a page is a list of lines. FundRankPrintRow
// joins a left and a right item into one line, and PrintFundRank puts those lines under the
// heading and breaks the pages. Blanks, Left and Right build the expected text without calling the
// code under test.
std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

// Eight lines that appear on the first page only. Index 3 holds the ending date, so a test that
// prints another date checks that line by itself.
const std::vector<std::string> Heading{
    " ", "Last Test Case Buy and Sell Ending Rank", " ", "          Ending date: 12/31/1999", " ",
    " ", "   Buy Rank                   Sell Rank", " "};

// Row k of a long list: an unheld fund on the left, a held one on the right.
std::string Left(int k) {
    // Right-aligns the place in four characters. It must not exceed 9999, or the unsigned
    // subtraction wraps around.
    std::string place = std::to_string(k);
    return Blanks(4 - place.size()) + place + ". FUNDA   ";
}
std::string Right(int k) {
    std::string place = std::to_string(k);
    return Blanks(4 - place.size()) + place + ". FUNDB  ***";
}

// The gap is 25 less the left item's length without trailing blanks, where a mark or percentage
// first takes 3 off that length. For "   1. FUNDA  ***" that is 25 - (16 - 3) = 12, so 28
// characters stand before the right item. CC has 8 characters and gets 17 blanks, which moves the
// right item to column 32.
TEST(FundRankPrintRowTest, RightItemStartsInColumnTwentyNineForFiveCharacterSymbols) {
    struct Case {
        std::string left;
        std::size_t blanks;
    };
    const std::vector<Case> cases{
        {"   1. FUNDA   ", 14},     // 11 characters without trailing blanks
        {"   1. FUNDA  ***", 12},   // 16, less 3
        {"   2. FUNDA    30%", 10}, // 18, less 3
        {"   2. FUNDA  *** 30%", 8}, {"   2. FUNDA  *** 100%", 7},
        {"   1. CC      ", 17}, // a short symbol moves the right item
    };
    for (const Case& c : cases)
        EXPECT_EQ(FundRankPrintRow(c.left, "R"), c.left + Blanks(c.blanks) + "R") << c.left;
}

TEST(FundRankReportTest, HeadingAndRowsOnOnePage) {
    FakePrinter printer;
    PrintFundRank(printer, "12/31/1999",
                  {"   1. CC      ", "   2. FUNDA    30%", "   3. FUNDD  ***"},
                  {"   1. FUNDB   ", "   2. FUNDD  *** 30%", "   3. FUNDA   "});
    ASSERT_EQ(printer.Documents().size(), 1u);
    const auto& pages = printer.Documents()[0];
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> expected = Heading;
    expected.push_back("   1. CC      " + Blanks(17) + "   1. FUNDB   ");
    expected.push_back("   2. FUNDA    30%" + Blanks(10) + "   2. FUNDD  *** 30%");
    expected.push_back("   3. FUNDD  ***" + Blanks(12) + "   3. FUNDA   ");
    EXPECT_EQ(pages[0], expected);
    EXPECT_EQ(printer.FontName(), "courier new");
    EXPECT_EQ(printer.FontSize(), 10);
}

TEST(FundRankReportTest, FiftyThreeRowsPutOneRowOnPageTwoWithoutHeading) {
    FakePrinter printer;
    std::vector<std::string> left;
    std::vector<std::string> right;
    for (int k = 1; k <= 53; ++k) {
        left.push_back(Left(k));
        right.push_back(Right(k));
    }
    PrintFundRank(printer, "12/31/1999", left, right);
    ASSERT_EQ(printer.Documents().size(), 1u);
    const auto& pages = printer.Documents()[0];
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].size(), 8u + 52u);
    EXPECT_EQ(pages[0][8], Left(1) + Blanks(14) + Right(1));
    // Index 59 is the last line of page one: 8 heading lines, then row 52.
    EXPECT_EQ(pages[0][59], Left(52) + Blanks(14) + Right(52));
    EXPECT_EQ(pages[1], (std::vector<std::string>{Left(53) + Blanks(14) + Right(53)}));
}

TEST(FundRankReportTest, LaterPagesHoldSixtyOneRowsAndAFullLastPageLeavesNoEmptyOne) {
    FakePrinter printer;
    std::vector<std::string> rows;
    // Exactly enough rows to fill both pages, 113 in all. A break made after a full page instead
    // of before the next row would leave an empty third page.
    for (int k = 1; k <= 52 + 61; ++k) rows.push_back(Left(k));
    PrintFundRank(printer, "01/02/2003", rows, rows);
    const auto& pages = printer.Documents().at(0);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0].size(), 60u);
    EXPECT_EQ(pages[1].size(), 61u);
    EXPECT_EQ(pages[0][3], "          Ending date: 01/02/2003");
}

TEST(FundRankReportTest, AFontThePrinterRefusesIsIgnored) {
    FakePrinter printer;
    // The error meets the first printer call, the font choice. The heading and the one row must
    // still print, nine lines in all.
    printer.FailNextWith(482);
    PrintFundRank(printer, "12/31/1999", {"   1. FUNDA   "}, {"   1. FUNDA   "});
    ASSERT_EQ(printer.Documents().size(), 1u);
    EXPECT_EQ(printer.Documents()[0][0].size(), 9u);
}

} // namespace
} // namespace kv
