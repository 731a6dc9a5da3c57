// Folders in the temp folder for the benchmarks: a scratch folder for the files a run
// writes, and a generated data folder made once per benchmark program, so that every
// iteration reads the same data. Both are removed when the program ends.
#pragma once

#include "platform/dataservice/demo_data_generator.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace kv::bench {

/// An empty folder named `name`, the process id and a count, removed with the object.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / Name(name)) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    // Of one length whatever the process id and the count: paths kept in fixed-width fields
    // then compare alike between two programs.
    static std::string Name(const std::string& name) {
        char tail[32];
        std::snprintf(tail, sizeof tail, "-%07ld-%05d", static_cast<long>(::getpid()), ++count_);
        return "kv-" + name + tail;
    }

    static inline int count_ = 0;
    std::filesystem::path path_;
};

/// The demo data generator's folder for `options`.
class GeneratedFolder : public ScratchFolder {
public:
    GeneratedFolder(const std::string& name, const DemoDataOptions& options) : ScratchFolder(name) {
        GenerateDemoData(Path(), options);
    }
};

/// True for a fund list line (symbol first) of a generated fund: no index, not the
/// money-market fund.
inline bool IsDemoFundLine(const std::string& line) {
    const std::string symbol = line.substr(0, 5);
    return symbol.find('-') == std::string::npos && symbol != DemoMoneyMarket;
}

/// 2,000 funds over 7,560 trading days (the calendar's whole length), from 1996.
inline DemoDataOptions LargeMarketOptions() {
    DemoDataOptions options;
    options.fundCount = 2000;
    options.dayCount = 7560;
    options.firstYear = 1996;
    return options;
}

} // namespace kv::bench
