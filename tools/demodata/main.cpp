// kv_demodata: writes the demo data folder the program opens when no data folder is set up.
//
//   kv_demodata --out FOLDER [--funds N] [--days N] [--first YYYY-MM] [--seed N]
//
// The same options always give the same bytes.
#include "platform/dataservice/demo_data_generator.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

bool ReadNumber(std::string_view text, auto& value) {
    const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    return r.ec == std::errc() && r.ptr == text.data() + text.size();
}

int Usage() {
    std::fprintf(stderr, "usage: kv_demodata --out FOLDER [--funds N] [--days N] "
                         "[--first YYYY-MM] [--seed N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    kv::DemoDataOptions options;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return Usage();
        const std::string_view value = argv[++i];
        bool ok = true;
        if (arg == "--out") {
            out = std::string(value);
        } else if (arg == "--funds") {
            ok = ReadNumber(value, options.fundCount);
        } else if (arg == "--days") {
            ok = ReadNumber(value, options.dayCount);
        } else if (arg == "--seed") {
            ok = ReadNumber(value, options.seed);
        } else if (arg == "--first") {
            ok = value.size() == 7 && value[4] == '-' &&
                 ReadNumber(value.substr(0, 4), options.firstYear) &&
                 ReadNumber(value.substr(5, 2), options.firstMonth);
        } else {
            ok = false;
        }
        if (!ok) return Usage();
    }
    if (out.empty()) return Usage();
    try {
        kv::GenerateDemoData(out, options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kv_demodata: %s\n", e.what());
        return 1;
    }
    return 0;
}
