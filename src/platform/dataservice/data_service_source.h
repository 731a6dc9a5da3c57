// Where a data service finds its data folder: its own INI file, else a fallback folder.
//
// The service's INI file is a setting of the service, not of the program. Per user it lives
// at $XDG_CONFIG_HOME/kelvidore/dataservice.ini ($HOME/.config/kelvidore/dataservice.ini
// when XDG_CONFIG_HOME is not set) and reads:
//
//     [DataService]
//     DataFolder=/home/me/fund-prices
//
// Section and key names are matched without regard to case; blank lines and lines starting
// with ";" or "#" are comments; the value may be quoted, may start with "~/", and a relative
// folder is taken from the INI file's own folder. Any other line, no DataFolder value, or one
// holding a NUL character makes the file bad. Without an INI file the service opens the demo data
// folder that the build generates.
#pragma once

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/types.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>

namespace kv {

/// A clock: the time now, in seconds since 1 January 1970 UTC.
using Clock = std::function<std::time_t()>;

/// The computer's clock.
std::time_t ComputerClock();

/// The latest date any place on earth is on at `now` (its time zones reach UTC+14): a price
/// dated after it is after today everywhere. A day serial.
Long LatestDateAnywhere(std::time_t now);

/// The computer's own date at `now`, by its time zone. A day serial.
Long ComputerDate(std::time_t now);

/// Where one service instance looks for its data folder.
struct DataServiceSource {
    std::filesystem::path iniFile;        ///< the service's INI file; not used when absent
    std::filesystem::path fallbackFolder; ///< the data folder when there is no INI file
    /// The time the prices are read at: a line dated after today everywhere is left out.
    Clock clock = ComputerClock;
};

/// The per-user INI file of the service (which need not exist).
std::filesystem::path UserDataServiceIni();

/// The demo data folder shipped with the build: "demo-data" beside the running executable,
/// in its parent folder, or in ../share/kelvidore; empty when there is none.
std::filesystem::path FindDemoDataFolder();

/// The same search from a given executable folder.
std::filesystem::path FindDemoDataFolderFrom(const std::filesystem::path& exeFolder);

/// What the program opens: the per-user INI file, else the demo data folder.
DataServiceSource DefaultDataServiceSource();

/// Exactly this data folder, with no INI file, read at the time `clock` gives.
DataServiceSource FolderSource(const std::filesystem::path& dataFolder,
                               Clock clock = ComputerClock);

/// Reads the data folder from an INI file: 0, or the bad-INI status when the file cannot be
/// read or names no folder.
Long ReadDataServiceIni(const std::filesystem::path& iniFile, std::filesystem::path& dataFolder);

/// Writes an INI file that names `dataFolder` (its folder is made when missing); false when
/// the file cannot be written, with why in `failure` when given.
bool WriteDataServiceIni(const std::filesystem::path& iniFile,
                         const std::filesystem::path& dataFolder,
                         std::optional<RuntimeError>* failure = nullptr);

/// The data folder of a source: the INI file's when the file exists (bad-INI status when it
/// is bad), else the fallback folder (no-database status when there is none).
Long ResolveDataFolder(const DataServiceSource& source, std::filesystem::path& dataFolder);

} // namespace kv
