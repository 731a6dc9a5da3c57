#include "app/program_optimizer_windows.h"

#include "app/frm_main.h"
#include "app/program_runs.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/number_text.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/user_interface.h"
#include "strategy/apply_for_run.h"
#include "strategy/family_list_afresh.h"
#include "strategy/run_parameter_rules.h"

namespace kv {

ProgramOptimizerWindows::ProgramOptimizerWindows(FrmTab& frmTab, FrmMainForm& form, FrmMain& main,
                                                 const MarketData& market,
                                                 const AppSettings& settings,
                                                 std::function<void()> showResults,
                                                 ProgramRuns* runs)
    : frmTab_(frmTab), form_(form), main_(main), market_(market), settings_(settings),
      showResults_(std::move(showResults)), runs_(runs) {}

namespace {

// The program's queue: the runs' worker threads, taken by the main window's Execute.
class ProgramEvaluationQueue : public EvaluationQueue {
public:
    explicit ProgramEvaluationQueue(ProgramRuns& runs) : runs_(runs) {}
    ~ProgramEvaluationQueue() override { runs_.StopEvaluationThreads(); }
    ProgramEvaluationQueue(const ProgramEvaluationQueue&) = delete;
    ProgramEvaluationQueue& operator=(const ProgramEvaluationQueue&) = delete;

    std::shared_ptr<const RunSetUpValues> Queue(const RunControl& control) override {
        return runs_.QueueEvaluation(control);
    }
    void QueueAgain(std::shared_ptr<const RunSetUpValues> values,
                    const RunControl& control) override {
        runs_.QueueEvaluation(std::move(values), control);
    }
    void Abandon() override { runs_.AbandonEvaluations(); }
    std::size_t Mark() const override { return runs_.EvaluationMark(); }
    void AbandonFrom(std::size_t mark) override { runs_.AbandonEvaluationsFrom(mark); }
    std::optional<SummaryRecord> FinishedSummary(const RunSetUpValues& values) const override {
        return runs_.FinishedEvaluation(values);
    }
    int Threads() const override { return runs_.EvaluationThreadCount(); }
    std::size_t Misses() const override { return runs_.EvaluationMisses(); }

private:
    ProgramRuns& runs_;
};

} // namespace

std::unique_ptr<EvaluationQueue> ProgramOptimizerWindows::StartEvaluationQueue() {
    if (!runs_ || !runs_->StartEvaluationThreads()) return nullptr;
    return std::make_unique<ProgramEvaluationQueue>(*runs_);
}

void ProgramOptimizerWindows::ShowStrategy(const StrategyRecord& record,
                                           const std::string& workingFile,
                                           const EvaluationDays& days) {
    // Each control the screen changed, here or in a look-ahead since, is redrawn once.
    ViewHold hold(frmTab_);
    const ReadWatchArmed shown(frmTab_, false);
    // The strategy is the run's, shown for it: the screen's rules for a person's typing tell
    // nobody anything here, as they tell nobody when the look-ahead shows it.
    UserInterface::PersonAway away(main_.Ui());
    Apply(record, workingFile, days);
}

namespace {

// While it lives, the look-ahead is under way; at its end, every control of the screen is put
// back as it stood before the look-ahead first changed it.
class ScreenPutBack {
public:
    ScreenPutBack(FrmTab& tab, bool& under, std::optional<FormState>& saved)
        : tab_(tab), under_(under), saved_(saved) {
        saved_.reset();
        under_ = true;
    }
    ~ScreenPutBack() {
        under_ = false;
        if (saved_) PutFormState(tab_, *saved_);
        saved_.reset();
    }
    ScreenPutBack(const ScreenPutBack&) = delete;
    ScreenPutBack& operator=(const ScreenPutBack&) = delete;

private:
    FrmTab& tab_;
    bool& under_;
    std::optional<FormState>& saved_;
};

} // namespace

void ProgramOptimizerWindows::LookAhead(const std::function<void()>& work) {
    // A look-ahead's strategies are never drawn, and the screen holds the person's strategy
    // again before anything else reads it.
    ViewHold hold(frmTab_, false);
    {
        ScreenPutBack putBack(frmTab_, lookingAhead_, aheadSaved_);
        work();
    }
    // What a check took of the look-ahead's last strategy is not the screen's any more.
    if (runs_) runs_->ForgetCheckedValues();
}

void ProgramOptimizerWindows::ShowStrategyAhead(const StrategyRecord& record,
                                                const std::string& workingFile,
                                                const EvaluationDays& days) {
    // A look-ahead that queues only strategies it showed before leaves the screen alone:
    // the screen is saved when the first strategy goes on it.
    if (lookingAhead_ && !aheadSaved_) aheadSaved_ = SaveFormState(frmTab_);
    const ReadWatchArmed shown(frmTab_, false);
    Apply(record, workingFile, days, false);
}

void ProgramOptimizerWindows::Apply(const StrategyRecord& record, const std::string& workingFile,
                                    const EvaluationDays& days, bool withMain) {
    // The screen gets another strategy: values checked of the one before are stale.
    if (runs_) runs_->ForgetCheckedValues();
    ApplyDefaultsTarget target{frmTab_,
                               withMain ? &form_ : nullptr,
                               market_,
                               settings_.DataDirectory,
                               settings_.ProgramDirectory,
                               &controls_};
    ApplyDefaultsForRun(record, workingFile, target, days.FirstDay, days.LastDay);
}

Integer ProgramOptimizerWindows::RunFirstDay(const StrategyRecord& record,
                                             const std::string& workingFile) {
    // Read off the screen as a look-ahead: the screen shows what it showed before.
    const EvaluationDays days{std::nullopt, std::to_string(record.EndDayIndex)};
    Integer day = record.StartDayIndex;
    auto read = [&] {
        ShowStrategyAhead(record, workingFile, days);
        const ReadWatchArmed taking(frmTab_, false);
        day = static_cast<Integer>(Val(frmTab_.txtDayone2.Text()));
    };
    if (lookingAhead_)
        read();
    else
        LookAhead(read);
    return day;
}

void ProgramOptimizerWindows::Execute() {
    // The evaluation is an Execute of the strategy the run put on the screen: Execute's own
    // check takes it, and its run reads the screen no more.
    const ReadWatchArmed taking(frmTab_, false);
    main_.cmdExecute_Click();
}

std::string ProgramOptimizerWindows::ExecuteRefusal() const {
    // An individual Execute would refuse (its scaled look-backs reach before its begin day,
    // its days are too few to test) cannot run; the others of the run go on.
    return runs_ ? runs_->ExecuteRefusal() : std::string();
}

void ProgramOptimizerWindows::RefreshFamilyList() {
    // The screen lists its families afresh for the run to show: no value of the run's.
    const ReadWatchArmed shown(frmTab_, false);
    ListFamiliesAfresh(frmTab_);
}

void ProgramOptimizerWindows::EnableStartCommands(bool on) {
    form_.cmdVexil.SetEnabled(on);
    form_.mnuVexilExecute.SetEnabled(on);
}

void ProgramOptimizerWindows::ShowResults() {
    if (showResults_) showResults_();
}

bool ProgramOptimizerWindows::ArmReadWatch(bool armed) {
    return frmTab_.ArmReadWatch(armed);
}

} // namespace kv
