// The engine's own state, living as long as the program, and the context a run is given.
#pragma once

#include "engine/engine_context.h"
#include "engine/output_files.h"
#include "engine/run_parameters.h"
#include "engine/signal_tables.h"
#include "engine/simulation_state.h"
#include "indicators/indicator_tables.h"
#include "indicators/rank_pairwise.h"
#include "indicators/ranking_state.h"
#include "indicators/trendline_tables.h"
#include "results/result_records.h"

namespace kv {

/// Everything the engine keeps between runs: the tables, the final rankings and holdings
/// the fund-rank window reads, the current result records and the signal tables.
struct EngineState {
    MarketLoaders Loaders;       ///< bound by the program (BindMarketLoaders)
    IndicatorTables Tables;      ///< indicator tables of the last run
    TrendlineTables Trendlines;  ///< trendline tables of the last load
    Integer UseLogTrendline = 0; ///< -1: the log trendline table is in use
    RankingState Ranking;        ///< final rank orders after a run
    PairwiseTables Pairwise;     ///< pairwise strength tables
    RunParameters Params;        ///< the last run's parameters
    SignalTables Signals;        ///< market signal and trade-day tables
    SimulationState Simulation;  ///< holdings and statistics of the last run
    ResultRecords Records;       ///< the current result records
    RunFiles Files;              ///< the output files of a run in progress
};

/// The context of a run over `state` and the program's shared parts.
inline EngineContext MakeEngineContext(EngineState& state, MarketData& market,
                                       DataServiceApi& service, UserInterface& ui,
                                       RunReport& report, RunControl& control) {
    return EngineContext{market,
                         service,
                         ui,
                         report,
                         control,
                         state.Loaders,
                         state.Tables,
                         state.Trendlines,
                         &state.Trendlines,
                         state.UseLogTrendline,
                         state.Ranking,
                         state.Pairwise,
                         state.Params,
                         state.Signals,
                         state.Simulation,
                         state.Records,
                         state.Files};
}

} // namespace kv
