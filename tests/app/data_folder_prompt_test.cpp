// A start with no usable data folder: the person is told which folder was tried and where it
// is set, may choose another one, and the start goes on with it; Cancel ends the program.
#include "app/data_folder_prompt.h"

#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/data_service_source.h"
#include "platform/dataservice/ft_status.h"
#include "platform/fsync_log.h"
#include "platform/runtime/file_bytes.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/fake_user_interface.h"
#include "strategy/strategy_record.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/startup.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace kv {
namespace {

namespace fs = std::filesystem;

// A scratch folder with a good data folder, an empty one and a place for the INI file.
class Folders {
public:
    // The running test's name is part of the root, so tests of this suite don't share a folder.
    // Two Folders in one test would get the same root, so only one may live at a time: the loops
    // below build theirs inside the loop body, where it is removed before the next pass.
    Folders() {
        root_ = fs::temp_directory_path() /
                ("kv-datafolder-" +
                 std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what a run that ended before its destructor left behind. The recursive copy below
        // has no overwrite option and would throw on a file that is already there.
        fs::remove_all(root_);
        fs::create_directories(Empty());
        fs::copy(fs::path(KV_FIXTURES_DIR) / "strategy_screen" / "startup", Good(),
                 fs::copy_options::recursive);
        fs::create_directories(Good() / "FTDEF");
    }
    ~Folders() { fs::remove_all(root_); }
    fs::path Good() const { return root_ / "prices"; }
    fs::path Empty() const { return root_ / "empty"; }
    // A path only: neither the file nor its parent folders are made here, so a test starts without
    // settings unless it creates the parent and writes them.
    fs::path Ini() const { return root_ / "config" / "kelvidore" / "dataservice.ini"; }

private:
    fs::path root_;
};

// The start-up with the program's own answer to a data folder that cannot be opened.
struct Start {
    // The service is built from the member `source`, which is declared before it and so is ready,
    // not from the moved-from parameter. The chooser keeps `this`, so a Start must not be copied
    // or moved. Tests set `picked` after construction, as it is read only when the chooser is
    // called.
    explicit Start(DataServiceSource from) : source(std::move(from)), service(source) {
        context.dataFolderMissing =
            DataFolderAnswer(ui, service, source, [this](const std::string& start) {
                chooserStart = start;
                return picked;
            });
    }
    bool Run() { return FrmTabFormLoad(context); }

    // Members are built in the order declared: `service` needs `source`, and `handlers` and
    // `context` are given members above them, so they stay below those.
    DataServiceSource source;
    DataService service;
    FrmTab tab;
    FrmMainForm frmMain;
    MarketData market;
    RunControl run;
    AppSettings settings;
    FakeUserInterface ui;
    StrategyRecord record;
    FrmTabHandlers handlers{tab, market, ui};
    StartupContext context{tab, frmMain, market, run, settings, service,
                           ui,  record,  "/tmp", {},  {}};
    // What the chooser returns; left empty, it stands for a person who cancels the chooser.
    std::optional<std::string> picked;
    // The folder the chooser was asked to open at; empty if it was never called.
    std::string chooserStart;
};

TEST(DataFolderPrompt, TheMessageSaysWhichFolderWasTriedAndWhereItIsSet) {
    Folders f;
    struct Case {
        const char* name;
        DataServiceSource source;
        Long status;
        std::vector<std::string> parts;
    };
    // Only the parent is made, not f.Ini() itself, so the first two cases below really have no
    // settings file.
    fs::create_directories(f.Ini().parent_path());
    const fs::path otherIni = f.Ini().parent_path() / "other.ini";
    std::ofstream(otherIni) << "[DataService]\nDataFolder=" << f.Empty().string() << "\n";
    const fs::path badIni = f.Ini().parent_path() / "bad.ini";
    std::ofstream(badIni) << "[DataService]\n";
    // The text is built from a source and a status given by hand, with no service opened. The
    // first case has a demo folder to name, the second has neither, the third takes its folder
    // from the INI file, and the fourth has an INI file with the section but no DataFolder line.
    for (const Case& c : {
             Case{"no INI, empty demo folder",
                  {f.Ini(), f.Empty()},
                  -1,
                  {"unable to open database file (error -1)", "Folder tried: " + f.Empty().string(),
                   "demo data", "there is no settings file " + f.Ini().string(), "\"issues\"",
                   "Press OK to choose the data folder", "Cancel to end Kelvidore"}},
             Case{"no INI, no demo folder",
                  {f.Ini(), {}},
                  -1,
                  {"No folder was tried", "no demo data"}},
             Case{"INI names an empty folder",
                  {otherIni, {}},
                  -1,
                  {"Folder tried: " + f.Empty().string(),
                   "DataFolder=<folder> in the section [DataService] of the file " +
                       otherIni.string()}},
             Case{"INI names no folder",
                  {badIni, {}},
                  -3,
                  {"bad INI file (error -3)", "No folder was tried", badIni.string()}},
         }) {
        const std::string text = NoDataFolderText(c.source, c.status);
        for (const std::string& part : c.parts)
            EXPECT_NE(text.find(part), std::string::npos) << c.name << ": " << part << "\n" << text;
    }
}

TEST(DataFolderPrompt, AnEmptyFolderLeadsToTheChooserAndTheStartGoesOnWithThePick) {
    Folders f;
    // With no INI file the start falls back on the second path, the demo folder, which is empty
    // here. OK to the message then opens the chooser, which returns the good folder.
    Start s({f.Ini(), f.Empty()});
    s.ui.QueueMessageAnswer(MessageAnswer::Ok);
    s.picked = f.Good().string();
    ASSERT_TRUE(s.Run());
    EXPECT_FALSE(s.ui.ProgramEnding());
    EXPECT_EQ(s.ui.MessageTexts().size(), 1u);
    EXPECT_EQ(s.chooserStart, f.Empty().string());
    EXPECT_EQ(fs::path(s.settings.DataDirectory), f.Good());
    EXPECT_GT(s.market.NumDays, 0);
    // Saved for the next start.
    fs::path saved;
    EXPECT_EQ(ReadDataServiceIni(f.Ini(), saved), 0);
    EXPECT_EQ(saved, f.Good());
}

// A folder chosen with a pasted line break is the folder, and the settings file holds it as
// it holds the folder chosen without one.
TEST(DataFolderPrompt, AFolderChosenWithALineBreakIsTheFolder) {
    std::string typed;
    // The pass without a line break must come first: it fills `typed`, which the other three are
    // compared with. The texts can be equal byte for byte because each pass has the same root, and
    // so the same folder path.
    for (const char* pasted : {"", "\r", "\n", "\r\n"}) {
        // The empty string is tested first, so pasted[1] is read only when there is a first
        // character. For "\r" it is the closing zero, which leads on to the CR or LF test; for
        // "\r\n" it is '\n', giving "CR LF".
        SCOPED_TRACE(!*pasted ? "none" : pasted[1] ? "CR LF" : pasted[0] == '\r' ? "CR" : "LF");
        Folders f;
        Start s({f.Ini(), f.Empty()});
        s.ui.QueueMessageAnswer(MessageAnswer::Ok);
        s.picked = std::string(pasted) + f.Good().string() + pasted;
        ASSERT_TRUE(s.Run());
        EXPECT_EQ(s.ui.MessageTexts().size(), 1u);
        EXPECT_EQ(fs::path(s.settings.DataDirectory), f.Good());
        const Bytes ini = ReadFileBytes(f.Ini());
        const std::string text(ini.begin(), ini.end());
        if (!*pasted) typed = text;
        EXPECT_EQ(text, typed);
    }
}

TEST(DataFolderPrompt, AnotherUnusableFolderAsksAgain) {
    Folders f;
    Start s({f.Ini(), f.Empty()});
    s.ui.QueueMessageAnswer(MessageAnswer::Ok);
    // The first answer, OK, leads to the chooser and its missing folder. That folder fails too, so
    // a second message names it, and Cancel there ends the start.
    s.ui.QueueMessageAnswer(MessageAnswer::Cancel);
    s.picked = (f.Empty() / "missing").string();
    EXPECT_FALSE(s.Run());
    ASSERT_EQ(s.ui.MessageTexts().size(), 2u);
    EXPECT_NE(s.ui.MessageTexts()[1].find("Folder tried: " + (f.Empty() / "missing").string()),
              std::string::npos);
    EXPECT_TRUE(s.ui.ProgramEnding());
}

TEST(DataFolderPrompt, CancelOfTheMessageOrOfTheChooserEndsTheProgram) {
    for (const bool cancelChooser : {false, true}) {
        Folders f;
        Start s({f.Ini(), f.Empty()});
        // When the chooser is the one cancelled, the message gets OK and `picked` stays empty.
        // Both ways show one message, write no settings file and leave the service closed.
        s.ui.QueueMessageAnswer(cancelChooser ? MessageAnswer::Ok : MessageAnswer::Cancel);
        EXPECT_FALSE(s.Run());
        EXPECT_TRUE(s.ui.ProgramEnding());
        EXPECT_EQ(s.ui.MessageTexts().size(), 1u);
        EXPECT_FALSE(fs::exists(f.Ini()));
        EXPECT_FALSE(s.service.IsOpen());
    }
}

// A symbol index that exists but cannot be read is never replaced: the message names it,
// says why, and what to do.
TEST(DataFolderPrompt, AnUnreadableSymbolIndexIsNamedWithItsReason) {
    Folders f;
    // The file has to go first, as a folder cannot be created over it. A folder under the index's
    // name exists but cannot be read as a file, whatever rights the test runs with.
    fs::remove(f.Good() / "symbols.csv");
    fs::create_directories(f.Good() / "symbols.csv");
    Start s({f.Ini(), f.Good()});
    s.ui.QueueMessageAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(s.Run());
    ASSERT_EQ(s.ui.MessageTexts().size(), 1u);
    const std::string text = s.ui.MessageTexts()[0];
    for (const std::string& part :
         {std::string("bad symbols file (error -4)"),
          (f.Good() / "symbols.csv").string() + " cannot be read: it is a folder.",
          std::string("remove it and Kelvidore rebuilds it from the price files"),
          "Folder tried: " + f.Good().string()})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_TRUE(s.ui.ProgramEnding());
    EXPECT_TRUE(fs::is_directory(f.Good() / "symbols.csv")); // left as it was
}

// A picked folder that cannot be saved in the INI file still serves the session; the
// message names the INI file and why after its own text.
TEST(DataFolderPrompt, AnIniFileThatCannotBeWrittenIsNamedWithWhy) {
    Folders f;
    const fs::path root = f.Empty().parent_path();
    struct Case {
        const char* name;
        fs::path ini;
        std::function<void()> spoil;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"a folder at its name", root / "dir.ini",
         [&] { fs::create_directories(root / "dir.ini"); }, "Path/File access error"},
        {"a file where its folder would be", root / "plain" / "x.ini",
         [&] { std::ofstream(root / "plain") << "not a folder"; }, "Path not found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        FakeUserInterface ui;
        // A default answer serves both messages, the question about the folder and the notice that
        // it was not saved.
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        DataServiceSource source{c.ini, f.Empty()};
        ASSERT_TRUE(ChooseDataFolder(ui, source, ftstatus::NoDatabase,
                                     [&](const std::string&) { return f.Good().string(); }));
        ASSERT_EQ(ui.MessageTexts().size(), 2u);
        EXPECT_EQ(ui.MessageTexts().back(), "The data folder " + f.Good().string() +
                                                " could not be saved in " + c.ini.string() +
                                                "; it is used until Kelvidore ends.\n\n" +
                                                c.ini.string() + ": " + c.reason);
        // Nothing lost: the folder is the session's, the folder at the name is left alone.
        fs::path folder;
        // The INI file could not be written, so the good folder can only come from `source`, which
        // ChooseDataFolder has changed.
        EXPECT_EQ(ResolveDataFolder(source, folder), 0);
        EXPECT_EQ(folder, f.Good());
    }
    EXPECT_TRUE(fs::is_directory(root / "dir.ini"));
}

// An INI file replaced before its folder's flush failed names the folder: said so, and the
// service goes on reading it from there.
TEST(DataFolderPrompt, AnIniFileReplacedButNotFlushedKeepsNamingTheFolder) {
    Folders f;
    fs::create_directories(f.Ini().parent_path());
    FakeUserInterface ui;
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    DataServiceSource source{f.Ini(), f.Empty()};
    testing::FsyncLog::Get().Reset();
    // Makes the flush of the INI file's folder fail, while the file itself is still replaced.
    testing::FsyncLog::Get().failFor = f.Ini().parent_path().string();
    const bool chosen = ChooseDataFolder(ui, source, ftstatus::NoDatabase,
                                         [&](const std::string&) { return f.Good().string(); });
    // Disarmed before the first ASSERT, which would leave the test at once and let the failure
    // reach later tests in this process.
    testing::FsyncLog::Get().Reset();
    ASSERT_TRUE(chosen);
    ASSERT_EQ(ui.MessageTexts().size(), 2u);
    // rfind from position 0 finds the text only at the very start, so this checks how the message
    // begins.
    EXPECT_EQ(ui.MessageTexts().back().rfind(FileReplacedText, 0), 0u) << ui.MessageTexts().back();
    EXPECT_EQ(source.iniFile, f.Ini());
    fs::path folder;
    EXPECT_EQ(ResolveDataFolder(source, folder), 0);
    EXPECT_EQ(folder, f.Good());
}

} // namespace
} // namespace kv
