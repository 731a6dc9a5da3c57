// Stand-in until the progress charts are in the library: no point is added.
#include "optimizer/run/run_steps.h"

namespace kv {

void UpdateGenerationCharts(OptimizerContext&) {}

} // namespace kv
