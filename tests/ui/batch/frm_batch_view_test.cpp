// The batch list editor on screen (offscreen): every control has its widget, the person's
// clicks reach the handlers, and closing the window by its frame is Cancel.
#include "ui/batch/frm_batch.h"
#include "ui/batch/frm_batch_handlers.h"
#include "ui/batch/frm_batch_view.h"

#include "app/qt_app.h"
#include "batch_test_support.h"
#include "forms/frm_tab/frm_tab_dialogs.h"
#include "platform/ui/fake_user_interface.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cstdlib>

#include <filesystem>

namespace kv {
namespace {

// Supplies the CMDialog1 that the handlers' constructor needs. These tests open no file dialog
// through it.
struct DialogHost : Form {
    DialogHost() : Form("frmTab") {}
    CommonDialog CMDialog1{this, "CMDialog1"};
};

// Drives the same handlers through real widgets. A click must travel from widget to form to
// handler, and the result must come back from the form to the widget.
TEST(FrmBatchView, ShowsBoundWidgetsAndTheFrameCloseIsCancel) {
    // Qt needs its application object before the first widget is created, so this stands ahead of
    // everything else.
    test::App();
    test::BatchTempFolder folder;
    test::WriteWhole(folder.File("a.dft"), "x");
    // A named variable, since the handlers refuse a temporary string and keep a reference. It is
    // declared before them and so outlives them.
    const std::string programDirectory = folder.path.string();
    FakeUserInterface ui;
    DialogHost host;
    FrmBatch form;
    // Built before the handlers because they take its hooks, and after the form, which it shows.
    // The QWidget itself comes with Create: Window() is null again once the editor has closed.
    FrmBatchWindow window(form, nullptr);
    FrmBatchHandlers handlers(form, host.CMDialog1, programDirectory, ui, window.Hooks());

    handlers.mnuBatchCreate_Click();
    QWidget* w = window.Window();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Kelvidore Batch");
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    // findChild looks up the object name, so each widget has to carry the name of its control. The
    // lines below use the results without a null check and depend on this.
    for (const char* name :
         {"drvBatch", "DirBatch", "fileBatch", "cmdAdd", "cmdRemove", "lstBatch", "cmdSave",
          "cmdCancel", "chkBatch", "TxtBatch", "ChkSummary", "chkDetail", "chkRank", "lblDetail"})
        EXPECT_NE(w->findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(w->findChild<QPushButton*>("cmdAdd")->text(), "Add");
    EXPECT_EQ(w->findChild<QCheckBox*>("chkRank")->text(), "Include Rank List");
    // The widget exists from the start but stays hidden until a results file is chosen.
    EXPECT_FALSE(w->findChild<QLineEdit*>("TxtBatch")->isVisible());

    // The person picks the file and presses Add.
    auto* files = w->findChild<QListWidget*>("fileBatch");
    ASSERT_EQ(files->count(), 1);
    // Selects in the widget, not in the form. Add reads the form's list, so the entry appears only
    // if the view passes the selection on.
    files->setCurrentRow(0);
    w->findChild<QPushButton*>("cmdAdd")->click();
    ASSERT_EQ(form.lstBatch.ListCount(), 1);
    EXPECT_EQ(w->findChild<QListWidget*>("lstBatch")->item(0)->toolTip().toStdString(),
              programDirectory + "/a.dft");

    // Takes the way of the window's close button. It must end as Cancel does: the handlers
    // unloaded, the window gone and the entries dropped.
    w->close();
    EXPECT_FALSE(handlers.Loaded());
    EXPECT_EQ(window.Window(), nullptr);
    EXPECT_EQ(form.lstBatch.ListCount(), 0);
    // Opened again: a new window from the initial state.
    handlers.mnuBatchCreate_Click();
    // The window is fetched anew here. The pointer w belongs to the window that was closed and
    // must not be used after that.
    ASSERT_NE(window.Window(), nullptr);
    EXPECT_EQ(window.Window()->findChild<QListWidget*>("lstBatch")->count(), 0);
    window.Window()->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_FALSE(handlers.Loaded());
}

// Checks the layout by measuring it, so a longer caption or another font that no longer fits shows
// up here and not as cut-off text on screen.
TEST(FrmBatchView, EveryCaptionShowsWholeAndTheWindowStaysOffTheMenuBar) {
    test::App();
    test::BatchTempFolder folder;
    FakeUserInterface ui;
    DialogHost host;
    FrmBatch form;
    QMainWindow main;
    main.menuBar()->addMenu("&File");
    // A fixed place and size for the main window, so the editor's position can be compared with
    // the menu bar below.
    main.setGeometry(0, 0, 1024, 768);
    main.show();
    FrmBatchWindow window(form, &main);
    const std::string programDirectory = folder.path.string();
    FrmBatchHandlers handlers(form, host.CMDialog1, programDirectory, ui, window.Hooks());
    handlers.mnuBatchCreate_Click();
    QWidget* w = window.Window();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), &main); // kept above the main window
    // Starts at 0,0 because a child's geometry is given relative to its parent, not to the screen.
    const QRect inside(0, 0, w->width(), w->height());
    for (auto* box : w->findChildren<QCheckBox*>()) {
        // sizeHint is the width the box needs for its tick and caption. Anything narrower would
        // cut the caption.
        EXPECT_GE(box->width(), box->sizeHint().width()) << box->text().toStdString();
        EXPECT_TRUE(inside.contains(box->geometry())) << box->text().toStdString();
    }
    auto* note = w->findChild<QLabel*>("lblDetail");
    // The note wraps, so the height it needs depends on its width: the narrower the label, the
    // more lines it takes.
    EXPECT_GE(note->height(), note->heightForWidth(note->width()));
    EXPECT_TRUE(inside.contains(note->geometry()));
    auto* file = w->findChild<QLineEdit*>("TxtBatch");
    // The name's box begins to the right of its check box, so a long caption can't run underneath
    // it.
    EXPECT_GT(file->x(), w->findChild<QCheckBox*>("chkBatch")->geometry().right());
    auto* folders = w->findChild<QListWidget*>("DirBatch");
    // Room for at least eight lines of text in the folder list.
    EXPECT_GE(folders->height(), 8 * folders->fontMetrics().height());
    // With the main window at y = 0 and a menu bar 22 pixels high, the editor must start at 23 or
    // lower.
    EXPECT_GT(w->y(), main.y() + main.menuBar()->height());
    w->close();
}

// Entries in one deep folder differ only at their ends: the list shows the ends, and each
// entry's tip is its whole path.
TEST(FrmBatchView, EntriesShowTheEndsOfTheirPaths) {
    test::App();
    test::BatchTempFolder folder;
    // Three nested folders with long names make each path wider than the list, which the assertion
    // in the loop confirms before the shortened text is judged.
    const std::string deep =
        (folder.path / "a rather long folder name" / "and another long one" / "strategies")
            .string();
    std::filesystem::create_directories(deep);
    for (const char* name : {"ALPHA.DFT", "BRAVO.DFT"}) test::WriteWhole(deep + "/" + name, "x");
    // The editor lists the program's folder, so pointing it at the deep folder puts both files in
    // the list without opening any subfolder.
    const std::string programDirectory = deep;
    FakeUserInterface ui;
    DialogHost host;
    FrmBatch form;
    FrmBatchWindow window(form, nullptr);
    FrmBatchHandlers handlers(form, host.CMDialog1, programDirectory, ui, window.Hooks());
    handlers.mnuBatchCreate_Click();
    QWidget* w = window.Window();
    ASSERT_NE(w, nullptr);
    auto* files = w->findChild<QListWidget*>("fileBatch");
    ASSERT_EQ(files->count(), 2);
    // Adds in the order of the file list, so row 0 of the entries is ALPHA.DFT and row 1 is
    // BRAVO.DFT, as the second loop expects.
    for (int row = 0; row < 2; ++row) {
        files->setCurrentRow(row);
        w->findChild<QPushButton*>("cmdAdd")->click();
    }
    auto* entries = w->findChild<QListWidget*>("lstBatch");
    ASSERT_EQ(entries->count(), 2);
    // Saves a picture of the window if the variable names a file. Without it getenv gives null and
    // the test goes on unchanged.
    if (const char* path = std::getenv("KV_BATCH_SCREENSHOT")) w->grab().save(path);
    // The viewport is the area where the text is drawn, without the frame or a scroll bar, so its
    // width is the true limit for a line.
    const int room = entries->viewport()->width();
    for (int row = 0; row < 2; ++row) {
        const std::string name = row == 0 ? "ALPHA.DFT" : "BRAVO.DFT";
        const QString path = QString::fromStdString(deep + "/" + name);
        EXPECT_EQ(form.lstBatch.List(row), path.toStdString()); // the list keeps the path
        EXPECT_EQ(entries->item(row)->toolTip(), path);
        // Too long for the list: what shows fits and ends with the file's name.
        ASSERT_GT(entries->fontMetrics().horizontalAdvance(path), room);
        // The widget's text is shortened for display, while the form's list and the tip keep the
        // whole path. Saving reads the form, so what the screen shows can't get into a list file.
        const QString shown = entries->item(row)->text();
        EXPECT_LE(entries->fontMetrics().horizontalAdvance(shown), room) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(QString::fromStdString(name))) << shown.toStdString();
    }
    w->findChild<QPushButton*>("cmdCancel")->click();
}

} // namespace
} // namespace kv
