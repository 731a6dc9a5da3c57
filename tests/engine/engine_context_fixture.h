// A whole program state for the run's frame: a scripted data service with a small market,
// the real market-data loaders, both windows' controls, the engine's state and a scripted
// person, wired into one EngineContext.
#pragma once

#include "engine/market_loaders.h"
#include "engine/run_control.h"
#include "engine_state_parts.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_context.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/scripted_data_service.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/fake_user_interface.h"
#include "results/screen_run_report.h"

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace kv::test {

/// Trading days (weekdays not in `holidays`) from `first`, `count` of them.
inline std::vector<Long> TradingDays(Long first, int count, const std::set<Long>& holidays = {}) {
    std::vector<Long> days;
    for (Long d = first; static_cast<int>(days.size()) < count; ++d) {
        const int w = Weekday(d);
        if (w == weekday::Sunday || w == weekday::Saturday || holidays.count(d)) continue;
        days.push_back(d);
    }
    return days;
}

/// A fresh temporary folder, removed with the object.
struct TempFolder {
    std::filesystem::path path;
    TempFolder() {
        static int counter = 0;
        path = std::filesystem::temp_directory_path() /
               ("kv_engine_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
};

/// The program state of one test.
struct EngineFixture : EngineStateParts {
    ScriptedDataService service;
    FakeUserInterface ui;
    MarketData market;
    FrmTab frmTab;
    FrmMainForm frmMain;
    RunControl control;
    MarketContext marketContext{market,           service, ui,        frmTab, frmMain.pnlAction,
                                frmMain.pnlMeter, control, "/data/ft"};
    ScreenRunReport report{frmTab, frmMain, control, ui};
    EngineContext ctx = MakeEngineContext(state, market, service, ui, report, control);
    TempFolder folder;

    /// A market of `days` trading days from Monday 3 January 2000 with three funds, a
    /// money-market fund and the Beta/Corr index; the screen set for individual funds.
    explicit EngineFixture(int days = 300) {
        service.calendar = TradingDays(DateSerial(2000, 1, 3), days);
        AddIssue("FUNDA", [](int d) { return 10.0 + 0.02 * d + std::sin(d / 9.0); });
        AddIssue("FUNDB", [](int d) { return 20.0 + 3.0 * std::sin(d / 17.0); });
        AddIssue("FUNDC", [](int d) { return 30.0 - 0.01 * d + std::cos(d / 5.0); });
        AddIssue("MMKT", [](int d) { return 1.0 + 0.0001 * d; });
        AddIssue("SP-CP", [](int d) { return 100.0 + 0.05 * d + 2 * std::sin(d / 11.0); });
        SetCalendarFromService();
        BindMarketLoaders(loaders, marketContext);
        SetUpScreen();
    }

    template <class F> void AddIssue(const std::string& symbol, F price) {
        ScriptedDataService::Issue issue;
        issue.symbol = symbol;
        issue.name = symbol + " fund";
        issue.prices.assign(service.calendar.size() + 1, 0.0f);
        for (std::size_t d = 1; d < issue.prices.size(); ++d)
            issue.prices[d] = static_cast<Single>(price(static_cast<int>(d)));
        service.issues.push_back(issue);
    }

    void SetCalendarFromService() {
        market.MaxDays = static_cast<Integer>(service.calendar.size());
        market.NumDays = market.MaxDays;
        market.DateTable.assign(service.calendar.size() + 1, 0);
        for (std::size_t i = 0; i < service.calendar.size(); ++i)
            market.DateTable[i + 1] = service.calendar[i];
    }

    /// Individual funds FUNDA..FUNDC selected, MMKT the money-market fund, strategy 0 with
    /// buy 20..40 step 10 and sell = buy, days 60..NumDays, the summary file in the folder.
    void SetUpScreen() {
        frmTab.optSelect[1].SetValue(true);
        frmTab.lstNames.Clear();
        frmTab.lstIndex.Clear();
        for (const auto& issue : service.issues) {
            std::string line = issue.symbol;
            line.resize(6, ' ');
            line += issue.name;
            frmTab.lstNames.AddItem(line);
            frmTab.lstIndex.AddItem(line);
        }
        for (int i = 0; i < frmTab.lstNames.ListCount(); ++i) {
            const std::string& line = frmTab.lstNames.List(i);
            const bool fund = line.rfind("FUND", 0) == 0;
            frmTab.lstNames.SetSelected(i, fund);
            if (line.rfind("MMKT", 0) == 0) frmTab.lstIndex.SetListIndex(i);
        }
        frmTab.cboStrategy.Clear();
        for (int i = 0; i < 13; ++i) frmTab.cboStrategy.AddItem("strategy " + std::to_string(i));
        frmTab.cboStrategy.SetListIndex(0);
        frmTab.txtBuymin.SetText("20");
        frmTab.txtBuymax.SetText("40");
        frmTab.txtBuyDelta.SetText("10");
        frmTab.chkBuysel.SetValue(1);
        frmTab.txtDayone2.SetText("60");
        frmTab.TxtDayend2.SetText(std::to_string(market.NumDays));
        frmTab.txtSummaryFile.SetText(folder.File("RUN.SUM"));
    }

    /// Texts of the message boxes shown so far.
    std::vector<std::string> Messages() const { return ui.MessageTexts(); }
};

} // namespace kv::test
