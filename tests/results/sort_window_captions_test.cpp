// The sort screen's captions are read whole: no option button cuts its own caption short,
// and each stays inside its frame.
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/ui/fake_user_interface.h"
#include "results/frm_sort.h"
#include "results/frm_sort_handlers.h"
#include "results/frm_sort_view.h"
#include "results/summary_record.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QRadioButton>

namespace kv {
namespace {

// Opens the sort screen on a real Qt window, with a fake user interface for the rest, and measures
// its two order buttons. The application object is created once, before the view, and never
// deleted.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(SortWindowCaptions, OrderButtonsShowTheirWholeCaptions) {
    App();
    FrmTab frmTab;
    FrmMainForm frmMain;
    SummaryRecord current;
    FakeUserInterface ui;
    FrmSort form;
    FrmSortHandlers handlers(form, {frmTab, frmMain, current, ui});
    FrmSortView view(form, handlers);
    handlers.mnuFunctionSort_Click();
    // Qt finds children by object name, so these names must match those the view gives its
    // widgets.
    auto* frame = view.Window()->findChild<QGroupBox*>("fraSort");
    ASSERT_NE(frame, nullptr);
    for (const char* name : {"OptSort(0)", "OptSort(1)"}) {
        auto* option = view.Window()->findChild<QRadioButton*>(name);
        ASSERT_NE(option, nullptr) << name;
        // The size hint is the width Qt asks for the button with its caption; less would cut the
        // text.
        EXPECT_GE(option->width(), option->sizeHint().width())
            << name << " cuts \"" << option->text().toStdString() << "\"";
        // A widget's geometry is in its parent's coordinates, so the comparison holds for a button
        // placed directly in the frame.
        EXPECT_LE(option->geometry().right(), frame->contentsRect().right()) << name;
    }
    view.Window()->close();
}

} // namespace
} // namespace kv
