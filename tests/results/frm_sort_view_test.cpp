// The sort screen on screen (offscreen): every control bound by name, shown by the
// command with its keys, and its window frame closing it like Cancel.
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/ui/fake_user_interface.h"
#include "results/frm_sort.h"
#include "results/frm_sort_handlers.h"
#include "results/frm_sort_view.h"
#include "results/summary_record.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QRadioButton>

namespace kv {
namespace {

// Ties the sort form and its handlers to a real Qt window and checks that each side follows the
// other. The menu command fills the model and shows the window. A click on a radio button travels
// back to the model, and closing the frame unloads the form. App must be called before the view is
// built, since Qt widgets need a QApplication.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(FrmSortViewTest, ShownWithItsKeysAndClosedByItsFrame) {
    App();
    FrmTab frmTab;
    FrmMainForm frmMain;
    SummaryRecord current;
    FakeUserInterface ui;
    FrmSort form;
    FrmSortHandlers handlers(form, {frmTab, frmMain, current, ui});
    FrmSortView view(form, handlers);
    // An empty text means that the view found nothing wrong when it bound the controls.
    EXPECT_EQ(view.Problems(), "");
    EXPECT_FALSE(view.Window()->isVisible());

    handlers.mnuFunctionSort_Click();
    EXPECT_TRUE(view.Window()->isVisible());
    EXPECT_EQ(view.Window()->windowTitle(), "Kelvidore Sort");
    auto* keys = view.Window()->findChild<QComboBox*>("cboSort");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->count(), 17);
    EXPECT_EQ(keys->currentText(), "Test Case");
    // Members of a control array are found by a widget name that includes the index.
    auto* ascending = view.Window()->findChild<QRadioButton*>("OptSort(0)");
    auto* descending = view.Window()->findChild<QRadioButton*>("OptSort(1)");
    ASSERT_NE(ascending, nullptr);
    ASSERT_NE(descending, nullptr);
    EXPECT_TRUE(ascending->isChecked());
    EXPECT_EQ(ascending->text(), "Ascending Order");

    descending->click();
    EXPECT_TRUE(form.OptSort[1].Value());
    // Closes through the window itself, not the Cancel button, yet the form must end up unloaded.
    view.Window()->close();
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(view.Window()->isVisible());
}

} // namespace
} // namespace kv
