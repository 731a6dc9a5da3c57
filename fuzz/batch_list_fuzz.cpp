// A batch list (.KVB), read as a batch run reads it: results file, flags, count, entries.
#include "platform/runtime/runtime_error.h"
#include "ui/batch/batch_list_file.h"

#include "fuzz_support.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(kv::fuzz::Text(data, size)), std::ios::binary);
    kv::BatchListReader reader(in);
    try {
        (void)reader.ReadRequiredItem();
        const std::string flags = reader.ReadRequiredItem();
        for (int s = 1; s <= 3; ++s) (void)kv::BatchFlagSet(flags, kv::BatchSection(s));
        const kv::Integer count = reader.ReadCount();
        for (kv::Integer i = 0; i < count; ++i) (void)reader.ReadRequiredItem();
        while (reader.ReadItem()) {
        }
    } catch (const kv::RuntimeError&) {
        // 62 at a short list, 6 past the count's range: the run reports them.
    }
    return 0;
}
