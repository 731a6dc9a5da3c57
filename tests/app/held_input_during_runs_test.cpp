// A person holds keys and spin arrows on the real windows, offscreen, for random durations
// at random moments: with no run, during an Execute, during an optimizer run and while it
// is paused, with real message boxes that stay up a random while. A held key or arrow is one
// action: it brings one message at most, no handler runs again while its message is up, a
// key still down is typing (the run takes nothing of it), and the program lives.
#include "app/run_session.h"
#include "control_keys.h"
#include "optimizer/settings/option_box_limits.h"
#include "platform/qtview/spin_arrows_view.h"

#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QToolButton>

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kv {
namespace {

bool IsErrorBox(const std::string& text) {
    return text.find("rror has occurred") != std::string::npos ||
           text.find("Error is:") != std::string::npos ||
           text.find("Run-time error") != std::string::npos;
}

// The keys a person holds in a box: characters, Backspace and Enter.
struct HeldKey {
    int key;
    const char* text;
};
constexpr HeldKey HeldKeys[] = {{Qt::Key_5, "5"}, {Qt::Key_0, "0"},        {Qt::Key_9, "9"},
                                {Qt::Key_R, "r"}, {Qt::Key_Minus, "-"},    {Qt::Key_Period, "."},
                                {Qt::Key_E, "e"}, {Qt::Key_Backspace, ""}, {Qt::Key_Return, "\r"},
                                {Qt::Key_X, "X"}};

class HoldingPerson {
public:
    HoldingPerson(Session& s, unsigned seed) : s_(s), p_(s.program()), random_(seed) {
        test::RealMessageBoxes& ui = s_.ui();
        ui.real = true;
        ui.pumpsEvents = true;
        // Each message stays up as long as the person takes to read it.
        ui.closeBox = [this](std::chrono::milliseconds open) {
            if (boxOpenFor_ < 0) boxOpenFor_ = int(random_() % 700);
            if (open.count() < boxOpenFor_) return false;
            boxOpenFor_ = -1;
            return true;
        };
        // The session closes the other modal windows as it does; the message boxes are ours.
        s_.onModal = [] { return !qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
    }

    /// Holds with no run under way, the event loop turning meanwhile; a box typed in gets
    /// its text back after, so that the runs run.
    void HoldWithNoRun(int count) {
        for (int i = 0; i < count; ++i) {
            if (!Start("no run", 1500)) continue;
            TextBox* box = hold_->box;
            const std::string was = box ? box->Text() : std::string();
            Finish();
            if (box) box->SetText(was);
        }
    }

    /// At each turn of the runs' event loop.
    void Pumped() {
        const RunUnderWay run = p_.RunNow();
        // An edit may lengthen the run (more generations): past a while, the person stops it.
        if (++pumps_ > MostPumps && !hold_) {
            if (run == RunUnderWay::OptimizerPaused) {
                EXPECT_TRUE(p_.Optimizer().state.frmResults.cmdStop.PersonPress());
            } else if (run == RunUnderWay::Optimizer && p_.Run().PauseRequest.empty()) {
                EXPECT_TRUE(p_.MainForm().cmdPause.PersonPress());
            }
            return;
        }
        // The runs are short: the person pauses the optimizer soon, and again at times.
        if (run == RunUnderWay::Optimizer && p_.Run().PauseRequest.empty() &&
            (!pausedOnce_ || (!hold_ && random_() % 5 == 0))) {
            pausedOnce_ = true;
            EXPECT_TRUE(p_.MainForm().cmdPause.PersonPress());
        }
        if (hold_) {
            Tick();
            return;
        }
        if (run == RunUnderWay::OptimizerPaused) {
            if (pausedHolds_ < 1 + int(random_() % 3)) {
                if (Start("paused", 1500)) ++pausedHolds_;
            } else {
                pausedHolds_ = 0;
                EXPECT_TRUE(p_.Optimizer().state.frmResults.cmdCont.PersonPress());
            }
            return;
        }
        if (run != RunUnderWay::Execute && run != RunUnderWay::Optimizer) return;
        if (holds >= MostHolds || random_() % 3 != 0) return;
        Start(MomentOf(p_), 400);
    }

    /// Lets go of what is still held once the runs are over.
    void Finish() {
        while (hold_) {
            test::RunFor(10);
            Tick();
        }
    }

    // Notes what the person did or was told; KV_SHOW_PRESSES prints it at once.
    void Note(const std::string& line) {
        made.push_back(line);
        if (std::getenv("KV_SHOW_PRESSES")) std::cout << line << std::endl;
    }

    int holds = 0;
    int actions = 0; ///< holds and the edits completed after them
    std::vector<std::string> made;
    static constexpr int MostHolds = 16;
    static constexpr int MostPumps = 1500;

private:
    struct Hold {
        std::string what;
        std::size_t before = 0;              ///< messages shown before the hold
        std::unique_ptr<test::KeyHold> keys; ///< a key held in `edit`
        QPointer<QLineEdit> edit;
        TextBox* box = nullptr;
        QPointer<QAbstractButton> arrow; ///< or an arrow held
        Form* form = nullptr;            ///< the box's screen
        std::string key;                 ///< the box's control
        std::string kept;                ///< the run's value of the box at the start
        std::set<std::string> partials;  ///< texts the box showed while the key was down
        bool runValue = false;           ///< the run has a value of the box
        bool released = false;
        std::size_t atRelease = 0; ///< messages shown when the key came up
        int pumpsSinceRelease = 0;
        QTimer release;
    };

    QWidget* WindowOf(const Form& f) { return p_.Window().Child(f.Name()); }

    std::vector<Form*> Screens() {
        OptionScreens& o = p_.Options();
        return {&p_.StrategyScreen(), &o.frmOpt(),  &o.frmOpt2(),
                &o.frmOpt3(),         &o.frmOpt4(), &o.frmOpt5()};
    }

    // The run's value of a box of an option screen, when a run holds values.
    bool RunValueOf(const Form& f, const std::string& key, std::string& text) {
        OptionScreens* values = p_.Options().RunValues();
        if (!values || &f == &p_.StrategyScreen()) return false;
        for (int n = 1; n <= 5; ++n) {
            if (OptionScreenForm(p_.Options(), n).Name() != f.Name()) continue;
            const auto* t = dynamic_cast<const TextBox*>(OptionScreenForm(*values, n).Find(key));
            if (!t) return false;
            text = t->Text();
            return true;
        }
        return false;
    }

    // A hold of up to `longestMs` milliseconds; false when nothing could be held.
    bool Start(const std::string& moment, int longestMs) {
        // The person leaves the box typed in last as the click into the next one does (the
        // focus moving between two windows may not tell it): what that says is not the hold's.
        for (Form* f : Screens()) LeaveEditedBoxes(*f);
        auto hold = std::make_unique<Hold>();
        hold->before = s_.ui().MessageTexts().size();
        std::vector<Form*> screens = Screens();
        Form& f = *screens[random_() % screens.size()];
        QWidget* window = WindowOf(f);
        if (!window) return false;
        if (&f == &p_.StrategyScreen() && random_() % 2) {
            // The arrows are no QObject class of their own: found by their C++ type.
            std::vector<SpinArrows*> shown;
            for (QWidget* w : window->findChildren<QWidget*>())
                if (auto* a = dynamic_cast<SpinArrows*>(w); a && a->isVisible() && a->isEnabled())
                    shown.push_back(a);
            if (shown.empty()) return false;
            SpinArrows* a = shown[random_() % shown.size()];
            const bool up = random_() % 2;
            hold->arrow = up ? a->Up() : a->Down();
            hold->what = moment + ": " + a->objectName().toStdString() + (up ? " up" : " down");
            test::PressAndHold(hold->arrow);
        } else {
            std::vector<std::pair<TextBox*, QLineEdit*>> boxes;
            for (Control* c : f.Controls()) {
                auto* t = dynamic_cast<TextBox*>(c);
                if (!t || !t->Visible() || !t->Enabled() || t->Locked()) continue;
                auto* e = window->findChild<QLineEdit*>(QString::fromStdString(t->Key()));
                if (e && e->isVisible() && e->isEnabled()) boxes.emplace_back(t, e);
            }
            if (boxes.empty()) return false;
            auto [box, edit] = boxes[random_() % boxes.size()];
            const HeldKey& k = HeldKeys[random_() % std::size(HeldKeys)];
            hold->edit = edit;
            hold->box = box;
            hold->form = &f;
            hold->key = box->Key();
            hold->runValue = RunValueOf(f, hold->key, hold->kept);
            hold->what = moment + ": " + f.Name() + "." + box->Key() + " \"" + box->Text() +
                         "\" key " +
                         (k.key == Qt::Key_Return      ? std::string("Enter")
                          : k.key == Qt::Key_Backspace ? std::string("Backspace")
                                                       : std::string(k.text));
            // The person clicks into the box first: its window comes forward, and what the
            // window system makes of that is over before the key goes down.
            if (auto* sub = qobject_cast<QMdiSubWindow*>(window))
                p_.Window().MdiArea()->setActiveSubWindow(sub);
            edit->setFocus();
            test::RunFor(20);
            // Leaving the box the focus was in may bring its own check's message: the click's.
            if (s_.ui().MessageTexts().size() > hold->before) ++actions;
            hold->before = s_.ui().MessageTexts().size();
            hold->keys = std::make_unique<test::KeyHold>(edit, k.key, QString(k.text));
        }
        const int ms = 20 + int(random_() % unsigned(longestMs));
        hold->what += " for " + std::to_string(ms) + " ms";
        Hold* h = hold.get();
        hold->release.setSingleShot(true);
        QObject::connect(&hold->release, &QTimer::timeout, [this, h] {
            h->atRelease = s_.ui().MessageTexts().size();
            if (h->keys) h->keys->Release();
            if (h->arrow) test::ReleaseOver(h->arrow);
            h->released = true;
        });
        hold->release.start(ms);
        hold_ = std::move(hold);
        ++holds;
        ++actions;
        Note(hold_->what);
        return true;
    }

    void Tick() {
        Hold& h = *hold_;
        const std::vector<std::string>& said = s_.ui().MessageTexts();
        // The run may follow an edit completed before the hold (its rules may move this box
        // too), but never a text the box showed while the key was down.
        if (!h.released && h.runValue && h.box) {
            if (h.box->Text() != h.kept) h.partials.insert(h.box->Text());
            std::string now;
            if (RunValueOf(*h.form, h.key, now)) {
                EXPECT_EQ(h.partials.count(now), 0u)
                    << h.what << ": the run took \"" << now << "\" while its key was down";
            }
        }
        if (!h.released || ++h.pumpsSinceRelease < 3) return;
        // Typing in an option screen during a run: nothing is refused while the key is down.
        if (h.runValue) {
            EXPECT_EQ(h.atRelease, h.before) << h.what << ": refused while its key was down";
        }
        s_.NoteInputMessages(h.before);
        EXPECT_LE(said.size() - h.before, 1u) << h.what << " brought more than one message";
        for (std::size_t i = h.before; i < said.size(); ++i) {
            EXPECT_FALSE(IsErrorBox(said[i])) << h.what << ": " << said[i];
            Note("  said: " + said[i]);
        }
        if (h.edit) Note("  box shows \"" + h.edit->text().toStdString() + "\"");
        // The edit made complete, at times: Enter, as a separate press.
        if (h.edit && random_() % 2) {
            const std::size_t before = said.size();
            test::KeyHold enter(h.edit, Qt::Key_Return, "\r");
            enter.Release();
            test::RunFor(20);
            ++actions;
            s_.NoteInputMessages(before);
            Note("  then Enter");
        }
        hold_.reset();
    }

    Session& s_;
    Program& p_;
    std::mt19937 random_;
    std::unique_ptr<Hold> hold_;
    int boxOpenFor_ = -1;
    int pausedHolds_ = 0;
    bool pausedOnce_ = false;
    int pumps_ = 0;
};

// The highest Buy Max of the run's one strategy (its lowest is 10) typed over as "50", each
// key held a tenth of a second while the run's check turns: nothing is taken or refused
// while a key is down; Enter makes it complete, and the run follows it without a word.
TEST(HeldInputDuringRuns, ATextTypedWithHeldKeysIsTakenOnlyOnceComplete) {
    for (const bool paused : {true, false}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        Session s(Disturb::Nothing);
        s.ui().pumpsEvents = true;
        Program& p = s.program();
        QWidget* window = p.Window().Child("frmOpt");
        ASSERT_NE(window, nullptr);
        auto* edit = window->findChild<QLineEdit*>("txtBuyMax(0)");
        ASSERT_NE(edit, nullptr);
        const std::string key = "txtBuyMax(0)";
        auto runValue = [&p, &key] {
            OptionScreens* values = p.Options().RunValues();
            const auto* t =
                values ? dynamic_cast<const TextBox*>(values->frmOpt().Find(key)) : nullptr;
            return t ? t->Text() : std::string("(no run)");
        };
        std::unique_ptr<test::KeyHold> held;
        std::chrono::steady_clock::time_point since;
        const std::vector<std::pair<int, const char*>> keys = {{Qt::Key_5, "5"}, {Qt::Key_0, "0"}};
        std::size_t next = 0;
        std::size_t before = 0;
        Long takesWhileDown = 0;
        Long takesAtEnter = -1;
        std::string followed;
        bool done = false;
        s.onPump = [&] {
            const RunUnderWay run = p.RunNow();
            if (done || (run != RunUnderWay::Optimizer && run != RunUnderWay::OptimizerPaused))
                return;
            if (paused && run == RunUnderWay::Optimizer && p.Run().PauseRequest.empty()) {
                EXPECT_TRUE(p.MainForm().cmdPause.PersonPress());
                return;
            }
            if (paused && run != RunUnderWay::OptimizerPaused) return;
            const Long takes = p.Optimizer().state.EditTakes;
            if (takesAtEnter >= 0) {
                // Complete: the run follows it at its next take.
                if (takes > takesAtEnter + 1) {
                    followed = runValue();
                    done = true;
                    if (paused) {
                        EXPECT_TRUE(p.Optimizer().state.frmResults.cmdCont.PersonPress());
                    }
                }
                return;
            }
            if (held) {
                takesWhileDown = std::max<Long>(takesWhileDown, takes);
                EXPECT_EQ(runValue(), "30") << "the run took a text while its key was down";
                EXPECT_EQ(s.ui().MessageTexts().size(), before) << s.ui().MessageTexts().back();
                if (std::chrono::steady_clock::now() - since < std::chrono::milliseconds(100))
                    return;
                held->Release();
                held.reset();
                return;
            }
            if (next == 0) {
                before = s.ui().MessageTexts().size();
                edit->setFocus();
                edit->selectAll();
            }
            if (next < keys.size()) {
                held = std::make_unique<test::KeyHold>(edit, keys[next].first,
                                                       QString(keys[next].second), 500, 33);
                since = std::chrono::steady_clock::now();
                ++next;
                return;
            }
            EXPECT_EQ(edit->text(), "50");
            EXPECT_EQ(runValue(), "30");
            test::KeyHold enter(edit, Qt::Key_Return, "\r");
            enter.Release();
            takesAtEnter = takes;
        };
        // Running, the run lasts long enough for the typing.
        if (!paused) s.onBeforeStart = [&p] { p.Options().frmOpt3().txtMaxGens.SetText("60"); };
        s.RunOptimizer();
        EXPECT_TRUE(done);
        EXPECT_GT(takesWhileDown, 0);
        EXPECT_EQ(followed, "50");
        EXPECT_EQ(s.ui().MessageTexts().size(), before) << Joined(s.ui().MessageTexts());
    }
}

TEST(HeldInputDuringRuns, RandomHoldsOfKeysAndArrowsAreOneActionEachAndTheProgramLives) {
    const std::size_t undisturbed = Undisturbed().messages.size();
    for (const unsigned seed :
         test::RandomSeedsFrom({6801u, 6802u, 68007u, 68399u, 68464u, 69266u, 70010u, 70057u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        Session s(Disturb::Nothing);
        HoldingPerson person(s, seed);
        person.HoldWithNoRun(3);
        s.onPump = [&person] { person.Pumped(); };
        // What is held when a run ends is let go before the next.
        s.RunExecute();
        person.Finish();
        s.RunOptimizer();
        s.onPump = nullptr;
        person.Finish();
        Program& p = s.program();
        const std::vector<std::string>& all = s.ui().MessageTexts();
        for (const std::string& m : all) {
            EXPECT_FALSE(IsErrorBox(m)) << m;
            EXPECT_EQ(test::ControlKeyIn(m), "") << m;
        }
        EXPECT_LE(s.ui().deepest, 1) << "a handler ran again while its message was up";
        EXPECT_LE(all.size(), undisturbed + std::size_t(person.actions));
        EXPECT_GT(person.holds, 3);
        EXPECT_EQ(p.RunNow(), RunUnderWay::None);
        EXPECT_FALSE(p.Optimizer().state.RunActive);
        if (HasFailure() || std::getenv("KV_SHOW_PRESSES")) {
            if (!std::getenv("KV_SHOW_PRESSES")) std::cout << Joined(person.made);
            std::cout << "said:\n" << Joined(all);
        }
        if (HasFailure()) break;
    }
}

} // namespace
} // namespace kv
