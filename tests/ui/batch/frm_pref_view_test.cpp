// The preferences dialog on screen (offscreen): every control has its widget, Enter is
// the Cancel button, and OK closes the modal dialog.
#include "ui/batch/frm_pref.h"
#include "ui/batch/frm_pref_handlers.h"
#include "ui/batch/frm_pref_view.h"

#include "app/qt_app.h"
#include "platform/ui/fake_user_interface.h"
#include "ui/strategy_screen/app_settings.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(FrmPrefView, ShowsBoundWidgetsAndOkClosesIt) {
    test::App();
    FrmPref form;
    AppSettings settings;
    settings.DataDirectory = "/srv/ft";
    settings.StartupDefaultsFile = "/home/me/start.dft";
    FakeUserInterface ui;
    FrmPrefWindow window(form, nullptr);
    FrmPrefHandlers handlers(form, settings, ui, window.Hooks());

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

} // namespace
} // namespace kv
