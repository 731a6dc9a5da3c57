// What the strategy screen's index, file-option, list and tab handlers reach besides the
// screen itself: the program's market data, data service, folders, run words and main
// window, and the loads of the two result grids.
#pragma once

namespace kv {

class DataServiceApi;
class FrmTab;
class UserInterface;
struct AppSettings;
struct DetailLoadContext;
struct FrmMainForm;
struct MarketData;
struct RunControl;
struct SummaryLoadContext;

/// The program's parts the handlers use; each must outlive the screen's controls.
struct ScreenServices {
    MarketData& market;              ///< the calendar; FTStatus of the name lookup
    DataServiceApi& service;         ///< symbols and fund names
    UserInterface& ui;               ///< messages, input boxes and file dialogs
    const AppSettings& settings;     ///< data and program folders, read at each use
    RunControl& run;                 ///< the grid flags
    FrmMainForm& frmMain;            ///< sort and detail-print commands, status panels
    SummaryLoadContext* summaryGrid; ///< the summary grid's load (null: none)
    DetailLoadContext* detailGrid;   ///< the detail grid's load (null: none)
};

/// Wires the date and field handlers, which need only the screen, its calendar and the
/// person; the strategy screen's own handlers call it.
void WireFieldHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui);

/// Wires the index, merged-system, file-option, list and tab handlers; the owner of the
/// program's state calls it once, after the screen's own handlers are wired.
void WireScreenServices(FrmTab& tab, const ScreenServices& services);

} // namespace kv
