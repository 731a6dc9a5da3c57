// Stand-ins for the decoding stretches after the stops and hold options, until they are
// written: each leaves the record as it stands.
#include "optimizer/chromosome/decode_steps.h"

namespace kv {

void DecodeReturnRulesAndStrategyOptions(DecodeContext&, Single) {}

void DecodeBuyFilters(DecodeContext&, Single) {}

void DecodeAdjustmentsCrossoverTrendlineAndFlags(DecodeContext&, Single) {}

void DecodeOptimizedFamily(DecodeContext&) {}

} // namespace kv
