// The printed detail report: its lines laid out column by column, the headings that follow
// the record kind, the page rule, Cancel, a failing printer and a missing file.
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/file_bytes.h"
#include "platform/ui/fake_user_interface.h"
#include "platform/ui/run_flags.h"
#include "report_reference.h"
#include "results/cancel_box.h"
#include "results/detail_report.h"
#include "results/report_page_layout.h"
#include "results/result_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kv {
namespace {

using testing_reports::Document;

// Cuts as well as pads: a text longer than the width loses its end, so one field cannot shift the
// fields behind it. Pad("20", 4) gives "20" and two blanks, while a six-letter symbol at width 5
// loses its last letter.
std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// A trade record's stored field texts, as the run writes them.
struct Trade {
    // The order of these members matters: TradeA, TradeB and NoticeBytes fill them by position,
    // and since all are strings, a swapped pair would still compile and put values in the wrong
    // columns.
    std::string tc, buy, sell, slot, buyDate, sellDate, days, mark, symbol, why, gain, slotPct,
        cashPct, combined;
};

// Builds one trade record of fixed-width fields: tag '1', then each field padded to its width
// behind a tab, closed by CR, LF and two blanks. The tests join such records directly, so the
// length has to be exact or each later record would be read from the wrong place.
std::string TradeBytes(const Trade& t) {
    const std::string tab = "\t";
    std::string r = "1" + tab + Pad(t.tc, 3) + tab + Pad(t.buy, 4) + tab + Pad(t.sell, 4) + tab +
                    Pad(t.slot, 4) + tab + Pad(t.buyDate, 8) + tab + Pad(t.sellDate, 8) + tab +
                    Pad(t.days, 5) + tab + Pad(t.mark, 1) + tab + Pad(t.symbol, 5) + tab +
                    Pad(t.why, 1) + tab + Pad(t.gain, 8) + tab + Pad(t.slotPct, 8) + tab +
                    Pad(t.cashPct, 8) + tab + Pad(t.combined, 8) + "\r\n  ";
    // 1 tag, 14 tabs, 75 field characters and 4 closing characters make 94, the same length as a
    // fund record. The check does not abort, so the text is returned even when the count is off.
    EXPECT_EQ(r.size(), 94u);
    return r;
}

// A notice is a trade record in which only the symbol, the ninth field, is filled. It carries the
// same tag '1', so the report has to tell it from a trade by its blank fields.
std::string NoticeBytes(const std::string& symbol) {
    return TradeBytes({"", "", "", "", "", "", "", "", symbol, "", "", "", "", ""});
}

// Builds a fund record of the same 94 bytes as a trade record, so both kinds can follow each other
// in one file. The tag is a parameter so that a test can write a kind the report does not know.
std::string FundBytes(const std::string& symbol, const std::string& count,
                      const std::string& winners, const std::string& sum, const std::string& max,
                      const std::string& min, const std::string& avg, const std::string& annual,
                      char tag = '2') {
    const std::string tab = "\t";
    const std::string zero(1, '\0');
    // The separators are not uniform: a blank follows the tab after the symbol, and zero bytes
    // stand after the average and the annual figure. With the 24 zero bytes of filler, the 66
    // bytes before them and the 4 closing ones, the record reaches 94.
    std::string r = std::string(1, tag) + tab + Pad(symbol, 5) + "\t " + Pad(count, 5) + tab +
                    Pad(winners, 5) + tab + Pad(sum, 8) + tab + Pad(max, 8) + tab + Pad(min, 8) +
                    tab + Pad(avg, 8) + zero + Pad(annual, 8) + zero + std::string(24, '\0') +
                    "\r\n  ";
    EXPECT_EQ(r.size(), 94u);
    return r;
}

const Trade TradeA{"1", "20",    "30", "1",      "01/04/00", "02/14/00", "41",
                   " ", "FSPTX", "R",  "12.346", "100.000",  "0.000",    "12.346"};
// Covers the cases TradeA leaves out: a '*' mark, which prints directly before the symbol,
// negative gains, 49.995 rounding up to 50.00, a bare "0" printing as 0.000, and -0.004 rounding
// to zero but keeping its sign as -0.00.
const Trade TradeB{"2", "5",     "10", "2",      "03/01/00", "03/15/00", "14",
                   "*", "FDGRX", "S",  "-3.125", "49.995",   "0",        "-0.004"};

// The same records laid out by hand from the report's column table.
const std::string LineA =
    "  1  20  30   1 01/04/00 02/14/00   41  FSPTX  R  12.346  100.00   0.000     12.35";
const std::string LineB =
    "  2   5  10   2 03/01/00 03/15/00   14 *FDGRX  S  -3.125   50.00   0.000     -0.00";
const std::string FundA = " FSPTX        1      100.0       12.346    12.346    12.346     "
                          "12.346   109.909";
// Stored texts are reformatted, not copied: -23.5 prints as -23.500 and 8.25 as 8.250, while the
// winners' percentage keeps one decimal, 41.7.
const std::string FundB = " FDGRX       12       41.7      -23.500     8.250    -9.875     "
                          "-1.958 -1234.560";
// A notice prints as a sentence with the symbol at its end, without any of the trade columns.
const std::string Notice = "             Fund to buy tomorrow: FBIOX";

// Holds everything a printout touches, so a test sets up the file and the path box, runs
// PrintDetailReport and then inspects the fake printer, the messages and the main window's panels.
struct DetailReportFixture : ::testing::Test {
    FrmTab frmTab;
    FrmMainForm frmMain;
    RunFlags control;
    ResultRecords current;
    FrmCancel box{control};
    FakeUserInterface ui;
    // Members are built in the order they are declared, so the context has to stay below the
    // objects it is built from. It refers to them rather than copying them: a path set on frmTab
    // later is the one the report opens.
    ReportContext ctx{frmTab, frmMain, control, current, box, ui};
    // The process id keeps test programs running at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kv_detail_report_" + std::to_string(::getpid()));

    DetailReportFixture() { std::filesystem::create_directories(folder); }
    ~DetailReportFixture() override { std::filesystem::remove_all(folder); }

    // Puts the bytes on disk and the file's path into the text box the report reads it from. The
    // name is fixed, so a second call in one test replaces the earlier file.
    std::string Write(const std::string& bytes) {
        const std::string path = (folder / "RUN.DET").string();
        WriteFileBytes(path, Bytes(bytes.begin(), bytes.end()));
        frmTab.txtPrintdetail.SetText(path);
        return path;
    }
    // Gives the single document of a run. The count is checked without aborting, so with no
    // document the caller gets an empty one and fails on its own comparison instead of indexing
    // into nothing.
    const Document& Printed() {
        EXPECT_EQ(ui.PrinterFake().Documents().size(), 1u);
        static const Document none;
        return ui.PrinterFake().Documents().empty() ? none : ui.PrinterFake().Documents()[0];
    }
};

// Decodes records and formats them without printer or form, so a failure here points at the layout
// and not at the paging.
TEST(DetailReportLineTest, LinesLaidOutColumnByColumn) {
    const std::string bytes = TradeBytes(TradeA);
    DetailTradeRecord a;
    DetailTradeRecord::Layout().Decode(Bytes(bytes.begin(), bytes.end()), a);
    EXPECT_EQ(DetailTradeLine(a), LineA);
    // A trade line runs two characters past its 80-character headings, while a fund line fits them
    // exactly.
    EXPECT_EQ(DetailTradeLine(a).size(), 82u);
    DetailFundRecord f;
    const std::string fb =
        FundBytes("FSPTX", "1", "100.0", "12.346", "12.346", "12.346", "12.346", "109.909");
    DetailFundRecord::Layout().Decode(Bytes(fb.begin(), fb.end()), f);
    EXPECT_EQ(DetailFundLine(f), FundA);
    EXPECT_EQ(DetailFundLine(f).size(), 80u);
}

TEST(DetailReportLineTest, HeadingsAreEightyCharacters) {
    for (const char* h : DetailTradeHeadings) EXPECT_EQ(std::string(h).size(), 80u);
    for (const char* h : DetailFundHeadings) EXPECT_EQ(std::string(h).size(), 80u);
}

TEST(DetailReportLineTest, WideValueWidensItsLineInsteadOfStopping) {
    Trade wide = TradeA;
    // Fills the 8-character field completely. With three decimals it becomes -1234.560, nine
    // characters, and the blank before it makes ten where 12.346 took eight, so the line grows
    // from 82 to 84 and the later columns move right by two.
    wide.gain = "-1234.56";
    const std::string bytes = TradeBytes(wide);
    DetailTradeRecord r;
    DetailTradeRecord::Layout().Decode(Bytes(bytes.begin(), bytes.end()), r);
    // A blank keeps the wide value apart from the reason before it.
    EXPECT_EQ(DetailTradeLine(r),
              "  1  20  30   1 01/04/00 02/14/00   41  FSPTX  R -1234.560  100.00   0.000     "
              "12.35");
}

TEST(DetailReportLineTest, TextThatIsNoNumberPrintsAsZero) {
    Trade odd = TradeA;
    odd.slot = "";
    odd.days = "abc";
    const std::string bytes = TradeBytes(odd);
    DetailTradeRecord r;
    DetailTradeRecord::Layout().Decode(Bytes(bytes.begin(), bytes.end()), r);
    // The first 38 characters reach to the end of the days column: the empty slot and the "abc"
    // both print as a right-aligned 0, and the fields between them are untouched.
    EXPECT_EQ(DetailTradeLine(r).substr(0, 38), "  1  20  30   0 01/04/00 02/14/00    0");
}

// Runs through the changes of kind in one file: funds first, then trades, a notice, funds again
// and a last trade. A new heading pair is expected only where the kind changes; the notice counts
// as a trade record and brings none.
TEST_F(DetailReportFixture, HeadingsFollowTheRecordKind) {
    const std::string path =
        Write(FundBytes("FSPTX", "1", "100.0", "12.346", "12.346", "12.346", "12.346", "109.909") +
              TradeBytes(TradeA) + TradeBytes(TradeB) + NoticeBytes("FBIOX") +
              FundBytes("FSPTX", "1", "100.0", "12.346", "12.346", "12.346", "12.346", "109.909") +
              FundBytes("FDGRX", "12", "41.7", "-23.5", "8.25", "-9.875", "-1.958", "-1234.56") +
              TradeBytes(TradeA));
    PrintDetailReport(ctx);
    const std::vector<std::string> expected = {
        ReportPageLine(1),
        " ",
        "Detail File: " + path,
        " ",
        " FUND     # TIMES      %        % SUM       % MAX     % MIN      % AVG     % ANN",
        "SYMBOL   PURCHASED  WINNERS    OF GAINS      GAIN      GAIN       GAIN      GAIN",
        FundA, // fund records that start the file have their headings too
        "TST               BUY      SELL   DAYS  FUND       TRADE    % IN    % IN    COMB",
        "CSE BUY SEL ACC  SIGNAL   SIGNAL  HELD SYMBOL WHY  GAIN%    ACCT    MMKT  RETURN",
        LineA,
        LineB,
        Notice,
        " FUND     # TIMES      %        % SUM       % MAX     % MIN      % AVG     % ANN",
        "SYMBOL   PURCHASED  WINNERS    OF GAINS      GAIN      GAIN       GAIN      GAIN",
        FundA,
        FundB,
        "TST               BUY      SELL   DAYS  FUND       TRADE    % IN    % IN    COMB",
        "CSE BUY SEL ACC  SIGNAL   SIGNAL  HELD SYMBOL WHY  GAIN%    ACCT    MMKT  RETURN",
        LineA,
    };
    EXPECT_EQ(Printed(), (Document{expected}));
    EXPECT_EQ(ui.PrinterFake().FontName(), "courier new");
    EXPECT_EQ(ui.PrinterFake().FontSize(), 10);
    // The cancel box and both panels have to be gone after a normal end too, while the caption of
    // the hidden action panel stays behind.
    EXPECT_FALSE(box.Loaded());
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
    EXPECT_FALSE(frmMain.pnlAction.Visible());
    EXPECT_EQ(frmMain.pnlAction.Caption(), "Printing Detail...");
    // The records read stay in the shared context after printing. The last trade is TradeA, so its
    // symbol is found there and not FBIOX from the notice.
    EXPECT_EQ(current.Trade.FundSymbol, "FSPTX");
}

TEST_F(DetailReportFixture, WholePrintoutMatchesItsReference) {
    std::string bytes;
    // 60 trades overflow the 49 that fit on the first page, so the reference also covers a page
    // break, followed by the notice and a change to fund records on the second page.
    for (int i = 0; i < 30; ++i) bytes += TradeBytes(TradeA) + TradeBytes(TradeB);
    bytes += NoticeBytes("FBIOX");
    bytes += FundBytes("FSPTX", "1", "100.0", "12.346", "12.346", "12.346", "12.346", "109.909");
    bytes += FundBytes("FDGRX", "12", "41.7", "-23.5", "8.25", "-9.875", "-1.958", "-1234.56");
    const std::string path = Write(bytes);
    PrintDetailReport(ctx);
    // The printed path contains the process id and differs from run to run, so the comparison is
    // given the real path along with the bare file name.
    testing_reports::ExpectReference("detail_report.txt", Printed(), path, "RUN.DET");
}

// Column headings wait for a first record to decide their kind, so without records just the four
// opening lines are printed. An empty file is no error and still gives a document.
TEST_F(DetailReportFixture, EmptyFilePrintsTheHeadingBlockOnly) {
    const std::string path = Write("");
    PrintDetailReport(ctx);
    EXPECT_EQ(Printed(), (Document{{ReportPageLine(1), " ", "Detail File: " + path, " "}}));
}

TEST_F(DetailReportFixture, EveryPageIsNumberedAndStartsWithTheColumnHeadings) {
    std::string bytes;
    // 110 records split into 49, 52 and 9, which gives a full first page, a full later page and a
    // partly filled last one.
    for (int i = 0; i < 110; ++i) bytes += TradeBytes(TradeA);
    Write(bytes);
    PrintDetailReport(ctx);
    const Document& doc = Printed();
    ASSERT_EQ(doc.size(), 3u);
    // Four heading lines and two column headings over 49 records: 55 lines counted.
    EXPECT_EQ(ReportPageLine(1).size(), 80u);
    // The page number is set against the right edge: 73 blanks and the 7 characters of "Page 12"
    // make 80, so a one-digit page gets one blank more.
    EXPECT_EQ(ReportPageLine(12), std::string(73, ' ') + "Page 12");
    ASSERT_EQ(doc[0].size(), 4u + 2u + 49u);
    EXPECT_EQ(doc[0][0], ReportPageLine(1));
    EXPECT_EQ(doc[0].back(), LineA);
    // Later pages: the page line, an empty line, the column headings and 52 records.
    for (std::size_t page = 1; page < 3; ++page) {
        // The last page takes what is left: 110 - 49 - 52 = 9 records.
        const std::size_t records = page == 1 ? 52u : 110u - 49u - 52u;
        ASSERT_EQ(doc[page].size(), 4u + records) << page;
        EXPECT_EQ(doc[page][0], ReportPageLine(static_cast<Integer>(page + 1)));
        EXPECT_EQ(doc[page][1], " ");
        EXPECT_EQ(doc[page][2], DetailTradeHeadings[0]);
        EXPECT_EQ(doc[page][3], DetailTradeHeadings[1]);
        EXPECT_EQ(doc[page][4], LineA);
    }
}

TEST_F(DetailReportFixture, ColumnHeadingsTakeTheirLinesAndAPageStartsWithTheKindThatFollows) {
    const std::string fund =
        FundBytes("FDGRX", "12", "41.7", "-23.5", "8.25", "-9.875", "-1.958", "-1234.56");
    // 49 trades fill the first page exactly, so the change to funds falls on the page break. With
    // 50, one trade moves to the second page and the change comes after it.
    for (const int trades : {50, 49}) {
        std::string bytes;
        for (int i = 0; i < trades; ++i) bytes += TradeBytes(TradeA);
        for (int i = 0; i < 3; ++i) bytes += fund;
        Write(bytes);
        // A new fake printer for each round keeps the document count at one; the form, the flags
        // and the cancel box are carried over from the round before.
        FakeUserInterface fresh;
        ReportContext here{frmTab, frmMain, control, current, box, fresh};
        PrintDetailReport(here);
        ASSERT_EQ(fresh.PrinterFake().Documents().size(), 1u);
        const Document& doc = fresh.PrinterFake().Documents()[0];
        ASSERT_EQ(doc.size(), 2u) << trades;
        ASSERT_EQ(doc[0].size(), 4u + 2u + 49u) << trades;
        std::vector<std::string> second = {ReportPageLine(2), " "};
        // With 49 trades no trade is left for the second page, so it must not open with trade
        // headings that have nothing under them.
        if (trades == 50) {
            second.insert(second.end(), {DetailTradeHeadings[0], DetailTradeHeadings[1], LineA});
        }
        // The fund headings print once, at the top of the page when the kind changes there.
        second.insert(second.end(),
                      {DetailFundHeadings[0], DetailFundHeadings[1], FundB, FundB, FundB});
        EXPECT_EQ(doc[1], second) << trades;
    }
}

TEST_F(DetailReportFixture, RecordCutShortPrintsWhatWasRead) {
    // 50 of 94 bytes end three letters into the symbol. The fields before the cut print as stored,
    // the symbol as FSP, the reason as a blank and the missing numbers as zeros, each still in its
    // column.
    const std::string path = Write(TradeBytes(TradeA).substr(0, 50));
    PrintDetailReport(ctx);
    const std::string cut = "  1  20  30   1 01/04/00 02/14/00   41  FSP     "
                            "   0.000    0.00   0.000      0.00";
    EXPECT_EQ(Printed(), (Document{{ReportPageLine(1), " ", "Detail File: " + path, " ",
                                    DetailTradeHeadings[0], DetailTradeHeadings[1], cut}}));
}

// Tag '1' means trade and any other tag is laid out as a fund record, here '7', so it must not
// stop the printout.
TEST_F(DetailReportFixture, UnknownTagPrintsAsFundLine) {
    Write(FundBytes("FDGRX", "12", "41.7", "-23.5", "8.25", "-9.875", "-1.958", "-1234.56", '7'));
    PrintDetailReport(ctx);
    EXPECT_EQ(Printed().at(0).back(), FundB);
}

// Cancel drops the lines already printed as well: the open document is killed rather than ended,
// so none reaches the finished list.
TEST_F(DetailReportFixture, CancelDiscardsTheWholeDocument) {
    std::string bytes;
    // With 60 records each one is worth 1.67 percent, so three of them bring the meter to 5.
    for (int i = 0; i < 60; ++i) bytes += TradeBytes(TradeA);
    Write(bytes);
    control.CancelRequested = true; // an earlier Cancel does not stop this printout
    int pumps = 0;
    // The hook runs while the report hands control to the window system, the moment a person could
    // press the button. The box and the meter must be up by then, with the caption already set.
    ui.SetEventPumpHook([&] {
        ++pumps;
        EXPECT_TRUE(box.Loaded());
        EXPECT_EQ(box.lblCancel.Caption(), "Press CANCEL to cancel print");
        EXPECT_TRUE(frmMain.pnlMeter.Visible());
        box.cmdCancel.Click();
    });
    PrintDetailReport(ctx);
    // Meter 2, 3, then 5 after the third record: the first event pass sees the click.
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(frmMain.pnlMeter.FloodPercent(), 5);
    EXPECT_TRUE(ui.PrinterFake().Documents().empty());
    EXPECT_EQ(ui.PrinterFake().KilledDocuments(), 1);
    EXPECT_TRUE(control.CancelRequested);
    EXPECT_FALSE(box.Loaded());
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
    EXPECT_FALSE(frmMain.pnlAction.Visible());
}

TEST_F(DetailReportFixture, DocumentLeftOpenIsEndedFirst) {
    // Opens a document that nobody ends, as another printout might leave it. The report has to
    // close it first, or its own lines would land on the same page.
    ui.PrinterFake().PrintLine("left over");
    Write("");
    PrintDetailReport(ctx);
    // Printed() expects exactly one document, so this test looks at the printer directly: the
    // leftover comes first, the report second.
    ASSERT_EQ(ui.PrinterFake().Documents().size(), 2u);
    EXPECT_EQ(ui.PrinterFake().Documents()[0], (Document{{"left over"}}));
}

TEST_F(DetailReportFixture, FontFailureIsIgnored) {
    Write(TradeBytes(TradeA));
    // Armed before the run, the error hits the report's first failing-capable printer call, the
    // font setting. That error is swallowed without a message and the lines still print.
    ui.PrinterFake().FailNextWith(482);
    PrintDetailReport(ctx);
    EXPECT_EQ(Printed().at(0).back(), LineA);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(DetailReportFixture, FailingPrinterIsReportedAndTheDocumentDiscarded) {
    std::string bytes;
    for (int i = 0; i < 40; ++i) bytes += TradeBytes(TradeA);
    Write(bytes);
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    // Armed from the event pump instead of before the run, so the error strikes in the middle of
    // printing and not at the font setting, where it would be ignored.
    ui.SetEventPumpHook([&] { ui.PrinterFake().FailNextWith(482); });
    PrintDetailReport(ctx);
    EXPECT_TRUE(ui.PrinterFake().Documents().empty());
    EXPECT_EQ(ui.PrinterFake().KilledDocuments(), 1);
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{"An error has occurred.  Error is: 482 Printer error"}));
    EXPECT_FALSE(box.Loaded());
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
    EXPECT_FALSE(frmMain.pnlAction.Visible());
}

TEST_F(DetailReportFixture, MissingFileIsReportedAndNothingPrinted) {
    const std::string path = (folder / "NONE.DET").string();
    frmTab.txtPrintdetail.SetText(path);
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    PrintDetailReport(ctx);
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{"Detail file not found.  Please check " + path}));
    EXPECT_TRUE(ui.PrinterFake().Documents().empty());
    // No pages are pending either, so the missing file was noticed before anything was sent to the
    // printer.
    EXPECT_TRUE(ui.PrinterFake().CurrentPages().empty());
    EXPECT_FALSE(box.Loaded());
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
    // Looking for the file must not create an empty one under that name.
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(DetailReportFixture, EmptyPathOrFolderIsReportedAndNothingPrinted) {
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    // Both rounds share one user interface, so the messages add up in this order: the empty path
    // gives error 52, the folder error 75. Neither is reported as a file that was not found.
    for (const std::string& path : {std::string(), folder.string()}) {
        frmTab.txtPrintdetail.SetText(path);
        PrintDetailReport(ctx);
    }
    EXPECT_EQ(
        ui.MessageTexts(),
        (std::vector<std::string>{"An error has occurred.  Error is: 52 Bad file name or number",
                                  "An error has occurred.  Error is: 75 Path/File access error"}));
    EXPECT_TRUE(ui.PrinterFake().Documents().empty());
    EXPECT_TRUE(ui.PrinterFake().CurrentPages().empty());
}

} // namespace
} // namespace kv
