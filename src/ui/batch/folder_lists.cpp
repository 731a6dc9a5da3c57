/*
 * Reads the file system to fill the editor's drive, folder and file lists. The listing functions
 * first make sure the folder is there and raise an error if not. They then walk it with error
 * codes, so trouble midway ends the walk and returns what was gathered, sorted.
 */
#include "ui/batch/folder_lists.h"

#include "forms/frm_tab/frm_tab_dialogs.h"
#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace kv {

namespace {

// The error-code form of is_directory answers false instead of throwing, so a missing or
// unreachable folder also ends as PathNotFound, the one error callers have to catch.
void RequireFolder(const fs::path& folder) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) RaiseError(err::PathNotFound);
}

} // namespace

std::string DriveOfFolder(const std::string& folder) {
    return fs::path(folder).root_path().string();
}

std::vector<std::string> AvailableDrives(const std::string& programDirectory) {
    std::vector<std::string> drives{fs::current_path().root_path().string()};
    const std::string own = DriveOfFolder(programDirectory);
    if (!own.empty() && std::find(drives.begin(), drives.end(), own) == drives.end())
        drives.push_back(own);
    std::sort(drives.begin(), drives.end());
    return drives;
}

// For "/home/kv" the lines are "/", "home" indented by two blanks and "kv" by four; subfolders
// follow with six, since depth is then 3.
std::vector<FolderLine> FolderListLines(const std::string& folder) {
    const fs::path path = fs::path(folder).lexically_normal();
    RequireFolder(path);
    std::vector<FolderLine> lines;
    fs::path walked;
    int depth = 0;
    for (const fs::path& part : path) {
        // A trailing separator yields an empty last part, which would otherwise add a line.
        if (part.empty()) continue;
        walked /= part;
        if (walked == walked.root_name()) continue; // a drive letter alone is no folder
        const std::string name = walked == walked.root_path() ? walked.string() : part.string();
        lines.push_back({std::string(std::size_t(depth) * 2, ' ') + name, walked.string()});
        ++depth;
    }
    std::vector<FolderLine> subfolders;
    std::error_code ec;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        // A separate code for each entry: one that cannot be examined is skipped without ending
        // the loop.
        std::error_code kind;
        if (!it->is_directory(kind)) continue;
        subfolders.push_back(
            {std::string(std::size_t(depth) * 2, ' ') + it->path().filename().string(),
             it->path().string()});
    }
    std::sort(subfolders.begin(), subfolders.end(),
              [](const FolderLine& a, const FolderLine& b) { return a.path < b.path; });
    lines.insert(lines.end(), subfolders.begin(), subfolders.end());
    return lines;
}

std::vector<std::string> FileListNames(const std::string& folder, const std::string& pattern) {
    RequireFolder(folder);
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        const std::string name = it->path().filename().string();
        if (FileListBox::Matches(name, pattern)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace kv
