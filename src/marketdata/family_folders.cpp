/*
 * Turns a family's file name into a path below the data folder, whatever letter case the disk
 * uses. FindFamilyToLoad tries the folders in load order through FindFamilyFile, which adds the
 * file name to the folder's parts and has FindPathIgnoringCase resolve them one level at a time. A
 * FolderNames passed down by the caller keeps the listings already read, so one object can serve
 * many look-ups; without it each inexact match lists its folder afresh.
 */
#include "marketdata/family_folders.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace kv {

namespace {

namespace fs = std::filesystem;

const FamilyFolder& Ftdef() {
    static const FamilyFolder folder{
        {"FTDEF"},
        "Loading FastTrack Families...",
        "Please check that you have the following family folder: \\ft\\ftdef"};
    return folder;
}

const FamilyFolder& Sftdef() {
    static const FamilyFolder folder{
        {"RE4VAR", "SFTDEF"},
        "Loading Stock Families...",
        "Please check that you have the following family folder: \\ft\\re4var\\sftdef"};
    return folder;
}

const FamilyFolder& Userdef() {
    static const FamilyFolder folder{
        {"USERDEF"},
        "Loading User Defined Families...",
        "Please check that you have the following family folder: \\ft\\userdef"};
    return folder;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters of b as a has. The
    // casts matter for bytes above 127: toupper does not accept the negative values a signed char
    // would give.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// The entry of `folder` named `name`: the exact spelling first, else the first entry (in
// name order, so the choice is the same on every run) that differs only in case.
std::optional<fs::path> FindEntry(const fs::path& folder, const std::string& name,
                                  FolderNames* names) {
    std::error_code ec;
    // An exact name needs no listing. An error from exists counts as no match and leaves the
    // answer to the listing below.
    if (fs::exists(folder / name, ec)) return folder / name;
    FolderNames once;
    std::optional<fs::path> found;
    for (const std::string& entry : (names != nullptr ? *names : once).Of(folder)) {
        if (!SameIgnoringCase(entry, name)) continue;
        // Directory order is unspecified, so the smallest name is kept: for FTDEF, with Ftdef and
        // ftdef both present, Ftdef wins because F sorts before f.
        if (!found || fs::path(entry) < found->filename()) found = folder / entry;
    }
    return found;
}

} // namespace

const std::array<FamilyFolder, 3>& FamilyListFolders() {
    static const std::array<FamilyFolder, 3> folders{Ftdef(), Sftdef(), Userdef()};
    return folders;
}

// The order decides between files of the same name: one held by both USERDEF and RE4VAR/SFTDEF
// loads from USERDEF.
const std::array<FamilyFolder, 3>& FamilyLoadFolders() {
    static const std::array<FamilyFolder, 3> folders{Ftdef(), Userdef(), Sftdef()};
    return folders;
}

const std::vector<std::string>& FolderNames::Of(const fs::path& folder) {
    auto [at, added] = read_.try_emplace(folder);
    // An unreadable folder is remembered too, as an empty list, and entries created after the
    // first reading stay unseen by this object.
    if (!added) return at->second;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        at->second.push_back(it->path().filename().string());
    return at->second;
}

std::optional<fs::path> FindPathIgnoringCase(const fs::path& base,
                                             const std::vector<std::string>& parts,
                                             FolderNames* names) {
    fs::path path = base;
    for (const auto& part : parts) {
        // The entry chosen for a part is final: when a later part is missing below it, a sibling
        // folder differing only in case is not tried.
        auto entry = FindEntry(path, part, names);
        if (!entry) return std::nullopt;
        path = *entry;
    }
    return path;
}

std::optional<fs::path> FindFamilyFile(const fs::path& dataDirectory, const FamilyFolder& folder,
                                       const std::string& fileName, FolderNames* names) {
    auto parts = folder.parts;
    parts.push_back(fileName);
    auto path = FindPathIgnoringCase(dataDirectory, parts, names);
    std::error_code ec;
    if (!path || !fs::is_regular_file(*path, ec)) return std::nullopt;
    return path;
}

std::optional<FoundFamilyFile> FindFamilyToLoad(const fs::path& dataDirectory,
                                                const std::string& fileName, FolderNames* names) {
    for (const FamilyFolder& folder : FamilyLoadFolders()) {
        // The folder pointer in the result stays valid after the return because the array it
        // points into is static.
        if (auto path = FindFamilyFile(dataDirectory, folder, fileName, names))
            return FoundFamilyFile{&folder, std::move(*path)};
    }
    return std::nullopt;
}

std::string FamilyFileWhere(const FamilyFolder& folder, const std::string& fileName) {
    std::string where;
    for (const std::string& part : folder.parts) where += part + "/";
    return where + fileName;
}

} // namespace kv
