// The reports on the program's own printer (offscreen): printed to a PDF file, the text of
// each page read back; a cancelled printout leaves no file behind.
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_data.h"
#include "platform/runtime/file_bytes.h"
#include "platform/ui/qt_user_interface.h"
#include "platform/ui/run_flags.h"
#include "results/cancel_box.h"
#include "results/detail_report.h"
#include "results/report_page_layout.h"
#include "results/result_records.h"
#include "results/strategy_report.h"
#include "results/summary_report.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <filesystem>

namespace kv {
namespace {

// Prints the summary, detail and strategy reports through the Qt user interface into PDF files in
// a temporary directory and checks the page texts it keeps from the last printout. The record
// tests write a record file, name it in the form's text box, set the printer options and then call
// the print function, which finds its input through the shared ReportContext. Qt widgets need a
// QApplication, so one is created on first use and kept; its argc and argv are static because Qt
// holds on to them.
void EnsureApp() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
}

// One summary record: test case 3, buy 10, sell 20, the rest zeros.
std::string Record() {
    const std::string r = "3   \t10  \t20  \t1.0 \t12.500  \t8.000   \t01/02/03\t1.0 \t2.0 \t"
                          "50.0 \t1.000   \t2.000   \t-1.000  \t0.0 \t0.00  \t0.00  \t0.00  "
                          "\r\n  ";
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and cannot stand in a
    // function that returns a string.
    EXPECT_EQ(r.size(), 119u);
    return r;
}

// Members are built in the order declared: control before the box that takes it, and ctx last
// because it takes six of the others. The constructor's body runs after them, so a member added
// here must not create a widget while it is being built.
struct ReportPrintViewTest : ::testing::Test {
    QTemporaryDir dir;
    FrmTab frmTab;
    FrmMainForm frmMain;
    RunFlags control;
    ResultRecords current;
    FrmCancel box{control};
    QtUserInterface ui;
    ReportContext ctx{frmTab, frmMain, control, current, box, ui};

    ReportPrintViewTest() { EnsureApp(); }
    std::string Pdf(const char* name) { return dir.filePath(name).toStdString(); }
};

TEST_F(ReportPrintViewTest, SummaryReportPrintsToPdf) {
    const std::string sum = Pdf("RUN.SUM");
    const std::string bytes = Record();
    WriteFileBytes(sum, Bytes(bytes.begin(), bytes.end()));
    frmTab.txtSummaryFile.SetText(sum);
    const std::string pdf = Pdf("summary.pdf");
    ui.SetPrinterOptions({pdf, false});
    PrintSummaryReport(ctx);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    const auto& pages = ui.LastPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 8u);
    EXPECT_EQ(pages[0][2], " Summary File: " + sum);
    // The record's texts are reformatted for the page: 12.500 prints as 12.50, -1.000 as -1.00 and
    // the fourth field's 1.0 as 1.
    EXPECT_EQ(pages[0][7],
              "   3 10 20  1   12.50    8.00 01/02/03  1.0  2.0  50.0   1.00   2.00  -1.00  0.0");
}

// A detail file of 60 trades prints on two pages; the second is numbered and starts with
// the column headings, as read back from the printout.
TEST_F(ReportPrintViewTest, DetailReportPagesAreNumberedAndHeaded) {
    const std::string tab = "\t";
    const std::string trade = "1" + tab + "1  " + tab + "20  " + tab + "30  " + tab + "1   " + tab +
                              "01/04/00" + tab + "02/14/00" + tab + "41   " + tab + " " + tab +
                              "FSPTX" + tab + "R" + tab + "12.346  " + tab + "100.000 " + tab +
                              "0.000   " + tab + "12.346  " + "\r\n  ";
    ASSERT_EQ(trade.size(), 94u);
    std::string bytes;
    for (int i = 0; i < 60; ++i) bytes += trade;
    const std::string det = Pdf("RUN.DET");
    WriteFileBytes(det, Bytes(bytes.begin(), bytes.end()));
    frmTab.txtPrintdetail.SetText(det);
    ui.SetPrinterOptions({Pdf("detail.pdf"), false});
    PrintDetailReport(ctx);
    const auto& pages = ui.LastPrintedPages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0][0], ReportPageLine(1));
    ASSERT_GE(pages[1].size(), 5u);
    EXPECT_EQ(pages[1][0], ReportPageLine(2));
    EXPECT_EQ(pages[1][2], DetailTradeHeadings[0]);
    EXPECT_EQ(pages[1][3], DetailTradeHeadings[1]);
    // Four heading lines and 60 - 49 = 11 trades make 15 lines; the other 49 trades went on page
    // one.
    EXPECT_EQ(pages[1].size(), 4u + 60u - 49u);
}

TEST_F(ReportPrintViewTest, CancelledSummaryLeavesNoPdf) {
    const std::string sum = Pdf("RUN.SUM");
    std::string bytes;
    for (int i = 0; i < 40; ++i) bytes += Record();
    WriteFileBytes(sum, Bytes(bytes.begin(), bytes.end()));
    frmTab.txtSummaryFile.SetText(sum);
    const std::string pdf = Pdf("cancelled.pdf");
    ui.SetPrinterOptions({pdf, false});
    control.CancelRequested = false;
    // The cancel box's button pressed before the first event pass: the printout stops there.
    box.LoadedChanged = [this] {
        // The click is made only while the box is loaded, so a call that comes when it is unloaded
        // does not press the button again.
        if (box.Loaded()) box.cmdCancel.Click();
    };
    PrintSummaryReport(ctx);
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(box.Loaded());
}

TEST_F(ReportPrintViewTest, StrategyReportPrintsToPdf) {
    MarketData market;
    const std::string pdf = Pdf("strategy.pdf");
    ui.SetPrinterOptions({pdf, false});
    PrintStrategyReport(frmTab, market, ui);
    ASSERT_TRUE(std::filesystem::exists(pdf));
    const auto& pages = ui.LastPrintedPages();
    ASSERT_EQ(pages.size(), 1u);
    // The form keeps its default settings here, so the line count is only held between the
    // shortest report, 33 lines, and the longest, 46.
    EXPECT_GE(pages[0].size(), 33u);
    EXPECT_LE(pages[0].size(), 46u);
    EXPECT_EQ(pages[0].back().substr(0, 16), "    FNU Symbol: ");
}

} // namespace
} // namespace kv
