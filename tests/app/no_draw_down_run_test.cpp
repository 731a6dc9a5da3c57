// A run whose funds only ever rise: Execute fills the grid and the summary file with test
// cases that never fall below their peak, and the printed summary keeps every column apart.
#include "app/program_runs.h"

#include "engine/engine_context_fixture.h"
#include "platform/ui/app_settings.h"
#include "results/cancel_box.h"
#include "results/report_page_layout.h"
#include "results/result_records.h"
#include "results/summary_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace kv {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

TEST(NoDrawDownRun, TheDateIsEmptyAndThePrintedColumnsStayApart) {
    test::EngineFixture f;
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    // One fund that gains 0.05 % every day, held alone.
    f.AddIssue("RISE", [](int d) { return 10.0 * std::pow(1.0005, d); });
    f.SetUpScreen();
    for (int i = 0; i < f.frmTab.lstNames.ListCount(); ++i)
        f.frmTab.lstNames.SetSelected(i, f.frmTab.lstNames.List(i).rfind("RISE", 0) == 0);
    AppSettings settings;
    ProgramRuns runs{f.market, f.service, f.ui, f.frmTab, f.frmMain, f.control, settings};
    runs.ExecuteStrategy();
    EXPECT_EQ(f.Messages(), std::vector<std::string>{});

    // Three test cases (buy 20, 30, 40), none with a draw-down or its date.
    const Grid& grid = f.frmTab.grdSummary;
    int cases = 0;
    for (int r = grid.FixedRows(); r < grid.Rows(); ++r) {
        if (Words(grid.TextMatrix(r, 0)).empty()) continue;
        ++cases;
        EXPECT_EQ(std::stod(grid.TextMatrix(r, 5)), 0.0) << "row " << r;
        EXPECT_EQ(grid.TextMatrix(r, 6).find_first_not_of(' '), std::string::npos) << "row " << r;
    }
    EXPECT_EQ(cases, 3);

    ResultRecords current;
    FrmCancel box{f.control};
    ReportContext ctx{f.frmTab, f.frmMain, f.control, current, box, f.ui};
    PrintSummaryReport(ctx);
    ASSERT_EQ(f.ui.PrinterFake().Documents().size(), 1u);
    const auto& page = f.ui.PrinterFake().Documents()[0][0];
    ASSERT_EQ(page.size(), 7u + 3u);
    for (std::size_t i = 7; i < page.size(); ++i) {
        const std::string& line = page[i];
        EXPECT_EQ(line.substr(29, 9), std::string(9, ' ')) << line; // no date
        // Thirteen numbers, one per column: none runs into its neighbour.
        const auto words = Words(line);
        ASSERT_EQ(words.size(), 13u) << line;
        EXPECT_EQ(std::stod(words[5]), 0.0) << line;    // maximum draw-down
        EXPECT_EQ(words[6], "0.0") << line;             // Ulcer index
        EXPECT_GT(std::stod(words[7]), 1000.0) << line; // Ulcer performance index
    }
}

} // namespace
} // namespace kv
