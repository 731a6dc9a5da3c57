// What the steps of one run's day loop reach: the engine context, the ranking context,
// the buy filters and short-cuts to the state they change on every slot's day.
#pragma once

#include "engine/buy_picker.h"
#include "engine/engine_context.h"
#include "engine/min_hold_runs.h"
#include "engine/run_screen_values.h"
#include "engine/slot_day_trace.h"
#include "engine/slot_runs.h"
#include "indicators/deferred_ranking.h"
#include "indicators/rank_side.h"
#include "indicators/ranking_dispatch.h"
#include "platform/runtime/types.h"

namespace kv {

struct RankingContext;

/// The day loop's working set for one run; built once per run by RunTestCases.
struct SimulationRun {
    /// Binds the run to the screen's values as they stood when its test cases started.
    SimulationRun(EngineContext& context, RankingContext& rankingContext, RunScreenValues values);

    EngineContext& ctx;      ///< everything the run reaches
    RankingContext& ranking; ///< the ranking measures' view of the run
    SimulationState& st;     ///< holdings, flags and statistics
    RunParameters& p;        ///< the run's parameters
    const MarketData& md;    ///< prices and calendar
    const SignalTables& sig; ///< market signal and trade-day tables
    RunScreenValues screen;  ///< the screen's values for the test cases
    BuyPickerInputs picker;  ///< what the buy picker reads
    /// The day loop's rankings; every order is exact again when the run's day loop ends.
    DeferredRanking rankings;
    /// What the slot under test's day did to the rankings the slots share.
    SlotDayTrace trace;
    /// Every slot's day is run as written, also for slots alike (the reference path).
    bool everySlot;
    /// The stretches of slots the day loop gave alike outcomes.
    AlikeStretches alike;
    /// The Dravenhold rotation's holdings whose minimum hold is over.
    MinHoldRuns minHoldRuns;

    /// The day and periods of a ranking made now.
    RankingCall Call() const;
    /// True for the pairwise strength strategy.
    bool Pairwise() const;
};

} // namespace kv
