// What the steps of one run's day loop reach: the engine context, the ranking context,
// the buy filters and short-cuts to the state they change on every slot's day.
#pragma once

#include "engine/buy_picker.h"
#include "engine/engine_context.h"
#include "indicators/deferred_ranking.h"
#include "indicators/rank_side.h"
#include "indicators/ranking_dispatch.h"
#include "platform/runtime/types.h"

namespace kv {

struct RankingContext;

/// The day loop's working set for one run; built once per run by RunTestCases.
struct SimulationRun {
    /// Binds the run; takes the buy filters from the screen.
    SimulationRun(EngineContext& context, RankingContext& rankingContext);

    EngineContext& ctx;         ///< everything the run reaches
    RankingContext& ranking;    ///< the ranking measures' view of the run
    SimulationState& st;        ///< holdings, flags and statistics
    RunParameters& p;           ///< the run's parameters
    const MarketData& md;       ///< prices and calendar
    const SignalTables& sig;    ///< market signal and trade-day tables
    FrmTab& frmTab;             ///< controls read live
    BuyFilterSettings filters;  ///< the buy filters as last read from the screen
    BuyPickerInputs picker;     ///< what the buy picker reads
    double topAdjustFactor = 0; ///< txtAdjustpct3's leading number, read with the filters
    /// The day loop's rankings; every order is exact again when the run's day loop ends.
    DeferredRanking rankings;

    /// Reads the screen values that may change while the day loop lets the person act.
    void RefreshScreenValues();
    /// The day and periods of a ranking made now.
    RankingCall Call() const;
    /// True for the pairwise strength strategy.
    bool Pairwise() const;
};

} // namespace kv
