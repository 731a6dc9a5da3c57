// The listed-rows invariant over the generated demo data, through the real data service,
// loaders and engine: a run with every option on, robustness and the trendline rules, with
// and without the family optimized, lists only rows that their chromosomes give again.
#include "engine/engine_state.h"
#include "engine/execute_strategy.h"
#include "engine/market_loaders.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "listed_rows_support.h"
#include "marketdata/calendar.h"
#include "marketdata/day_index.h"
#include "marketdata/fund_lists.h"
#include "marketdata/market_context.h"
#include "optimizer/run/optimizer_windows_double.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/optimizer_settings.h"
#include "optimizer/settings/optimizer_trendline_sizes.h"
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/demo_data_generator.h"
#include "platform/runtime/random.h"
#include "platform/ui/fake_user_interface.h"
#include "results/screen_run_report.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace kv {
namespace {

namespace fs = std::filesystem;

// A fresh folder holding a small demo data folder; removed with the object.
struct DemoFolder {
    fs::path path;
    fs::path data;
    // The process number and test name in the folder name keep test processes running side by side
    // out of each other's files.
    DemoFolder() {
        // A parameterised test's name holds a slash: the folder is one level, removed whole.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        path =
            fs::temp_directory_path() / ("kv_demo_run_" + std::to_string(::getpid()) + "_" + name);
        // Clears whatever an earlier process with the same number left behind, so the generator
        // starts from an empty tree.
        fs::remove_all(path);
        fs::create_directories(path / "prog");
        data = path / "demo";
        DemoDataOptions options;
        options.fundCount = 16;
        options.dayCount = 1000;
        GenerateDemoData(data, options);
    }
    ~DemoFolder() {
        // The error_code overload reports a failed removal instead of throwing, since an exception
        // leaving a destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Member order matters here: later members take references to earlier ones, and the demo files
// must exist before the service is built over them. Destruction runs in reverse, so the folder
// goes last. The bool parameter tells whether the family is optimized too.
struct DemoDataRun : ::testing::TestWithParam<bool> {
    DemoFolder folder;
    DataService service{DataServiceSource{folder.path / "none.ini", folder.data}};
    FakeUserInterface ui;
    MarketData market;
    FrmTab frmTab;
    FrmMainForm frmMain;
    RunControl control;
    MarketContext lists{market,           service, ui,         frmTab, frmMain.pnlAction,
                        frmMain.pnlMeter, control, folder.data};
    EngineState engine;
    ScreenRunReport report{frmTab, frmMain, control, ui};
    EngineContext engineContext = MakeEngineContext(engine, market, service, ui, report, control);
    OptionScreens screens{market, service, ui, (folder.path / "prog").string()};
    OptimizerSettings settings;
    ChromosomeState chromosome;
    StrategyRecord record;
    UniformRandom random;
    OptimizerState state;
    test::OptimizerWindowsDouble windows{frmTab, frmMain, market, folder.data.string(),
                                         (folder.path / "prog").string()};
    // Takes the Summary of the same engine object that engineContext is made from, so optimizer
    // and engine share one set of records.
    OptimizerContext ctx{state,
                         screens,
                         settings,
                         chromosome,
                         record,
                         control,
                         ui,
                         random,
                         market,
                         windows,
                         market.FamilyBuffers,
                         engine.Records.Summary,
                         (folder.path / "prog").string(),
                         folder.data.string(),
                         std::chrono::milliseconds(0)};
    std::set<std::string> listed;
    int pumps = 0;

    DemoDataRun() {
        // Each execution asked for by the optimizer runs the real engine on the values then
        // standing in frmTab.
        windows.execute = [this] {
            ExecuteStrategy(engineContext, TakeRunSetUpValues(frmTab));
            control.NormalRun = true;
        };
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and so
        // cannot be used in a constructor.
        EXPECT_EQ(service.FTopen(), 0);
        BindMarketLoaders(engine.Loaders, lists);
        BindOptimizerTrendlineSizes(engine.Loaders, screens);
        LoadCalendar(market, service, ui);
        // The strategy screen ranks families; its list is the data's family files.
        frmTab.optSelect[0].SetValue(true);
        // The handler is attached after SetValue, so that call cannot run it; the direct call
        // below fills the list the first time.
        frmTab.optSelect[0].Click = [this] { LoadFamilyList(lists, true); };
        LoadFamilyList(lists, true);
        // rfind with position 0 matches only at the start of an item. The loop does not stop at a
        // match, so the last matching item stays selected.
        for (int i = 0; i < frmTab.lstIndex.ListCount(); ++i)
            if (frmTab.lstIndex.List(i).rfind(DemoMoneyMarket, 0) == 0)
                frmTab.lstIndex.SetListIndex(i);
        for (int i = 0; i < 13; ++i) frmTab.cboStrategy.AddItem("s" + std::to_string(i));
        // Rows are gathered at every pump because breeding empties lstResults between generations.
        // The set keeps a row seen many times only once.
        ui.SetEventPumpHook([this] {
            for (const ListBox* list : {&state.frmResults.lstResults, &state.frmResults.lstBest})
                for (int i = 0; i < list->ListCount(); ++i) listed.insert(list->List(i));
            // Bounds a run that would not end: 20000 pumps pass freely, and from the 20001st on
            // the run is asked to pause and answered with stop.
            if (++pumps > 20000) {
                control.PauseRequest = "pause";
                control.PauseAnswer = "stop";
            }
        });

        FrmOpt& o1 = screens.frmOpt();
        screens.OptimizerDataDirectory = folder.data.string();
        o1.txtFamily.SetText(FirstFamilyFile().string());
        o1.txtMMKT.SetText(DemoMoneyMarket);
        o1.txtAlphaIndex.SetText(DemoMarketIndex);
        o1.txtBegDate.SetText(DayIndexDateText(market, 60));
        o1.txtenddate2.SetText("750");
        o1.txtOSbegdate2.SetText("750");
        o1.txtOSenddate2.SetText(std::to_string(market.NumDays));
        FrmOpt3& o3 = screens.frmOpt3();
        o3.optFirstPop[1].SetValue(true);
        o3.txtFirstPop[1].SetText("4");
        o3.OptPopSize[1].SetValue(true);
        o3.txtPopSize[1].SetText("4");
        o3.txtMaxGens.SetText("2");
        o3.txtStratIndex.SetText(DemoMarketIndex);
        test::AllOptionsOn(screens);
        // Comes after AllOptionsOn, as do the family boxes below, so that these values are the
        // ones left standing.
        screens.frmOpt4().txtSignal.SetText("");
        if (GetParam()) {
            o1.chkOptFamily.SetValue(1);
            o1.txtNumFunds.SetText("3");
            screens.frmOpt4().TxtNumFundsMin.SetText("1");
            screens.frmOpt4().txtNumFundsMax.SetText("3");
        }
    }

    fs::path FirstFamilyFile() const {
        // A directory iterator has no set order; the sorted set makes the choice the same on every
        // system. An empty folder gives an empty path.
        std::set<fs::path> files;
        for (const auto& e : fs::directory_iterator(folder.data / "FTDEF")) files.insert(e.path());
        return files.empty() ? fs::path() : *files.begin();
    }
};

TEST_P(DemoDataRun, EveryListedRowIsWhatItsChromosomeGives) {
    VuderavAri(ctx);

    ASSERT_EQ(ui.MessageTexts(), std::vector<std::string>{});
    // The generation limit is 2, so a run that finished has moved the counter one past it.
    ASSERT_EQ(state.Generation, 3);
    // With no rows, the comparison loop below would pass without testing anything.
    ASSERT_FALSE(listed.empty());
    // The trendline rules were drawn into listed strategies.
    bool trendline = false;
    // One row with something other than N at either position is enough, as draws may leave the
    // rules out of single strategies.
    for (const std::string& row : listed) trendline = trendline || row[86] != 'N' || row[98] != 'N';
    EXPECT_TRUE(trendline);
    // The hook is still attached here. Should a re-evaluation pump events, it may insert into
    // listed during this loop, which a std::set allows without invalidating iterators.
    for (const std::string& row : listed) EXPECT_EQ(test::ReevaluatedRow(ctx, row), row);
    // Checked again because the re-evaluations could have shown messages of their own.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTheFamilyOptimized, DemoDataRun, ::testing::Bool());

} // namespace
} // namespace kv
