// A strategy file (.DFT) as a person may open any file: decoded, then written back.
#include "strategy/strategy_file.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)kv::StrategyFileVersionFor(size);
    const kv::StrategyRecord record = kv::DecodeStrategyRecord(bytes);
    (void)kv::EncodeStrategyRecord(record);
    return 0;
}
