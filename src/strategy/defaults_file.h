// Opening and saving strategy files: the File menu's Open, Save and Save As, and the
// loading that the start-up and the batch runner share with Open.
#pragma once

#include "strategy/apply_defaults.h"
#include "strategy/reopened_values.h"
#include "strategy/strategy_file.h"
#include "strategy/strategy_record.h"

#include <string>

namespace kv {

class FrmTab;
class UserInterface;

/// "Defaults : " followed by the path, as lblDefault shows it.
std::string DefaultsCaption(const std::string& path);

/// Reads the strategy file at `path` into `record` and shows the path in lblDefault. A
/// missing file shows "Default file - <path> not found. Defaults not loaded."; a folder, an
/// unreadable, empty or too short file says so; either leaves the record alone and empties `path`;
/// callers apply the record only when `path` is not empty.
void LoadDefaultsFile(std::string& path, StrategyRecord& record, UserInterface& ui, FrmTab& frmTab);

/// ApplyDefaults of `record`, read from the file at `path`, then the screen's checks of the
/// values (BringLoadedFileIntoRange); then the screen shows that file as its own (see
/// FrmTab::openedFileRecord) unless the checks moved a value or the file is of an older layout,
/// whose missing fields the screen fills. Raises what ApplyDefaults raises.
void ApplyStrategyFile(const StrategyRecord& record, const std::string& path, UserInterface& ui,
                       ApplyDefaultsTarget& target);

/// LoadDefaultsFile, then ApplyDefaults, then the screen's checks of the values
/// (BringLoadedFileIntoRange). A file that cannot be applied is reported with the refused
/// field, and the record, the screen and lblDefault go back to what they were; `path` is
/// emptied whenever the strategy did not reach the screen.
void LoadStrategyOntoScreen(std::string& path, StrategyRecord& record, UserInterface& ui,
                            ApplyDefaultsTarget& target);

/// Everything the open and save commands work on.
struct StrategyFileSession {
    UserInterface& ui;                ///< dialogs and messages
    StrategyRecord& record;           ///< the strategy record
    std::string& currentDefaultsFile; ///< the strategy file last opened or saved
    ApplyDefaultsTarget target;       ///< the screen and what applying needs
    FileWriter writer = {};           ///< how files are written (tests make it fail)
    /// How a run takes a box's values, for a save to name only the boxes whose run value
    /// the file changes; without it, the numbers the texts read are compared.
    SameRunValues sameRunValues = {};
};

/// File > Open defaults: picks one strategy file, loads it and puts it on the screen.
/// Cancel forgets the current file, and so does a file that cannot be applied.
void OpenStrategyFile(StrategyFileSession& session);

/// File > Save Defaults: writes the screen over the current file (its bytes past the
/// record kept), or asks for a name as Save As when there is none. The old file stays
/// whole when the write fails.
void SaveStrategyFile(StrategyFileSession& session);

/// File > Save Defaults As: asks for a name and writes the screen as that file, replacing
/// an old one only once the new one is written whole.
void SaveStrategyFileAs(StrategyFileSession& session);

} // namespace kv
