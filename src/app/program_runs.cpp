#include "app/program_runs.h"

#include "app/execute_check.h"
#include "engine/engine_state.h"
#include "engine/evaluation_threads.h"
#include "engine/execute_strategy.h"
#include "engine/market_loaders.h"
#include "engine/run_control.h"
#include "engine/run_threads.h"
#include "engine/thread_person.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fund_loading.h"
#include "marketdata/market_context.h"
#include "platform/controls/text_box.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/user_interface.h"
#include "results/run_report.h"
#include "results/screen_run_report.h"
#include "strategy/family_fund_count.h"
#include "strategy/run_parameter_rules.h"
#include "ui/strategy_screen/date_fields.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace kv {

ProgramRuns::ProgramRuns(MarketData& market, DataServiceApi& service, UserInterface& ui,
                         FrmTab& frmTab, FrmMainForm& frmMain, RunControl& run,
                         const AppSettings& settings)
    : market_(market), service_(service), ui_(ui), frmTab_(frmTab), frmMain_(frmMain), run_(run),
      settings_(settings), engine_(std::make_unique<EngineState>()),
      report_(std::make_unique<ScreenRunReport>(frmTab, frmMain, run, ui)) {
    // The loaders follow the data folder the start-up or the preferences last chose.
    BindMarketLoaders(engine_->Loaders, [this, &form = frmMain] {
        return MarketContext{market_,        service_,      ui_,  frmTab_,
                             form.pnlAction, form.pnlMeter, run_, settings_.DataDirectory};
    });
    WireRunCancel(frmTab, frmMain, run);
    familyCounting_ =
        std::make_unique<FamilyFundCounting>([this](const std::vector<std::string>& lines) {
            return FamilyFundsToLoad(settings_.DataDirectory, lines);
        });
}

ProgramRuns::~ProgramRuns() = default;

std::string ProgramRuns::ExecuteRefusal() const {
    // An optimizer's evaluation checks the strategy it put on the screen, and its check's
    // values are the ones the evaluation runs.
    const ReadWatchArmed taking(frmTab_, false);
    RunSetUpValues values;
    std::string problem = ExecuteProblem(frmTab_, market_, service_, &values);
    if (problem.empty())
        checked_ = std::move(values);
    else
        checked_.reset();
    return problem;
}

std::string ProgramRuns::TakeProblem(RunSetUpValues& values) const {
    // The evaluation takes the values its check took of the strategy the optimizer put on
    // the screen; without a check, the screen once, through the same conversion.
    if (checked_) {
        values = std::move(*checked_);
        checked_.reset();
        return {};
    }
    const ReadWatchArmed taking(frmTab_, false);
    std::string problem;
    values = TakeRunSetUpValues(frmTab_, &problem);
    return problem;
}

void ProgramRuns::ExecuteStrategy() {
    if (run_.NormalRun) {
        checked_.reset();
        // Execute from the menu or the tool bar leaves no box: the box the person typed in
        // is left now, its checks bringing the text into the range the run can use, and a
        // date pasted there and not yet taken is taken.
        LeaveEditedBoxes(frmTab_);
        TakeShownDates(frmTab_, market_);
    }
    // The check hands the run its values; an evaluation of the optimizer, which its own
    // check admitted, takes them through the same conversion.
    RunSetUpValues values;
    const std::string problem =
        run_.NormalRun ? ExecuteProblem(frmTab_, market_, service_, &values) : TakeProblem(values);
    if (!problem.empty()) {
        ui_.MsgBox(problem, MessageButtons::Ok, MessageIcon::Exclamation);
        return;
    }
    // An optimizer's evaluation, taken from a thread or run here, leaves the windows where it
    // ended, each control it changed drawn once (a Cancel button shown and hidden again cost
    // the windows two layouts per evaluation).
    std::optional<ViewHold> holdTab, holdMain;
    if (!run_.NormalRun) {
        holdTab.emplace(frmTab_);
        holdMain.emplace(frmMain_);
    }
    if (evaluations_ && !run_.NormalRun) {
        const auto match = std::find_if(queued_.begin(), queued_.end(), [&values](const auto& q) {
            return q.second->SameAs(values);
        });
        if (match != queued_.end()) {
            const std::size_t ticket = match->first;
            queued_.erase(match);
            EvaluationOutcome out = evaluations_->Take(ticket, [this] { report_->PumpEvents(); });
            if (out.Finished) {
                TakeOutcome(std::move(out));
                return;
            }
        } else {
            ++misses_;
        }
    }
    lastTaken_.reset();
    EngineContext context = MakeEngineContext(*engine_, market_, service_, ui_, *report_, run_);
    // The run works from the values it took: a watch over the screen's reads sees none.
    const ReadWatchArmed armed(frmTab_, true);
    kv::ExecuteStrategy(context, values);
}

namespace {

// The unseen run that leaves the engine's tables at an optimizer run's end: the windows
// repaint while it works, the person's clicks wait for its end, and a closed program stops it.
class EndOfRunReport final : public RunReport {
public:
    explicit EndOfRunReport(UserInterface& ui) : ui_(ui) {}
    void RunStarting() override {}
    void RunRefused(const std::string&) override {}
    void RunStopped() override {}
    void StartDayMoved(int, const std::string&) override {}
    void Progress(int) override {}
    void TestCasesStarting(bool) override {}
    void CancelOffered() override {}
    void TestCaseFinished(const SummaryRecord&, long) override {}
    void RunEnded() override {}
    void PumpEvents() override { ui_.ProcessEventsWithoutInput(); }
    bool CancelRequested() const override { return ui_.ProgramEnding(); }
    bool ProgramClosing() const override { return ui_.ProgramEnding(); }

private:
    UserInterface& ui_;
};

} // namespace

void ProgramRuns::TakeOutcome(EvaluationOutcome&& out) {
    ++fromThreads_;
    // The windows get a turn, as during any run.
    report_->PumpEvents();
    ReplayReports(out, *report_);
    lastTaken_ = std::make_pair(std::move(out.Values), out.Control);
    // A run that summed up no test case leaves the records as the run before left them,
    // with no statistics of its own.
    if (out.Records.Summary.HasValues)
        engine_->Records = std::move(out.Records);
    else
        engine_->Records.Summary.HasValues = false;
    // Cancel belongs to the windows, as the replayed report left it.
    const bool cancel = run_.CancelRequested;
    static_cast<RunFlags&>(run_) = out.Flags;
    run_.CancelRequested = cancel;
}

void ProgramRuns::EndThreads() {
    if (evaluations_) finishedOnThreads_ += evaluations_->Finished();
    evaluations_.reset();
}

bool ProgramRuns::StartEvaluationThreads() {
    EndThreads();
    const int threads = HelperThreadCount(run_.Threads);
    if (threads < 2) return false;
    evaluations_ = std::make_unique<EvaluationThreads>(*engine_, market_, service_, threads);
    queued_.clear();
    if (evaluations_->Threads() >= 2) return true;
    EndThreads();
    return false;
}

std::shared_ptr<const RunSetUpValues> ProgramRuns::QueueEvaluation(const RunControl& control) {
    if (!evaluations_) return nullptr;
    auto taken = std::make_shared<RunSetUpValues>();
    // Values the run cannot take are refused by the Execute that takes them in turn.
    if (!TakeProblem(*taken).empty()) return nullptr;
    std::shared_ptr<const RunSetUpValues> values = std::move(taken);
    QueueEvaluation(values, control);
    return values;
}

void ProgramRuns::QueueEvaluation(std::shared_ptr<const RunSetUpValues> values,
                                  const RunControl& control) {
    if (!evaluations_ || !values) return;
    queued_.emplace_back(evaluations_->Queue(values, control), values);
}

void ProgramRuns::AbandonEvaluations() {
    if (evaluations_) evaluations_->Abandon();
    queued_.clear();
}

std::size_t ProgramRuns::EvaluationMark() const {
    return evaluations_ ? evaluations_->Queued() : 0;
}

void ProgramRuns::AbandonEvaluationsFrom(std::size_t mark) {
    if (evaluations_) evaluations_->AbandonFrom(mark);
    std::erase_if(queued_, [mark](const auto& q) { return q.first >= mark; });
}

std::optional<SummaryRecord> ProgramRuns::FinishedEvaluation(const RunSetUpValues& values) const {
    if (!evaluations_) return std::nullopt;
    // The first one queued is the one an Execute of these values takes.
    const auto queued = std::find_if(queued_.begin(), queued_.end(), [&values](const auto& q) {
        return q.second.get() == &values;
    });
    if (queued == queued_.end()) return std::nullopt;
    return evaluations_->FinishedSummary(queued->first);
}

std::size_t ProgramRuns::EvaluationsFinishedOnThreads() const {
    return finishedOnThreads_ + (evaluations_ ? evaluations_->Finished() : 0);
}

int ProgramRuns::EvaluationThreadCount() const {
    return evaluations_ ? evaluations_->Threads() : 0;
}

void ProgramRuns::StopEvaluationThreads() {
    EndThreads();
    queued_.clear();
    if (!lastTaken_) return;
    // The engine's tables, rankings and holdings are left as the last evaluation left them,
    // for the fund-rank window and the next run: it runs once more here, unseen.
    const auto [values, ran] = std::move(*lastTaken_);
    lastTaken_.reset();
    // A closed program has closed the data service too, and wants no tables.
    if (ui_.ProgramEnding()) return;
    RunControl control = ran;
    control.Threads = 1;
    EndOfRunReport report(ui_);
    NoPerson nobody(true);
    EngineContext context = MakeEngineContext(*engine_, market_, service_, nobody, report, control);
    try {
        kv::ExecuteStrategy(context, *values);
    } catch (...) {
        // It ran whole on its thread; here it can only leave the tables as far as it got.
    }
}

} // namespace kv
