// The optimizer of a whole program as the tests and benchmarks drive it: the option screens,
// the optimizer's parts and strategy record, the program's optimizer windows (evaluations
// run ahead on the program's threads) and the context over them. The pause wait does not
// rest between its turns of the event loop.
#pragma once

#include "app/program_optimizer_windows.h"
#include "optimizer/run/optimizer_parts.h"
#include "optimizer/settings/option_screens.h"
#include "strategy/strategy_record.h"

#include <chrono>

namespace kv::test {

/// The optimizer over `Program` p, which holds the program's market, service, ui, settings,
/// run words, both windows' controls, the main window's handlers (`main`) and its runs.
template <class Program> struct ProgramOptimizer {
    explicit ProgramOptimizer(Program& p)
        : screens{p.market, p.service, p.ui, p.settings.ProgramDirectory}, parts{p.run},
          windows{p.frmTab, p.form, *p.main, p.market, p.settings, {}, &p.runs},
          ctx(MakeOptimizerContext(parts, OptimizerLinks{screens, record, p.run, p.ui, p.market,
                                                         windows, p.runs.Engine().Records.Summary,
                                                         p.settings.ProgramDirectory,
                                                         p.settings.DataDirectory})) {
        screens.OptimizerDataDirectory = p.settings.DataDirectory;
        ctx.PausePoll = std::chrono::milliseconds(0);
    }

    OptionScreens screens;
    OptimizerParts parts;
    StrategyRecord record;
    ProgramOptimizerWindows windows;
    OptimizerContext ctx;
};

} // namespace kv::test
