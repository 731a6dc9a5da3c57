// A key pressed again is a new hold, whatever became of its last release: the keyboard's
// events here are built where the last one was, as Qt builds them on the stack, so a new
// press sits at the address of an earlier one.
#include "platform/qtview/held_input_support.h"
#include "platform/qtview/qt_app.h"
#include "random_seeds.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QVBoxLayout>

#include <array>
#include <cstddef>
#include <iostream>
#include <map>
#include <new>
#include <random>
#include <string>

namespace kv {
namespace {

// Every key event from one place in memory.
class OneSlotKeyboard {
public:
    void Send(QWidget* to, QEvent::Type type, int key, bool autoRepeat) {
        const QString text = key == Qt::Key_Return ? QString("\r") : QString(QChar(key)).toLower();
        auto* e = new (slot_) QKeyEvent(type, key, Qt::NoModifier, text, autoRepeat);
        QApplication::sendEvent(to, e);
        e->~QKeyEvent();
    }
    void Press(QWidget* to, int key) { Send(to, QEvent::KeyPress, key, false); }
    void Release(QWidget* to, int key) { Send(to, QEvent::KeyRelease, key, false); }
    // One of the keyboard's repeats of a held key.
    void Repeat(QWidget* to, int key) {
        Send(to, QEvent::KeyRelease, key, true);
        Send(to, QEvent::KeyPress, key, true);
    }
    // A press, `repeats` repeats and the release.
    void Hold(QWidget* to, int key, int repeats) {
        Press(to, key);
        for (int i = 0; i < repeats; ++i) Repeat(to, key);
        Release(to, key);
    }

private:
    alignas(QKeyEvent) std::byte slot_[sizeof(QKeyEvent)];
};

// A window of two boxes; its first box answers Enter with a message, as a box whose value
// is refused does.
struct TwoBoxes {
    QWidget w;
    std::array<QLineEdit*, 2> box{new QLineEdit(&w), new QLineEdit(&w)};
    test::RealMessageBoxes ui;
    int entered = 0;
    TwoBoxes() {
        auto* layout = new QVBoxLayout(&w);
        for (QLineEdit* b : box) layout->addWidget(b);
        ui.closeBox = [](std::chrono::milliseconds open) { return open.count() >= 30; };
        QObject::connect(box[0], &QLineEdit::returnPressed, [this] {
            ++entered;
            ui.MsgBox("refused");
        });
        w.show();
    }
};

// The person's keyboard goes to `box`'s window, or with null to another program.
void FocusOn(QWidget* stranger, QLineEdit* box) {
    QWidget* window = box ? box->window() : stranger;
    window->activateWindow();
    QApplication::processEvents();
    if (box) box->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), window);
}

// X went down in one place and came up unseen, in another program; held again anywhere, its
// press and each of its ten repeats type.
TEST(HeldKeyAgain, AKeyWhoseReleaseWentElsewhereRepeatsWhenHeldAgain) {
    test::App();
    struct Case {
        const char* name;
        int firstWindow, firstBox;
        int againWindow, againBox;
    };
    for (const Case& c : {Case{"another window", 0, 1, 1, 1}, Case{"the same box", 0, 1, 0, 1},
                          Case{"another box of the window", 0, 1, 0, 0}}) {
        SCOPED_TRACE(c.name);
        TwoBoxes windows[2];
        QWidget stranger;
        stranger.show();
        OneSlotKeyboard keys;
        QLineEdit* first = windows[c.firstWindow].box[std::size_t(c.firstBox)];
        QLineEdit* again = windows[c.againWindow].box[std::size_t(c.againBox)];
        FocusOn(&stranger, first);
        keys.Press(first, Qt::Key_X);
        FocusOn(&stranger, nullptr);
        FocusOn(&stranger, again);
        const QString before = again->text();
        keys.Hold(again, Qt::Key_X, 10);
        EXPECT_EQ(again->text().size() - before.size(), 11) << again->text().toStdString();
    }
}

// Enter held in a box whose Enter brings a message: after the message, its press goes on to
// the box's window and is still the press it was, so its repeats type nothing; pressed
// again once its release was lost, it is a new press.
TEST(HeldKeyAgain, APressGoingOnAfterAMessageIsThePressItWas) {
    test::App();
    TwoBoxes win;
    QWidget stranger;
    stranger.show();
    OneSlotKeyboard keys;
    FocusOn(&stranger, win.box[0]);
    keys.Press(win.box[0], Qt::Key_Return);
    for (int i = 0; i < 10; ++i) keys.Repeat(win.box[0], Qt::Key_Return);
    EXPECT_EQ(win.entered, 1);
    EXPECT_EQ(win.ui.MessageTexts().size(), 1u);
    FocusOn(&stranger, nullptr);
    FocusOn(&stranger, win.box[0]);
    keys.Press(win.box[0], Qt::Key_Return);
    EXPECT_EQ(win.entered, 2);
    keys.Release(win.box[0], Qt::Key_Return);
    // X typed after it repeats as ever.
    keys.Hold(win.box[1], Qt::Key_X, 10);
    EXPECT_EQ(win.box[1]->text(), QString(11, 'x'));
}

// What a person does with the keyboard and the focus, in two windows of two boxes and in
// another program, told apart from what reaches the boxes. A key types in the box the
// keyboard is on when it goes down, and repeats while it is the last key down, into the
// window it went down in for as long as that window keeps the keyboard and no message
// comes up.
class KeyboardPerson {
public:
    explicit KeyboardPerson(unsigned seed) : random_(seed) {
        stranger_.show();
        Focus(0, 0);
    }

    void Act() {
        switch (Draw(10)) {
        case 0:
        case 1: { // the keyboard goes elsewhere: another box, window or program
            const int to = Draw(5);
            to == 4 ? Focus(-1, 0) : Focus(to / 2, to % 2);
            return;
        }
        case 2:
        case 3:
        case 4: { // a key goes down
            const int key = Keys[std::size_t(Draw(int(Keys.size())))];
            if (down_.contains(key)) return;
            down_[key] = window_;
            last_ = key;
            if (window_ < 0) {
                made += " press(elsewhere) " + std::to_string(key);
                return;
            }
            keys_.Press(Box(), key);
            Expect(key);
            made += " press " + std::to_string(key);
            return;
        }
        case 5:
        case 6:
        case 7: { // the last key down repeats a while
            if (!down_.contains(last_) || window_ < 0) return;
            for (int n = 1 + Draw(12); n > 0; --n) {
                keys_.Repeat(Box(), last_);
                if (down_[last_] != window_) continue;
                Expect(last_);
                ++repeatsTyped;
            }
            made += " repeat " + std::to_string(last_);
            return;
        }
        default: { // a key comes up, where the keyboard is (lost in another program)
            if (down_.empty()) return;
            auto at = down_.begin();
            std::advance(at, Draw(int(down_.size())));
            const int key = at->first;
            down_.erase(at);
            if (key == last_) last_ = 0;
            if (window_ >= 0)
                keys_.Release(Box(), key);
            else
                ++releasesLost;
            made += (window_ >= 0 ? " release " : " release(lost) ") + std::to_string(key);
        }
        }
    }

    // Each box's text, against what the person typed there.
    void Compare() const {
        for (int w = 0; w < 2; ++w)
            for (int b = 0; b < 2; ++b)
                EXPECT_EQ(windows_[w].box[std::size_t(b)]->text().toStdString(), typed_[w][b])
                    << "window " << w << ", box " << b;
        for (int w = 0; w < 2; ++w) EXPECT_EQ(windows_[w].entered, messages_[w]) << "window " << w;
    }

private:
    static constexpr std::array<int, 4> Keys{Qt::Key_X, Qt::Key_Y, Qt::Key_5, Qt::Key_Return};

    int Draw(int n) { return int(random_() % unsigned(n)); }
    QLineEdit* Box() { return windows_[window_].box[std::size_t(box_)]; }
    // A key that reached the box: a character, or Enter, which in the first box brings a
    // message that ends every hold.
    void Expect(int key) {
        if (key != Qt::Key_Return) {
            typed_[window_][box_] += char(QChar(key).toLower().unicode());
            return;
        }
        if (box_ != 0) return;
        ++messages_[window_];
        for (auto& [k, where] : down_) where = -2;
        // The keyboard comes back to the box once the message is gone.
        FocusOn(&stranger_, Box());
    }

    void Focus(int window, int box) {
        // Another window taking the keyboard ends the holds of keys that went down here.
        if (window != window_)
            for (auto& [key, where] : down_)
                if (where == window_) where = -2;
        window_ = window;
        box_ = box;
        made += "\nfocus " + std::to_string(window) + "/" + std::to_string(box) + ":";
        FocusOn(&stranger_, window < 0 ? nullptr : Box());
    }

public:
    std::string made; // what the person did, for a failure's report
    int repeatsTyped = 0;
    int releasesLost = 0;

private:
    std::mt19937 random_;
    TwoBoxes windows_[2];
    QWidget stranger_;
    OneSlotKeyboard keys_;
    int window_ = -3; // -1 another program
    int box_ = 0;
    std::map<int, int> down_; // each key down and the window it went down in (-2 none now)
    int last_ = 0;
    std::string typed_[2][2];
    int messages_[2] = {0, 0};
};

TEST(HeldKeyAgain, RandomKeysReleasesLostAndFocusChangesTypeWhatThePersonTyped) {
    test::App();
    for (const unsigned seed : test::RandomSeedsFrom({7301u, 7302u, 7303u, 7304u, 7305u})) {
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        KeyboardPerson person(seed);
        // Until a release was lost and a repeat typed, or the drawing failed.
        for (int i = 0; i < 120 || !person.repeatsTyped || !person.releasesLost; ++i) {
            ASSERT_LT(i, 2000) << "no release lost and no repeat typed";
            person.Act();
        }
        person.Compare();
        if (testing::Test::HasFailure()) {
            std::cout << "KV_SEED=" << seed << person.made << "\n";
            break;
        }
    }
}

} // namespace
} // namespace kv
