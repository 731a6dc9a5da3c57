/*
 * Turns a DataServiceSource into one data folder and supplies the dates that prices are judged by.
 * The default source is built from environment variables and the executable's place;
 * ResolveDataFolder then reads the INI file or takes the fallback folder. Path searches report
 * "nothing found" as an empty path, which the next step tests, while INI reading and resolving
 * return a status and set the caller's folder only on success. WriteDataServiceIni writes the form
 * that ReadDataServiceIni reads back.
 */
#include "platform/dataservice/data_service_source.h"

#include "platform/dataservice/csv_fields.h"
#include "platform/dataservice/ft_status.h"
#include "platform/dataservice/price_csv.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

namespace kv {

namespace fs = std::filesystem;

namespace {

// An unset HOME and an empty one both give an empty path, which callers must test before joining
// anything to it.
fs::path HomeFolder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? fs::path(home) : fs::path();
}

fs::path ExecutableFolder() {
    std::error_code ec;
    // Linux's link to the running program. When it cannot be read the result is empty, and the
    // demo search then finds nothing.
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

// The reader trims a value and takes off one pair of quotes around it: a folder whose name
// would lose a blank or its quotes that way is written in quotes, which it takes off again.
std::string IniValueText(const std::string& value) {
    // The size test keeps a lone quote character from counting as a pair; the reader applies the
    // same test, so such a name is written as it stands.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    if (!quoted && TrimBlanks(value) == value) return value;
    return '"' + value + '"';
}

} // namespace

fs::path UserDataServiceIni() {
    fs::path config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg != nullptr && *xdg != '\0') {
        config = xdg;
    } else {
        const fs::path home = HomeFolder();
        // With no home either, the empty path tells ResolveDataFolder that there is no INI file to
        // look for.
        if (home.empty()) return {};
        config = home / ".config";
    }
    return config / "kelvidore" / "dataservice.ini";
}

fs::path FindDemoDataFolder() {
    return FindDemoDataFolderFrom(ExecutableFolder());
}

fs::path FindDemoDataFolderFrom(const fs::path& exeFolder) {
    if (exeFolder.empty()) return {};
    // The first existing folder wins. For /opt/k/bin the search tries /opt/k/bin/demo-data,
    // /opt/k/demo-data and /opt/k/share/kelvidore/demo-data.
    for (const fs::path& candidate :
         {exeFolder / "demo-data", exeFolder.parent_path() / "demo-data",
          exeFolder.parent_path() / "share" / "kelvidore" / "demo-data"}) {
        std::error_code ec;
        if (fs::is_directory(candidate, ec)) return candidate;
    }
    return {};
}

std::time_t ComputerClock() {
    return std::time(nullptr);
}

Long LatestDateAnywhere(std::time_t now) {
    constexpr std::time_t SecondsPerDay = 86400;
    constexpr std::time_t FurthestEast = 14 * 3600; // the Line Islands' UTC+14
    const std::time_t east = now + FurthestEast;
    // Division rounds toward zero, so a negative remainder needs one day less: at now = -50401,
    // east is -1, the quotient 0 and the result -1, which is 31 December 1969.
    const std::time_t days = east / SecondsPerDay - (east % SecondsPerDay < 0 ? 1 : 0);
    const std::time_t serial = DateSerial(1970, 1, 1) + days;
    // Both limits are applied before the cast, so a clock far out of range cannot wrap into a
    // plausible date.
    if (serial > NoDayIsAfterToday) return NoDayIsAfterToday;
    return serial < 0 ? 0 : static_cast<Long>(serial);
}

Long ComputerDate(std::time_t now) {
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return LatestDateAnywhere(now);
    return DateSerial(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

DataServiceSource DefaultDataServiceSource() {
    return DataServiceSource{UserDataServiceIni(), FindDemoDataFolder()};
}

DataServiceSource FolderSource(const fs::path& dataFolder, Clock clock) {
    return DataServiceSource{fs::path(), dataFolder, std::move(clock)};
}

Long ReadDataServiceIni(const fs::path& iniFile, fs::path& dataFolder) {
    std::ifstream in(iniFile, std::ios::binary);
    if (!in) return ftstatus::BadIni;
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return ftstatus::BadIni;
    const std::string text = buffer.str();

    std::string section;
    std::string folderText;
    bool found = false;
    for (std::string_view raw : SplitLines(text)) {
        const std::string_view line = TrimBlanks(raw);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            // A lone "[" fails here too, so the line has at least two characters below and size()
            // - 2 cannot wrap.
            if (line.back() != ']') return ftstatus::BadIni;
            section = UpperAscii(TrimBlanks(line.substr(1, line.size() - 2)));
            continue;
        }
        // Only the first "=" splits the line, so a folder name may contain more of them. This form
        // is demanded in every section, before the section is looked at.
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos || TrimBlanks(line.substr(0, equals)).empty())
            return ftstatus::BadIni;
        if (section != "DATASERVICE") continue;
        if (UpperAscii(TrimBlanks(line.substr(0, equals))) != "DATAFOLDER") continue;
        std::string_view value = TrimBlanks(line.substr(equals + 1));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        // A later DataFolder line replaces an earlier one, even with an empty value, which then
        // makes the file bad.
        folderText = std::string(value);
        found = true;
    }
    if (!found || folderText.empty()) return ftstatus::BadIni;
    // A path stops at its first NUL: a value holding one would name another folder.
    if (folderText.find('\0') != std::string::npos) return ftstatus::BadIni;

    fs::path folder;
    if (folderText == "~" || folderText.starts_with("~/")) {
        const fs::path home = HomeFolder();
        if (home.empty()) return ftstatus::BadIni;
        // Both characters of "~/" are dropped, because joining a path that begins with a slash
        // would replace the home folder.
        folder = folderText.size() > 2 ? home / folderText.substr(2) : home;
    } else {
        folder = folderText;
    }
    // Independent of the working directory: "../prices" in
    // /home/me/.config/kelvidore/dataservice.ini gives /home/me/.config/prices.
    if (folder.is_relative()) folder = iniFile.parent_path() / folder;
    dataFolder = folder.lexically_normal();
    return ftstatus::Ok;
}

bool WriteDataServiceIni(const fs::path& iniFile, const fs::path& dataFolder,
                         std::optional<RuntimeError>* failure) {
    std::error_code ec;
    if (iniFile.has_parent_path()) fs::create_directories(iniFile.parent_path(), ec);
    const std::string text =
        "[DataService]\nDataFolder=" + IniValueText(dataFolder.string()) + "\n";
    try {
        ReplaceFileSafely(
            iniFile, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        return true;
    } catch (const RuntimeError& e) {
        if (failure) *failure = e;
        return false;
    }
}

Long ResolveDataFolder(const DataServiceSource& source, fs::path& dataFolder) {
    std::error_code ec;
    // An INI file found here is decisive: when it is bad its status is returned, and the fallback
    // folder is not tried.
    if (!source.iniFile.empty() && fs::exists(source.iniFile, ec)) {
        return ReadDataServiceIni(source.iniFile, dataFolder);
    }
    if (source.fallbackFolder.empty()) return ftstatus::NoDatabase;
    dataFolder = source.fallbackFolder;
    return ftstatus::Ok;
}

} // namespace kv
