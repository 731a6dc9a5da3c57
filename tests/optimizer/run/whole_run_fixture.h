// A whole optimizer run over a small market: the engine's fixture (three funds, a
// money-market fund and SP-CP over 300 trading days, or as many as asked), a family file naming the
// three funds, the five option screens set for a tiny run and a context whose tool-bar Execute runs
// the engine as the main window does.
#pragma once

#include "engine/engine_context_fixture.h"
#include "engine/execute_strategy.h"
#include "engine/market_loaders.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"
#include "marketdata/family_file.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/optimizer_windows_double.h"
#include "optimizer/run/tiny_run_options.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/optimizer_settings.h"
#include "optimizer/settings/optimizer_trendline_sizes.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/random.h"
#include "strategy/strategy_record.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace kv::test {

struct WholeRunFixture {
    EngineFixture f;
    std::filesystem::path dataDir = f.folder.path / "data";
    std::filesystem::path programDir = f.folder.path / "prog";
    MarketContext familyContext{
        f.market,           f.service, f.ui,   f.frmTab, f.frmMain.pnlAction,
        f.frmMain.pnlMeter, f.control, dataDir};
    OptionScreens screens{f.market, f.service, f.ui, programDir.string()};
    OptimizerSettings settings;
    ChromosomeState chromosome;
    StrategyRecord record;
    FamilyFileBuffers buffers;
    UniformRandom random;
    OptimizerState state;
    FrmResultsHandlers resultsHandlers{state.frmResults, f.control};
    int executes = 0;
    OptimizerWindowsDouble windows{f.frmTab, f.frmMain, f.market, dataDir.string(),
                                   programDir.string()};
    OptimizerContext ctx{state,
                         screens,
                         settings,
                         chromosome,
                         record,
                         f.control,
                         f.ui,
                         random,
                         f.market,
                         windows,
                         buffers,
                         f.records.Summary,
                         programDir.string(),
                         dataDir.string(),
                         std::chrono::milliseconds(0)};

    explicit WholeRunFixture(int days = 300) : f(days) {
        f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        windows.execute = [this] {
            // The main window's Execute, as far as the run is concerned.
            ++executes;
            if (f.control.NormalRun) f.control.EvaluationCount = 0;
            ExecuteStrategy(f.ctx, TakeRunSetUpValues(f.frmTab));
            f.control.NormalRun = true;
        };
        std::filesystem::create_directories(programDir);
        std::filesystem::create_directories(dataDir / "FTDEF");
        std::filesystem::create_directories(dataDir / "USERDEF");
        WriteFamily(dataDir / "FTDEF" / "TESTFAM.FAM", {"FUNDA", "FUNDB", "FUNDC"});
        BindMarketLoaders(f.loaders, familyContext);
        BindOptimizerTrendlineSizes(f.loaders, screens);
        f.ui.PresetSetting("kelvdor6p", "startup", "directory", dataDir.string());

        // The strategy screen ranks families; the family list names the test family.
        f.frmTab.optSelect[0].SetValue(true);
        f.frmTab.lstNames.Clear();
        f.frmTab.lstNames.AddItem("TESTFAM Test family");

        screens.OptimizerDataDirectory = dataDir.string();
        SetTinyRun(screens, dataDir / "FTDEF" / "TESTFAM.FAM", "300");
    }

    static void WriteFamily(const std::filesystem::path& path,
                            const std::vector<std::string>& symbols) {
        FamilyFileBuffers b;
        b.FamilyHeader.FamilyName = "TESTFAM ";
        b.FamilyHeader.FamilyTitle = std::string(72, ' ');
        b.FamilyHeader.MemberCount = static_cast<Integer>(symbols.size());
        std::ofstream out(path, std::ios::binary);
        WriteFamilyHeader(out, b);
        for (const std::string& s : symbols) {
            b.FamilyMember.MemberSymbol = s;
            b.FamilyMember.MemberSymbol.resize(5, ' ');
            WriteFamilyMember(out, b);
        }
    }
};

} // namespace kv::test
