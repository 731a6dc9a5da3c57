// Signal and trade-day tables from signal files, trade-signal files and the trading-days
// option, against tables worked out by hand from the calendars below.
#include "engine/signal_choices.h"
#include "engine/signal_items.h"
#include "engine/signal_tables.h"
#include "engine_context_fixture.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include "platform/runtime/written_items.h"
#include "random_seeds.h"
#include "random_typed_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <random>

namespace kv {
namespace {

using test::TradingDays;

// Day table with index 0 unused.
std::vector<Long> Table(const std::vector<Long>& days) {
    // The leading 0 puts day d at index d, so ten days give a vector of eleven entries.
    std::vector<Long> t{0};
    t.insert(t.end(), days.begin(), days.end());
    return t;
}

std::string Date(Long serial) {
    return FormatDate(serial, "mm/dd/yyyy");
}

// Ten trading days from Monday 6 March 2000: Mon 6 .. Fri 10, Mon 13 .. Fri 17.
struct SignalFixture : ::testing::Test {
    test::TempFolder folder;
    FakeUserInterface ui;
    FrmTab frmTab;
    SignalTables tables;
    // Day 1 is Mon 6 March, day 5 Fri 10, day 6 Mon 13 and day 10 Fri 17; the expected strings
    // below count on these positions. numDays must stay one less than the size of this table.
    std::vector<Long> dates = Table(TradingDays(DateSerial(2000, 3, 6), 10));
    Integer numDays = 10;

    SignalFixture() { ui.SetDefaultMessageAnswer(MessageAnswer::Ok); }

    // Each call overwrites the same TEST.SIG, so a test can build several times in a row. Binary
    // mode keeps every \r\n as given, and the temporary stream closes at the end of its statement,
    // so the file is complete before its path is returned.
    std::string Write(const std::string& text) {
        const std::string path = folder.File("TEST.SIG");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Goes through the form as a run does: ticks the signal file option, enters the path, then
    // takes the form's values anew, so a second call in one test sees the new text.
    SignalBuild BuildSignals(const std::string& text) {
        frmTab.chkUseSigFile.SetValue(1);
        frmTab.txtSigfile.SetText(Write(text));
        tables.Size(numDays);
        return BuildSignalTable(tables, TakeRunSetUpValues(frmTab).Signals, dates, numDays, ui);
    }
    SignalBuild BuildTrades(const std::string& text) {
        frmTab.chkUseTradeSig.SetValue(1);
        frmTab.txtUseTradesig.SetText(Write(text));
        tables.Size(numDays);
        return BuildTradeDayTable(tables, TakeRunSetUpValues(frmTab).Signals, dates, numDays, ui);
    }
    // Drops the unused index 0, so the first character is day 1.
    std::string Signals() const { return tables.SignalTable.substr(1); }
    std::string Marks() const { return tables.TradeDayTable.substr(1); }
};

// A comma inside quotes stays in its item, the quotes themselves go, blanks around an unquoted
// item are trimmed, and an empty line adds no item.
TEST(SignalItemsTest, CommasLineEndsQuotesAndBlanks) {
    EXPECT_EQ(SplitSignalItems("\"314a, b\"\r\nB,09/01/1988\r\n  S , 3/9/00\r\n\r\n"),
              (std::vector<std::string>{"314a, b", "B", "09/01/1988", "S", "3/9/00"}));
    EXPECT_TRUE(SplitSignalItems("").empty());
}

TEST_F(SignalFixture, WithoutSignalFileEveryDayBuys) {
    tables.Size(numDays);
    ASSERT_EQ(BuildSignalTable(tables, TakeRunSetUpValues(frmTab).Signals, dates, numDays, ui),
              SignalBuild::Built);
    EXPECT_EQ(Signals(), "BBBBBBBBBB");
}

TEST_F(SignalFixture, HeaderOnlyLeavesEveryDayBuying) {
    ASSERT_EQ(BuildSignals("\"314Empty\"\r\n"), SignalBuild::Built);
    EXPECT_EQ(Signals(), "BBBBBBBBBB");
    ASSERT_EQ(BuildSignals(""), SignalBuild::Built);
    EXPECT_EQ(Signals(), "BBBBBBBBBB");
}

// The pair's date lies years before day 1, so it matches no day of the table, yet its letter still
// fills the table.
TEST_F(SignalFixture, OnePairGivesItsLetterToEveryDay) {
    ASSERT_EQ(BuildSignals("\"314x\"\r\nS,09/01/1988\r\n"), SignalBuild::Built);
    EXPECT_EQ(Signals(), "SSSSSSSSSS");
}

TEST_F(SignalFixture, RunWrittenFileGivesItsChanges) {
    // S from Thu 9 March (day 4), B from Tue 14 March (day 7).
    ASSERT_EQ(BuildSignals("\"314Test\"\r\nB,09/01/1988\r\nS,03/09/2000\r\nB,03/14/2000\r\n"),
              SignalBuild::Built);
    EXPECT_EQ(Signals(), "BBBSSSBBBB");
}

TEST_F(SignalFixture, SaturdayAndEarlierPairsSkippedFirstLetterCountsShortYearsMatch) {
    // Sat 11 March matches nothing; 03/07 lies before the match of 03/09; "Sell"/"Buy"
    // count by their first letter; "3/15/00" is Wed 15 March (day 8).
    const std::string file = "\"314\"\r\nBuy,09/01/1988\r\nSell,03/09/2000\r\nB,03/11/2000\r\n"
                             "B,03/07/2000\r\nB,3/15/00\r\n";
    ASSERT_EQ(BuildSignals(file), SignalBuild::Built);
    // B holds on days 1 to 3, S from day 4 to day 7, B from day 8. Were the Saturday pair moved on
    // to Monday, day 6 would already read B.
    EXPECT_EQ(Signals(), "BBBSSSSBBB");
}

// The last S has no date. The build stops with one message instead of dropping the half pair and
// using the rest.
TEST_F(SignalFixture, CutPairIsRefused) {
    ASSERT_EQ(BuildSignals("\"314\"\r\nB,09/01/1988\r\nS\r\n"), SignalBuild::Stopped);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_NE(ui.MessageTexts()[0].find("ends in the middle of a letter and date pair"),
              std::string::npos);
}

// The first path names a missing file in the existing test folder, the second a file in a folder
// that is never created. Both messages are compared whole and in order.
TEST_F(SignalFixture, MissingFilesReportedByKind) {
    frmTab.chkUseSigFile.SetValue(1);
    frmTab.txtSigfile.SetText(folder.File("NONE.SIG"));
    EXPECT_EQ(BuildSignalTable(tables, TakeRunSetUpValues(frmTab).Signals, dates, numDays, ui),
              SignalBuild::Stopped);
    frmTab.chkUseTradeSig.SetValue(1);
    frmTab.txtUseTradesig.SetText(folder.File("nofolder/NONE.SIG"));
    EXPECT_EQ(BuildTradeDayTable(tables, TakeRunSetUpValues(frmTab).Signals, dates, numDays, ui),
              SignalBuild::Stopped);
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{
                  "Signal file not found.  Please check signal file name and path to make sure "
                  "it exists.",
                  "Trade signal path not found.  Please check trade signal file name path to "
                  "make sure it is a valid directory and name."}));
}

TEST_F(SignalFixture, TradeSignalFileMarksItsOwnDays) {
    // 6, 10 and 13 March are days 1, 5 and 6. The table keeps the file's own letter, hence the X,
    // and Sunday 12 March marks nothing. Unlike a signal, a mark does not carry on to the days
    // after it.
    ASSERT_EQ(BuildTrades("\"head\"\r\nT,03/06/2000\r\nT,03/10/2000\r\nX,03/13/2000\r\n"
                          "T,03/12/2000\r\n"),
              SignalBuild::Built);
    EXPECT_EQ(tables.UseTradeSignal, 1);
    EXPECT_EQ(Marks(), "T   TX    ");
    EXPECT_FALSE(tables.IsTradeDay(2));
    EXPECT_TRUE(tables.IsTradeDay(5));
    // The second build in the same tables must show none of the marks of the first.
    ASSERT_EQ(BuildTrades("\"head only\"\r\n"), SignalBuild::Built);
    EXPECT_EQ(Marks(), "          ");
}

// A trade-signal file is made by hand or by another program: whatever its quoted header
// holds, its quotes doubled, the marks are those of the same file with a plain header.
TEST_F(SignalFixture, AnyQuotedHeaderLeavesTheMarksAsAPlainOne) {
    const std::string body = "T,03/06/2000\r\nT,03/10/2000\r\nX,03/13/2000\r\n";
    ASSERT_EQ(BuildTrades("\"head\"\r\n" + body), SignalBuild::Built);
    const std::string plain = Marks();
    ASSERT_EQ(plain, "T   TX    ");
    for (unsigned seed : test::RandomSeedsFrom({1u, 2u, 85u})) {
        // The seed goes to the output and into the trace, so that a failing header can be drawn
        // again.
        std::cout << "KV_SEED=" << seed << "\n";
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        std::mt19937 rng(seed);
        for (int run = 0; run < test::RandomRuns(20); ++run) {
            const std::string header = test::RandomTypedText(rng);
            SCOPED_TRACE("header: " + header);
            // A header that split into several items would shift the letters and dates behind it,
            // and the marks would differ from the plain ones.
            ASSERT_EQ(BuildTrades(QuotedItem(header) + "\r\n" + body), SignalBuild::Built);
            EXPECT_EQ(Marks(), plain);
        }
    }
}

// With no trade-signal file chosen, day 3 counts as a trade day although no file marked it.
TEST_F(SignalFixture, DailyTradesEveryDay) {
    tables.Size(numDays);
    ASSERT_EQ(BuildTradeDayTable(tables, TakeRunSetUpValues(frmTab).Signals, dates, numDays, ui),
              SignalBuild::Built);
    EXPECT_EQ(tables.UseTradeSignal, 0);
    EXPECT_TRUE(tables.IsTradeDay(3));
}

TEST(WeeklyTradeDaysTest, FridaysOrTheThursdayOfAFridayHoliday) {
    // From Mon 6 March 2000, Friday 17 March a holiday; ends on Thursday 23 March.
    const auto dates = Table(TradingDays(DateSerial(2000, 3, 6), 13, {DateSerial(2000, 3, 17)}));
    std::string marks(dates.size(), ' ');
    // Friday 10 March is day 5. Thursday 16 March, day 9, stands in for the holiday on the 17th.
    // Day 13 is a Thursday too but stays blank, as the table has no later day.
    MarkWeeklyTradeDays(dates, static_cast<Integer>(dates.size() - 1), marks);
    // Days: 6 7 8 9 10 | 13 14 15 16 | 20 21 22 23
    EXPECT_EQ(marks.substr(1), "    T   T    ");
}

// Day 5 is both the Friday and the end of the table, so a Friday needs no following day to be
// marked.
TEST(WeeklyTradeDaysTest, LastDayMarkedOnlyOnAFriday) {
    const auto dates = Table(TradingDays(DateSerial(2000, 3, 6), 5));
    std::string marks(dates.size(), ' ');
    MarkWeeklyTradeDays(dates, 5, marks);
    EXPECT_EQ(marks.substr(1), "    T");
}

TEST(UserDefinedTradeDaysTest, ThirtyDaysLandingOnASaturday) {
    // Start Thu 2 March 2000: + 30 days is Sat 1 April, so Mon 3 April trades, then
    // Wed 3 May, then Fri 2 June.
    const auto dates = Table(TradingDays(DateSerial(2000, 3, 1), 70));
    const auto n = static_cast<Integer>(dates.size() - 1);
    std::string marks(dates.size(), ' ');
    // Day 2 is the start and 30 the interval in calendar days. The next interval counts from the
    // day really traded: 3 April + 30 is 3 May, whereas counting from Saturday 1 April would give
    // 1 May.
    MarkUserDefinedTradeDays(dates, n, 2, 30, marks);
    std::vector<std::string> marked;
    for (int d = 1; d <= n; ++d)
        if (marks[static_cast<std::size_t>(d)] == 'T') marked.push_back(Date(dates[d]));
    EXPECT_EQ(marked,
              (std::vector<std::string>{"03/02/2000", "04/03/2000", "05/03/2000", "06/02/2000"}));
}

// Zero, a negative, plain text and a fraction are all refused, each with one message, which makes
// the four counted below. Day one is set to 1 so that only the interval is at fault.
TEST_F(SignalFixture, UserDefinedIntervalBelowOneIsRefused) {
    for (const char* text : {"0", "-5", "abc", "2.5"}) {
        frmTab.optTradingDays[2].SetValue(true);
        frmTab.txtTradingDays.SetText(text);
        frmTab.txtDayone2.SetText("1");
        tables.Size(numDays);
        EXPECT_EQ(
            BuildTradeDayTable(tables, TakeRunSetUpValues(frmTab).Signals, dates, numDays, ui),
            SignalBuild::Stopped)
            << text;
    }
    EXPECT_EQ(ui.MessageTexts().size(), 4u);
    EXPECT_NE(ui.MessageTexts()[0].find("User Defined trading days must be a whole number"),
              std::string::npos);
}

// A two-digit year and missing leading zeros still match, a different year does not, and text that
// is no date gives false instead of an error.
TEST(SignalDateTest, MonthDayAndShortYearMustAgree) {
    const Long d = DateSerial(2000, 3, 9);
    EXPECT_TRUE(SignalDateMatches("03/09/2000", d));
    EXPECT_TRUE(SignalDateMatches("3/9/00", d));
    EXPECT_FALSE(SignalDateMatches("03/09/2001", d));
    EXPECT_FALSE(SignalDateMatches("not a date", d));
}

} // namespace
} // namespace kv
