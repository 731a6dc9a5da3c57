// The sections of the batch results file built from grids and rankings laid out by hand,
// and the headings' words checked at the columns where they belong.
#include "ui/batch/batch_results.h"

#include "marketdata/market_data.h"
#include "platform/controls/form.h"
#include "platform/controls/grid.h"

#include <gtest/gtest.h>

#include <utility>

namespace kv {
namespace {

// Each (column from 1, word) placed on a blank line `width` long.
std::string Placed(int width, const std::vector<std::pair<int, std::string>>& words) {
    // Columns count from 1 and string positions from 0, hence `col - 1`. Replacing as many
    // characters as the word has keeps the length at `width`, provided the word fits: "AVG" at
    // column 152 fills 152 to 154 of a 154-wide line. A word running past the end would lengthen
    // the line.
    std::string line(std::size_t(width), ' ');
    for (const auto& [col, word] : words) line.replace(std::size_t(col - 1), word.size(), word);
    return line;
}

// Whole lines are compared, blanks included, so a heading that is shifted, trimmed or padded fails
// as surely as one with a wrong word.
TEST(BatchResults, HeadingWordsStandInTheirColumns) {
    const auto& s = BatchSummaryHeadings();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0], Placed(154, {{1, "TEST"},
                                 {33, "AVG"},
                                 {46, "MAX DRAW"},
                                 {66, "MDD"},
                                 {78, "ULCER"},
                                 {87, "ULCER"},
                                 {97, "%"},
                                 {102, "% AVG GAIN"},
                                 {116, "% AVG GAIN"},
                                 {133, "% AVG LOSS"},
                                 {152, "AVG"}}));
    EXPECT_EQ(s[1], Placed(154, {{1, "CASE"},
                                 {8, "BUY"},
                                 {15, "SELL"},
                                 {25, "S/Y"},
                                 {31, "ANNUAL %"},
                                 {48, "DOWN %"},
                                 {66, "DATE"},
                                 {78, "INDEX"},
                                 {84, "PERF"},
                                 {89, "INDEX"},
                                 {95, "WINNERS"},
                                 {103, "PER"},
                                 {107, "BUY"},
                                 {118, "WINNERS"},
                                 {136, "LOSERS"},
                                 {151, "STRF"}}));
    const auto& d = BatchDetailHeadings();
    ASSERT_EQ(d.size(), 2u);
    // "COMBINED" from column 137 ends at 144, the full width. "RETURN" in the second line ends at
    // 143, so that line must keep one trailing blank.
    EXPECT_EQ(d[0], Placed(144, {{1, "TEST"},
                                 {35, "BUY"},
                                 {51, "SELL"},
                                 {63, "DAYS"},
                                 {74, "FUND"},
                                 {90, "TRADE"},
                                 {105, "% IN"},
                                 {122, "% IN"},
                                 {137, "COMBINED"}}));
    EXPECT_EQ(d[1], Placed(144, {{1, "CASE"},
                                 {8, "BUY"},
                                 {16, "SELL"},
                                 {24, "ACC"},
                                 {34, "SIGNAL"},
                                 {50, "SIGNAL"},
                                 {63, "HELD"},
                                 {73, "SYMBOL"},
                                 {80, "S/L"},
                                 {90, "GAIN%"},
                                 {104, "ACCOUNT"},
                                 {122, "MMKT"},
                                 {138, "RETURN"}}));
}

TEST(BatchResults, EntryHeading) {
    // The blank after the closing stars belongs to the heading; the batch run tests compare
    // against the same bytes.
    EXPECT_EQ(BatchEntryHeading("/k/a.dft"), "******* /k/a.dft ******* ");
}

// Gives a grid the parent it needs. The Form base is constructed before the member, so `this` can
// be handed to the grid.
struct GridForm : Form {
    GridForm() : Form("f") {}
    Grid grid{this, "grid"};
};

// A grid of `cols` columns: two heading rows, the empty row 2, then `rows` rows whose cell
// (r, c) reads "r.c".
void Fill(Grid& g, int cols, int rows) {
    // The size is set first so that the cells exist when they are written. With `rows` 0 the grid
    // keeps its three top rows and the loop writes nothing.
    g.SetCols(cols);
    g.SetRows(3 + rows);
    for (int r = 3; r < 3 + rows; ++r)
        for (int c = 0; c < cols; ++c)
            g.SetTextMatrix(r, c, std::to_string(r) + "." + std::to_string(c));
}

// The grid has 17 columns and three data rows, but the section takes row 3 alone and its columns 0
// to 13.
TEST(BatchResults, SummaryWritesTheFirstTestCaseOnly) {
    GridForm f;
    Fill(f.grid, 17, 3);
    const auto lines = BatchSummarySection(f.grid);
    // Banner, two heading lines and one data row.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "*******  SUMMARY  *******    ");
    EXPECT_EQ(lines[1], BatchSummaryHeadings()[0]);
    // The line ends at cell 3.13 with no tab after it; 3.14 to 3.16 are left out.
    EXPECT_EQ(lines[3], "3.0\t3.1\t3.2\t3.3\t3.4\t3.5\t3.6\t3.7\t3.8\t3.9\t3.10\t3.11\t3.12\t3.13");
}

// With no data row the banner and both heading lines are still written.
TEST(BatchResults, SummaryOfAGridWithoutTestCases) {
    GridForm f;
    Fill(f.grid, 17, 0);
    EXPECT_EQ(BatchSummarySection(f.grid).size(), 3u);
}

// The grid is filled on purpose: with the second argument false its five rows are ignored, and the
// heading lines go too.
TEST(BatchResults, DetailWithoutDetailFileIsTheBannerAlone) {
    GridForm f;
    Fill(f.grid, 22, 5);
    EXPECT_EQ(BatchDetailSection(f.grid, false),
              std::vector<std::string>{"*******  DETAIL  *******    "});
}

// The rows the detail section writes, as the first cell of each line.
std::vector<int> DetailRowsWritten(int dataRows) {
    // Each data row carries its own row number in column 0, so the lines written tell which rows
    // were chosen and in what order.
    GridForm f;
    f.grid.SetCols(22);
    f.grid.SetRows(2 + dataRows); // the loaded grid's data rows start at row 2
    for (int r = 2; r < 2 + dataRows; ++r) f.grid.SetTextMatrix(r, 0, std::to_string(r));
    const auto lines = BatchDetailSection(f.grid, true);
    std::vector<int> rows;
    for (std::size_t i = 3; i < lines.size(); ++i) rows.push_back(std::stoi(lines[i]));
    return rows;
}

TEST(BatchResults, DetailRowsLastFirstAtMostTenNeverRowTwo) {
    // 25 data rows are grid rows 2 to 26: ten lines counted down from 26 end at 17. Four are rows
    // 2 to 5, and leaving out row 2 gives 5, 4, 3. A single data row is row 2 itself, so nothing
    // is written.
    EXPECT_EQ(DetailRowsWritten(25), (std::vector<int>{26, 25, 24, 23, 22, 21, 20, 19, 18, 17}));
    EXPECT_EQ(DetailRowsWritten(4), (std::vector<int>{5, 4, 3}));
    EXPECT_EQ(DetailRowsWritten(1), std::vector<int>{});
    EXPECT_EQ(DetailRowsWritten(0), std::vector<int>{});
}

TEST(BatchResults, DetailNoticeRowHasSevenCellsTradeRowsThirteen) {
    GridForm f;
    Grid& g = f.grid;
    g.SetCols(22);
    g.SetRows(5);
    const std::vector<std::string> trade = {" 1",         " 20",    " 20",    " 1", "01/05/2000",
                                            "02/07/2000", "  33",   " FUNDA", "R",  "  4.25",
                                            " 104.25",    "  0.00", "  4.25"};
    // Rows 2 and 3 hold the same trade, yet the expected text has it once, because row 2 is left
    // out.
    for (int r = 2; r <= 3; ++r)
        for (int c = 0; c < 13; ++c) g.SetTextMatrix(r, c, trade[std::size_t(c)]);
    g.SetTextMatrix(3, 14, "FUNDA"); // fund statistics beside the rows are not written
    // Columns 0 to 3 stay empty, which gives the four leading tabs of the expected line. Being the
    // last row, the notice is written before the trade.
    g.SetTextMatrix(4, 4, "Fund to buy");
    g.SetTextMatrix(4, 5, "tomorrow:  ");
    g.SetTextMatrix(4, 6, "FUNDB");
    const std::vector<std::string> expected = {"*******  DETAIL  *******    ",
                                               BatchDetailHeadings()[0], BatchDetailHeadings()[1],
                                               "\t\t\t\tFund to buy\ttomorrow:  \tFUNDB",
                                               " 1\t 20\t 20\t 1\t01/05/2000\t02/07/2000\t  33\t "
                                               "FUNDA\tR\t  4.25\t 104.25\t  0.00\t  4.25"};
    EXPECT_EQ(BatchDetailSection(g, true), expected);
}

struct RankData {
    MarketData market;
    // Entry 0 of each list is a filler, since ranks and holding slots count from 1. A fresh
    // RankData therefore ranks no fund.
    std::vector<Integer> sell{0}, buy{0}, holdings{0};
    Integer slots = 0, topCount = 0;
    Single topFraction = 0;
    // The values are matched by position, and the sell and buy lists have the same type: swapping
    // them would still compile and would exchange the two halves of the section.
    FundRankSource Source() const {
        return FundRankSource{sell, buy, holdings, slots, topCount, topFraction};
    }
};

// Eight funds AAAAA..HHHHH; the sell-period order and the buy-period order differ, fund
// CCCCC (3) is held and stands 3rd on the left and 7th on the right; Top % 25 cuts at 2.
RankData EightFunds() {
    RankData d;
    d.market.NumLoadedFunds = 8;
    // Nine entries for eight funds, as fund numbers start at 1 and entry 0 is unused.
    d.market.PriceTable.resize(9);
    const char* symbols[] = {"AAAAA", "BBBBB", "CCCCC", "DDDDD",
                             "EEEEE", "FFFFF", "GGGGG", "MMKT "};
    for (int i = 1; i <= 8; ++i) d.market.PriceTable[std::size_t(i)].Symbol = symbols[i - 1];
    // Position is the rank, value the fund number. The left half of the section follows `sell` and
    // the right half `buy`: `buy[1]` is 2, so BBBBB heads the right side, and `buy[7]` is 3, so
    // CCCCC stands seventh there.
    d.sell = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    d.buy = {0, 2, 1, 4, 5, 6, 7, 3, 8};
    // Slot 1 holds fund 3, which earns it the "***" on both sides; slot 2 holds 0, no fund.
    d.holdings = {0, 3, 0};
    d.slots = 2;
    // The percentage is printed on the line whose rank equals this count. It agrees with the
    // fraction below: 0.25 of eight funds is 2.
    d.topCount = 2;
    d.topFraction = 0.25f;
    return d;
}

TEST(BatchResults, RankSectionLaidOutByHand) {
    const RankData d = EightFunds();
    const std::vector<std::string> expected = {"*******  RANK  *******    ",
                                               "   Buy Rank              Sell Rank",
                                               "   1. AAAAA               1. BBBBB     ",
                                               "   2. BBBBB      25       2. AAAAA      25",
                                               "   3. CCCCC  ***          3. DDDDD     ",
                                               "   4. DDDDD               4. EEEEE     ",
                                               "   5. EEEEE               5. FFFFF     ",
                                               "   6. FFFFF               6. GGGGG     ",
                                               "   7. GGGGG               7. CCCCC  ***",
                                               "   8. MMKT                8. MMKT      "};
    const auto lines = BatchRankSection(d.Source(), d.market, false);
    EXPECT_EQ(lines, expected);
    // An ordinary line is 39 characters, trailing blanks included. The cutoff line is longer, 42,
    // because a blank and the percentage follow the mark on each side.
    EXPECT_EQ(lines[2].size(), 39u);
    // The right half starts in the same column on the cutoff line.
    EXPECT_EQ(lines[3].find("2. AAAAA"), lines[2].find("1. BBBBB"));
}

TEST(BatchResults, RankSectionLeavesOutAFundTheRunWentWithout) {
    // DDDDD's prices could not be fetched: each side lists the other funds, numbered anew.
    RankData d = EightFunds();
    // Entry 4 is DDDDD. The funds behind it move up one, so CCCCC goes from seventh to sixth on
    // the right, while the 25 stays on the second line.
    d.market.PriceTable[4].NoPrices = true;
    const std::vector<std::string> expected = {"*******  RANK  *******    ",
                                               "   Buy Rank              Sell Rank",
                                               "   1. AAAAA               1. BBBBB     ",
                                               "   2. BBBBB      25       2. AAAAA      25",
                                               "   3. CCCCC  ***          3. EEEEE     ",
                                               "   4. EEEEE               4. FFFFF     ",
                                               "   5. FFFFF               5. GGGGG     ",
                                               "   6. GGGGG               6. CCCCC  ***",
                                               "   7. MMKT                7. MMKT      "};
    EXPECT_EQ(BatchRankSection(d.Source(), d.market, false), expected);
}

TEST(BatchResults, PairwiseRepeatsTheLeftHalf) {
    const RankData d = EightFunds();
    const auto lines = BatchRankSection(d.Source(), d.market, true);
    EXPECT_EQ(lines[4], "   3. CCCCC  ***          3. CCCCC  ***");
    EXPECT_EQ(lines[8], "   7. GGGGG               7. GGGGG     ");
}

TEST(BatchResults, RankLineWithOneAndThreeDigitTopPercent) {
    // The gap after the percentage does not shrink or grow with its digits, so the right half
    // begins one column earlier with "5" and one later with "100" than with a two-digit value.
    EXPECT_EQ(BatchRankLine(10, "AAAAA", "***", "BBBBB", "   ", "5"),
              "  10. AAAAA  *** 5      10. BBBBB      5");
    EXPECT_EQ(BatchRankLine(1, "AAAAA", "   ", "BBBBB", "   ", "100"),
              "   1. AAAAA      100       1. BBBBB      100");
}

TEST(BatchResults, RankSectionStopsWhereTheRunLeftNoRanking) {
    RankData d = EightFunds();
    // The shorter list sets the end: entries 1 to 3 give three lines after the banner and heading,
    // though `sell` still ranks eight funds.
    d.buy.resize(4); // funds 1..3 only
    const auto lines = BatchRankSection(d.Source(), d.market, false);
    EXPECT_EQ(lines.size(), 5u);
    // Both lists hold just their filler entry, so the banner and heading stand alone.
    RankData none;
    EXPECT_EQ(BatchRankSection(none.Source(), none.market, false).size(), 2u);
}

// What a strategy file's load and run said: each box's lines after its kind, and the answer
// given in the person's place when there was a choice.
TEST(BatchResults, MessagesSectionNamesEachBoxAndTheAnswerGiven) {
    using Kind = UnattendedNote::Kind;
    // Without notes even the banner is left out, so a file that said nothing adds no lines to the
    // results.
    EXPECT_TRUE(BatchMessagesSection({}).empty());
    const std::vector<UnattendedNote> notes = {
        {Kind::Message, "Default file - S.DFT holds values:\r\n\"# funds\": 27756 became 10", ""},
        {Kind::Message, "No file selected, press OK to continue.", "OK"},
        {Kind::Input, "Please enter FNU file title", "My title"},
        {Kind::Input, "Please enter FNU file symbol", ""},
        {Kind::FileDialog, "Select Detail File", "Cancel"},
    };
    // A line break inside a note starts a new line without the kind in front. An answer to a
    // question is quoted and shown even when empty, whereas a message with an empty answer had no
    // choice to report and gets no "Answered" line. Button answers are written without quotes.
    EXPECT_EQ(BatchMessagesSection(notes),
              (std::vector<std::string>{
                  "*******  MESSAGES  *******    ",
                  "Message: Default file - S.DFT holds values:", "\"# funds\": 27756 became 10",
                  "Message: No file selected, press OK to continue.", "Answered: OK",
                  "Question: Please enter FNU file title", "Answered: \"My title\"",
                  "Question: Please enter FNU file symbol", "Answered: \"\"",
                  "File dialog: Select Detail File", "Answered: Cancel"}));
}

} // namespace
} // namespace kv
