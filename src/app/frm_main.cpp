#include "app/frm_main.h"

#include "platform/runtime/runtime_error.h"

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

void FrmMain::Command(MenuItem* item, ToolButton* button, const std::function<void()>& body) {
    // A command whose operation is not in the program yet stays disabled and does nothing.
    auto run = [body] {
        if (body) body();
    };
    for (Control* c : {static_cast<Control*>(item), static_cast<Control*>(button)}) {
        if (!c) continue;
        if (item == c)
            item->Click = run;
        else
            button->Click = run;
        if (!body) {
            c->SetEnabled(false);
            unavailable_.insert(c);
        }
    }
}

void FrmMain::ShowButton(ToolButton& button, const std::string& window) {
    bool available = hooks_.ShowWindow && (!hooks_.HasWindow || hooks_.HasWindow(window));
    button.Click = [this, window, available] {
        if (available) hooks_.ShowWindow(window);
    };
    if (!available) {
        button.SetEnabled(false);
        unavailable_.insert(&button);
    }
}

void FrmMain::Wire() {
    const FrmMainHooks& h = hooks_;
    Command(&f_.mnuFileOpen, &f_.cmdOpenDefaults, h.OpenDefaults);
    Command(&f_.mnuFileSave, &f_.cmdSaveDefaults, h.SaveDefaults);
    Command(&f_.mnuFileSaveAs, &f_.cmdSaveDefaultsAs, h.SaveDefaultsAs);
    Command(&f_.mnuFilePrintDetail, &f_.cmdPrintDetail, h.PrintDetail);
    Command(&f_.mnuFilePrintSummary, &f_.cmdPrintSummary, h.PrintSummary);
    Command(&f_.mnuFilePrintStrategy, &f_.cmdPrintStrategy, h.PrintStrategy);
    Command(&f_.mnuFilePreferences, nullptr, h.Preferences);
    Command(&f_.mnuFunctionRank, &f_.cmdRank, h.FundRank);
    Command(&f_.mnuFunctionSort, &f_.cmdSort, h.SortSummary);
    Command(&f_.mnuVexilExecute, &f_.cmdVexil, h.VexilExecute);
    Command(&f_.mnuVexilSaveDFT, &f_.cmdcreateDFT, h.CreateDFT);
    Command(&f_.mnuVexilSaveParam, nullptr, h.SaveParam);
    Command(&f_.mnuVexilLoadParam, nullptr, h.LoadParam);
    Command(&f_.mnuVexilSaveRestart, nullptr, h.SaveRestart);
    Command(&f_.mnuVexilLoadRestart, nullptr, h.LoadRestart);
    Command(nullptr, &f_.cmdPause, h.Pause);
    Command(&f_.mnuBatchRun, nullptr, h.BatchRun);
    Command(&f_.mnuBatchCreate, nullptr, h.BatchCreate);
    Command(&f_.mnuBatchUpdate, nullptr, h.BatchUpdate);

    f_.mnuFileExit.Click = [this] { mnuFileExit_Click(); };
    f_.mnuHelpAbout.Click = [this] { mnuHelpAbout_Click(); };
    f_.mnuFunctionExecute.Click = [this] { mnuFunctionExecute_Click(); };
    f_.cmdExecute.Click = [this] { cmdExecute_Click(); };
    if (!h.ExecuteStrategy)
        for (Control* c : {static_cast<Control*>(&f_.mnuFunctionExecute),
                           static_cast<Control*>(&f_.cmdExecute)}) {
            c->SetEnabled(false);
            unavailable_.insert(c);
        }

    struct Chart {
        MenuItem& item;
        const char* window;
    };
    for (const Chart& c : {Chart{f_.mnuGraphAnn, "frmAnn"},
                           {f_.mnuGraphUPI, "frmUPI"},
                           {f_.mnuGraphMDD, "frmMDD"},
                           {f_.mnuGraphRobust, "frmRobust"}}) {
        std::string window = c.window;
        bool available = h.RefreshAndShowChart && (!h.HasWindow || h.HasWindow(window));
        c.item.Click = [this, window, available] {
            if (available) hooks_.RefreshAndShowChart(window);
        };
        if (!available) c.item.SetEnabled(false);
    }

    ShowButton(f_.cmdShowOpt, "frmOpt");
    ShowButton(f_.cmdShowOpt4, "frmOpt4");
    ShowButton(f_.cmdShowOpt2, "frmOpt2");
    ShowButton(f_.cmdShowOpt5, "frmOpt5");
    ShowButton(f_.cmdShowOpt3, "frmOpt3");
    ShowButton(f_.cmdResult, "frmResults");
    ShowButton(f_.cmdOS, "frmOS");
    ShowButton(f_.cmdTAB, "frmTab");

    auto arrange = [this](WindowArrangement a) {
        return [this, a] {
            if (hooks_.Arrange) hooks_.Arrange(a);
        };
    };
    f_.mnuWindowCascade.Click = arrange(WindowArrangement::Cascade);
    f_.mnuwindowTile.Click = arrange(WindowArrangement::TileHorizontal);
    f_.mnuWindowArrange.Click = arrange(WindowArrangement::ArrangeIcons);
}

void FrmMain::MDIForm_Load() {
    // Maximised by the view; layouts size the controls, so there is no scaling step.
    if (hooks_.LoadStrategyScreen) hooks_.LoadStrategyScreen();
}

void FrmMain::MDIForm_Unload() {
    if (unloading_) return;
    unloading_ = true;
    if (hooks_.UnloadWindow)
        for (const std::string& w : UnloadOrder()) hooks_.UnloadWindow(w);
    if (!dataServiceClosed_) {
        dataServiceClosed_ = true;
        if (hooks_.CloseDataService) hooks_.CloseDataService();
    }
    ui_.EndProgram(0);
}

void FrmMain::mnuFileExit_Click() {
    if (ui_.MsgBox("Are you sure you want to exit?", MessageButtons::OkCancel) != MessageAnswer::Ok)
        return;
    if (hooks_.UnloadWindow)
        for (const std::string& w : UnloadOrder()) hooks_.UnloadWindow(w);
    MDIForm_Unload(); // unloading the main window ends the program
}

void FrmMain::mnuHelpAbout_Click() {
    ui_.MsgBox(std::string("Kelvidore\nVersion ") + Version, MessageButtons::Ok,
               MessageIcon::Information, "About Kelvidore");
}

void FrmMain::cmdExecute_Click() {
    Execute();
}

void FrmMain::mnuFunctionExecute_Click() {
    Execute();
}

void FrmMain::Enable(Control& c, bool on) {
    if (on && unavailable_.count(&c)) return; // its operation is not in the program yet
    c.SetEnabled(on);
}

void FrmMain::Execute() {
    if (run_.NormalRun) run_.EvaluationCount = 0;

    for (Control* c : std::initializer_list<Control*>{
             &f_.mnuFunctionExecute, &f_.cmdExecute, &f_.mnuFileOpen, &f_.cmdOpenDefaults,
             &f_.mnuFilePreferences, &f_.mnuFilePrint, &f_.mnuFileExit, &f_.mnuHelpAbout,
             &f_.mnuFilePrintDetail, &f_.cmdPrintDetail, &f_.mnuFilePrintSummary,
             &f_.cmdPrintSummary, &f_.cmdPrintStrategy, &f_.mnuFileSave, &f_.cmdSaveDefaults,
             &f_.mnuFileSaveAs, &f_.cmdSaveDefaultsAs})
        Enable(*c, false);
    if (hooks_.tabMain) hooks_.tabMain->SetTabEnabled(DetailGridTab, false);
    for (Control* c : std::initializer_list<Control*>{&f_.cmdRank, &f_.mnuFunctionRank, &f_.cmdSort,
                                                      &f_.mnuFunctionSort})
        Enable(*c, false);

    // The run reports its own failures; one that escapes is reported here, so the
    // commands always come back.
    try {
        if (hooks_.ExecuteStrategy) hooks_.ExecuteStrategy();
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
             &f_.mnuFileExit, &f_.mnuHelpAbout, &f_.cmdPrintStrategy})
        Enable(*c, true);
    if (hooks_.chkPrintDetail && hooks_.chkPrintDetail->Value() == 1) {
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
