// An optimizer parameter file (.GPF): decoded, then written back.
#include "optimizer/settings/optimizer_settings.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kv::OptimizerSettings settings =
        kv::DecodeOptimizerSettings(std::span<const std::uint8_t>(data, size));
    (void)kv::EncodeOptimizerSettings(settings);
    return 0;
}
