// Saving and loading the optimizer's settings: the parameter file (.GPF), exactly one
// settings record, and the restart file (.GRF), the record followed by the run's lists.
#pragma once

#include "optimizer/settings/optimizer_settings.h"
#include "optimizer/settings/restart_file.h"
#include "optimizer/settings/settings_transfer.h"
#include "strategy/strategy_file.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class OptionScreens;

/// A load that restores only the settings.
inline constexpr Integer ParametersMode = 0;
/// A load that also restores the run's lists.
inline constexpr Integer RestartMode = 1;

/// Why the screens cannot be saved in a settings file: `notSaved`, then a line for each box
/// holding a number its 16-bit or single-precision field cannot hold, or a text Start reads
/// whole that is no number (`file` names the kind of file); nothing when every box fits, so
/// the file stores what each box holds and no value is cut silently.
std::optional<std::string> WordsRefusal(OptionScreens& screens, const std::string& notSaved,
                                        const std::string& file);

/// The boxes whose number a settings file cannot hold as a run reads it, a line each as
/// ReopenedLine words it: a fraction in a box kept as a whole number, a 0 a load takes for a
/// field never set, more digits than a single-precision number keeps. The boxes WordsRefusal
/// names are left to it.
std::vector<std::string> OptionValuesReopenedOtherwise(OptionScreens& screens);

/// The boxes whose text is longer than its field in a settings file, a line each as
/// CutTextLine words it, with what a load gives back.
std::vector<std::string> OptionTextsNotKept(OptionScreens& screens);

/// Stores the screens and the run's counters in `OptSettings` and writes the 1096 bytes as
/// the file at `path`. The new file replaces an old one only once it is written whole: a
/// failed write leaves the old file as it was and raises the run-time error.
void SaveParametersFile(const std::filesystem::path& path, OptimizerSettings& OptSettings,
                        OptionScreens& screens, const OptimizerRunCounters& run,
                        const FileWriter& writer = {});

/// Stores the screens and the run's counters in `OptSettings`, counts the lists into it
/// (BestLast, ResultsCount, OsLast from the blocks' rows) and writes the restart file at
/// `path`, safely as SaveParametersFile. The history holds ten rows for each of the record's
/// GenerationsDone generations and the diversity list one item more.
void SaveRestartFile(const std::filesystem::path& path, OptimizerSettings& OptSettings,
                     OptionScreens& screens, const OptimizerRunCounters& run,
                     const RestartBlocks& blocks, const FileWriter& writer = {});

/// What a load puts back besides the option screens.
struct SettingsLoadTarget {
    OptimizerSettings& OptSettings; ///< takes the loaded record
    OptionScreens& screens;         ///< take the options; their person shows any message
    /// Sets frmResults' current generation and population boxes to "0" and ChromLen to the
    /// record's SavedChromLen (both modes).
    std::function<void(Integer savedChromLen)> resetRun;
    /// Restart mode: empties the result, best, diversity and out-of-sample lists and fills
    /// them from `blocks`, sets the generation counter and its box to G, HistoryRows to the
    /// blocks' history and HistoryCount to 10 × G − 10.
    std::function<void(const RestartBlocks& blocks)> restoreRun;
};

/// Reads the file at `path` (mode 0: a parameter file, whose first 1096 bytes are read, so
/// a restart file gives its settings; mode 1: a restart file) and gives it back to the
/// screens, then the run. A file that cannot be read, is shorter than its contents or is
/// not a settings file shows a message and changes nothing: false.
bool LoadOptimizerParams(const std::filesystem::path& path, Integer mode,
                         SettingsLoadTarget& target);

} // namespace kv
