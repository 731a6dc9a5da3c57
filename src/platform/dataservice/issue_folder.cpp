/*
 * Looks up folder entries without regard to case and lists the price files in a fixed order,
 * reporting a directory error as an empty path or false.
 */
#include "platform/dataservice/issue_folder.h"

#include "platform/dataservice/csv_fields.h"
#include "platform/dataservice/symbol_index.h"

#include <algorithm>

namespace kv {

namespace fs = std::filesystem;

fs::path FindEntryIgnoringCase(const fs::path& folder, std::string_view name) {
    std::error_code ec;
    const fs::path exact = folder / std::string(name);
    if (fs::exists(exact, ec)) return exact;
    const std::string wanted = UpperAscii(name);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (UpperAscii(it->path().filename().string()) == wanted) return it->path();
    }
    return {};
}

bool ListIssueFiles(const fs::path& issuesFolder, std::vector<IssueFile>& files) {
    files.clear();
    std::error_code ec;
    fs::directory_iterator it(issuesFolder, ec);
    if (ec) return false;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) return false;
        const fs::path& path = it->path();
        if (UpperAscii(path.extension().string()) != ".CSV") continue;
        // Kept apart from ec, so a failed query on one entry is not taken for a failed listing.
        std::error_code statError;
        if (!it->is_regular_file(statError)) continue;
        const std::string symbol = NormalizeSymbol(path.stem().string());
        if (symbol.empty()) continue;
        IssueFile file;
        file.symbol = symbol;
        file.fileName = path.filename().string();
        file.size = it->file_size(statError);
        file.modified = it->last_write_time(statError).time_since_epoch().count();
        files.push_back(std::move(file));
    }
    // A failed increment leaves the iterator equal to end, so the loop stops by itself and this
    // check tells a broken listing from a complete one.
    if (ec) return false;
    // The price cache compares the files in this order and expects those of one symbol side by
    // side.
    std::sort(files.begin(), files.end(), [](const IssueFile& a, const IssueFile& b) {
        return a.symbol != b.symbol ? a.symbol < b.symbol : a.fileName < b.fileName;
    });
    return true;
}

} // namespace kv
