/*
 * Joins a report's name and a strategy path's stem with a dash.
 */
#include "app/report_names.h"

#include <filesystem>

namespace kv {

std::string ReportDocumentName(const std::string& report, const std::string& strategyFile) {
    if (strategyFile.find_first_not_of(' ') == std::string::npos) return report;
    const std::string stem = std::filesystem::path(strategyFile).stem().string();
    // The stem is empty when the path ends in a slash, as "runs/" does.
    return stem.empty() ? report : report + " - " + stem;
}

} // namespace kv
