// The program's start-up, run as the strategy screen loads: the data service opens, the
// settings are read, the calendar is built, the lists fill and the start-up strategy file
// is applied. Each step carries a label that leads the message of a run-time error in it.
#pragma once

#include "platform/runtime/types.h"

#include <functional>
#include <string>

namespace kv {

class DataServiceApi;
class FrmTab;
class UserInterface;
struct AppSettings;
struct FrmMainForm;
struct MarketData;
struct RunControl;
struct StrategyRecord;

/// Labels of the start-up steps, in order.
namespace startup_step {
inline constexpr const char* Resize = "resize ";       ///< open the data service
inline constexpr const char* Registry4 = "registry 4"; ///< read "defaultfile"
inline constexpr const char* Registry5 = "registry 5"; ///< read "drive"
inline constexpr const char* Registry6 = "registry 6"; ///< read "directory"
inline constexpr const char* Registry9 = "registry 9"; ///< the service's data directory
inline constexpr const char* FtInfo = "ft info ";      ///< the trading-day calendar
inline constexpr const char* Dates = "dates ";         ///< default start and end days
inline constexpr const char* FormStep = "form ";       ///< strategy list and commands
inline constexpr const char* LoadData = "load data ";  ///< lists and start-up strategy file
} // namespace startup_step

/// Everything the start-up reads and sets. The strategy screen's handlers must be wired
/// (FrmTabHandlers) before it runs.
struct StartupContext {
    FrmTab& tab;                      ///< the strategy screen
    FrmMainForm& frmMain;             ///< commands to disable and the status panels
    MarketData& market;               ///< the calendar is built here
    RunControl& run;                  ///< StartupStep and the grid and run flags
    AppSettings& settings;            ///< folders and strategy files
    DataServiceApi& service;          ///< the data service, opened here
    UserInterface& ui;                ///< messages, settings store, program end
    StrategyRecord& record;           ///< the start-up strategy file is read into it
    std::string programDirectory;     ///< the program's folder for the files it writes
    std::function<void()> showScreen; ///< shows the strategy screen maximised (may be empty)
    /// Asked with the status when the data service cannot open: true when the person chose
    /// another data folder and the service should try it, false to end the program. Without
    /// it the failure is reported and the program ends.
    std::function<bool(Long)> dataFolderMissing;
};

/// The strategy screen's load, which is the application start-up. Returns false when the
/// program is ending (a failure was reported, the data service closed and the program
/// told to end); true when the screen is ready.
bool FrmTabFormLoad(StartupContext& context);

/// The message of a run-time error in a start-up step: the label, the error number
/// right after it, a blank and the error's text.
std::string StartupErrorText(const std::string& step, int number, const std::string& text);

} // namespace kv
