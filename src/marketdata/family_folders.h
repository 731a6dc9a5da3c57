// The family folders under the data folder, and finding folder and file names in
// whatever letter case they were written.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kv {

/// One family folder of the data service.
struct FamilyFolder {
    std::vector<std::string> parts; ///< folder names below the data folder ("RE4VAR", "SFTDEF")
    std::string loadingText;        ///< what the status panel shows while it is listed
    std::string missingMessage;     ///< shown before the program ends when it cannot be read
};

/// The folders in the order the family list shows them: FTDEF, RE4VAR/SFTDEF, USERDEF.
const std::array<FamilyFolder, 3>& FamilyListFolders();

/// The folders in the order a family's file is looked for: FTDEF, USERDEF, RE4VAR/SFTDEF.
const std::array<FamilyFolder, 3>& FamilyLoadFolders();

/// The names of folders' entries, each folder read once: many look-ups in the same folders
/// (every family file of a list) then cost no new reading of them.
class FolderNames {
public:
    /// The names of the entries of `folder`; none when it cannot be read.
    const std::vector<std::string>& Of(const std::filesystem::path& folder);

private:
    std::map<std::filesystem::path, std::vector<std::string>> read_;
};

/// `base` followed by `parts`, each part matched exactly or else without regard to case;
/// nullopt when one of them does not exist. `names`, when given, lists the folders.
std::optional<std::filesystem::path> FindPathIgnoringCase(const std::filesystem::path& base,
                                                          const std::vector<std::string>& parts,
                                                          FolderNames* names = nullptr);

/// The family file `fileName` in `folder` under the data folder, names matched without
/// regard to case; nullopt when there is no such regular file.
std::optional<std::filesystem::path> FindFamilyFile(const std::filesystem::path& dataDirectory,
                                                    const FamilyFolder& folder,
                                                    const std::string& fileName,
                                                    FolderNames* names = nullptr);

/// A family file found to load: its folder and its path.
struct FoundFamilyFile {
    const FamilyFolder* folder = nullptr;
    std::filesystem::path path;
};

/// The family file a run loads for `fileName`: the first of FamilyLoadFolders() that holds it.
std::optional<FoundFamilyFile> FindFamilyToLoad(const std::filesystem::path& dataDirectory,
                                                const std::string& fileName,
                                                FolderNames* names = nullptr);

/// A family file named as the person sees it: "USERDEF/GROWTH.FAM".
std::string FamilyFileWhere(const FamilyFolder& folder, const std::string& fileName);

} // namespace kv
