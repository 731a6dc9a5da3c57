// The name a printed report is given: the report, then the strategy it was made for.
#pragma once

#include <string>

namespace kv {

/// "<report> - <strategy file's name without folder and extension>", or the report alone
/// when no strategy file is current (a blank name).
std::string ReportDocumentName(const std::string& report, const std::string& strategyFile);

} // namespace kv
