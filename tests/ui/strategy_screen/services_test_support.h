// A strategy screen wired with every handler and the program's services: a scripted data
// service, the main window's controls, the run words, folders in a scratch directory and
// the summary grid's load.
#pragma once

#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/scripted_data_service.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/fake_user_interface.h"
#include "results/cancel_box.h"
#include "results/detail_grid.h"
#include "results/detail_records.h"
#include "results/summary_grid.h"
#include "results/summary_record.h"
#include "strategy/defaults_file.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/screen_services.h"

#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

namespace kv::test {

/// A calendar of `days` consecutive days from 2 January 2020. (The design header that
/// screen_test_support.h brings in cannot stand beside the summary grid's header.)
inline MarketData ConsecutiveDays(int days) {
    MarketData m;
    m.MaxDays = m.NumDays = static_cast<Integer>(days);
    m.DateTable.assign(std::size_t(days) + 1, 0);
    for (int i = 1; i <= days; ++i) m.DateTable[std::size_t(i)] = DateSerial(2020, 1, 1) + i;
    return m;
}

/// A scratch folder removed again at the end.
struct ScratchFolder {
    ScratchFolder() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("kv-screen-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

/// The screen, its own handlers and the service handlers over scripted parts.
struct ServicesScreen {
    ServicesScreen() : market(ConsecutiveDays(400)), handlers(f, market, ui) {
        service.issues = {{"SP-CP", "S&P 500 Composite", 1, {}, 0},
                          {"FUNDA", "Aldermoor Growth Fund", 1, {}, 0}};
        settings.DataDirectory = (folder.path / "data").string();
        settings.ProgramDirectory = (folder.path / "program").string();
        WireScreenServices(f, ScreenServices{market, service, ui, settings, run, frmMain,
                                             &summaryLoad, &detailLoad});
    }
    /// Opens the strategy file at `path` onto the wired screen through File > Open, as the
    /// person picking it would; what the open made the current file ("" when refused).
    std::string OpenOnScreen(const std::string& path) {
        ui.QueueOpenFile(FileDialogResult::Chosen(path));
        StrategyRecord opened;
        std::string currentFile;
        StrategyFileSession s{ui, opened, currentFile,
                              ApplyDefaultsTarget{f, &frmMain, market, settings.DataDirectory,
                                                  settings.ProgramDirectory}};
        OpenStrategyFile(s);
        return currentFile;
    }
    /// Counts the focus requests of `control`.
    void CountFocus(Control& control) {
        control.SetListener([this, &control](Aspect a, int, int) {
            if (a == Aspect::Focus) ++focus[control.Key()];
        });
    }

    ScratchFolder folder;
    FrmTab f;
    MarketData market;
    FakeUserInterface ui;
    FrmTabHandlers handlers;
    ScriptedDataService service;
    AppSettings settings;
    RunControl run;
    FrmMainForm frmMain;
    SummaryRecord current;
    FrmCancel cancelBox{run};
    SummaryLoadContext summaryLoad{f, frmMain, run, current, cancelBox, ui};
    DetailLoadContext detailLoad{f, frmMain, run, cancelBox, ui};
    std::map<std::string, int> focus;
};

} // namespace kv::test
