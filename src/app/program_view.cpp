/*
 * Builds the program's main window and its child windows, and wires menu commands, option screens,
 * batch and optimizer runs to the code that does the work. The Program constructor makes the parts
 * in dependency order, and Hooks() gives FrmMain the callbacks through which its commands reach
 * them. RunNow() answers what is under way from the optimizer's state, the batch flag, FrmMain and
 * the work_ stack; the command gate and the option screens ask it before they let a person act.
 * Child windows are found or made by name through LoadWindow and windowMakers_. RunProgram creates
 * the application, starts the program and enters Qt's event loop.
 */
#include "app/program_view.h"

#include "app/data_folder_prompt.h"
#include "app/report_names.h"
#include "app/tool_icons_view.h"
#include "engine/engine_state.h"
#include "optimizer/run/best_strategy_files.h"
#include "optimizer/run/frm_gen.h"
#include "optimizer/run/frm_gen_view.h"
#include "optimizer/run/param_restart_commands.h"
#include "optimizer/run/run_edit_check.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/optimizer_trendline_sizes.h"
#include "optimizer/settings/option_box_limits.h"
#include "platform/qtview/program_application_view.h"
#include "results/detail_report.h"
#include "results/report_page_layout.h"
#include "results/strategy_report.h"
#include "results/summary_report.h"
#include "strategy/defaults_file.h"
#include "ui/strategy_screen/frm_tab_view.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"
#include "ui/strategy_screen/startup.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>
#include <QTimer>

#include <filesystem>

namespace kv {

namespace {

// The status bar's note after an optimizer run, followed by its number of evaluations.
const std::string OptimizerEndedNote = "Optimizer run ended after ";

} // namespace

// ui_ binds to the caller's interface when one is given, else to the one made just before it, so
// ownUi_ has to be initialized ahead of ui_. The body's order matters as well: later parts take
// references to earlier ones.
Program::Program(ProgramSeams seams)
    : ownUi_(seams.ui ? nullptr : std::make_unique<QtUserInterface>()),
      ui_(seams.ui ? *seams.ui : *ownUi_),
      dataService_(seams.dataFolder ? FolderSource(*seams.dataFolder)
                                    : DefaultDataServiceSource()) {
    QApplication::setWindowIcon(ProgramIcon()); // the child windows show it too
    view_ = std::make_unique<FrmMainView>(form_);
    // A maker runs when LoadWindow finds no open child of that name, so registering one here
    // creates no window yet.
    windowMakers_["frmTab"] = [this] {
        QMdiSubWindow* sub = AddFrmTabWindow(view_->MdiArea(), new FrmTabView(frmTab_));
        sub->setObjectName("frmTab");
        return sub;
    };
    // The program's own interface is made before the main window exists, so its parent can be set
    // no earlier than here. An interface handed in by the caller is left as it is.
    if (ownUi_) ownUi_->SetParentWidget(view_.get());
    // An error a handler raises is the program's message; the program goes on.
    if (ProgramApplication* app = RunningProgramApplication())
        app->SetErrorReport([this](const std::string& text) {
            ui_.MsgBox(text, MessageButtons::Ok, MessageIcon::Critical);
        });
    prefWindow_ = std::make_unique<FrmPrefWindow>(frmPref_, view_.get());
    FrmPrefHooks pref = prefWindow_->Hooks();
    // These two hooks reach beyond the preferences window, to the data service and the main
    // window, so they are filled in here before the handlers receive the set.
    pref.CloseDataService = [this] { dataService_.FTclose(); };
    pref.ShowMainWindow = [this] { view_->activateWindow(); };
    prefHandlers_ = std::make_unique<FrmPrefHandlers>(frmPref_, settings_, ui_, pref);
    // ProgramRuns keeps a reference to settings_, so a data folder chosen later reaches its
    // loaders without rebuilding it.
    runs_ =
        std::make_unique<ProgramRuns>(market_, dataService_, ui_, frmTab_, form_, run_, settings_);
    // What the program writes for itself (the default summary file, working files) goes to
    // the person's own data folder, which the executable's folder need not be.
    settings_.ProgramDirectory =
        seams.programDirectory.empty()
            ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString()
            : seams.programDirectory;
    frmCancel_ = std::make_unique<FrmCancel>(run_);
    cancelView_ = std::make_unique<FrmCancelView>(*frmCancel_, view_.get());
    // This refers into the engine that runs_ owns. ProgramRuns makes that engine once and assigns
    // new records into it, so the reference stays good for as long as runs_ lives.
    ResultRecords& records = runs_->Engine().Records;
    summaryLoad_ = std::make_unique<SummaryLoadContext>(
        SummaryLoadContext{frmTab_, form_, run_, records.Summary, *frmCancel_, ui_});
    detailLoad_ = std::make_unique<DetailLoadContext>(
        DetailLoadContext{frmTab_, form_, run_, *frmCancel_, ui_});
    WireScreenServices(frmTab_, ScreenServices{market_, dataService_, ui_, settings_, run_, form_,
                                               summaryLoad_.get(), detailLoad_.get()});
    // The program directory is passed here, so it has to be settled above first.
    optionScreens_ =
        std::make_unique<OptionScreens>(market_, dataService_, ui_, settings_.ProgramDirectory);
    // Optimizer evaluations build the trendline sizes the option screens' ranges reach.
    BindOptimizerTrendlineSizes(runs_->Engine().Loaders, *optionScreens_);
    optionWindows_ = std::make_unique<OptionScreenWindows>(*optionScreens_, view_->MdiArea());
    const char* optionWindowNames[] = {"frmOpt", "frmOpt2", "frmOpt3", "frmOpt4", "frmOpt5"};
    // n is captured by value, so the makers keep their own numbers: "frmOpt" shows screen 1 and
    // "frmOpt5" shows screen 5.
    for (int n = 1; n <= 5; ++n) {
        windowMakers_[optionWindowNames[n - 1]] = [this, n] { return optionWindows_->Show(n); };
    }
    // Hooks() also creates the sort, order, batch and optimizer parts, and it runs before
    // handlers_ is assigned. The callbacks it returns may therefore use handlers_ when called
    // later, but nothing in Hooks() may use it at once.
    handlers_ = std::make_unique<FrmMain>(form_, run_, ui_, Hooks());
    optimizerWindows_ = std::make_unique<ProgramOptimizerWindows>(
        frmTab_, form_, *handlers_, market_, settings_, [this] { LoadWindow("frmResults"); },
        runs_.get());
    // Both calls come after the handlers and the optimizer parts are made: the first wraps click
    // handlers that must already be set, the second walks windows that must already exist.
    MarkWindowWork();
    GuardCommands();
    view_->OnClose = [this] { handlers_->MDIForm_Unload(); };
}

// The order of the tests is the order of precedence. A grid load made by a batch still answers
// Batch, while a printout started during an optimizer pause answers Printout rather than
// OptimizerPaused. Needs optimizer_ to have been made.
RunUnderWay Program::RunNow() const {
    const OptimizerState& s = optimizer_->state;
    if (s.RunActive && !s.Paused) return RunUnderWay::Optimizer;
    if (batchRunning_) return RunUnderWay::Batch;
    if (handlers_ && handlers_->Executing()) return RunUnderWay::Execute;
    // A run's own grid loads are the run's; work the person started while the optimizer
    // waits at a pause is what a press meets first.
    if (!work_.empty()) return work_.back();
    // An active optimizer that gets this far is paused, since the first test has already returned
    // for one that is not.
    if (s.RunActive) return RunUnderWay::OptimizerPaused;
    return RunUnderWay::None;
}

// Runs work with kind on top of the work_ stack, so RunNow() can report it while events are
// handled inside. Work may nest: printing from the open fund-rank window gives FundRank, then
// Printout on top, and FundRank is the answer again once the print returns.
void Program::AsWork(RunUnderWay kind, const std::function<void()>& work) {
    struct Under {
        Under(std::vector<RunUnderWay>& w, RunUnderWay kind) : w(w) { w.push_back(kind); }
        // Popping in the destructor takes the entry off even when the work throws; a leftover
        // entry would make RunNow() report work that is over.
        ~Under() { w.pop_back(); }
        std::vector<RunUnderWay>& w;
    };
    {
        // The inner block ends before RunReturned is called, so by then this entry no longer
        // counts as work under way.
        const Under under(work_, kind);
        work();
    }
    handlers_->RunReturned();
}

void Program::MarkWindowWork() {
    // The present handler is copied into the wrapper before the wrapper replaces it. A handler
    // assigned after this point would overwrite the wrapper, and its work would go unmarked.
    auto mark = [this](RunUnderWay kind, std::function<void()>& click) {
        click = [this, kind, was = click] { AsWork(kind, was); };
    };
    // A tab change loads the summary or detail grid from its file.
    frmTab_.tabMain.Click = [this, was = frmTab_.tabMain.Click](int previous) {
        // The tab's handler takes the previous tab as an argument, so it does not fit mark and is
        // wrapped by hand. Capturing was by reference is fine because AsWork calls the work before
        // it returns.
        AsWork(RunUnderWay::GridLoad, [&] { was(previous); });
    };
    mark(RunUnderWay::SummaryFile, frmTab_.cmdSummary.Click);
    mark(RunUnderWay::Sort, frmSort_.cmdSort.Click);
    mark(RunUnderWay::Printout, frmOrder_.cmdPrint.Click);
}

// True when a text box on one of the command windows holds an edit the person has not completed by
// leaving it. FollowPause asks this before it moves the focus.
bool Program::PersonTyping() {
    for (const Form* form : CommandWindows())
        for (const Control* c : form->Controls())
            if (const auto* box = dynamic_cast<const TextBox*>(c); box && box->EditedSinceLeft())
                return true;
    return false;
}

// The list depends on which option screens exist at the moment of the call, so it is built afresh
// for callers and not stored. Needs optimizer_, frmCancel_ and optionScreens_.
std::vector<Form*> Program::CommandWindows() {
    std::vector<Form*> windows = {&form_,
                                  &frmTab_,
                                  &optimizer_->state.frmResults,
                                  &optimizer_->state.frmOS,
                                  frmCancel_.get(),
                                  &frmSort_,
                                  &frmOrder_,
                                  &frmBatch_,
                                  &frmPref_};
    // An option screen is made when it is first referred to; one not made yet has no
    // buttons to press.
    OptionScreens& o = *optionScreens_;
    // The conditional evaluates just the chosen arm, so the accessor that would make a screen is
    // not called for one that is not loaded; its place holds null and is skipped below.
    Form* screens[] = {
        o.IsLoaded(1) ? &o.frmOpt() : nullptr, o.IsLoaded(2) ? &o.frmOpt2() : nullptr,
        o.IsLoaded(3) ? &o.frmOpt3() : nullptr, o.IsLoaded(4) ? &o.frmOpt4() : nullptr,
        o.IsLoaded(5) ? &o.frmOpt5() : nullptr};
    for (Form* f : screens)
        if (f) windows.push_back(f);
    return windows;
}

void Program::GuardCommands() {
    // The gate is given a function rather than a state, so it can learn what is running at the
    // time of a press.
    gate_ = std::make_unique<RunCommandGate>(ui_, [this] { return RunNow(); });
    for (Form* form : CommandWindows()) gate_->Guard(*form);
    // Option screens that exist already had their commands guarded by the loop above and get their
    // edit gate here. Those made later get both through ScreenMade.
    for (int n = 1; n <= 5; ++n)
        if (optionScreens_->IsLoaded(n)) GuardOptionEdits(OptionScreenForm(*optionScreens_, n));
    optionScreens_->ScreenMade = [this](Form& f) {
        gate_->Guard(f);
        GuardOptionEdits(f);
    };
    // Closing an option screen discards it: not while the optimizer reads it.
    optionWindows_->CloseRefused = [this](int n) {
        // When the whole program is unloading, the option screens must be allowed to close even if
        // a run has not yet wound up.
        if (handlers_->Unloading()) return false;
        if (RunNow() == RunUnderWay::None) return false;
        // Screen n is open, so referring to it makes nothing.
        OptionScreens& o = *optionScreens_;
        // The casts give the five different screen types one common type, which the conditional
        // expression needs.
        const Form& screen = n == 1   ? static_cast<Form&>(o.frmOpt())
                             : n == 2 ? static_cast<Form&>(o.frmOpt2())
                             : n == 3 ? static_cast<Form&>(o.frmOpt3())
                             : n == 4 ? static_cast<Form&>(o.frmOpt4())
                                      : static_cast<Form&>(o.frmOpt5());
        const auto refusal = OptionScreenCloseRefusal(screen.Caption(), RunNow());
        if (refusal) ui_.MsgBox(*refusal, MessageButtons::Ok, MessageIcon::Exclamation);
        // Returning true keeps the window open. A run for which there is no refusal text lets it
        // close.
        return refusal.has_value();
    };
}

// Puts a gate in front of a person's changes on an option screen. The change takes effect when
// edit is called, so the gate decides whether, and when, that happens.
void Program::GuardOptionEdits(Form& screen) {
    // The optimizer works with the values its check took; a person's edit is checked once it
    // is complete (a switch at once, a box once left or Enter pressed), and followed from
    // the run's next individual or put back with a message.
    screen.EditGate = [this](const Control& c, const std::function<void()>& edit) {
        // The state is asked at each edit, so one gate serves before, during and after a run. With
        // no optimizer run reported, the edit goes straight through.
        const RunUnderWay run = RunNow();
        if (run != RunUnderWay::Optimizer && run != RunUnderWay::OptimizerPaused) return edit();
        MakeOptionEdit(*optionScreens_, optimizer_->chromosome, run == RunUnderWay::OptimizerPaused,
                       c, edit);
    };
}

void Program::NameDocument(const std::string& name) {
    // Only the program's own interface has a document name to set; with one supplied by the caller
    // this does nothing.
    if (ownUi_) ownUi_->SetDocumentName(ReportDocumentName(name, settings_.CurrentDefaultsFile));
}

Program::~Program() {
    // The error report and OnClose both capture this program, so they are detached before its
    // parts start to go.
    if (ProgramApplication* app = RunningProgramApplication()) app->SetErrorReport(nullptr);
    if (view_) view_->OnClose = nullptr;
    // Windows parented to the main window go before it, so Qt does not delete them twice.
    if (chartWindows_) chartWindows_->UnloadAll();
    chartWindows_.reset();
    resultsWindow_.reset();
    osWindow_.reset();
    optionWindows_.reset();
    batchWindow_.reset();
    orderWindow_.reset();
    sortView_.reset();
    cancelView_.reset();
}

// Fills the table of callbacks FrmMain works through, and creates the parts those commands need on
// the way. The callbacks capture this, so they must not be called once the program is gone.
FrmMainHooks Program::Hooks() {
    FrmMainHooks h;
    h.CloseDataService = [this] { dataService_.FTclose(); };
    // A paused optimizer counts as a run here too, since RunNow() then answers OptimizerPaused and
    // not None.
    h.RunOnStack = [this] { return RunNow() != RunUnderWay::None; };
    h.UnloadWindow = [this](const std::string& name) {
        if (name == "frmBatch" && batchHandlers_) batchHandlers_->Unload();
        if (QMdiSubWindow* w = view_->Child(name)) w->close();
    };
    h.Arrange = [this](WindowArrangement a) { view_->Arrange(a); };
    // A name that LoadWindow does not know gives null, and nothing is shown.
    h.ShowWindow = [this](const std::string& name) {
        if (QMdiSubWindow* w = LoadWindow(name)) {
            w->show();
            view_->MdiArea()->setActiveSubWindow(w);
            w->widget()->setFocus();
        }
    };
    // Progress charts have no entry in windowMakers_, as chartWindows_ makes them itself, so their
    // names are asked for separately.
    h.HasWindow = [this](const std::string& name) {
        return windowMakers_.count(name) != 0 || ProgressChartWindows::Has(name);
    };
    h.LoadStrategyScreen = [this] { LoadStrategyScreen(); };
    h.Preferences = [this] { prefHandlers_->mnuFilePreferences_Click(); };
    h.Runner = runs_.get();
    // Turns a file operation into a command. The session is put together at each call, so it works
    // with the folders and defaults file in force at that moment.
    auto withSession = [this](void (*operation)(StrategyFileSession&)) {
        return [this, operation] {
            // While the optimizer waits at a pause, its strategy record stays its own: the
            // strategy screen is saved through a copy.
            StrategyRecord copy;
            // The test covers a running optimizer as well as a paused one. What the operation
            // writes into the copy is dropped when the command returns, and record_ keeps the
            // optimizer's strategy.
            const bool optimizing = optimizer_ && optimizer_->state.RunActive;
            if (optimizing) copy = record_;
            StrategyFileSession session{
                ui_, optimizing ? copy : record_, settings_.CurrentDefaultsFile,
                ApplyDefaultsTarget{frmTab_, &form_, market_, settings_.DataDirectory,
                                    settings_.ProgramDirectory}};
            session.sameRunValues = SameRunValuesOf(frmTab_);
            operation(session);
        };
    };
    h.OpenDefaults = withSession(OpenStrategyFile);
    h.SaveDefaults = withSession(SaveStrategyFile);
    h.SaveDefaultsAs = withSession(SaveStrategyFileAs);
    AddResultCommands(h);
    AddBatchCommands(h);
    AddOptimizerCommands(h);
    h.tabMain = &frmTab_.tabMain;
    h.chkPrintDetail = &frmTab_.chkPrintDetail;
    h.lblDefault = &frmTab_.lblDefault;
    h.CurrentDefaultsFile = &settings_.CurrentDefaultsFile;
    return h;
}

void Program::AddResultCommands(FrmMainHooks& h) {
    // Makes a print command out of a report function and its document name. The context is built
    // when the command runs and lives until the print returns.
    auto report = [this](void (*print)(ReportContext&), const char* name) {
        return [this, print, name] {
            NameDocument(name);
            ReportContext ctx{frmTab_, form_, run_, runs_->Engine().Records, *frmCancel_, ui_};
            AsWork(RunUnderWay::Printout, [&] { print(ctx); });
        };
    };
    h.PrintDetail = report(PrintDetailReport, "Detail report");
    h.PrintSummary = report(PrintSummaryReport, "Summary report");
    h.PrintStrategy = [this] {
        NameDocument("Strategy report");
        AsWork(RunUnderWay::Printout, [this] { PrintStrategyReport(frmTab_, market_, ui_); });
    };

    sortHandlers_ = std::make_unique<FrmSortHandlers>(
        frmSort_, SummarySortContext{frmTab_, form_, runs_->Engine().Records.Summary, ui_});
    sortView_ = std::make_unique<FrmSortView>(frmSort_, *sortHandlers_, view_.get());
    // The menu command is not marked as work; the window's Sort button is, in MarkWindowWork.
    h.SortSummary = [this] { sortHandlers_->mnuFunctionSort_Click(); };

    EngineState& engine = runs_->Engine();
    orderWindow_ = std::make_unique<FrmOrderWindow>(frmOrder_, view_.get());
    FrmOrderHooks orderHooks = orderWindow_->Hooks();
    orderHooks.ShowMainWindow = [this] { view_->activateWindow(); };
    orderHandlers_ = std::make_unique<FrmOrderHandlers>(
        frmOrder_,
        FundRankContext{frmTab_, market_, dataService_, ui_,
                        FundRankSource{engine.Ranking.SellRankOrder, engine.Ranking.BuyRankOrder,
                                       engine.Simulation.Holdings, engine.Params.NumHoldingSlots,
                                       engine.Simulation.TopCount, engine.Params.TopHoldFraction}},
        orderHooks);
    h.FundRank = [this] {
        // Its Print button prints while the window is open.
        NameDocument("Fund rank");
        AsWork(RunUnderWay::FundRank, [this] { orderHandlers_->mnuFunctionRank_Click(); });
    };
}

void Program::AddBatchCommands(FrmMainHooks& h) {
    batchWindow_ = std::make_unique<FrmBatchWindow>(frmBatch_, view_.get());
    batchHandlers_ = std::make_unique<FrmBatchHandlers>(
        frmBatch_, frmTab_.CMDialog1, settings_.ProgramDirectory, ui_, batchWindow_->Hooks());
    EngineState& engine = runs_->Engine();
    // The callbacks in this context use handlers_, which does not exist yet while Hooks() runs.
    // They may be called only once a batch is started.
    batchRun_ = std::make_unique<BatchRunContext>(BatchRunContext{
        ui_, run_, record_, frmTab_, &form_, settings_, market_,
        FundRankSource{engine.Ranking.SellRankOrder, engine.Ranking.BuyRankOrder,
                       engine.Simulation.Holdings, engine.Params.NumHoldingSlots,
                       engine.Simulation.TopCount, engine.Params.TopHoldFraction},
        [this] { handlers_->cmdExecute_Click(); }, [this] { LoadDetailFile(*detailLoad_); },
        [this] { return !form_.mnuFunctionExecute.Enabled(); }});
    h.BatchRun = [this] {
        struct Under {
            explicit Under(bool& b) : b(b) { b = true; }
            ~Under() { b = false; }
            bool& b;
        };
        {
            // The flag goes back to false when this block is left, by an exception too. It has to
            // be cleared before RunReturned, or RunNow() would still answer Batch there.
            Under under(batchRunning_);
            RunBatch(*batchRun_);
        }
        handlers_->RunReturned();
    };
    h.BatchCreate = [this] { batchHandlers_->mnuBatchCreate_Click(); };
    h.BatchUpdate = [this] { batchHandlers_->mnuBatchUpdate_Click(); };
}

// Made anew for each command instead of being kept. It needs optimizerWindows_, which the
// constructor makes after Hooks(), so it cannot be called while the hooks are being set up.
OptimizerContext Program::OptimizerCommandContext() {
    return MakeOptimizerContext(
        *optimizer_, OptimizerLinks{*optionScreens_, record_, run_, ui_, market_,
                                    *optimizerWindows_, runs_->Engine().Records.Summary,
                                    settings_.ProgramDirectory, settings_.DataDirectory});
}

void Program::AddOptimizerCommands(FrmMainHooks& h) {
    // This comes first because the results, best-strategy and chart windows below are built over
    // its state.
    optimizer_ = std::make_unique<OptimizerParts>(run_);
    resultsWindow_ =
        std::make_unique<FrmResultsWindow>(optimizer_->state.frmResults, view_->MdiArea());
    osWindow_ = std::make_unique<FrmOsWindow>(optimizer_->state.frmOS, view_->MdiArea());
    chartWindows_ = std::make_unique<ProgressChartWindows>(optimizer_->state.Charts, view_.get());
    windowMakers_["frmResults"] = [this] { return resultsWindow_->Show(); };
    windowMakers_["frmOS"] = [this] { return osWindow_->Show(); };
    h.RefreshAndShowChart = [this](const std::string& name) {
        chartWindows_->RefreshAndShow(name);
    };
    auto command = [this](void (*operation)(OptimizerContext&)) {
        return [this, operation] {
            OptimizerContext ctx = OptimizerCommandContext();
            operation(ctx);
        };
    };
    // A command that may run the optimizer: while it runs, no note of an earlier run's end
    // stays in the status bar; a run that evaluated anything says so when it ends. While a
    // run is under way the command is refused, and the note and the pause watch stay theirs.
    auto runCommand = [this](void (*operation)(OptimizerContext&)) {
        return [this, operation] {
            // The optimizer may handle events while it runs, so this command can be pressed inside
            // an earlier one. The early return leaves the status note and the pause timer to the
            // outer call, which tidies up when its run ends.
            if (optimizer_->state.RunActive) {
                OptimizerContext ctx = OptimizerCommandContext();
                operation(ctx);
                return;
            }
            // rfind with position 0 tests for a prefix, so "Optimizer run ended after 120
            // evaluations" is cleared whatever its number, and other notes stay.
            if (view_->Note().rfind(OptimizerEndedNote, 0) == 0) view_->ShowNote("");
            {
                OptimizerContext ctx = OptimizerCommandContext();
                operation(ctx);
            }
            // The timer is stopped before the closing note is shown: a later tick that found no
            // pause would blank that note.
            if (pauseWatch_) pauseWatch_->stop();
            if (run_.EvaluationCount > 0 && !ui_.ProgramEnding())
                view_->ShowNote(OptimizerEndedNote + std::to_string(run_.EvaluationCount) +
                                " evaluations");
            handlers_->RunReturned();
        };
    };
    h.VexilExecute = runCommand(VuderavAri);
    h.LoadParam = command(mnuvexilLoadParam_Click);
    h.LoadRestart = runCommand(mnuVexilLoadrestart_Click);
    h.SaveParam = [this] {
        OptimizerContext ctx = OptimizerCommandContext();
        mnuVexilSaveParam_Click(ctx);
    };
    h.SaveRestart = [this] {
        OptimizerContext ctx = OptimizerCommandContext();
        mnuVexilSaveRestart_Click(ctx);
    };
    h.CreateDFT = [this] {
        // Writing these files counts as work, so RunNow() reports BestFiles until the command,
        // including the window it opens, has returned.
        AsWork(RunUnderWay::BestFiles, [this] {
            OptimizerContext ctx = OptimizerCommandContext();
            cmdcreateDFT_Click(ctx, [this](FrmGen& g) {
                // This form is not among CommandWindows(), so its buttons get the gate here,
                // before it is shown.
                gate_->Guard(g);
                ShowFrmGenModal(g, view_.get());
            });
        });
    };
    h.Pause = [this] {
        // The request is made in any case, but the status bar follows it only while a run is
        // active.
        PauseOptimizer(run_);
        if (optimizer_->state.RunActive) FollowPause();
    };
}

void Program::FollowPause() {
    // The timer is made at the first pause and used again for later ones; the main window owns it.
    if (!pauseWatch_) {
        // The run pumps events while it waits, so a timer sees the pause begin and end.
        pauseWatch_ = new QTimer(view_.get());
        pauseWatch_->setInterval(200);
        QObject::connect(pauseWatch_, &QTimer::timeout, view_.get(), [this] {
            const FrmResults& r = optimizer_->state.frmResults;
            // A visible Continue button is the sign that the run is now waiting.
            if (r.cmdCont.Visible()) {
                // The note doubles as a marker that this pause was already announced. "Pausing
                // after..." does not begin with "Paused", so the first tick of a pause raises the
                // results window and later ticks, five a second, leave the windows alone.
                if (view_->Note().rfind("Paused", 0) != 0) {
                    view_->ShowNote("Paused: press Continue or Stop in the Best Results window");
                    if (QMdiSubWindow* w = LoadWindow("frmResults")) {
                        w->show();
                        // A box the person is typing in keeps the focus: taking it would
                        // complete what is typed so far.
                        if (!PersonTyping()) view_->MdiArea()->setActiveSubWindow(w);
                        w->raise();
                    }
                }
            } else if (run_.PauseRequest == "pause") {
                view_->ShowNote("Pausing after the strategy under test...");
            } else {
                // Neither waiting nor asked to: the run has gone on or ended, so the note is
                // cleared and the timer rests until the next Pause.
                view_->ShowNote("");
                pauseWatch_->stop();
            }
        });
    }
    // Shown at once, since the first tick comes 200 milliseconds later.
    view_->ShowNote("Pausing after the strategy under test...");
    pauseWatch_->start();
}

// Gives the open child window of this name, or makes it with its maker; null for a name that has
// neither.
QMdiSubWindow* Program::LoadWindow(const std::string& name) {
    if (QMdiSubWindow* w = view_->Child(name)) {
        // A window closed with its X closed its contents too: they come back with it.
        if (w->widget()) w->widget()->show();
        return w;
    }
    auto maker = windowMakers_.find(name);
    return maker == windowMakers_.end() ? nullptr : maker->second();
}

void Program::LoadStrategyScreen() {
    LoadWindow("frmTab");
    // Without start-up the screen's window is made, but no folder is created and no start-up load
    // runs.
    if (!withStartup_) return;
    const std::string own = settings_.ProgramDirectory;
    std::error_code ignored;
    // The form with an error code does not throw, so a folder that cannot be made does not stop
    // the start; the result is not looked at.
    std::filesystem::create_directories(own, ignored);
    // A data folder that cannot be opened is explained and another one may be chosen.
    auto chooseFolder = DataFolderAnswer(ui_, dataService_, DefaultDataServiceSource(),
                                         prefWindow_->Hooks().ChooseFolder);
    StartupContext context{frmTab_,
                           form_,
                           market_,
                           run_,
                           settings_,
                           dataService_,
                           ui_,
                           record_,
                           own,
                           [this] {
                               // Given as a callback so that the start-up load decides when the
                               // screen appears.
                               if (QMdiSubWindow* w = LoadWindow("frmTab")) w->showMaximized();
                           },
                           chooseFolder};
    FrmTabFormLoad(context);
}

void Program::Start(bool withStartup) {
    // Stored before the form's load handler runs, because LoadStrategyScreen reads it when that
    // hook is called.
    withStartup_ = withStartup;
    view_->showMaximized();
    handlers_->MDIForm_Load();
}

// The application object must exist before any widget and is destroyed after program, being
// declared first.
int RunProgram(int argc, char** argv) {
    ProgramApplication app(argc, argv);
    // Set before Program is built: Qt puts the application name into the AppDataLocation path,
    // which the constructor reads for the program directory.
    QApplication::setApplicationName("Kelvidore");
    QApplication::setApplicationVersion(FrmMain::Version);
    Program program;
    program.Start(true);
    return QApplication::exec();
}

} // namespace kv
