// Numbers typed into a box, read as the screens read them, and shown again.
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = kv::fuzz::Text(data, size);
    for (auto read : {&kv::Val, &kv::StrictNumber}) {
        try {
            const double value = read(text);
            (void)kv::Str(value);
            (void)kv::GeneralText(value);
            (void)kv::FormatMask(value, "###0.000");
            const auto single = static_cast<kv::Single>(value);
            (void)kv::StrSingle(single);
            (void)kv::GeneralTextSingle(single);
        } catch (const kv::RuntimeError&) {
            // 6 Overflow and 13 Type mismatch are the box's own refusals.
        }
    }
    return 0;
}
