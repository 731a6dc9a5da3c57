// The data folder's issues/ folder: one price file per issue, named after its symbol.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// One price file of the issues folder.
struct IssueFile {
    std::string symbol;        ///< the file's base name as a symbol (upper case)
    std::string fileName;      ///< the name as it stands on disk ("spx.csv")
    std::uintmax_t size = 0;   ///< bytes
    std::int64_t modified = 0; ///< last write time, in the file clock's ticks
};

/// The entry of `folder` named `name` without regard to case (the exact spelling first);
/// empty when there is none.
std::filesystem::path FindEntryIgnoringCase(const std::filesystem::path& folder,
                                            std::string_view name);

/// Lists the *.csv files of the issues folder whose base name is a valid symbol, ordered by
/// symbol and then by file name (two files may spell one symbol in different cases). Other
/// files are not issues. False when the folder cannot be listed.
bool ListIssueFiles(const std::filesystem::path& issuesFolder, std::vector<IssueFile>& files);

} // namespace kv
