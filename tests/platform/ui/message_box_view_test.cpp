// Every message box fits the screen: a text taller than the screen stands in a scrolling
// area and the buttons stay inside the box. The boxes are built and shown, never run, so
// nothing waits for a click.
#include "platform/ui/qt_user_interface.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kv {
namespace {

class MessageBoxView : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!QApplication::instance()) {
            static int argc = 1;
            static char name[] = "test_platform_ui";
            static char* argv[] = {name, nullptr};
            static QApplication app(argc, argv);
        }
    }
};

std::string Lines(int count, const std::string& line) {
    std::string text = "Default file - S.DFT holds values that cannot be entered on the screen; "
                       "they were brought into range:";
    for (int i = 1; i <= count; ++i) text += "\n" + line + " " + std::to_string(i);
    return text;
}

struct Case {
    const char* name;
    std::string text;
    MessageButtons buttons;
    MessageIcon icon;
    bool scrolls; // the text stands in a scrolling area
};

TEST_F(MessageBoxView, EveryBoxAndItsButtonsFitTheScreen) {
    const Case cases[] = {
        {"300 lines", Lines(300, "\"Stop % 1\" on the Stops tab: 0 became 1"), MessageButtons::Ok,
         MessageIcon::Exclamation, true},
        {"300 lines, three buttons", Lines(300, "a line"), MessageButtons::YesNoCancel,
         MessageIcon::Question, true},
        {"300 lines, no icon", Lines(300, "a line"), MessageButtons::OkCancel, MessageIcon::None,
         true},
        {"one very long line", std::string(40000, 'x') + " " + std::string(40000, 'y'),
         MessageButtons::Ok, MessageIcon::Critical, true},
        {"a short message", "Please select a money market fund", MessageButtons::Ok,
         MessageIcon::None, false},
        {"ten lines", Lines(10, "a line"), MessageButtons::Ok, MessageIcon::Exclamation, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QMessageBox> box =
            BuildMessageBox(nullptr, MessageBoxRequest{c.text, c.buttons, c.icon, "Kelvidore", {}});
        box->show();
        QApplication::processEvents();
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(box->frameGeometry().height(), screen.height());
        EXPECT_LE(box->frameGeometry().width(), screen.width());
        ASSERT_FALSE(box->buttons().isEmpty());
        for (QAbstractButton* b : box->buttons()) {
            const QRect r(b->mapTo(box.get(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(box->rect().contains(r)) << b->text().toStdString();
            EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
        }
        auto* area = box->findChild<QPlainTextEdit*>("messageText");
        EXPECT_EQ(area != nullptr, c.scrolls);
        if (area) {
            // The whole text is there to scroll through, and the area shows a good part of it.
            EXPECT_EQ(area->toPlainText().toStdString(), c.text);
            EXPECT_TRUE(area->isVisible());
            EXPECT_TRUE(area->isReadOnly());
            EXPECT_GE(area->height(), screen.height() / 3);
            EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
            // Every line fits the width: no line is cut at the right.
            EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0);
        }
        box->hide();
    }
}

} // namespace
} // namespace kv
