// The main window's handlers: load and unload, Execute with the commands disabled around
// the run, Exit, About, the window-showing buttons and the Window menu.
#pragma once

#include "app/strategy_runner.h"
#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "platform/ui/user_interface.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace kv {

/// How the Window menu arranges the child windows.
enum class WindowArrangement { Cascade, TileHorizontal, ArrangeIcons };

/// What the main window's commands reach. An empty command leaves its menu item and
/// button disabled (its window or operation is not part of the program yet).
struct FrmMainHooks {
    StrategyRunner* Runner = nullptr;         ///< Execute's runs (report their own failures)
    std::function<void()> LoadStrategyScreen; ///< loads `frmTab` (the program's start-up)
    std::function<void()> CloseDataService;   ///< FTclose
    /// Unloads a window by name; a window that is not loaded is left alone.
    std::function<void(const std::string&)> UnloadWindow;
    /// True while a run (an Execute, a batch run, the optimizer) is on the stack: closing the
    /// main window then stops it where it stands and unloads the windows once it returned.
    std::function<bool()> RunOnStack;
    /// Loads (if needed), shows modelessly and focuses a window by name.
    std::function<void(const std::string&)> ShowWindow;
    /// Names of the windows ShowWindow can show.
    std::function<bool(const std::string&)> HasWindow;
    /// Refreshes a chart window by name, then shows it.
    std::function<void(const std::string&)> RefreshAndShowChart;
    /// Arranges the child windows.
    std::function<void(WindowArrangement)> Arrange;

    // Bodies of the commands that belong to the strategy files, reports, optimizer and
    // batch runs.
    std::function<void()> OpenDefaults;   ///< File > Open defaults
    std::function<void()> SaveDefaults;   ///< File > Save Defaults
    std::function<void()> SaveDefaultsAs; ///< File > Save Defaults As
    std::function<void()> PrintDetail;    ///< File > Print > Detail
    std::function<void()> PrintSummary;   ///< File > Print > Summary
    std::function<void()> PrintStrategy;  ///< File > Print > Strategy
    std::function<void()> Preferences;    ///< File > Preferences
    std::function<void()> FundRank;       ///< Function > Fund Rank
    std::function<void()> SortSummary;    ///< Function > Sort Summary
    std::function<void()> VexilExecute;   ///< start an optimizer run
    std::function<void()> CreateDFT;      ///< best results as strategy files
    std::function<void()> SaveParam;      ///< save the optimizer's settings
    std::function<void()> LoadParam;      ///< load the optimizer's settings
    std::function<void()> SaveRestart;    ///< save a restart file
    std::function<void()> LoadRestart;    ///< load a restart file and continue
    std::function<void()> Pause;          ///< ask the running optimizer to pause
    std::function<void()> BatchRun;       ///< run a batch list
    std::function<void()> BatchCreate;    ///< open the batch list editor
    std::function<void()> BatchUpdate;    ///< load a batch list into the editor

    TabStrip* tabMain = nullptr;                ///< the strategy screen's tabs (tab 6: Detail Grid)
    CheckBox* chkPrintDetail = nullptr;         ///< the strategy screen's "Create Detail File"
    Label* lblDefault = nullptr;                ///< the label naming what the strategy screen holds
    std::string* CurrentDefaultsFile = nullptr; ///< the strategy file a Save writes to
};

/// What the label above the strategy screen's tabs says once an optimizer evaluation has
/// put its strategy there.
inline constexpr const char* OptimizerTrialCaption =
    "Strategy last tried by the optimizer (not saved in a file)";

/// Handlers of `frmMain`, named after their controls; the constructor wires them to the
/// controls' Click events.
class FrmMain {
public:
    /// Handlers over the window's controls, the run words, the seams and the hooks.
    FrmMain(FrmMainForm& form, RunControl& run, UserInterface& ui, FrmMainHooks hooks);

    /// The strategy screen's tab that shows the detail grid.
    static constexpr int DetailGridTab = 6;
    /// The program's version shown by About.
    static constexpr const char* Version = "0.1.0";

    void MDIForm_Load();      ///< start: maximised, strategy screen loaded, commands set
    void MDIForm_Unload();    ///< end: windows unloaded, data service closed once, program ends
    void mnuFileExit_Click(); ///< asks "Are you sure you want to exit?"
    /// Called when a command that may have run something returns: a close that waited for
    /// the run unloads the windows now.
    void RunReturned();
    void cmdExecute_Click();         ///< Execute: the entry point for runs from code too
    void mnuFunctionExecute_Click(); ///< Execute from the menu
    void mnuHelpAbout_Click();       ///< the About box
    /// The person, through the seams.
    UserInterface& Ui() { return ui_; }

    // Commands whose bodies are the strategy files', reports', optimizer's and batch
    // runs'; a tool-bar button that repeats a menu item runs the item's handler.
    void mnuFileOpen_Click();          ///< choose, load and apply a strategy file
    void cmdOpenDefaults_Click();      ///< tool bar: as mnuFileOpen_Click
    void mnuFileSave_Click();          ///< write the current strategy file
    void cmdSaveDefaults_Click();      ///< tool bar: as mnuFileSave_Click
    void mnuFileSaveas_Click();        ///< write the strategy to a chosen file
    void cmdSaveDefaultsAs_Click();    ///< tool bar: as mnuFileSaveas_Click
    void mnuFilePrintDetail_Click();   ///< print the detail report
    void cmdPrintDetail_Click();       ///< tool bar: as mnuFilePrintDetail_Click
    void mnuFilePrintSummary_Click();  ///< print the summary report
    void cmdPrintSummary_Click();      ///< tool bar: as mnuFilePrintSummary_Click
    void mnuFilePrintStrategy_Click(); ///< print the strategy report
    void cmdPrintStrategy_Click();     ///< tool bar: as mnuFilePrintStrategy_Click
    void mnuFilePreferences_Click();   ///< open the preferences dialog
    void mnuFunctionRank_Click();      ///< show the last run's rankings
    void cmdRank_Click();              ///< tool bar: as mnuFunctionRank_Click
    void mnuFunctionSort_Click();      ///< sort the summary file
    void cmdSort_Click();              ///< tool bar: as mnuFunctionSort_Click
    void cmdvexil_Click();             ///< start an optimizer run
    void mnuVexilExecute_Click();      ///< menu: runs cmdvexil_Click
    void cmdcreateDFT_Click();         ///< best results of a generation as strategy files
    void mnuVexilSavedft_Click();      ///< menu: runs cmdcreateDFT_Click
    void mnuVexilSaveParam_Click();    ///< save the optimizer's settings
    void mnuvexilLoadParam_Click();    ///< load the optimizer's settings
    void mnuVexilSaveRestart_Click();  ///< save a restart file
    void mnuVexilLoadrestart_Click();  ///< load a restart file and continue
    void cmdPause_Click();             ///< ask the running optimizer to pause
    void mnuGraphAnn_Click();          ///< refresh and show "Annual Return"
    void mnuGraphUpi_Click();          ///< refresh and show "Ulcer Performance Index"
    void mnuGraphMDD_Click();          ///< refresh and show "Maximum Draw Down"
    void mnuGraphRobust_Click();       ///< refresh and show "Robustness"
    void mnuBatchRun_Click();          ///< run a batch list
    void mnuBatchCreate_Click();       ///< open the batch list editor
    void mnuBatchUpdate_Click();       ///< load a batch list into the editor

    // Windows.
    void cmdShowOpt_Click();       ///< show "Optimize Parameters"
    void cmdShowOpt4_Click();      ///< show "Options"
    void cmdShowOpt2_Click();      ///< show "Stop Loss Parameters"
    void cmdShowOpt5_Click();      ///< show "Buy Filters"
    void cmdShowOpt3_Click();      ///< show "Genetic Algorithm Parameters"
    void cmdResult_Click();        ///< show "Best Results"
    void cmdOS_Click();            ///< show "Out of Sample"
    void cmdTAB_Click();           ///< show the strategy screen
    void mnuWindowCascade_Click(); ///< cascade the child windows
    void mnuwindowTile_Click();    ///< tile them one above the other
    void mnuWindowArrange_Click(); ///< line up the minimised ones

    /// The window names unloaded on exit, in order (the main window comes last).
    static const std::vector<std::string>& UnloadOrder();
    /// True once the data service has been closed.
    bool DataServiceClosed() const { return dataServiceClosed_; }
    /// True once the main window's unload has begun: its windows close with it.
    bool Unloading() const { return unloading_; }
    /// True once the main window closed during a run: the program ends when it returns.
    bool ClosingAfterRun() const { return closeAfterRun_ && !unloading_; }
    /// True while an Execute is under way (the person's, a batch's or an evaluation's).
    bool Executing() const { return executing_ > 0; }

private:
    void Execute();
    void Wire();
    bool CanShow(const std::string& window) const;
    bool CanChart(const std::string& window) const;
    void ShowWindow(const std::string& window);
    void ShowChart(const std::string& window);
    void Arrange(WindowArrangement how);
    void Enable(Control& c, bool on);

    FrmMainForm& f_;
    RunControl& run_;
    UserInterface& ui_;
    FrmMainHooks hooks_;
    std::set<const Control*> unavailable_; // commands whose operation is still missing
    int executing_ = 0;                    // Executes under way: never more than one
    bool unloading_ = false;
    bool dataServiceClosed_ = false;
    bool closeAfterRun_ = false; // the main window closed while a run was on the stack
};

} // namespace kv
