// The result files of whole Executes: what the grids show in between never changes what the
// next run writes, and a read-only result file is never replaced.
#include "engine/execute_strategy.h"
#include "engine/run_end.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"
#include "engine_context_fixture.h"
#include "platform/runtime/file_bytes.h"
#include "results/cancel_box.h"
#include "results/detail_grid.h"
#include "results/screen_run_report.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kv {
namespace {

// Members are built in declaration order, so f must stay first: cancelBox and detailLoad are
// initialised from its forms, control and ui. The constructor names a detail file in the test
// folder and ticks its box, so an Execute here writes a detail file beside the summary file.
// Detail and Summary read the path from the screen at the time of the call.
struct ResultFilesFixture : ::testing::Test {
    test::EngineFixture f;
    FrmCancel cancelBox{f.control};
    DetailLoadContext detailLoad{f.frmTab, f.frmMain, f.control, cancelBox, f.ui};

    ResultFilesFixture() {
        WireRunCancel(f.frmTab, f.frmMain, f.control);
        f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        f.frmTab.txtPrintdetail.SetText(f.folder.File("RUN.DET"));
        f.frmTab.chkPrintDetail.SetValue(1);
    }
    Bytes Detail() { return ReadFileBytes(f.frmTab.txtPrintdetail.Text()); }
    Bytes Summary() { return ReadFileBytes(f.frmTab.txtSummaryFile.Text()); }
};

// Runs the same settings twice with a grid load in between and compares the two detail files byte
// for byte. The first file is kept in memory because the second run writes to the same path.
TEST_F(ResultFilesFixture, ViewingTheDetailGridDoesNotChangeTheNextRunsFiles) {
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});
    const Bytes first = Detail();
    // The fund records keep zero bytes where the run never writes (after AvgGainPct and
    // AnnualGainPct, and the 24 reserved bytes).
    const auto fund =
        std::search(first.begin(), first.end(), std::begin("\r\n  2"), std::end("\r\n  2") - 1);
    ASSERT_NE(fund, first.end());
    // The match starts at the line end of the record before, so 4 skips CR, LF and two spaces and
    // lands on the '2' that begins the fund record. Offsets 66 and 89 are the first and last of
    // the 24 reserved bytes: 66 + 24 = 90, where the record's own line end starts.
    const std::size_t at = static_cast<std::size_t>(fund - first.begin()) + 4;
    for (std::size_t i : {std::size_t{56}, std::size_t{65}, std::size_t{66}, std::size_t{89}})
        EXPECT_EQ(first[at + i], 0) << i;

    LoadDetailFile(detailLoad);
    // Shows that the load really filled the grid; with an empty grid the comparison below would
    // prove nothing.
    ASSERT_GT(f.frmTab.grdDetail.Rows(), 3);
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});
    EXPECT_EQ(Detail(), first);
}

struct ReadOnlyCase {
    const char* name;
    // Picks the file that is made read-only and the first words of the expected message.
    bool summary; // else the detail file
};

class ReadOnlyResultFile : public ResultFilesFixture,
                           public ::testing::WithParamInterface<ReadOnlyCase> {};

// The first Execute creates both files, then one of them loses its write permission. Both are
// compared after the second Execute, so the refused run must leave the writable file alone too.
TEST_P(ReadOnlyResultFile, IsNotReplacedAndThePersonIsTold) {
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    ASSERT_EQ(f.Messages(), std::vector<std::string>{});
    const std::string path =
        GetParam().summary ? f.frmTab.txtSummaryFile.Text() : f.frmTab.txtPrintdetail.Text();
    const Bytes summary = Summary();
    const Bytes detail = Detail();
    // Called without options, permissions replaces the whole mode, so owner_read alone also takes
    // the write bit away.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    f.frmTab.txtBuymax.SetText("30"); // a different run would write different files
    ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    EXPECT_EQ(f.Messages(),
              std::vector<std::string>{(GetParam().summary ? "Summary file " : "Detail file ") +
                                       path + " is read-only; it was not replaced."});
    EXPECT_EQ(Summary(), summary);
    EXPECT_EQ(Detail(), detail);
}

INSTANTIATE_TEST_SUITE_P(Execute, ReadOnlyResultFile,
                         ::testing::Values(ReadOnlyCase{"Summary", true},
                                           ReadOnlyCase{"Detail", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kv
