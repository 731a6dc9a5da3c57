// Loading a data folder's prices, through the cache beside the data when it is current.
#pragma once

#include "platform/dataservice/issue_folder.h"
#include "platform/dataservice/price_database.h"

#include <filesystem>
#include <vector>

namespace kv {

/// The database of the listed price files: the cache's when it was built from exactly these
/// files and holds for `today`, else read from every file (several at a time) and written
/// back to the cache. Lines dated after `today` are left out.
PriceDatabase LoadPriceDatabase(const std::filesystem::path& dataFolder,
                                const std::filesystem::path& issuesFolder,
                                const std::vector<IssueFile>& files,
                                Long today = NoDayIsAfterToday);

} // namespace kv
