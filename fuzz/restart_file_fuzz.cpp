// An optimizer restart file (.GRF): its counters decide how much of it is read.
#include "optimizer/settings/restart_file.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::RestartFileContents contents;
    std::string problem;
    if (kv::DecodeRestartFile(std::span<const std::uint8_t>(data, size), contents, problem)) {
        (void)kv::EncodeRestartFile(contents.settings, contents.blocks);
    }
    return 0;
}
