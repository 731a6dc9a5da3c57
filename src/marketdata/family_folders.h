// The family folders under the data folder, and finding folder and file names in
// whatever letter case they were written.
#pragma once

#include <array>
#include <filesystem>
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

/// `base` followed by `parts`, each part matched exactly or else without regard to case;
/// nullopt when one of them does not exist.
std::optional<std::filesystem::path> FindPathIgnoringCase(const std::filesystem::path& base,
                                                          const std::vector<std::string>& parts);

/// The family file `fileName` in `folder` under the data folder, names matched without
/// regard to case; nullopt when there is no such regular file.
std::optional<std::filesystem::path> FindFamilyFile(const std::filesystem::path& dataDirectory,
                                                    const FamilyFolder& folder,
                                                    const std::string& fileName);

} // namespace kv
