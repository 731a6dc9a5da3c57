// The cancel box on screen (offscreen): shown while loaded, its button sets the flag.
#include "platform/ui/run_flags.h"
#include "platform/ui/title_width_view.h"
#include "results/cancel_box.h"
#include "results/frm_cancel_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include <cstdlib>

namespace kv {
namespace {

// Qt allows one application object per process and keeps referring to argc and argv, so all of
// them are static. The object is never deleted, which avoids tearing Qt down among the other
// statics at exit.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The test drives the box and looks at the widgets. It starts no event loop, so captions and
// visibility have to reach the window before each call returns.
TEST(FrmCancelViewTest, ShownWhileLoadedAndItsButtonCancels) {
    App();
    RunFlags control;
    FrmCancel box(control);
    FrmCancelView view(box);
    EXPECT_FALSE(view.Window()->isVisible());
    EXPECT_EQ(view.Window()->windowTitle(), "Kelvidore Cancel");
    // Wide enough for its whole title, the button in the middle.
    EXPECT_GE(view.Window()->width(), TitleWidth(view.Window(), view.Window()->windowTitle()));
    auto* middle = view.Window()->findChild<QPushButton*>("cmdCancel");
    // Positions are whole pixels, so the two halves may differ by one.
    EXPECT_LE(std::abs(middle->geometry().center().x() - view.Window()->width() / 2), 1);
    // Set after the view was built: the label has to follow later caption changes, not just copy
    // the first one.
    box.lblCancel.SetCaption("Press CANCEL to stop summary load");
    box.Show();
    EXPECT_TRUE(view.Window()->isVisible());
    auto* label = view.Window()->findChild<QLabel*>("lblCancel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Press CANCEL to stop summary load");
    auto* button = view.Window()->findChild<QPushButton*>("cmdCancel");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "Cancel");
    // click() runs the connected code before it returns, so the flag can be checked on the next
    // line.
    button->click();
    EXPECT_TRUE(control.CancelRequested);
    box.Unload();
    EXPECT_FALSE(view.Window()->isVisible());
}

} // namespace
} // namespace kv
