// Where the program keeps its data and which strategy file it opens with: the values the
// start-up reads from the settings store and the preferences dialog changes.
#pragma once

#include <string>

namespace kv {

/// The program's folders and strategy files, alive for the whole run.
struct AppSettings {
    std::string DataDrive;           ///< root name of DataDirectory ("" on Linux, "C:" on Windows)
    std::string DataDirectory;       ///< the data service's data folder
    std::string StartupDefaultsFile; ///< strategy file applied at start-up; "" for none
    std::string ProgramDirectory;    ///< the program's own folder for the files it writes
    std::string CurrentDefaultsFile; ///< strategy file last opened or saved; " " for none
};

/// The settings store's application name.
inline constexpr const char* SettingsApplication = "kelvdor6p";
/// The settings store's section.
inline constexpr const char* SettingsSection = "startup";
/// Key of the start-up strategy file.
inline constexpr const char* DefaultFileKey = "defaultfile";
/// Key of the data drive.
inline constexpr const char* DriveKey = "drive";
/// Key of the data directory.
inline constexpr const char* DirectoryKey = "directory";

/// The drive of a folder as the settings keep it: the path's root name ("" on Linux).
std::string DriveOf(const std::string& folder);

} // namespace kv
