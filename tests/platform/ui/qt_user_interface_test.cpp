// The Qt side of the seams, headless: the settings store in a temporary INI file, a PDF
// printout, and a message box answered by a timer.
#include "platform/ordinary_user.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/qt_user_interface.h"
#include "platform/ui/title_width_view.h"
#include "platform/ui/unattended_run.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>
#include <unistd.h>

namespace kv {
namespace {

class QtUserInterfaceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_platform_ui";
            static char* argv[] = {name, nullptr};
            static QApplication app(argc, argv);
        }
    }
    QTemporaryDir dir_;
};

TEST_F(QtUserInterfaceTest, SettingsStoreInAnIniFile) {
    ASSERT_TRUE(dir_.isValid());
    const std::string file = dir_.filePath("settings.ini").toStdString();
    {
        QtUserInterface ui(nullptr, file);
        EXPECT_EQ(ui.GetSetting("kelvdor6p", "startup", "defaultfile"), "");
        ui.SaveSetting("kelvdor6p", "startup", "defaultfile", "/data/my strategy.dft");
        ui.SaveSetting("kelvdor6p", "startup", "directory", "/data");
        ui.SaveSetting("other", "startup", "directory", "elsewhere");
    }
    QtUserInterface ui(nullptr, file); // a new program start reads what was written
    EXPECT_EQ(ui.GetSetting("kelvdor6p", "startup", "defaultfile"), "/data/my strategy.dft");
    EXPECT_EQ(ui.GetSetting("other", "startup", "directory"), "elsewhere");
    ui.DeleteSetting("kelvdor6p", "startup", "defaultfile");
    EXPECT_EQ(ui.GetSetting("kelvdor6p", "startup", "defaultfile"), "");
    EXPECT_EQ(ui.GetSetting("kelvdor6p", "startup", "directory"), "/data");
    ui.DeleteSetting("kelvdor6p", "startup", "missing");
    ui.DeleteSetting("kelvdor6p", "startup", "");
    EXPECT_EQ(ui.GetSetting("kelvdor6p", "startup", "directory"), "");
    EXPECT_EQ(ui.GetSetting("other", "startup", "directory"), "elsewhere");
}

// A settings store that cannot be written is named with why, once a session, in a box an
// unattended run answers; what was read before is still there.
TEST_F(QtUserInterfaceTest, UnwritableSettingsFileIsNamedWithWhyOnce) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("folder.ini"));
    QFile plain(dir_.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir_.filePath("folder.ini").toStdString(), "Path/File access error"},
        {dir_.filePath("plain/settings.ini").toStdString(), "Path not found"},
    };
    for (const auto& [file, reason] : cases) {
        QtUserInterface ui(nullptr, file);
        UnattendedRun watch(ui);
        ui.SaveSetting("kelvdor6p", "startup", "directory", "/data");
        ui.SaveSetting("kelvdor6p", "startup", "drive", "/");
        ui.DeleteSetting("kelvdor6p", "startup", "defaultfile");
        const std::vector<UnattendedNote> notes = watch.TakeNotes();
        ASSERT_EQ(notes.size(), 1u) << file;
        EXPECT_EQ(notes[0].text, std::string(QtUserInterface::SettingsNotSavedText) + "\n\n" +
                                     file + ": " + reason);
    }
    EXPECT_TRUE(QFileInfo(dir_.filePath("folder.ini")).isDir());
}

TEST_F(QtUserInterfaceTest, PrintsFixedFontPagesToPdf) {
    ASSERT_TRUE(dir_.isValid());
    const QString pdf = dir_.filePath("report.pdf");
    QtUserInterface ui;
    ui.SetPrinterOptions({pdf.toStdString(), false});
    Printer& printer = ui.GetPrinter();
    printer.SetFont("Courier New", 10);
    for (int i = 0; i < 120; ++i) printer.PrintLine("line " + std::to_string(i));
    printer.NewPage();
    printer.PrintLine("last page");
    printer.EndDoc();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    EXPECT_TRUE(content.startsWith("%PDF"));
    // 120 lines of 10 points do not fit one page: the printer breaks the page itself, and
    // NewPage starts one more.
    const auto& pages = ui.LastPrintedPages();
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages.front().front(), "line 0");
    EXPECT_EQ(pages.back(), std::vector<std::string>{"last page"});
    std::size_t lines = 0;
    for (const auto& page : pages) lines += page.size();
    EXPECT_EQ(lines, 121u);
    // The PDF holds one page object per printed page.
    EXPECT_EQ(content.count("/Type /Page\n"), static_cast<qsizetype>(pages.size()));
}

TEST_F(QtUserInterfaceTest, DiscardedDocumentLeavesNoPdf) {
    const QString pdf = dir_.filePath("killed.pdf");
    QtUserInterface ui;
    ui.SetPrinterOptions({pdf.toStdString(), false});
    ui.GetPrinter().PrintLine("never printed");
    ui.GetPrinter().KillDoc();
    EXPECT_FALSE(QFile::exists(pdf));
}
// A settings file the person may write, in a folder that will not let it be replaced: the
// folder is named, with why, not the file.
TEST_F(QtUserInterfaceTest, ASettingsFolderThatRefusesIsNamedWithWhy) {
    namespace fs = std::filesystem;
    using P = fs::perms;
    if (::geteuid() != 0) GTEST_SKIP() << "the folders must belong to another user than the test";
    const fs::path root = dir_.path().toStdString();
    fs::permissions(root,
                    P::owner_all | P::group_read | P::group_exec | P::others_read | P::others_exec);
    const P readOnly = P::owner_read | P::owner_exec | P::group_read | P::group_exec |
                       P::others_read | P::others_exec;
    const P everyone = P::owner_read | P::owner_write | P::group_read | P::group_write |
                       P::others_read | P::others_write;
    const std::vector<std::tuple<std::string, P, std::string>> cases = {
        {"readonly", readOnly, "(the folder is read-only: no file can be saved in it)"},
        {"shared", P::all | P::sticky_bit,
         "(in this folder only a file's owner may replace it, and settings.ini belongs to "
         "another user)"},
    };
    for (const auto& [name, folderPerms, why] : cases) {
        const fs::path folder = root / name;
        fs::create_directories(folder);
        const fs::path file = folder / "settings.ini";
        {
            QtUserInterface ui(nullptr, file.string());
            ui.SaveSetting("kelvdor6p", "startup", "directory", "/before");
        }
        fs::permissions(file, everyone);
        fs::permissions(folder, folderPerms);
        std::vector<UnattendedNote> notes;
        {
            testing::OrdinaryUser user; // the super-user may write anywhere
            QtUserInterface ui(nullptr, file.string());
            UnattendedRun watch(ui);
            ui.SaveSetting("kelvdor6p", "startup", "directory", "/data");
            notes = watch.TakeNotes();
        }
        fs::permissions(folder, P::all);
        ASSERT_EQ(notes.size(), 1u) << name;
        EXPECT_EQ(notes[0].text, std::string(QtUserInterface::SettingsNotSavedText) + "\n\n" +
                                     folder.string() + ": Permission denied " + why);
    }
}

// A PDF file that cannot be written is a printer error that names the file and why.
TEST_F(QtUserInterfaceTest, UnwritablePdfIsAPrinterErrorNamingTheFile) {
    ASSERT_TRUE(QDir(dir_.path()).mkpath("folder.pdf"));
    const std::vector<std::pair<std::string, std::string>> cases = {
        {dir_.filePath("no/such/folder/x.pdf").toStdString(), "Path not found"},
        {dir_.filePath("folder.pdf").toStdString(), "Path/File access error"},
    };
    for (const auto& [pdf, reason] : cases) {
        QtUserInterface ui;
        ui.SetPrinterOptions({pdf, false});
        try {
            ui.GetPrinter().PrintLine("x");
            ADD_FAILURE() << "printing to " << pdf << " must raise";
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), err::PrinterError);
            EXPECT_EQ(e.Description(), "Printer error\n\n" + pdf + ": " + reason);
        }
    }
    EXPECT_TRUE(QFileInfo(dir_.filePath("folder.pdf")).isDir());
    EXPECT_FALSE(QFileInfo::exists(dir_.filePath("no")));
}

TEST_F(QtUserInterfaceTest, MessageBoxReturnsThePressedButton) {
    QtUserInterface ui;
    QTimer::singleShot(0, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->button(QMessageBox::No)->click();
    });
    // A watchdog so that a box that was not found cannot block the test.
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    EXPECT_EQ(
        ui.MsgBox("Are you sure you want to exit?", MessageButtons::YesNo, MessageIcon::Question),
        MessageAnswer::No);
}

// The About box's text is two short lines: the box is still wide enough for its title.
TEST_F(QtUserInterfaceTest, AShortMessageStillShowsItsWholeTitle) {
    QtUserInterface ui;
    int width = 0, needed = 0;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            width = box->width();
            needed = TitleWidth(box, box->windowTitle());
            EXPECT_EQ(box->windowTitle(), "About Kelvidore");
            box->button(QMessageBox::Ok)->click();
        }
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* w = QApplication::activeModalWidget()) w->close();
    });
    ui.MsgBox("Kelvidore\nVersion 6", MessageButtons::Ok, MessageIcon::Information,
              "About Kelvidore");
    EXPECT_GT(needed, 0);
    EXPECT_GE(width, needed);
}

TEST(QtFileDialogSettings, FiltersAndDefaultSuffix) {
    EXPECT_EQ(QtNameFilters("Defaults (*.DFT)|*.DFT|All (*.*)|*.*"),
              (std::vector<std::string>{"Defaults (*.DFT) (*.DFT *.dft)", "All (*.*) (*.*)"}));
    EXPECT_EQ(QtNameFilters("FAM (*.FAM)|*.FAM|"),
              (std::vector<std::string>{"FAM (*.FAM) (*.FAM *.fam)"}));
    EXPECT_EQ(QtNameFilters("Text (*.txt)|*.txt;*.Prn"),
              (std::vector<std::string>{"Text (*.txt) (*.txt *.TXT *.Prn *.prn *.PRN)"}));
    EXPECT_EQ(DialogDefaultSuffix("*.DFT"), "DFT");
    EXPECT_EQ(DialogDefaultSuffix(".GPF"), "GPF");
    EXPECT_EQ(DialogDefaultSuffix("SIG"), "SIG");
    EXPECT_EQ(DialogDefaultSuffix(""), "");
}

// A run's turns come at most once a frame: a turn asked for within a frame of the last one is
// skipped, the next one after the frame is taken, and a full turn is never skipped.
TEST_F(QtUserInterfaceTest, ARunsTurnWithinAFrameOfTheLastIsSkipped) {
    QtUserInterface ui;
    int handled = 0;
    auto post = [&handled] {
        QTimer::singleShot(0, QCoreApplication::instance(), [&handled] { ++handled; });
    };
    post();
    QElapsedTimer clock;
    clock.start();
    ui.ProcessEvents();
    ASSERT_EQ(handled, 1);
    post();
    ui.ProcessEventsInRun();
    // A machine that stalled past the frame takes the turn, rightly.
    if (clock.elapsed() < 30) {
        EXPECT_EQ(handled, 1);
    }
    ui.ProcessEvents();
    EXPECT_EQ(handled, 2);
    post();
    QThread::msleep(60);
    ui.ProcessEventsInRun();
    EXPECT_EQ(handled, 3);
}

TEST_F(QtUserInterfaceTest, EndProgramMarksTheEnd) {
    QtUserInterface ui;
    EXPECT_FALSE(ui.ProgramEnding());
    ui.ProcessEvents();
    ui.EndProgram(0);
    EXPECT_TRUE(ui.ProgramEnding());
}

} // namespace
} // namespace kv
