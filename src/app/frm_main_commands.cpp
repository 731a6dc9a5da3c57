// The main window's commands: each menu item and tool-bar button wired to its handler,
// and the handlers whose work is done by other parts of the program or by windows.
#include "app/frm_main.h"

namespace kv {

namespace {

// Calling an empty std::function throws std::bad_function_call, so the test turns a handler whose
// hook was not supplied into one that does nothing. The handlers below hand their hook straight
// over and rely on this.
void Run(const std::function<void()>& body) {
    if (body) body();
}

} // namespace

// Fills one table with a row per control, then walks it to set each click and to disable the
// controls whose hook is empty. Availability is read from hooks_ once, here, so the hooks must be
// in place before this runs: one supplied afterwards would be found by its handler, but its
// control would stay disabled.
void FrmMain::Wire() {
    const FrmMainHooks& h = hooks_;
    // A row refers to the form's own control and to that control's own Click, so assigning through
    // `click` changes the form itself. The rows live only as long as this call.
    struct Wiring {
        Control& control;
        std::function<void()>& click;
        void (FrmMain::*handler)();
        bool available; // false: its operation is not in the program yet
    };
    // The two lambdas give rows for both kinds of control the same type. The written-out return
    // type matters: without it a lambda would return a copy of Click, which could not bind to the
    // row's reference.
    auto menu = [](MenuItem& m) -> std::function<void()>& { return m.Click; };
    auto tool = [](ToolButton& b) -> std::function<void()>& { return b.Click; };
    // A command offered by both a menu item and a button has two rows, and both must carry the
    // same test, or one would be grey while the other works. The bool(...) is needed because
    // std::function converts to bool only explicitly. Rows with a plain `true` are enabled
    // whatever hooks were supplied. The order of the rows has no effect.
    const Wiring wirings[] = {
        {f_.mnuFileOpen, menu(f_.mnuFileOpen), &FrmMain::mnuFileOpen_Click, bool(h.OpenDefaults)},
        {f_.cmdOpenDefaults, tool(f_.cmdOpenDefaults), &FrmMain::cmdOpenDefaults_Click,
         bool(h.OpenDefaults)},
        {f_.mnuFileSave, menu(f_.mnuFileSave), &FrmMain::mnuFileSave_Click, bool(h.SaveDefaults)},
        {f_.cmdSaveDefaults, tool(f_.cmdSaveDefaults), &FrmMain::cmdSaveDefaults_Click,
         bool(h.SaveDefaults)},
        {f_.mnuFileSaveAs, menu(f_.mnuFileSaveAs), &FrmMain::mnuFileSaveas_Click,
         bool(h.SaveDefaultsAs)},
        {f_.cmdSaveDefaultsAs, tool(f_.cmdSaveDefaultsAs), &FrmMain::cmdSaveDefaultsAs_Click,
         bool(h.SaveDefaultsAs)},
        {f_.mnuFilePrintDetail, menu(f_.mnuFilePrintDetail), &FrmMain::mnuFilePrintDetail_Click,
         bool(h.PrintDetail)},
        {f_.cmdPrintDetail, tool(f_.cmdPrintDetail), &FrmMain::cmdPrintDetail_Click,
         bool(h.PrintDetail)},
        {f_.mnuFilePrintSummary, menu(f_.mnuFilePrintSummary), &FrmMain::mnuFilePrintSummary_Click,
         bool(h.PrintSummary)},
        {f_.cmdPrintSummary, tool(f_.cmdPrintSummary), &FrmMain::cmdPrintSummary_Click,
         bool(h.PrintSummary)},
        {f_.mnuFilePrintStrategy, menu(f_.mnuFilePrintStrategy),
         &FrmMain::mnuFilePrintStrategy_Click, bool(h.PrintStrategy)},
        {f_.cmdPrintStrategy, tool(f_.cmdPrintStrategy), &FrmMain::cmdPrintStrategy_Click,
         bool(h.PrintStrategy)},
        {f_.mnuFilePreferences, menu(f_.mnuFilePreferences), &FrmMain::mnuFilePreferences_Click,
         bool(h.Preferences)},
        {f_.mnuFileExit, menu(f_.mnuFileExit), &FrmMain::mnuFileExit_Click, true},
        {f_.mnuFunctionExecute, menu(f_.mnuFunctionExecute), &FrmMain::mnuFunctionExecute_Click,
         h.Runner != nullptr},
        {f_.cmdExecute, tool(f_.cmdExecute), &FrmMain::cmdExecute_Click, h.Runner != nullptr},
        {f_.mnuFunctionRank, menu(f_.mnuFunctionRank), &FrmMain::mnuFunctionRank_Click,
         bool(h.FundRank)},
        {f_.cmdRank, tool(f_.cmdRank), &FrmMain::cmdRank_Click, bool(h.FundRank)},
        {f_.mnuFunctionSort, menu(f_.mnuFunctionSort), &FrmMain::mnuFunctionSort_Click,
         bool(h.SortSummary)},
        {f_.cmdSort, tool(f_.cmdSort), &FrmMain::cmdSort_Click, bool(h.SortSummary)},
        {f_.mnuVexilExecute, menu(f_.mnuVexilExecute), &FrmMain::mnuVexilExecute_Click,
         bool(h.VexilExecute)},
        {f_.cmdVexil, tool(f_.cmdVexil), &FrmMain::cmdvexil_Click, bool(h.VexilExecute)},
        {f_.mnuVexilSaveDFT, menu(f_.mnuVexilSaveDFT), &FrmMain::mnuVexilSavedft_Click,
         bool(h.CreateDFT)},
        {f_.cmdcreateDFT, tool(f_.cmdcreateDFT), &FrmMain::cmdcreateDFT_Click, bool(h.CreateDFT)},
        {f_.mnuVexilSaveParam, menu(f_.mnuVexilSaveParam), &FrmMain::mnuVexilSaveParam_Click,
         bool(h.SaveParam)},
        {f_.mnuVexilLoadParam, menu(f_.mnuVexilLoadParam), &FrmMain::mnuvexilLoadParam_Click,
         bool(h.LoadParam)},
        {f_.mnuVexilSaveRestart, menu(f_.mnuVexilSaveRestart), &FrmMain::mnuVexilSaveRestart_Click,
         bool(h.SaveRestart)},
        {f_.mnuVexilLoadRestart, menu(f_.mnuVexilLoadRestart), &FrmMain::mnuVexilLoadrestart_Click,
         bool(h.LoadRestart)},
        {f_.cmdPause, tool(f_.cmdPause), &FrmMain::cmdPause_Click, bool(h.Pause)},
        {f_.mnuGraphAnn, menu(f_.mnuGraphAnn), &FrmMain::mnuGraphAnn_Click, CanChart("frmAnn")},
        {f_.mnuGraphUPI, menu(f_.mnuGraphUPI), &FrmMain::mnuGraphUpi_Click, CanChart("frmUPI")},
        {f_.mnuGraphMDD, menu(f_.mnuGraphMDD), &FrmMain::mnuGraphMDD_Click, CanChart("frmMDD")},
        {f_.mnuGraphRobust, menu(f_.mnuGraphRobust), &FrmMain::mnuGraphRobust_Click,
         CanChart("frmRobust")},
        {f_.mnuBatchRun, menu(f_.mnuBatchRun), &FrmMain::mnuBatchRun_Click, bool(h.BatchRun)},
        {f_.mnuBatchCreate, menu(f_.mnuBatchCreate), &FrmMain::mnuBatchCreate_Click,
         bool(h.BatchCreate)},
        {f_.mnuBatchUpdate, menu(f_.mnuBatchUpdate), &FrmMain::mnuBatchUpdate_Click,
         bool(h.BatchUpdate)},
        {f_.mnuWindowCascade, menu(f_.mnuWindowCascade), &FrmMain::mnuWindowCascade_Click, true},
        {f_.mnuwindowTile, menu(f_.mnuwindowTile), &FrmMain::mnuwindowTile_Click, true},
        {f_.mnuWindowArrange, menu(f_.mnuWindowArrange), &FrmMain::mnuWindowArrange_Click, true},
        {f_.mnuHelpAbout, menu(f_.mnuHelpAbout), &FrmMain::mnuHelpAbout_Click, true},
        {f_.cmdShowOpt, tool(f_.cmdShowOpt), &FrmMain::cmdShowOpt_Click, CanShow("frmOpt")},
        {f_.cmdShowOpt4, tool(f_.cmdShowOpt4), &FrmMain::cmdShowOpt4_Click, CanShow("frmOpt4")},
        {f_.cmdShowOpt2, tool(f_.cmdShowOpt2), &FrmMain::cmdShowOpt2_Click, CanShow("frmOpt2")},
        {f_.cmdShowOpt5, tool(f_.cmdShowOpt5), &FrmMain::cmdShowOpt5_Click, CanShow("frmOpt5")},
        {f_.cmdShowOpt3, tool(f_.cmdShowOpt3), &FrmMain::cmdShowOpt3_Click, CanShow("frmOpt3")},
        {f_.cmdResult, tool(f_.cmdResult), &FrmMain::cmdResult_Click, CanShow("frmResults")},
        {f_.cmdOS, tool(f_.cmdOS), &FrmMain::cmdOS_Click, CanShow("frmOS")},
        {f_.cmdTAB, tool(f_.cmdTAB), &FrmMain::cmdTAB_Click, CanShow("frmTab")},
    };
    for (const Wiring& w : wirings) {
        // The handler pointer is copied into the lambda because `w` belongs to the table, which is
        // gone when the click comes. `this` is kept as a bare pointer, so this object must live
        // for as long as the controls can be clicked.
        w.click = [this, handler = w.handler] { (this->*handler)(); };
        // The click is set even on a control disabled here, so enabling that control later needs
        // no new wiring; its handler still checks the hook itself.
        if (!w.available) {
            w.control.SetEnabled(false);
            // Records by address which controls are off for want of an operation, something the
            // enabled flag alone cannot tell from a control disabled for another reason.
            unavailable_.insert(&w.control);
        }
    }
}

// Without a ShowWindow hook the answer is false for every name. With it but without HasWindow,
// every name is taken as present; with both, HasWindow decides for the name given.
bool FrmMain::CanShow(const std::string& window) const {
    return hooks_.ShowWindow && (!hooks_.HasWindow || hooks_.HasWindow(window));
}

// Follows the same rule as CanShow but depends on the chart hook, so charts can be available where
// plain windows are not, and the other way round.
bool FrmMain::CanChart(const std::string& window) const {
    return hooks_.RefreshAndShowChart && (!hooks_.HasWindow || hooks_.HasWindow(window));
}

// Asks CanShow again at the click, since Wire took its answer only once and HasWindow may answer
// differently by now. A window that cannot be shown is passed over silently.
void FrmMain::ShowWindow(const std::string& window) {
    if (CanShow(window)) hooks_.ShowWindow(window);
}

void FrmMain::ShowChart(const std::string& window) {
    if (CanChart(window)) hooks_.RefreshAndShowChart(window);
}

// The three arrange commands are enabled without regard to this hook, so this test is what lets
// them be clicked when no Arrange was supplied.
void FrmMain::Arrange(WindowArrangement how) {
    if (hooks_.Arrange) hooks_.Arrange(how);
}

void FrmMain::mnuFileOpen_Click() {
    Run(hooks_.OpenDefaults);
}
// From here to cmdSort_Click a button that has a menu twin calls the menu's handler, so a change
// made in the menu handler reaches both.
void FrmMain::cmdOpenDefaults_Click() {
    mnuFileOpen_Click();
}
void FrmMain::mnuFileSave_Click() {
    Run(hooks_.SaveDefaults);
}
void FrmMain::cmdSaveDefaults_Click() {
    mnuFileSave_Click();
}
void FrmMain::mnuFileSaveas_Click() {
    Run(hooks_.SaveDefaultsAs);
}
void FrmMain::cmdSaveDefaultsAs_Click() {
    mnuFileSaveas_Click();
}
void FrmMain::mnuFilePrintDetail_Click() {
    Run(hooks_.PrintDetail);
}
void FrmMain::cmdPrintDetail_Click() {
    mnuFilePrintDetail_Click();
}
void FrmMain::mnuFilePrintSummary_Click() {
    Run(hooks_.PrintSummary);
}
void FrmMain::cmdPrintSummary_Click() {
    mnuFilePrintSummary_Click();
}
void FrmMain::mnuFilePrintStrategy_Click() {
    Run(hooks_.PrintStrategy);
}
void FrmMain::cmdPrintStrategy_Click() {
    mnuFilePrintStrategy_Click();
}
void FrmMain::mnuFilePreferences_Click() {
    Run(hooks_.Preferences);
}
void FrmMain::mnuFunctionRank_Click() {
    Run(hooks_.FundRank);
}
void FrmMain::cmdRank_Click() {
    mnuFunctionRank_Click();
}
void FrmMain::mnuFunctionSort_Click() {
    Run(hooks_.SortSummary);
}
void FrmMain::cmdSort_Click() {
    mnuFunctionSort_Click();
}
// Here the direction is reversed: the button's handler holds the work and the menu item calls it.
// The same goes for cmdcreateDFT_Click below. Making either pair call each other both ways would
// recurse without end.
void FrmMain::cmdvexil_Click() {
    Run(hooks_.VexilExecute);
}
void FrmMain::mnuVexilExecute_Click() {
    cmdvexil_Click();
}
void FrmMain::cmdcreateDFT_Click() {
    Run(hooks_.CreateDFT);
}
void FrmMain::mnuVexilSavedft_Click() {
    cmdcreateDFT_Click();
}
// Saving and loading have separate hooks, for the parameters as for the restart, so one can be
// available without the other.
void FrmMain::mnuVexilSaveParam_Click() {
    Run(hooks_.SaveParam);
}
void FrmMain::mnuvexilLoadParam_Click() {
    Run(hooks_.LoadParam);
}
void FrmMain::mnuVexilSaveRestart_Click() {
    Run(hooks_.SaveRestart);
}
void FrmMain::mnuVexilLoadrestart_Click() {
    Run(hooks_.LoadRestart);
}
void FrmMain::cmdPause_Click() {
    Run(hooks_.Pause);
}
// The name must be the same string that Wire gives to CanChart for this item. If the two differed,
// the item could be enabled and yet do nothing, or be disabled though its chart exists.
void FrmMain::mnuGraphAnn_Click() {
    ShowChart("frmAnn");
}
void FrmMain::mnuGraphUpi_Click() {
    ShowChart("frmUPI");
}
void FrmMain::mnuGraphMDD_Click() {
    ShowChart("frmMDD");
}
void FrmMain::mnuGraphRobust_Click() {
    ShowChart("frmRobust");
}
void FrmMain::mnuBatchRun_Click() {
    Run(hooks_.BatchRun);
}
void FrmMain::mnuBatchCreate_Click() {
    Run(hooks_.BatchCreate);
}
void FrmMain::mnuBatchUpdate_Click() {
    Run(hooks_.BatchUpdate);
}
// The names in this group must likewise match those Wire gives to CanShow; the digit in the
// handler's name is the digit in the window's name.
void FrmMain::cmdShowOpt_Click() {
    ShowWindow("frmOpt");
}
void FrmMain::cmdShowOpt4_Click() {
    ShowWindow("frmOpt4");
}
void FrmMain::cmdShowOpt2_Click() {
    ShowWindow("frmOpt2");
}
void FrmMain::cmdShowOpt5_Click() {
    ShowWindow("frmOpt5");
}
void FrmMain::cmdShowOpt3_Click() {
    ShowWindow("frmOpt3");
}
void FrmMain::cmdResult_Click() {
    ShowWindow("frmResults");
}
void FrmMain::cmdOS_Click() {
    ShowWindow("frmOS");
}
void FrmMain::cmdTAB_Click() {
    ShowWindow("frmTab");
}
void FrmMain::mnuWindowCascade_Click() {
    Arrange(WindowArrangement::Cascade);
}
// TileHorizontal is the value FrmMainView::Arrange answers with Tile, which stacks the children at
// full width when they fit and otherwise uses more columns.
void FrmMain::mnuwindowTile_Click() {
    Arrange(WindowArrangement::TileHorizontal);
}
// In FrmMainView::Arrange this value moves only minimised children; open ones stay where they are.
void FrmMain::mnuWindowArrange_Click() {
    Arrange(WindowArrangement::ArrangeIcons);
}

} // namespace kv
