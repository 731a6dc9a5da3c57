/*
 * Replaces the old file, then appends through one stream, flushing after each line so rows reach
 * the file during the run.
 */
#include "optimizer/run/saved_strategies_file.h"

#include "optimizer/run/result_lines.h"

#include <filesystem>
#include <system_error>

namespace kv {

bool SavedStrategiesFile::Open(const std::string& path) {
    Close();
    if (path.empty()) return false;
    std::error_code ec;
    std::filesystem::remove(path, ec); // a missing old file is the ordinary case
    // Binary mode keeps Windows from turning the written "\r\n" into "\r\r\n".
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_.is_open()) return false;
    WriteLine(SavedStrategiesHeader);
    return true;
}

void SavedStrategiesFile::WriteLine(std::string_view line) {
    if (!out_.is_open()) return;
    out_ << line << "\r\n";
    out_.flush();
}

void SavedStrategiesFile::Close() {
    if (out_.is_open()) out_.close();
    // Closing does not reset error bits left by a failed open or write.
    out_.clear();
}

} // namespace kv
