/*
 * Builds the working file's path, adding a separator only where ProgramDirectory lacks one.
 */
#include "optimizer/run/optimizer_context.h"

#include <filesystem>

namespace kv {

std::string WorkingStrategyPath(const OptimizerContext& ctx) {
    return (std::filesystem::path(ctx.ProgramDirectory) / "kvpro.dft").string();
}

} // namespace kv
