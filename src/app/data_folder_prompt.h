// What a person is told and asked when the price data cannot be opened at start: which
// folder was tried, where that folder is set, what a data folder holds, and a folder
// chooser to go on with another one.
#pragma once

#include "platform/dataservice/data_service_source.h"
#include "platform/runtime/types.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kv {

class UserInterface;

/// Lets the person choose a folder, starting at the given one; nullopt on Cancel.
using FolderChooser = std::function<std::optional<std::string>(const std::string&)>;

/// The message for a data folder that could not be opened with `status`.
std::string NoDataFolderText(const DataServiceSource& source, Long status);

/// Shows that message with OK and Cancel; on OK offers the folder chooser. The chosen
/// folder, or nullopt when the person cancelled either.
std::optional<std::filesystem::path> AskForDataFolder(UserInterface& ui,
                                                      const DataServiceSource& source, Long status,
                                                      const FolderChooser& choose);

/// Asks as above until the person picks a folder or cancels; a picked folder is saved in
/// the source's INI file (so later starts use it too) and becomes the source. False when
/// the person cancelled.
bool ChooseDataFolder(UserInterface& ui, DataServiceSource& source, Long status,
                      const FolderChooser& choose);

} // namespace kv
