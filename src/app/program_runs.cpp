#include "app/program_runs.h"

#include "app/form/frm_main_form.h"
#include "app/start_day_check.h"
#include "engine/engine_state.h"
#include "engine/execute_strategy.h"
#include "engine/market_loaders.h"
#include "engine/run_control.h"
#include "engine/run_set_up_screen.h"
#include "marketdata/market_context.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/user_interface.h"
#include "results/screen_run_report.h"

namespace kv {

ProgramRuns::ProgramRuns(MarketData& market, DataServiceApi& service, UserInterface& ui,
                         FrmTab& frmTab, FrmMainForm& frmMain, RunControl& run,
                         const AppSettings& settings)
    : market_(market), service_(service), ui_(ui), frmTab_(frmTab), run_(run), settings_(settings),
      lists_(std::make_unique<MarketContext>(MarketContext{
          market, service, ui, frmTab, frmMain.pnlAction, frmMain.pnlMeter, run, {}})),
      engine_(std::make_unique<EngineState>()),
      report_(std::make_unique<ScreenRunReport>(frmTab, frmMain, run, ui)) {
    BindMarketLoaders(engine_->Loaders, *lists_);
    WireRunCancel(frmTab, frmMain, run);
}

ProgramRuns::~ProgramRuns() = default;

void ProgramRuns::ExecuteStrategy() {
    // The start-up or the preferences may have moved the data folder since the last run.
    lists_->dataDirectory = settings_.DataDirectory;
    // A start day the run cannot use would end it half-way with a bare run-time error.
    if (run_.NormalRun) {
        if (const std::string problem = StartDayProblem(frmTab_, market_); !problem.empty()) {
            ui_.MsgBox(problem, MessageButtons::Ok, MessageIcon::Exclamation);
            return;
        }
    }
    EngineContext context = MakeEngineContext(*engine_, market_, service_, ui_, *report_, run_);
    kv::ExecuteStrategy(context, TakeRunSetUpValues(frmTab_));
}

} // namespace kv
