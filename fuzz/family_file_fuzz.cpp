// A fund-family file (.FAM): its header, then every member its count names.
#include "marketdata/family_file.h"
#include "platform/runtime/runtime_error.h"

#include "fuzz_support.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(kv::fuzz::Text(data, size)), std::ios::binary);
    kv::FamilyFileBuffers buffers;
    try {
        kv::ReadFamilyHeader(in, buffers);
        for (kv::Long i = 0; i < buffers.FamilyHeader.MemberCount; ++i) {
            kv::ReadFamilyMember(in, i, buffers);
        }
    } catch (const kv::RuntimeError&) {
        // A run-time error is how the program reports a bad file.
    }
    return 0;
}
