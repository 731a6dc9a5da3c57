// The data service's symbol index (symbols.csv).
#include "platform/dataservice/symbol_index.h"

#include "fuzz_support.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = kv::fuzz::ScratchFile("symbols.csv", {data, size});
    kv::SymbolNames names;
    kv::ReadSymbolIndex(file, names);
    // Every symbol read is one the service can hold.
    for (const auto& [symbol, name] : names) {
        if (kv::NormalizeSymbol(symbol) != symbol || name.empty()) std::abort();
    }
    return 0;
}
