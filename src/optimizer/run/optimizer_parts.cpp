/*
 * Binds the optimizer's own parts and the program's shared ones by reference into one context,
 * copying the folder names.
 */
#include "optimizer/run/optimizer_parts.h"

#include "marketdata/market_data.h"

namespace kv {

OptimizerContext MakeOptimizerContext(OptimizerParts& parts, const OptimizerLinks& links) {
    // Initializers are positional and must follow OptimizerContext's member order; PausePoll and
    // ahead, left out, keep their defaults, 10 ms and null.
    return OptimizerContext{parts.state,
                            links.screens,
                            parts.OptSettings,
                            parts.chromosome,
                            links.record,
                            links.control,
                            links.ui,
                            parts.random,
                            links.market,
                            links.windows,
                            links.market.FamilyBuffers,
                            links.summary,
                            links.ProgramDirectory,
                            links.DataDirectory};
}

} // namespace kv
