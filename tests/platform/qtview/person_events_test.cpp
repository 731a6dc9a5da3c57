// Key codes and shift states as handlers receive them; the window's caption and pointer.
#include "platform/controls/controls.h"
#include "platform/qtview/form_view.h"
#include "platform/qtview/person_events_view.h"
#include "qt_app.h"

#include <QLineEdit>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

namespace kv {
namespace {

// Checks the numbers handlers get for Qt keys and modifiers, then a FormView that carries changes
// of a Form to real widgets. The key tests compare plain values and need no application. The
// binding tests call test::App() first, because Qt allows no widget before its application object
// exists. They change the model after the view is built and read the result from the widget. A key
// without a code, such as Key_Egrave, is expected to give 0.
TEST(ClassicKeys, CodesOfTheKeysHandlersTest) {
    struct Case {
        int qtKey;
        int code;
    };
    for (const Case& c :
         {Case{Qt::Key_A, 65},    {Qt::Key_Z, 90},      {Qt::Key_0, 48},       {Qt::Key_9, 57},
          {Qt::Key_Return, 13},   {Qt::Key_Enter, 13},  {Qt::Key_Escape, 27},  {Qt::Key_Tab, 9},
          {Qt::Key_Backspace, 8}, {Qt::Key_Delete, 46}, {Qt::Key_Left, 37},    {Qt::Key_Up, 38},
          {Qt::Key_Right, 39},    {Qt::Key_Down, 40},   {Qt::Key_F1, 112},     {Qt::Key_F12, 123},
          {Qt::Key_PageUp, 33},   {Qt::Key_Home, 36},   {Qt::Key_Period, 190}, {Qt::Key_Minus, 189},
          {Qt::Key_Egrave, 0}})
        EXPECT_EQ(ClassicKeyCode(c.qtKey), c.code) << c.qtKey;
}

// The modifiers are bits that add up: Shift 1 and Alt 4 give 5.
TEST(ClassicKeys, ShiftMask) {
    EXPECT_EQ(ClassicShift(Qt::NoModifier), 0);
    EXPECT_EQ(ClassicShift(Qt::ShiftModifier), 1);
    EXPECT_EQ(ClassicShift(Qt::ControlModifier), 2);
    EXPECT_EQ(ClassicShift(Qt::AltModifier), 4);
    EXPECT_EQ(ClassicShift(Qt::ShiftModifier | Qt::AltModifier), 5);
}

TEST(FormBinding, CaptionAndPointerReachTheWindow) {
    test::App();
    Form form("frmDemo");
    QWidget root;
    FormView view(form, &root);
    form.SetCaption("Optimize Parameters");
    EXPECT_EQ(root.windowTitle(), "Optimize Parameters");
    form.SetPointer(MousePointer::Hourglass);
    EXPECT_EQ(root.cursor().shape(), Qt::WaitCursor);
    form.SetPointer(MousePointer::Default);
    EXPECT_EQ(root.cursor().shape(), Qt::ArrowCursor);
}

TEST(FormBinding, UnbindingLeavesTheModelWorking) {
    test::App();
    Form form("frm");
    TextBox txt(&form, "txt");
    auto root = std::make_unique<QWidget>();
    auto* edit = new QLineEdit(root.get());
    // The text box and the edit share nothing but this name, so it has to equal the one given to
    // the model.
    edit->setObjectName("txt");
    {
        // The inner block ends the view while the form and the widgets both live on.
        FormView view(form, root.get());
        txt.SetText("a");
        EXPECT_EQ(edit->text(), "a");
    }
    txt.SetText("b"); // no view any more: nothing to refresh, nothing breaks
    EXPECT_EQ(edit->text(), "a");
    // Deleting the root deletes its child too, so edit dangles from here on and just the model may
    // be read.
    root.reset();
    txt.SetText("c");
    EXPECT_EQ(txt.Text(), "c");
}

} // namespace
} // namespace kv
