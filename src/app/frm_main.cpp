#include "app/frm_main.h"

#include "app/run_command_rules.h"
#include "platform/runtime/runtime_error.h"

#include <optional>

namespace kv {

FrmMain::FrmMain(FrmMainForm& form, RunControl& run, UserInterface& ui, FrmMainHooks hooks)
    : f_(form), run_(run), ui_(ui), hooks_(std::move(hooks)) {
    Wire();
}

const std::vector<std::string>& FrmMain::UnloadOrder() {
    static const std::vector<std::string> order = {
        "frmTab",  "frmAnn",     "frmBatch",  "frmCancel", "frmGen",   "frmMDD",
        "frmOpt",  "frmOpt2",    "frmOpt3",   "frmOpt4",   "frmOrder", "frmOS",
        "frmPref", "frmResults", "frmRobust", "frmSort",   "frmUPI"};
    return order;
}

void FrmMain::MDIForm_Load() {
    // Maximised by the view; layouts size the controls, so there is no scaling step.
    if (hooks_.LoadStrategyScreen) hooks_.LoadStrategyScreen();
}

void FrmMain::MDIForm_Unload() {
    if (unloading_) return;
    if (hooks_.RunOnStack && hooks_.RunOnStack()) {
        // The run reads the windows and the data service: it stops where it stands now the
        // program is ending, and they go once it has returned.
        closeAfterRun_ = true;
        if (!ui_.ProgramEnding()) ui_.EndProgram(0);
        return;
    }
    unloading_ = true;
    if (hooks_.UnloadWindow)
        for (const std::string& w : UnloadOrder()) hooks_.UnloadWindow(w);
    if (!dataServiceClosed_) {
        dataServiceClosed_ = true;
        if (hooks_.CloseDataService) hooks_.CloseDataService();
    }
    if (!ui_.ProgramEnding()) ui_.EndProgram(0);
}

void FrmMain::RunReturned() {
    if (closeAfterRun_ && !(hooks_.RunOnStack && hooks_.RunOnStack())) MDIForm_Unload();
}

void FrmMain::mnuFileExit_Click() {
    if (ui_.MsgBox("Are you sure you want to exit?", MessageButtons::OkCancel) != MessageAnswer::Ok)
        return;
    // During a run Exit is the main window's close: the windows go once the run returned.
    if (hooks_.UnloadWindow && !(hooks_.RunOnStack && hooks_.RunOnStack()))
        for (const std::string& w : UnloadOrder()) hooks_.UnloadWindow(w);
    MDIForm_Unload(); // unloading the main window ends the program
}

void FrmMain::mnuHelpAbout_Click() {
    ui_.MsgBox(std::string("Kelvidore\nVersion ") + Version, MessageButtons::Ok,
               MessageIcon::Information, "About Kelvidore");
}

void FrmMain::cmdExecute_Click() {
    Execute();
    RunReturned();
}

void FrmMain::mnuFunctionExecute_Click() {
    Execute();
    RunReturned();
}

void FrmMain::Enable(Control& c, bool on) {
    if (on && unavailable_.count(&c)) return; // its operation is not in the program yet
    c.SetEnabled(on);
}

void FrmMain::Execute() {
    // A run's tables belong to it until its end: an Execute reached from inside another
    // (a press the views had not yet shown disabled) would free them under it.
    if (executing_ > 0) {
        if (auto refusal = RunCommandRefusal(f_.cmdExecute, RunUnderWay::Execute))
            ui_.MsgBox(*refusal, MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    struct Under {
        explicit Under(int& n) : n(n) { ++n; }
        ~Under() { --n; }
        int& n;
    } under(executing_);
    if (run_.NormalRun) run_.EvaluationCount = 0;
    // An optimizer's evaluation turns the commands off and on again: they are drawn once, as
    // they stand at its end.
    std::optional<ViewHold> hold;
    if (!run_.NormalRun) hold.emplace(f_);
    // An evaluation's strategy is on the screen now, not the file the label named: the
    // label says so, and a Save asks for a name rather than write it over that file.
    if (!run_.NormalRun) {
        if (hooks_.lblDefault) hooks_.lblDefault->SetCaption(OptimizerTrialCaption);
        if (hooks_.CurrentDefaultsFile) *hooks_.CurrentDefaultsFile = " ";
    }

    for (Control* c : std::initializer_list<Control*>{
             &f_.mnuFunctionExecute, &f_.cmdExecute, &f_.mnuFileOpen, &f_.cmdOpenDefaults,
             &f_.mnuFilePreferences, &f_.mnuFilePrint, &f_.mnuFileExit, &f_.mnuFilePrintDetail,
             &f_.cmdPrintDetail, &f_.mnuFilePrintSummary, &f_.cmdPrintSummary, &f_.cmdPrintStrategy,
             &f_.mnuFileSave, &f_.cmdSaveDefaults, &f_.mnuFileSaveAs, &f_.cmdSaveDefaultsAs})
        // Exit stays the optimizer run's way out, as its window still draws it (the
        // evaluation holds the drawing): it stops the run as closing the window does.
        if (run_.NormalRun || c != &f_.mnuFileExit) Enable(*c, false);
    const bool detailAtStart = hooks_.chkPrintDetail && hooks_.chkPrintDetail->Value() == 1;
    if (hooks_.tabMain) hooks_.tabMain->SetTabEnabled(DetailGridTab, false);
    for (Control* c : std::initializer_list<Control*>{&f_.cmdRank, &f_.mnuFunctionRank, &f_.cmdSort,
                                                      &f_.mnuFunctionSort})
        Enable(*c, false);

    // The run reports its own failures; one that escapes is reported here, so the
    // commands always come back.
    try {
        if (hooks_.Runner) hooks_.Runner->ExecuteStrategy();
    } catch (const RuntimeError& e) {
        ui_.MsgBox("Execute error has occurred.  Error is: " + std::to_string(e.Number()) + " " +
                   e.Description());
    } catch (const std::exception& e) {
        ui_.MsgBox(std::string("Execute error has occurred.  Error is: ") + e.what());
    }

    for (Control* c : std::initializer_list<Control*>{
             &f_.mnuFunctionExecute, &f_.cmdExecute, &f_.mnuFileOpen, &f_.cmdOpenDefaults,
             &f_.mnuFilePreferences, &f_.mnuFilePrintSummary, &f_.cmdPrintSummary, &f_.mnuFileSave,
             &f_.cmdSaveDefaults, &f_.mnuFileSaveAs, &f_.cmdSaveDefaultsAs, &f_.mnuFilePrint,
             &f_.mnuFileExit, &f_.cmdPrintStrategy})
        Enable(*c, true);
    // The detail grid and report show the detail file this run wrote: Create Detail File
    // ticked during the run wrote none.
    const bool detailWritten =
        detailAtStart && hooks_.chkPrintDetail && hooks_.chkPrintDetail->Value() == 1;
    if (!detailWritten && hooks_.tabMain && hooks_.tabMain->TabEnabled(DetailGridTab)) {
        hooks_.tabMain->SetTabEnabled(DetailGridTab, false);
        Enable(f_.mnuFilePrintDetail, false);
        Enable(f_.cmdPrintDetail, false);
    }
    if (detailWritten) {
        if (hooks_.tabMain) hooks_.tabMain->SetTabEnabled(DetailGridTab, true);
        Enable(f_.mnuFilePrintDetail, true);
        Enable(f_.cmdPrintDetail, true);
    }
    for (Control* c : std::initializer_list<Control*>{&f_.cmdRank, &f_.mnuFunctionRank, &f_.cmdSort,
                                                      &f_.mnuFunctionSort})
        Enable(*c, true);

    run_.NormalRun = true;
}

} // namespace kv
