// What the editor's drive, folder and file lists show: the file system's roots, a folder's
// ancestors and subfolders, and the files of a folder that match a pattern.
#pragma once

#include <string>
#include <vector>

namespace kv {

/// One line of the folder list: what it shows and the folder it stands for.
struct FolderLine {
    std::string text; ///< the folder's name, indented by its depth
    std::string path; ///< its full path
};

/// The drives the drive list offers: the root of the file system (and of the program's
/// folder where roots have names), in text order.
std::vector<std::string> AvailableDrives(const std::string& programDirectory);

/// The drive (root path) of a folder; "" for a relative path.
std::string DriveOfFolder(const std::string& folder);

/// The folder list of `folder`: its ancestors from the root down, itself, then its
/// subfolders in name order. Raises "Path not found" (76) when it is no readable folder.
std::vector<FolderLine> FolderListLines(const std::string& folder);

/// The names of the regular files in `folder` that match `pattern` (case-insensitive
/// wildcards), in name order. Raises "Path not found" (76) when it is no readable folder.
std::vector<std::string> FileListNames(const std::string& folder, const std::string& pattern);

} // namespace kv
