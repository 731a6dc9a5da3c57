// The printed summary report: its record line laid out column by column, the heading
// block, both record layouts, the page rule, Cancel, a failing printer and a missing file.
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/file_bytes.h"
#include "platform/ui/fake_user_interface.h"
#include "platform/ui/run_flags.h"
#include "report_reference.h"
#include "results/cancel_box.h"
#include "results/report_page_layout.h"
#include "results/result_records.h"
#include "results/summary_record.h"
#include "results/summary_report.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <unistd.h>

namespace kv {
namespace {

using testing_reports::Document;

// The stored texts of fields 1 to 17, as the run writes them.
using Fields = std::array<std::string, 17>;
// Field widths of the stored record. They add up to 99; with 16 tabs between the fields and 4
// closing bytes the record comes to 119.
constexpr std::array<std::size_t, 17> Widths = {4, 4, 4, 4, 8, 8, 8, 4, 4, 5, 8, 8, 8, 4, 6, 6, 6};

// The values exercise rounding to two places with halves going away from zero: 8.125 prints as
// 8.13 and -4.005 as -4.01. Fields 15 to 17 are stored but have no column in the report.
const Fields R1 = {"7",    "20",    "30",    "12.0",   "15.678", "23.455", "10/09/02", "5.3", "2.9",
                   "55.6", "3.456", "8.125", "-4.005", "1.5",    "0.85",   "0.91",     "2.34"};
const Fields R2 = {"1234",     "200",  "5",     "0.0",   "-12.345", "100.000",
                   "01/31/08", "12.5", "-0.3",  "100.0", "-0.005",  "0.000",
                   "-15.995",  "10.5", "-1.20", "-0.33", "-9.99"};

// The same records laid out by hand from the report's column table.
const std::string Line1 =
    "   7 20 30 12   15.68   23.46 10/09/02  5.3  2.9  55.6   3.46   8.13  -4.01  1.5";
// A number that fills its column is kept apart from the one before by a blank.
const std::string Line2 =
    "1234 200  5  0  -12.35  100.00 01/31/08 12.5 -0.3 100.0  -0.01   0.00 -16.00 10.5";
// Line1 with its last column at 0.0, because field 14, which feeds that column, lies beyond the 13
// fields taken from an older record.
const std::string Legacy1 =
    "   7 20 30 12   15.68   23.46 10/09/02  5.3  2.9  55.6   3.46   8.13  -4.01  0.0";

// A copy kept apart from the report's own SummaryReportHeadings, so that a change to the printed
// text is noticed. The trailing blanks count: the lines are compared whole, at 80 characters.
const std::vector<std::string> Headings = {
    "                        MAX                             % AVG  % AVG  % AVG     ",
    "TEST            AVG    DRAW     MDD                 %    GAIN   GAIN   LOSS AVG ",
    "CASE BY SL SY ANNUAL%  DOWN %   DATE     UI  UPI   WIN   BUY  WINNER LOSERS STRF",
};

// resize cuts as well as fills, so a text longer than its field loses its end and the record
// length still holds.
std::string Pad(std::string text, std::size_t width) {
    text.resize(width, ' ');
    return text;
}

// Fields are joined by tabs, and the seventeenth is closed by a line end and two blanks in place
// of a tab. The length check guards the helper itself, since the report tells the two layouts
// apart by file length.
std::string RecordBytes(const Fields& f) {
    std::string r;
    for (std::size_t i = 0; i < f.size(); ++i) r += Pad(f[i], Widths[i]) + (i < 16 ? "\t" : "");
    r += "\r\n  ";
    EXPECT_EQ(r.size(), 119u);
    return r;
}

// The older layout: fields 1 to 13 and their separators, then 24 bytes nobody reads.
std::string LegacyBytes(const Fields& f) {
    std::string r;
    for (std::size_t i = 0; i < 13; ++i) r += Pad(f[i], Widths[i]) + "\t";
    // These bytes look like real numbers on purpose: a reader that took them for field 14 would
    // print something other than the 0.0 that Legacy1 expects.
    r += "0.85  \t  0.91\t  2.34\r\n  ";
    EXPECT_EQ(r.size(), 114u);
    return r;
}

// Holds the forms, flags and fake printer that one printout works on. ctx names the members above
// it, so it must stay declared after them. After PrintSummaryReport the tests read the outcome
// from those same members.
struct SummaryReportFixture : ::testing::Test {
    FrmTab frmTab;
    FrmMainForm frmMain;
    RunFlags control;
    ResultRecords current;
    FrmCancel box{control};
    FakeUserInterface ui;
    ReportContext ctx{frmTab, frmMain, control, current, box, ui};
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("kv_summary_report_" + std::to_string(::getpid()));

    SummaryReportFixture() {
        std::filesystem::create_directories(folder);
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    }
    ~SummaryReportFixture() override { std::filesystem::remove_all(folder); }

    std::string Write(const std::string& bytes) {
        const std::string path = (folder / "RUN.SUM").string();
        WriteFileBytes(path, Bytes(bytes.begin(), bytes.end()));
        frmTab.txtSummaryFile.SetText(path);
        return path;
    }
    // Four lines, two of them blank at the top, then the path line and another blank, followed by
    // the three column headings. That makes the seven lines that precede the first record on page
    // one.
    std::vector<std::string> HeadingBlock(const std::string& path) {
        std::vector<std::string> block = {" ", " ", " Summary File: " + path, " "};
        block.insert(block.end(), Headings.begin(), Headings.end());
        return block;
    }
    // Checks that exactly one document was finished and hands it over. The check does not stop the
    // test, so an empty document stands in when there is none, and the caller does not index an
    // empty list.
    const Document& Printed() {
        EXPECT_EQ(ui.PrinterFake().Documents().size(), 1u);
        static const Document none;
        return ui.PrinterFake().Documents().empty() ? none : ui.PrinterFake().Documents()[0];
    }
};

std::string Repeat(const std::string& bytes, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += bytes;
    return all;
}

// Decoding and layout are tested here without a printer, so a failure in this test points at the
// columns and not at paging or file reading.
TEST(SummaryReportLineTest, LinesLaidOutColumnByColumn) {
    for (const auto& [fields, line] : {std::pair{R1, Line1}, std::pair{R2, Line2}}) {
        const std::string bytes = RecordBytes(fields);
        const SummaryRecord r = DecodeSummaryRecord(Bytes(bytes.begin(), bytes.end()));
        EXPECT_EQ(SummaryReportLine(r), line);
    }
    EXPECT_EQ(Line1.size(), 80u);
    for (const char* h : SummaryReportHeadings) EXPECT_EQ(std::string(h).size(), 80u);
}

TEST_F(SummaryReportFixture, RecordsFollowTheSevenHeadingLines) {
    const std::string path = Write(RecordBytes(R1) + RecordBytes(R2));
    PrintSummaryReport(ctx);
    std::vector<std::string> expected = HeadingBlock(path);
    expected.push_back(Line1);
    expected.push_back(Line2);
    EXPECT_EQ(Printed(), (Document{expected}));
    // Font, caption and panel state are read after the call: the action caption remains set
    // although its panel is hidden again. The current record is left holding the last one printed,
    // test case 1234.
    EXPECT_EQ(ui.PrinterFake().FontName(), "courier new");
    EXPECT_EQ(ui.PrinterFake().FontSize(), 10);
    EXPECT_EQ(frmMain.pnlAction.Caption(), "Printing Summary...");
    EXPECT_FALSE(frmMain.pnlAction.Visible());
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
    EXPECT_FALSE(box.Loaded());
    EXPECT_EQ(current.Summary.TestCaseNo, "1234");
}

TEST_F(SummaryReportFixture, WholePrintoutMatchesItsReference) {
    // 25 pairs make 50 records, one more than page one takes, so the reference covers the page
    // change too.
    const std::string path = Write(Repeat(RecordBytes(R1) + RecordBytes(R2), 25));
    PrintSummaryReport(ctx);
    // The heading prints a path that contains the process id and differs from run to run, so the
    // path is handed over together with the fixed name RUN.SUM.
    testing_reports::ExpectReference("summary_report.txt", Printed(), path, "RUN.SUM");
}

// No records is not an error: a document is still finished, holding the seven heading lines.
TEST_F(SummaryReportFixture, EmptyFilePrintsTheHeadingLinesOnly) {
    const std::string path = Write("");
    PrintSummaryReport(ctx);
    EXPECT_EQ(Printed(), (Document{HeadingBlock(path)}));
}

TEST_F(SummaryReportFixture, FiftiethRecordStartsPageTwoAfterTwoEmptyLines) {
    Write(Repeat(RecordBytes(R1), 50));
    PrintSummaryReport(ctx);
    const Document& doc = Printed();
    ASSERT_EQ(doc.size(), 2u);
    // Page one takes 7 heading lines and 49 records, 56 lines in all. Page two repeats no
    // headings; it opens with two blank lines before record 50.
    EXPECT_EQ(doc[0].size(), 7u + 49u);
    EXPECT_EQ(doc[1], (std::vector<std::string>{" ", " ", Line1}));
}

TEST_F(SummaryReportFixture, OlderLayoutPrintsZeroStrf) {
    Write(LegacyBytes(R1) + LegacyBytes(R1));
    PrintSummaryReport(ctx);
    const Document& doc = Printed();
    ASSERT_EQ(doc.size(), 1u);
    ASSERT_EQ(doc[0].size(), 9u);
    EXPECT_EQ(doc[0][7], Legacy1);
    EXPECT_EQ(doc[0][8], Legacy1);
}

TEST_F(SummaryReportFixture, LengthOfBothLayoutsReadsAsCurrentRecords) {
    Write(Repeat(RecordBytes(R1), 114)); // 114 x 119 bytes, also 119 x 114
    PrintSummaryReport(ctx);
    const Document& doc = Printed();
    ASSERT_EQ(doc.size(), 3u);
    // The 114 records split as 49 + 54 + 11. Later pages reach the same 56 lines as the first,
    // with 2 blank lines and 54 records. Read as the older layout, the file would give 119 records
    // instead.
    EXPECT_EQ(doc[0].size(), 7u + 49u);
    EXPECT_EQ(doc[1].size(), 2u + 54u);
    EXPECT_EQ(doc[2].size(), 2u + 11u);
    EXPECT_EQ(doc[2].back(), Line1);
}

TEST_F(SummaryReportFixture, RecordCutShortIsNotPrinted) {
    // Two older records and 50 loose bytes make 278, no multiple of 119, so the older layout
    // applies. The 50 bytes fall short of a record and add no line.
    Write(LegacyBytes(R1) + LegacyBytes(R1) + std::string(50, ' '));
    PrintSummaryReport(ctx);
    EXPECT_EQ(Printed().at(0).size(), 7u + 2u);
}

TEST_F(SummaryReportFixture, CancelDiscardsTheWholeDocument) {
    Write(Repeat(RecordBytes(R1), 40));
    control.CancelRequested = true; // an earlier Cancel does not stop this printout
    int pumps = 0;
    // The hook runs inside PrintSummaryReport, the one moment when the Cancel box can be seen
    // loaded with its caption.
    ui.SetEventPumpHook([&] {
        ++pumps;
        EXPECT_TRUE(box.Loaded());
        EXPECT_EQ(box.lblCancel.Caption(), "Press CANCEL to cancel print");
        box.cmdCancel.Click();
        box.cmdCancel.Click(); // two clicks act as one
    });
    PrintSummaryReport(ctx);
    EXPECT_EQ(pumps, 1); // meter 2 (2.5 to even), then 5 after the second record
    EXPECT_EQ(frmMain.pnlMeter.FloodPercent(), 5);
    // Cancel kills the document as a whole, so the records sent before the click do not come out
    // as a partial printout.
    EXPECT_TRUE(ui.PrinterFake().Documents().empty());
    EXPECT_EQ(ui.PrinterFake().KilledDocuments(), 1);
    EXPECT_TRUE(control.CancelRequested);
    EXPECT_FALSE(box.Loaded());
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
    EXPECT_FALSE(frmMain.pnlAction.Visible());
}

TEST_F(SummaryReportFixture, DocumentLeftOpenIsEndedFirst) {
    // This line opens a document before the report starts. The report must finish it first;
    // otherwise the stray line would land at the top of the summary. Hence two documents, the old
    // one first.
    ui.PrinterFake().PrintLine("left over");
    Write("");
    PrintSummaryReport(ctx);
    ASSERT_EQ(ui.PrinterFake().Documents().size(), 2u);
    EXPECT_EQ(ui.PrinterFake().Documents()[0], (Document{{"left over"}}));
}

TEST_F(SummaryReportFixture, FontFailureIsIgnored) {
    Write(RecordBytes(R1));
    // The failure is armed before the call, so it strikes the first thing the report asks of the
    // printer, which is setting the font. The record line still prints and no message is shown.
    ui.PrinterFake().FailNextWith(482);
    PrintSummaryReport(ctx);
    EXPECT_EQ(Printed().at(0).back(), Line1);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(SummaryReportFixture, FailingPrinterIsReportedAndTheDocumentDiscarded) {
    Write(Repeat(RecordBytes(R1), 40));
    // Arming the failure from the event pass makes it strike in the middle of the records, after
    // the font has been set. 40 records are enough to reach such a pass. Here the error is shown,
    // and the document is killed.
    ui.SetEventPumpHook([&] { ui.PrinterFake().FailNextWith(482); });
    PrintSummaryReport(ctx);
    EXPECT_TRUE(ui.PrinterFake().Documents().empty());
    EXPECT_EQ(ui.PrinterFake().KilledDocuments(), 1);
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{"An error has occurred.  Error is: 482 Printer error"}));
    EXPECT_FALSE(box.Loaded());
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
}

TEST_F(SummaryReportFixture, MissingFileIsReportedAndNothingPrinted) {
    const std::string path = (folder / "NONE.SUM").string();
    frmTab.txtSummaryFile.SetText(path);
    PrintSummaryReport(ctx);
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{"Summary file not found.  Please check " + path}));
    EXPECT_TRUE(ui.PrinterFake().Documents().empty());
    // The discard is counted even though no line was printed, because the missing file ends
    // through the same kill of the document.
    EXPECT_EQ(ui.PrinterFake().KilledDocuments(), 1);
    EXPECT_FALSE(box.Loaded());
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
    EXPECT_FALSE(frmMain.pnlAction.Visible());
    // Unlike loading the grid, printing does not create a missing summary file.
    EXPECT_FALSE(std::filesystem::exists(path));
}

// A missing folder gets its own wording, "path not found", so the person can tell it from a wrong
// file name.
TEST_F(SummaryReportFixture, MissingFolderIsReportedAsAPath) {
    const std::string path = (folder / "nowhere" / "RUN.SUM").string();
    frmTab.txtSummaryFile.SetText(path);
    PrintSummaryReport(ctx);
    EXPECT_EQ(ui.MessageTexts(),
              (std::vector<std::string>{"Summary path not found.  Please check " + path}));
    EXPECT_TRUE(ui.PrinterFake().Documents().empty());
}

} // namespace
} // namespace kv
