// Printed reports are named after the report and the strategy: the title of the printout
// and the PDF file the print dialog proposes, in the folder a PDF last went to.
#include "app/report_names.h"

#include "platform/ui/qt_user_interface.h"
#include "qt_app.h"

#include <QDir>

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(ReportNames, TheReportThenTheStrategyFilesName) {
    struct Case {
        const char *report, *file, *name;
    };
    for (const Case& c :
         {Case{"Detail report", "/home/me/kv/growth.DFT", "Detail report - growth"},
          Case{"Summary report", " ", "Summary report"}, Case{"Fund rank", "", "Fund rank"},
          Case{"Strategy report", "plain", "Strategy report - plain"}})
        EXPECT_EQ(ReportDocumentName(c.report, c.file), c.name);
}

TEST(ReportNames, ThePrintDialogProposesThatNameAsAPdf) {
    test::App();
    QtUserInterface ui;
    ui.SetDocumentName("Detail report - growth");
    EXPECT_EQ(ui.ProposedPdfPath(),
              QDir(QDir::homePath()).filePath("Detail report - growth.pdf").toStdString());
    ui.SetDocumentName("Summary report - a/b");
    EXPECT_EQ(ui.ProposedPdfPath(),
              QDir(QDir::homePath()).filePath("Summary report - a_b.pdf").toStdString());
}

} // namespace
} // namespace kv
