// The engine's own state as the test fixtures hold it: the program's EngineState, with each
// part under the short name the tests use.
#pragma once

#include "engine/engine_state.h"

namespace kv::test {

/// An EngineState and a reference to each of its parts. Never copied: the references name
/// this object's own state.
struct EngineStateParts {
    EngineState state;
    MarketLoaders& loaders = state.Loaders;
    IndicatorTables& tables = state.Tables;
    TrendlineTables& trendlines = state.Trendlines;
    Integer& useLogTrendline = state.UseLogTrendline;
    RankingState& ranking = state.Ranking;
    PairwiseTables& pairwise = state.Pairwise;
    RunParameters& params = state.Params;
    SignalTables& signals = state.Signals;
    SimulationState& sim = state.Simulation;
    ResultRecords& records = state.Records;
    RunFiles& files = state.Files;

    EngineStateParts() = default;
    EngineStateParts(const EngineStateParts&) = delete;
    EngineStateParts& operator=(const EngineStateParts&) = delete;
};

} // namespace kv::test
