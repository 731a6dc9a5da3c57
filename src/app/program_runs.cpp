#include "app/program_runs.h"

#include "app/start_day_check.h"
#include "engine/engine_state.h"
#include "engine/execute_strategy.h"
#include "engine/market_loaders.h"
#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "marketdata/market_context.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/user_interface.h"
#include "results/screen_run_report.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

namespace kv {

ProgramRuns::ProgramRuns(MarketData& market, DataServiceApi& service, UserInterface& ui,
                         FrmTab& frmTab, FrmMainForm& frmMain, RunControl& run,
                         const AppSettings& settings)
    : market_(market), service_(service), ui_(ui), frmTab_(frmTab), run_(run), settings_(settings),
      engine_(std::make_unique<EngineState>()),
      report_(std::make_unique<ScreenRunReport>(frmTab, frmMain, run, ui)) {
    // The loaders follow the data folder the start-up or the preferences last chose.
    BindMarketLoaders(engine_->Loaders, [this, &form = frmMain] {
        return MarketContext{market_,        service_,      ui_,  frmTab_,
                             form.pnlAction, form.pnlMeter, run_, settings_.DataDirectory};
    });
    WireRunCancel(frmTab, frmMain, run);
}

ProgramRuns::~ProgramRuns() = default;

void ProgramRuns::ExecuteStrategy() {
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
