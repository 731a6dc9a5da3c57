// The run's indicator preparation: the tables of the enabled stops and filters, the
// adjust indexes, the BOOM and BAT bands, the anchored momentum average and the merged
// systems' series, with the look-backs the test-case loop sizes the Top % group from.
#pragma once

#include "indicators/indicator_table.h"

namespace kv {

struct EngineContext;
struct RunSetUpValues;

/// Sizes the fund tables of the stops, filters and strategies the screen enables.
void SizeIndicatorTables(EngineContext& ctx, const RunSetUpValues& screen);

/// How the preparation ended.
enum class PreparationEnd {
    Ready,       ///< the test cases can start
    MergeFailed, ///< a merged system has no value on the start day: clean-up only
};

/// Computes every table of the run that does not depend on the test case's periods, in
/// their fixed order, and gathers the look-back components into ctx.Params.Lookbacks.
/// The screen's boxes are read strictly: a bad text raises error 13, for the run's catch-all.
PreparationEnd PrepareIndicators(EngineContext& ctx, const RunSetUpValues& screen);

} // namespace kv
