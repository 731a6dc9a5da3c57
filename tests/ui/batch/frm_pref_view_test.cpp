// The preferences dialog on screen (offscreen): every control has its widget, Enter is
// the Cancel button, and OK closes the modal dialog.
#include "ui/batch/frm_pref.h"
#include "ui/batch/frm_pref_handlers.h"
#include "ui/batch/frm_pref_view.h"

#include "app/qt_app.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/fake_user_interface.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace kv {
namespace {

// The preferences dialog over settings with a data folder and a start-up strategy file.
struct FrmPrefView : ::testing::Test {
    FrmPrefView() {
        settings.DataDirectory = "/srv/ft";
        settings.StartupDefaultsFile = "/home/me/start.dft";
    }
    QApplication& app = test::App(); // before any widget
    FrmPref form;
    AppSettings settings;
    FakeUserInterface ui;
    FrmPrefWindow window{form, nullptr};
    FrmPrefHandlers handlers{form, settings, ui, window.Hooks()};
};

TEST_F(FrmPrefView, ShowsBoundWidgetsAndOkClosesIt) {

    bool checked = false;
    QTimer::singleShot(0, [&] {
        QDialog* d = window.Dialog();
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), "Kelvidore Preferences");
        for (const char* name :
             {"Frame1", "lbldrive", "txtDrive", "txtDefaultDrive", "cmdDirectory", "txtDirectory",
              "Frame2", "txtDefaultFile", "cmdParameter", "cmdOK", "cmdCancel"})
            EXPECT_NE(d->findChild<QWidget*>(name), nullptr) << name;
        EXPECT_EQ(d->findChild<QLineEdit*>("txtDirectory")->text(), "/srv/ft");
        EXPECT_EQ(d->findChild<QLineEdit*>("txtDefaultFile")->text(), "/home/me/start.dft");
        EXPECT_TRUE(d->findChild<QPushButton*>("cmdCancel")->isDefault());
        auto* file = d->findChild<QLineEdit*>("txtDefaultFile");
        file->selectAll();
        file->backspace(); // as the person empties the box
        d->findChild<QPushButton*>("cmdOK")->click();
        checked = true;
    });
    handlers.mnuFilePreferences_Click(); // returns when OK has closed the dialog
    EXPECT_TRUE(checked);
    EXPECT_EQ(window.Dialog(), nullptr);
    EXPECT_EQ(settings.StartupDefaultsFile, "");
    EXPECT_EQ(ui.CallsOf(UiCallKind::DeleteSetting).size(), 1u);
}

// Every caption is whole on screen: the instruction clears the frame's title and has room
// for all its wrapped lines, the drive caption is as wide as its text and the drive box
// stands beside it on the same row.
TEST_F(FrmPrefView, CaptionsAreWholeAndTheDriveBoxSitsBesideItsCaption) {
    settings.DataDrive = "/";
    settings.StartupDefaultsFile.clear();

    bool checked = false;
    QTimer::singleShot(0, [&] {
        QDialog* d = window.Dialog();
        ASSERT_NE(d, nullptr);
        auto* frame = d->findChild<QGroupBox*>("Frame1");
        auto* lbl = d->findChild<QLabel*>("lbldrive");
        ASSERT_EQ(lbl->text().toStdString(), PrefFolderInstruction);
        QStyleOptionGroupBox opt;
        opt.initFrom(frame);
        opt.text = frame->title();
        opt.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        opt.textAlignment = frame->alignment();
        opt.lineWidth = 1;
        const QRect inside = frame->style()->subControlRect(QStyle::CC_GroupBox, &opt,
                                                            QStyle::SC_GroupBoxContents, frame);
        EXPECT_GE(lbl->y(), inside.top()) << "inside the frame, under its title";
        const QRect needed =
            QFontMetrics(lbl->font())
                .boundingRect(QRect(0, 0, lbl->width(), 10000), Qt::TextWordWrap, lbl->text());
        EXPECT_GE(lbl->height(), needed.height());

        auto* caption = d->findChild<QLineEdit*>("txtDrive");
        auto* drive = d->findChild<QLineEdit*>("txtDefaultDrive");
        ASSERT_EQ(caption->text().toStdString(), PrefFolderDriveCaption);
        if (const char* path = std::getenv("KV_PREF_SCREENSHOT")) d->grab().save(path);
        const QMargins m = caption->textMargins();
        EXPECT_GE(caption->width(),
                  QFontMetrics(caption->font()).horizontalAdvance(caption->text()) + m.left() +
                      m.right());
        EXPECT_EQ(caption->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(caption->hasFrame());
        EXPECT_GE(caption->y(), lbl->geometry().bottom());
        EXPECT_EQ(drive->y(), caption->y());
        EXPECT_GT(drive->x(), caption->geometry().right());
        EXPECT_EQ(drive->text(), "/");
        EXPECT_GT(d->findChild<QWidget*>("cmdDirectory")->y(), drive->geometry().bottom());
        EXPECT_LE(frame->findChild<QWidget*>("txtDirectory")->geometry().bottom(), frame->height());
        d->findChild<QPushButton*>("cmdOK")->click();
        checked = true;
    });
    handlers.mnuFilePreferences_Click();
    EXPECT_TRUE(checked);
}

// Escape and the title bar's close only close the dialog: nothing is asked or stored, and
// the program goes on.
TEST_F(FrmPrefView, EscapeClosesTheDialogWithoutAskingToEnd) {

    for (const bool titleBar : {false, true}) {
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            QDialog* d = window.Dialog();
            ASSERT_NE(d, nullptr);
            d->findChild<QLineEdit*>("txtDefaultFile")->setText("/elsewhere.dft");
            if (titleBar) {
                d->close();
            } else {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(d, &escape);
            }
            pressed = true;
        });
        handlers.mnuFilePreferences_Click(); // returns when the dialog has closed
        EXPECT_TRUE(pressed);
        EXPECT_EQ(window.Dialog(), nullptr);
        EXPECT_TRUE(ui.Calls().empty()) << "nothing asked, nothing stored";
        EXPECT_FALSE(ui.ProgramEnding());
        EXPECT_EQ(settings.StartupDefaultsFile, "/home/me/start.dft");
    }
}

} // namespace
} // namespace kv
