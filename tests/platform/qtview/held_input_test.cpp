// Held keys and buttons meet a modal window: the hold ends there, one message per action,
// and whatever a handler raises is shown once while the program goes on.
#include "platform/qtview/held_input_support.h"
#include "platform/qtview/qt_app.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

namespace kv {
namespace {

// A window whose box answers Enter, and whose arrow answers each press, with a message.
struct Window {
    QWidget w;
    QLineEdit* edit = new QLineEdit(&w);
    QToolButton* arrow = new QToolButton(&w);
    test::RealMessageBoxes ui;
    int entered = 0;
    int pressed = 0;
    Window() {
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(edit);
        layout->addWidget(arrow);
        arrow->setAutoRepeat(true);
        QObject::connect(edit, &QLineEdit::returnPressed, [this] {
            ++entered;
            ui.MsgBox("refused");
        });
        QObject::connect(arrow, &QToolButton::clicked, [this] {
            ++pressed;
            ui.MsgBox("refused");
        });
        w.show();
        w.activateWindow();
        edit->setFocus();
        QApplication::processEvents();
    }
};

// Enter held in a box whose Enter brings a message: the repeats neither answer the message
// nor, once it is closed, bring another; a fresh press does.
TEST(HeldInput, AKeyHeldWhenAMessageComesUpNeitherAnswersItNorRepeatsAfterIt) {
    test::App();
    for (const int closeAfter : {80, 400, 1200}) {
        SCOPED_TRACE("message closed after " + std::to_string(closeAfter) + " ms");
        Window win;
        win.ui.closeBox = [closeAfter](std::chrono::milliseconds open) {
            return open.count() >= closeAfter;
        };
        {
            test::KeyHold enter(win.edit, Qt::Key_Return, "\r", 100, 20);
            test::RunFor(1500);
        }
        test::RunFor(closeAfter + 100);
        EXPECT_EQ(win.entered, 1);
        EXPECT_EQ(win.ui.MessageTexts().size(), 1u);
        EXPECT_EQ(win.ui.deepest, 1);
        // Typing goes on as before once the key is pressed again.
        { test::KeyHold enter(win.edit, Qt::Key_Return, "\r", 1000, 20); }
        test::RunFor(closeAfter + 100);
        EXPECT_EQ(win.entered, 2);
    }
}

// A held key repeats into its box as long as nothing comes up.
TEST(HeldInput, AKeyHeldWithNothingInTheWayRepeats) {
    test::App();
    Window win;
    {
        test::KeyHold x(win.edit, Qt::Key_X, "x", 100, 20);
        test::RunFor(800);
    }
    EXPECT_GT(win.edit->text().size(), 5);
    EXPECT_TRUE(win.ui.MessageTexts().empty());
}

// An arrow held down whose press brings a message: one message, and the arrow is up again.
TEST(HeldInput, AnArrowHeldWhenAMessageComesUpIsLetGo) {
    test::App();
    Window win;
    test::PressAndHold(win.arrow);
    test::RunFor(2000);
    test::ReleaseOver(win.arrow);
    test::RunFor(400);
    EXPECT_EQ(win.pressed, 1);
    EXPECT_EQ(win.ui.MessageTexts().size(), 1u);
    EXPECT_FALSE(win.arrow->isDown());
}

// An error a handler raises is shown once as the program's message; the program goes on and
// the next press is handled as the first.
TEST(HeldInput, AnErrorAHandlerRaisesIsShownOnceAndTheProgramGoesOn) {
    ProgramApplication& app = test::App();
    std::vector<std::string> shown;
    app.SetErrorReport([&shown](const std::string& text) { shown.push_back(text); });
    QPushButton button;
    int presses = 0;
    QObject::connect(&button, &QPushButton::clicked, [&presses] {
        ++presses;
        throw RuntimeError(28, "Out of stack space");
    });
    button.show();
    test::Click(&button);
    test::Click(&button);
    app.SetErrorReport(nullptr);
    EXPECT_EQ(presses, 2);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find("Out of stack space"), std::string::npos) << shown[0];
}

} // namespace
} // namespace kv
