// The preferences dialog: filled from the program's settings, OK stores them (an empty
// strategy-file box deletes the key), Cancel offers to end the program.
#include "ui/batch/frm_pref.h"
#include "ui/batch/frm_pref_handlers.h"

#include "platform/ui/app_settings.h"
#include "platform/ui/fake_user_interface.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kv {
namespace {

// Holds the dialog's form, the program's settings and a fake store, with hooks that write down
// what the handlers ask for. Tests compare the form, the settings, the store and the order of
// events.
class Preferences : public ::testing::Test {
protected:
    Preferences() {
        settings.DataDrive = "";
        settings.DataDirectory = "/srv/ft";
        settings.StartupDefaultsFile = "/home/me/start.dft";
        // The blanks around the folder are deliberate: ChoosingTheStrategyFile expects
        // "/home/me/kv" without them as the dialog's starting folder.
        settings.ProgramDirectory = " /home/me/kv ";
        FrmPrefHooks h;
        h.ShowModal = [this] { ++shown; };
        // These hooks write to one shared list, so a test can check the order of the calls as well
        // as the calls themselves. Showing the dialog is merely counted.
        h.Close = [this] { events.push_back("close"); };
        h.ShowMainWindow = [this] { events.push_back("main"); };
        h.CloseDataService = [this] { events.push_back("FTclose"); };
        // Reads folderAnswer when it is called, so a test can change the answer between two
        // presses. The starting folder is recorded with the event.
        h.ChooseFolder = [this](const std::string& start) {
            events.push_back("choose " + start);
            return folderAnswer;
        };
        // Built last, once the settings and hooks are filled in. That is why handlers is an
        // optional and not a plain member.
        handlers.emplace(form, settings, ui, h);
    }
    std::string Stored(const char* key) const {
        auto it = ui.Settings().find({SettingsApplication, SettingsSection, key});
        return it == ui.Settings().end() ? "<none>" : it->second;
    }

    FrmPref form;
    AppSettings settings;
    FakeUserInterface ui;
    // No value stands for a cancelled folder chooser, which is also how each test starts.
    std::optional<std::string> folderAnswer;
    std::vector<std::string> events;
    int shown = 0;
    std::optional<FrmPrefHandlers> handlers;
};

TEST_F(Preferences, DesignCaptions) {
    EXPECT_EQ(form.Caption(), "Kelvidore Preferences");
    // The frame holds the data folder, and says so.
    EXPECT_EQ(form.Frame1.Caption(), "Data Folder");
    EXPECT_EQ(form.lbldrive.Caption(),
              "Please choose the folder that holds the price data (its folder \"issues\" has "
              "one price file per fund).");
    EXPECT_EQ(form.txtDrive.Text(), "Folder's drive:");
    EXPECT_EQ(form.Frame2.Caption(), "Default Parameter File");
    EXPECT_EQ(form.cmdParameter.Caption(), " ...");
    EXPECT_EQ(form.cmdOK.Caption(), "&OK");
    EXPECT_EQ(form.cmdCancel.Caption(), "&Cancel");
}

TEST_F(Preferences, OpeningFillsTheDialogFromTheSettings) {
    // Changed after the handlers were built: the dialog is filled from the settings each time it
    // opens, not from a copy taken earlier.
    settings.DataDrive = "C:";
    handlers->mnuFilePreferences_Click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(form.txtDefaultDrive.Text(), "C:");
    EXPECT_EQ(form.txtDirectory.Text(), "/srv/ft");
    EXPECT_EQ(form.DirDirectoryPath, "/srv/ft");
    EXPECT_EQ(form.txtDefaultFile.Text(), "/home/me/start.dft");
    // Filling the dialog makes no call to the user interface. The values come from the settings in
    // memory, not from the store.
    EXPECT_TRUE(ui.Calls().empty());
}

TEST_F(Preferences, OkWithAnEmptyFileBoxDeletesTheKey) {
    // With and without a stored key: the deletion is asked for once in both cases, and a key that
    // is not there is no error.
    for (bool storedBefore : {true, false}) {
        FakeUserInterface fresh;
        if (storedBefore)
            fresh.PresetSetting(SettingsApplication, SettingsSection, DefaultFileKey, "/old.dft");
        FrmPref f;
        AppSettings s = settings;
        // No hooks are given, so opening and OK have to work with all of them unset.
        FrmPrefHandlers h(f, s, fresh, {});
        h.mnuFilePreferences_Click();
        f.txtDefaultFile.SetText("");
        h.cmdOK_Click();
        EXPECT_EQ(fresh.Settings().count({SettingsApplication, SettingsSection, DefaultFileKey}),
                  0u)
            << storedBefore;
        EXPECT_EQ(s.StartupDefaultsFile, "");
        ASSERT_EQ(fresh.CallsOf(UiCallKind::DeleteSetting).size(), 1u);
    }
}

// OK writes the three values to the store and updates the settings in memory, so the new strategy
// file counts without a restart.
TEST_F(Preferences, OkStoresDriveDirectoryAndFile) {
    handlers->mnuFilePreferences_Click();
    form.txtDefaultFile.TypeText("/home/me/other.dft");
    form.cmdOK.Press();
    // The empty drive is stored as an empty text; its key is not deleted as the strategy file's
    // would be.
    EXPECT_EQ(Stored(DriveKey), "");
    EXPECT_EQ(Stored(DirectoryKey), "/srv/ft");
    EXPECT_EQ(Stored(DefaultFileKey), "/home/me/other.dft");
    EXPECT_EQ(settings.StartupDefaultsFile, "/home/me/other.dft");
    // The dialog is closed before the main window is shown.
    EXPECT_EQ(events, (std::vector<std::string>{"close", "main"}));
    // Drive before directory, then the file.
    const auto saves = ui.CallsOf(UiCallKind::SaveSetting);
    ASSERT_EQ(saves.size(), 3u);
    EXPECT_NE(saves[0].text.find(DriveKey), std::string::npos);
    EXPECT_NE(saves[1].text.find(DirectoryKey), std::string::npos);
}

TEST_F(Preferences, OkWithBlanksStoresTheBlanks) {
    handlers->mnuFilePreferences_Click();
    // Two blanks are not an empty box. They are stored untrimmed, and the key is kept.
    form.txtDefaultFile.SetText("  ");
    handlers->cmdOK_Click();
    EXPECT_EQ(Stored(DefaultFileKey), "  ");
}

// The chosen folder goes into the form first and reaches the settings and the store with OK.
TEST_F(Preferences, TheFolderChooserSetsFolderAndDrive) {
    handlers->mnuFilePreferences_Click();
    folderAnswer = "/mnt/prices";
    form.cmdDirectory.Press();
    // The chooser starts from the folder now in the dialog.
    EXPECT_EQ(events, std::vector<std::string>{"choose /srv/ft"});
    EXPECT_EQ(form.txtDirectory.Text(), "/mnt/prices");
    EXPECT_EQ(form.txtDefaultDrive.Text(), "");
    folderAnswer.reset(); // Cancel changes nothing
    form.cmdDirectory.Press();
    EXPECT_EQ(form.txtDirectory.Text(), "/mnt/prices");
    handlers->cmdOK_Click();
    EXPECT_EQ(settings.DataDirectory, "/mnt/prices");
    EXPECT_EQ(Stored(DirectoryKey), "/mnt/prices");
}

// A folder or strategy file chosen with a pasted line break is stored as one line.
TEST_F(Preferences, AnswersWithLineBreaksAreStoredAsOneLine) {
    for (const char* pasted : {"\r", "\n", "\r\n", "\r\n\r\n"}) {
        // Names the case in words, since raw line breaks would garble the trace. A second
        // character other than the ending zero means CR LF, which covers the doubled pair too.
        SCOPED_TRACE(pasted[1] ? "CR LF" : pasted[0] == '\r' ? "CR" : "LF");
        handlers->mnuFilePreferences_Click();
        // A break in the middle and one at the end. "/mnt/pri" CR LF "ces" CR LF must become
        // "/mnt/prices": the breaks are dropped, not turned into blanks.
        folderAnswer = std::string("/mnt/pri") + pasted + "ces" + pasted;
        form.cmdDirectory.Press();
        // Here the break comes first, where it would otherwise leave an empty line ahead of the
        // path.
        ui.QueueOpenFile(FileDialogResult::Chosen(std::string(pasted) + "/home/me/kv/new.dft"));
        form.cmdParameter.Press();
        handlers->cmdOK_Click();
        EXPECT_EQ(form.txtDirectory.Text(), "/mnt/prices");
        EXPECT_EQ(Stored(DirectoryKey), "/mnt/prices");
        EXPECT_EQ(Stored(DefaultFileKey), "/home/me/kv/new.dft");
    }
}

TEST_F(Preferences, ChoosingTheStrategyFile) {
    handlers->mnuFilePreferences_Click();
    ui.QueueOpenFile(FileDialogResult::Chosen("/home/me/kv/new.dft"));
    form.cmdParameter.Press();
    EXPECT_EQ(form.txtDefaultFile.Text(), "/home/me/kv/new.dft");
    const auto dialogs = ui.CallsOf(UiCallKind::OpenFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Select Default Values File");
    EXPECT_EQ(dialogs[0].value, "Defaults (*.DFT)|*.DFT|");
    EXPECT_EQ(form.CMDialog2.InitDir, "/home/me/kv");
    EXPECT_EQ(form.CMDialog2.DefaultExt, "DFT");

    // A cancelled dialog keeps the file chosen before and says nothing.
    ui.QueueOpenFile(FileDialogResult::Cancelled());
    form.cmdParameter.Press();
    EXPECT_EQ(form.txtDefaultFile.Text(), "/home/me/kv/new.dft");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// Cancel on the dialog means leaving the program, so it asks first. Answering Cancel returns to
// the dialog with the typed text still there and nothing stored.
TEST_F(Preferences, CancelAnsweredCancelKeepsTheDialog) {
    handlers->mnuFilePreferences_Click();
    form.txtDefaultFile.SetText("/typed.dft");
    ui.QueueMessageAnswer(MessageAnswer::Cancel);
    form.cmdCancel.Press();
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"Kelvidore will end, do you want to exit?"});
    EXPECT_EQ(ui.CallsOf(UiCallKind::MessageBox)[0].buttons, MessageButtons::OkCancel);
    // Enter on the question keeps the program: its default answer is Cancel.
    EXPECT_EQ(ui.CallsOf(UiCallKind::MessageBox)[0].defaultAnswer, MessageAnswer::Cancel);
    EXPECT_FALSE(ui.ProgramEnding());
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(form.txtDefaultFile.Text(), "/typed.dft");
    EXPECT_EQ(Stored(DefaultFileKey), "<none>");
}

// The data service is closed before the program ends. No "close" or "main" event follows, and
// nothing from the dialog is saved.
TEST_F(Preferences, CancelAnsweredOkClosesTheServiceAndEnds) {
    handlers->mnuFilePreferences_Click();
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    form.cmdCancel.Press();
    EXPECT_EQ(events, std::vector<std::string>{"FTclose"});
    EXPECT_TRUE(ui.ProgramEnding());
    EXPECT_TRUE(ui.CallsOf(UiCallKind::SaveSetting).empty());
}

} // namespace
} // namespace kv
