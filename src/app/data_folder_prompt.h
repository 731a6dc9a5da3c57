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

class DataService;
class UserInterface;

/// Lets the person choose a folder, starting at the given one; nullopt on Cancel.
using FolderChooser = std::function<std::optional<std::string>(const std::string&)>;

/// The message for a data folder that could not be opened with `status`; `problem` is the
/// service's own word on it (the file and the reason), empty when it has none.
std::string NoDataFolderText(const DataServiceSource& source, Long status,
                             const std::string& problem = {});

/// Shows that message with OK and Cancel; on OK offers the folder chooser. The chosen
/// folder, or nullopt when the person cancelled either.
std::optional<std::filesystem::path> AskForDataFolder(UserInterface& ui,
                                                      const DataServiceSource& source, Long status,
                                                      const FolderChooser& choose,
                                                      const std::string& problem = {});

/// Asks as above until the person picks a folder or cancels; a picked folder is saved in
/// the source's INI file (so later starts use it too) and becomes the source. False when
/// the person cancelled.
bool ChooseDataFolder(UserInterface& ui, DataServiceSource& source, Long status,
                      const FolderChooser& choose, const std::string& problem = {});

/// The start-up's answer to a data folder that cannot be opened: ChooseDataFolder told the
/// service's own word on the failure; a picked folder becomes the service's. True when the
/// start-up is to try again.
std::function<bool(Long)> DataFolderAnswer(UserInterface& ui, DataService& service,
                                           DataServiceSource source, FolderChooser choose);

} // namespace kv
