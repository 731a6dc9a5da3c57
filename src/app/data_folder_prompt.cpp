/*
 * Turns a failed opening of the price data into a message and, on OK, a new data folder. The
 * function DataFolderAnswer returns drives one round: it passes the service's problem text to
 * ChooseDataFolder, which asks through AskForDataFolder, tries to save the pick in the INI file
 * and otherwise keeps it in the source for this session. The service is then rebuilt from that
 * source, and true tells the caller to try again. A false result leaves source and service as they
 * were.
 */
#include "app/data_folder_prompt.h"

#include "marketdata/fast_track_error.h"
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/ft_status.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/one_line.h"
#include "platform/ui/user_interface.h"

namespace kv {

namespace fs = std::filesystem;

namespace {

constexpr const char* Title = "Kelvidore - no price data";

std::string IniKeyText(const fs::path& ini) {
    return "the line DataFolder=<folder> in the section [DataService] of the file " + ini.string();
}

// Where the folder came from, or why none was tried.
std::string TriedText(const DataServiceSource& source, Long status) {
    // The error_code overload of exists does not throw, so a settings file whose presence cannot
    // be checked is described as not there.
    std::error_code ec;
    const bool hasIni = !source.iniFile.empty() && fs::exists(source.iniFile, ec);
    fs::path folder;
    ResolveDataFolder(source, folder);
    // This test must come before the plain hasIni one: with BadIni the file exists but gives no
    // folder, and the next branch would print an empty folder name.
    if (hasIni && status == ftstatus::BadIni)
        return "No folder was tried: the settings file " + source.iniFile.string() +
               " names none. It needs " + IniKeyText(source.iniFile) + ".";
    if (hasIni)
        return "Folder tried: " + folder.string() + "\nIt is set by " + IniKeyText(source.iniFile) +
               ".";
    const std::string noIni = source.iniFile.empty()
                                  ? std::string("no settings file names a data folder")
                                  : "there is no settings file " + source.iniFile.string();
    // Without a settings file, a non-empty folder can only be described as the demo data; an empty
    // one means nothing was tried.
    if (!folder.empty())
        return "Folder tried: " + folder.string() +
               "\nIt is the demo data built with Kelvidore: " + noIni + ".";
    return "No folder was tried: " + noIni + ", and there is no demo data beside the program.";
}

} // namespace

std::string NoDataFolderText(const DataServiceSource& source, Long status,
                             const std::string& problem) {
    const std::string ini =
        source.iniFile.empty() ? std::string("its settings file") : source.iniFile.string();
    std::string why;
    // The reason goes on its own line with a full stop added, so problem should come without one:
    // "x.csv is locked" becomes "\nx.csv is locked.". An empty problem adds nothing.
    if (!problem.empty()) {
        why = "\n" + problem + ".";
        // Without its index the folder still opens: the index is rebuilt from the price files.
        if (status == ftstatus::BadSymbols)
            why += " Make it readable, or remove it and Kelvidore rebuilds it from the price "
                   "files.";
    }
    return "Kelvidore cannot open its price data: " + GetFastTrackErrorText(status) + " (error " +
           std::to_string(status) + ")." + why + "\n\n" + TriedText(source, status) +
           "\n\nA data folder holds a folder \"issues\" with one CSV price file per fund (a "
           "header line, then date,price lines), and for fund families the folders FTDEF, "
           "RE4VAR/SFTDEF and USERDEF.\n\nPress OK to choose the data folder (it is saved in " +
           ini + "), or Cancel to end Kelvidore.";
}

std::optional<fs::path> AskForDataFolder(UserInterface& ui, const DataServiceSource& source,
                                         Long status, const FolderChooser& choose,
                                         const std::string& problem) {
    if (ui.MsgBox(NoDataFolderText(source, status, problem), MessageButtons::OkCancel,
                  MessageIcon::Exclamation, Title) != MessageAnswer::Ok)
        return std::nullopt;
    // Without a chooser, OK ends like Cancel, though the message has been shown.
    if (!choose) return std::nullopt;
    fs::path start;
    ResolveDataFolder(source, start);
    const std::optional<std::string> picked = choose(start.string());
    // The folder is written as one line of the settings file.
    const std::string folder = picked ? OneLine(*picked) : std::string();
    // An empty pick, or one OneLine reduces to nothing, counts as a cancel, so an empty folder
    // name is never saved.
    if (folder.empty()) return std::nullopt;
    return fs::path(folder);
}

bool ChooseDataFolder(UserInterface& ui, DataServiceSource& source, Long status,
                      const FolderChooser& choose, const std::string& problem) {
    const std::optional<fs::path> folder = AskForDataFolder(ui, source, status, choose, problem);
    if (!folder) return false;
    std::optional<RuntimeError> failure;
    // On success source stays unchanged, because its INI file now names the folder. With no INI
    // path the write is skipped and failure stays empty, which selects the plain text below.
    if (!source.iniFile.empty() && WriteDataServiceIni(source.iniFile, *folder, &failure))
        return true;
    // Not saved: the folder still serves this session.
    const std::string text =
        "The data folder " + folder->string() + " could not be saved in " +
        (source.iniFile.empty() ? std::string("a settings file") : source.iniFile.string()) +
        "; it is used until Kelvidore ends.";
    ui.MsgBox(failure ? SaveFailureText(text, source.iniFile, *failure) : text, MessageButtons::Ok,
              MessageIcon::Exclamation, Title);
    // An INI file that was replaced names the folder, if perhaps not yet on the disk.
    if (failure && failure->FileReplaced()) return true;
    // Only a folder that the INI file does not hold replaces the source itself; later calls with
    // this source then no longer refer to that file.
    source = FolderSource(*folder);
    return true;
}

std::function<bool(Long)> DataFolderAnswer(UserInterface& ui, DataService& service,
                                           DataServiceSource source, FolderChooser choose) {
    // The service and ui are held by reference and must outlive the returned function. The source
    // is its own copy, and mutable lets a session-only folder carry over to the next call.
    return [&ui, &service, source = std::move(source),
            choose = std::move(choose)](Long status) mutable {
        // OpenProblem is read at each call, before the service is replaced, so a second failure is
        // explained by the service built from the previous pick.
        if (!ChooseDataFolder(ui, source, status, choose, service.OpenProblem())) return false;
        service = DataService(source);
        return true;
    };
}

} // namespace kv
