// The program's runs load families from the data folder its settings name when Execute
// runs: a folder chosen since the last run is followed without being copied anywhere.
#include "app/program_runs.h"

#include "engine/engine_context_fixture.h"
#include "marketdata/fund_loading.h"
#include "optimizer/run/whole_run_fixture.h"
#include "platform/ui/app_settings.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kv {
namespace {

TEST(ProgramRuns, FamiliesComeFromTheDataFolderTheSettingsNameNow) {
    test::EngineFixture f;
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    AppSettings settings;
    ProgramRuns runs{f.market, f.service, f.ui, f.frmTab, f.frmMain, f.control, settings};
    const std::filesystem::path empty = f.folder.path / "empty";
    const std::filesystem::path data = f.folder.path / "data";
    std::filesystem::create_directories(empty / "FTDEF");
    std::filesystem::create_directories(data / "FTDEF");
    test::WholeRunFixture::WriteFamily(data / "FTDEF" / "TESTFAM.FAM", {"FUNDA", "FUNDB"});
    f.frmTab.optSelect[0].SetValue(true);
    f.frmTab.lstNames.Clear();
    f.frmTab.lstNames.AddItem("TESTFAM Test family");
    f.frmTab.lstNames.SetSelected(0, true);

    settings.DataDirectory = empty.string();
    runs.ExecuteStrategy();
    const std::vector<std::string> notFound{FamilyNotFoundText, "Please select a Family"};
    EXPECT_EQ(f.Messages(), notFound);
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 3); // no run

    settings.DataDirectory = data.string();
    runs.ExecuteStrategy();
    EXPECT_EQ(f.Messages(), notFound);     // nothing more to say
    EXPECT_EQ(f.market.NumLoadedFunds, 3); // FUNDA, FUNDB and the money-market fund
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 3 + 3);
}

} // namespace
} // namespace kv
