// The optimizer's own parts as the program holds them for its whole life, and the context
// its commands work with over the program's shared parts.
#pragma once

#include "optimizer/chromosome/chromosome.h"
#include "optimizer/run/frm_results.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/settings/optimizer_settings.h"
#include "platform/runtime/random.h"

#include <string>

namespace kv {

/// The run's state, the chromosome, the settings record, the never-seeded generator and
/// the best-results window's Continue and Stop.
struct OptimizerParts {
    /// Parts whose Continue and Stop answer through `control`.
    explicit OptimizerParts(RunControl& control) : resultsHandlers(state.frmResults, control) {}
    OptimizerParts(const OptimizerParts&) = delete;
    OptimizerParts& operator=(const OptimizerParts&) = delete;

    OptimizerState state;               ///< counters, lists, windows, charts
    ChromosomeState chromosome;         ///< gene table and the individual
    OptimizerSettings OptSettings;      ///< the parameter files' record
    UniformRandom random;               ///< the program's one generator
    FrmResultsHandlers resultsHandlers; ///< cmdCont_Click, cmdStop_Click
};

/// The program's parts the optimizer reaches.
struct OptimizerLinks {
    OptionScreens& screens;       ///< frmOpt to frmOpt5
    StrategyRecord& record;       ///< the strategy record
    RunControl& control;          ///< the run words
    UserInterface& ui;            ///< the person and the event pump
    MarketData& market;           ///< calendar and family-file buffers
    OptimizerWindows& windows;    ///< the windows evaluations run through
    SummaryRecord& summary;       ///< the engine's current summary record
    std::string ProgramDirectory; ///< the program folder (kvpro.dft)
    std::string DataDirectory;    ///< the data folder (requested FNU files)
};

/// The context of the optimizer's commands over `parts` and `links`; both must outlive it.
OptimizerContext MakeOptimizerContext(OptimizerParts& parts, const OptimizerLinks& links);

} // namespace kv
