// The run's calls into the listing and the adaptive Top % model, given the parts of the
// run's context each of them works on.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

struct ListingValues;
struct OptimizerContext;

/// The adaptive Top % model over the run's lines, the current chromosome, frmOpt4's range
/// and the record's TopHoldPct.
void RunTopPctModelFor(OptimizerContext& ctx, Integer mode);

/// Lists an accepted individual under `criterion` (0 "Annual %", 1 "UPI", 2 "MDD") in the
/// best-results window's lists and the saved-strategies file; the robustness test of an
/// admitted one decodes and evaluates it twice more.
void ListAcceptedIndividualFor(OptimizerContext& ctx, Integer criterion,
                               const ListingValues& values);

} // namespace kv
