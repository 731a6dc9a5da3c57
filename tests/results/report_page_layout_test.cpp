// The page layout of the printed reports: font, page rule, ending, progress and Cancel.
#include "forms/frm_main/frm_main_form.h"
#include "platform/ui/fake_user_interface.h"
#include "platform/ui/run_flags.h"
#include "results/cancel_box.h"
#include "results/report_page_layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

using Pages = std::vector<std::vector<std::string>>;

// The font is set only by this call, not by building the layout.
TEST(ReportPageLayoutTest, SetUpChoosesCourierNewTen) {
    FakePrinter printer;
    ReportPageLayout layout(printer);
    layout.SetUpPrinter();
    EXPECT_EQ(printer.FontName(), "courier new");
    EXPECT_EQ(printer.FontSize(), 10);
}

TEST(ReportPageLayoutTest, FontFailureIsIgnored) {
    FakePrinter printer;
    // The planned error strikes the next printer call, which is the font choice. It must be
    // swallowed there, and later lines must still reach the document.
    printer.FailNextWith(482);
    ReportPageLayout layout(printer);
    EXPECT_NO_THROW(layout.SetUpPrinter());
    layout.PrintLine("still printing");
    layout.End(false);
    ASSERT_EQ(printer.Documents().size(), 1u);
    EXPECT_EQ(printer.Documents()[0], (Pages{{"still printing"}}));
}

// PrintLine does not move the counter; only CountRecordLine does, and it also makes the page
// break. A caller must therefore pair the two calls for each record line.
TEST(ReportPageLayoutTest, PageRuleBreaksAtFiftySixWithTwoEmptyLines) {
    FakePrinter printer;
    ReportPageLayout layout(printer);
    layout.SetLineCounter(5);
    // Counter 5: lines 6 to 55 stay on the page, the 51st record line reaches 56.
    for (int i = 1; i <= 51; ++i) {
        layout.PrintLine("r" + std::to_string(i));
        layout.CountRecordLine();
    }
    // The break has already happened here, before r52 is printed: the two blank lines are on the
    // new page and the counter stands at 2.
    EXPECT_EQ(layout.LineCounter(), 2);
    layout.PrintLine("r52");
    layout.CountRecordLine();
    layout.End(false);
    const auto& doc = printer.Documents().at(0);
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_EQ(doc[0].size(), 51u);
    EXPECT_EQ(doc[0].back(), "r51");
    EXPECT_EQ(doc[1], (std::vector<std::string>{" ", " ", "r52"}));
}

TEST(ReportPageLayoutTest, LaterPagesHoldFiftyFourRecordLines) {
    FakePrinter printer;
    ReportPageLayout layout(printer);
    layout.SetLineCounter(ReportNewPageLines);
    for (int i = 1; i <= 55; ++i) {
        layout.PrintLine("r");
        layout.CountRecordLine();
    }
    layout.End(false);
    const auto& doc = printer.Documents().at(0);
    ASSERT_EQ(doc.size(), 2u);
    EXPECT_EQ(doc[0].size(), 54u);
    EXPECT_EQ(doc[1].size(), 2u + 1u);
}

TEST(ReportPageLayoutTest, TwoItemsMakeOneLine) {
    FakePrinter printer;
    ReportPageLayout layout(printer);
    // The items are joined with nothing between them. The blank comes from the second item.
    layout.PrintLine("size: 3", " From 1 to 9");
    layout.End(false);
    EXPECT_EQ(printer.Documents().at(0), (Pages{{"size: 3 From 1 to 9"}}));
}

TEST(ReportPageLayoutTest, CancelledDocumentIsDiscarded) {
    FakePrinter printer;
    ReportPageLayout layout(printer);
    layout.PrintLine("a");
    // True means cancelled: the document is killed, so it never joins the finished ones.
    layout.End(true);
    EXPECT_TRUE(printer.Documents().empty());
    EXPECT_EQ(printer.KilledDocuments(), 1);
}

TEST(ReportPageLayoutTest, EndOpenDocumentSendsWhatIsOpen) {
    FakePrinter printer;
    // Printed straight to the printer before the layout exists, like text left by earlier work.
    // Ending that document keeps it out of the next report.
    printer.PrintLine("left over");
    ReportPageLayout layout(printer);
    layout.EndOpenDocument();
    EXPECT_EQ(printer.Documents().size(), 1u);
}

// Counts the pages and keeps the first line of the last: a report of tens of thousands of
// pages, without holding them.
class PageCountingPrinter : public Printer {
public:
    void SetFont(const std::string&, double) override {}
    void PrintLine(const std::string& text) override {
        // Only the first line after a page starts is kept, so memory use does not grow with the
        // report.
        if (fresh_) firstLine = text;
        fresh_ = false;
    }
    void NewPage() override {
        ++pages;
        fresh_ = true;
    }
    void EndDoc() override {}
    void KillDoc() override {}

    // Starts at 1 because NewPage is called only between pages, not for the first.
    long pages = 1;
    std::string firstLine;

private:
    bool fresh_ = true;
};

// The detail file of a long market's trades prints past 32767 numbered pages.
TEST(ReportPageLayoutTest, ALongNumberedReportNumbersItsPagesPast32767) {
    PageCountingPrinter printer;
    ReportPageLayout layout(printer);
    layout.NumberPages();
    layout.SetLineCounter(ReportNewPageLines);
    for (const long page : {32767L, 32768L, 40000L}) {
        // Stops as soon as the wanted page opens, before a record line is printed on it. The
        // number must therefore be written during the break itself.
        while (printer.pages < page) {
            layout.PrintLine("r");
            layout.CountRecordLine();
        }
        // The number is right-aligned to 80 columns: "Page 32768" has 10 characters and follows 70
        // blanks. That page is one past the largest 16-bit signed value, so a 16-bit page counter
        // would fail here.
        const std::string number = "Page " + std::to_string(page);
        EXPECT_EQ(printer.firstLine, std::string(80 - number.size(), ' ') + number);
    }
}

// The cancel box and the progress object share one RunFlags. The box's button reports through it
// and Step returns the outcome, so both must be built on the same control.
struct ProgressFixture : ::testing::Test {
    FrmMainForm frmMain;
    RunFlags control;
    FrmCancel box{control};
    FakeUserInterface ui;
    ReportProgress progress{frmMain, control, box, ui};
};

TEST_F(ProgressFixture, ShowsPanelsAndBoxAndClearsAnEarlierCancel) {
    // A flag and a meter reading left from an earlier run. Without a reset, the new print would
    // count as cancelled at once.
    control.CancelRequested = true;
    frmMain.pnlMeter.SetFloodPercent(40);
    progress.ShowMeter("Printing Detail...");
    progress.ShowCancelBox();
    EXPECT_EQ(frmMain.pnlMeter.FloodPercent(), 0);
    EXPECT_TRUE(frmMain.pnlMeter.Visible());
    EXPECT_TRUE(frmMain.pnlAction.Visible());
    EXPECT_EQ(frmMain.pnlAction.Caption(), "Printing Detail...");
    EXPECT_FALSE(control.CancelRequested);
    EXPECT_TRUE(box.Loaded());
    EXPECT_EQ(box.lblCancel.Caption(), "Press CANCEL to cancel print");
    progress.Finish();
    EXPECT_FALSE(box.Loaded());
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
    EXPECT_FALSE(frmMain.pnlAction.Visible());
}

TEST_F(ProgressFixture, EventLoopRunsOnlyOnMultiplesOfFive) {
    progress.ShowMeter("Printing Summary...");
    progress.ShowCancelBox();
    int pumps = 0;
    ui.SetEventPumpHook([&] { ++pumps; });
    // The percentage is rounded: 1 of 3 gives 33 and 2 of 3 gives 67. Neither is a multiple of
    // five, so no events are handled.
    EXPECT_FALSE(progress.Step(1, 3)); // 33
    EXPECT_FALSE(progress.Step(2, 3)); // 67
    EXPECT_EQ(pumps, 0);
    // The click happens while events are being handled, as a person's would. Step must look at the
    // flag after that to return true in the same call.
    ui.SetEventPumpHook([&] {
        ++pumps;
        box.cmdCancel.Click();
    });
    EXPECT_TRUE(progress.Step(3, 3)); // 100
    EXPECT_EQ(pumps, 1);
    EXPECT_EQ(frmMain.pnlMeter.FloodPercent(), 100);
}

} // namespace
} // namespace kv
