// A person's edits of the option screens and the strategy screen during an optimizer run,
// each typed key by key and made complete (the box left, Enter, a switch, an option, a
// list's pick, a spin button), at random moments, running and paused, on one thread and
// two. The run works with the values its check took: keys on the way are neither followed
// nor refused; a complete edit is followed from the run's next individual (its values are
// then the screens') or refused with one message and put back. No error box, and no more
// messages than edits.
#include "app/run_session.h"
#include "control_keys.h"
#include "optimizer/run/run_edit_check.h"
#include "optimizer/settings/option_box_limits.h"

#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

bool IsErrorBox(const std::string& text) {
    return text.find("rror has occurred") != std::string::npos ||
           text.find("Error is:") != std::string::npos;
}

// Texts a person may leave in a box: numbers that work, numbers that do not, and the
// hostile ones a reader of numbers trips over.
std::string EditText(std::mt19937& random) {
    static const std::vector<std::string> hostile = {
        "12 abc", "0b101", "\t5", "Infinity", "NaN", "-40000", "4294967296", "1e309",
        "&H7FFF", "",      " ",   "-0",       "1d2", "0x10",   "15",         "12",
        "2",      "3999",  "1.5", "100",      "0",   "-1",     "32767",      "32768"};
    if (random() % 3 == 0) return TypedText(random);
    return hostile[random() % hostile.size()];
}

// The person: at random turns of the event loop, one complete edit of a random box or
// switch. After each, once the run has taken edits again, the run's values are the screens'.
class EditingPerson {
public:
    EditingPerson(Session& s, unsigned seed) : s_(s), p_(s.program()), random_(seed) {}

    void Pumped() {
        const RunUnderWay run = p_.RunNow();
        if (run == RunUnderWay::None) return;
        CheckFollowedOrRefused();
        // An edit may lengthen the run (more generations, a larger population): past a
        // while, the person stops it.
        if (++pumps_ > MostPumps) {
            if (run == RunUnderWay::OptimizerPaused) {
                EXPECT_TRUE(p_.Optimizer().state.frmResults.cmdStop.PersonPress());
            } else if (p_.Run().PauseRequest.empty()) {
                p_.MainForm().cmdPause.PersonPress();
            }
            return;
        }
        if (run == RunUnderWay::OptimizerPaused) {
            if (random_() % 3 == 0) Edit();
            if (random_() % 2 == 0) {
                EXPECT_TRUE(p_.Optimizer().state.frmResults.cmdCont.PersonPress());
            }
            return;
        }
        if (edits >= MostEdits || random_() % 4 != 0) return;
        if (random_() % 5 == 0) p_.MainForm().cmdPause.PersonPress();
        Edit();
    }

    int edits = 0;
    int checks = 0;
    std::vector<std::string> made; ///< the edits, as made
    static constexpr int MostEdits = 40;
    static constexpr int MostPumps = 600;

private:
    // Once the run has looked for edits since the last one, none is left half taken.
    void CheckFollowedOrRefused() {
        OptionScreens& o = p_.Options();
        OptionScreens* values = o.RunValues();
        if (!values || p_.Optimizer().state.EditTakes <= takesAtEdit_) return;
        ++checks;
        const Control* differs = FirstDifference(o, *values);
        EXPECT_EQ(differs, nullptr)
            << (differs ? differs->Owner()->Name() + "." + differs->Key() : "")
            << " is neither followed nor put back after " << (made.empty() ? "" : made.back());
        takesAtEdit_ = std::numeric_limits<Long>::max();
    }

    void Edit() {
        OptionScreens& o = p_.Options();
        const int screen = int(random_() % 6);
        Form& f =
            screen == 5 ? static_cast<Form&>(p_.StrategyScreen()) : OptionScreenForm(o, 1 + screen);
        const std::vector<Control*>& controls = f.Controls();
        Control& c = *controls[random_() % controls.size()];
        if (!c.Visible() || !c.Enabled()) return;
        const std::size_t before = s_.ui().MessageTexts().size();
        std::string what = f.Name() + "." + c.Key();
        if (auto* t = dynamic_cast<TextBox*>(&c)) {
            if (t->Locked()) return;
            const std::string text = EditText(random_);
            // Key by key: the keys on the way change nothing the run works with.
            OptionScreens* values = o.RunValues();
            const std::string kept = values && screen < 5
                                         ? TextOf(OptionScreenForm(*values, 1 + screen), c.Key())
                                         : std::string();
            for (std::size_t n = 0; n <= text.size(); ++n) {
                t->TypeText(text.substr(0, n));
                t->PersonKeyUp(n == 0 ? 8 : int(text[n - 1]), 0);
            }
            if (values && screen < 5) {
                EXPECT_EQ(TextOf(OptionScreenForm(*values, 1 + screen), c.Key()), kept)
                    << what << ": the run took a key on the way";
            }
            what += " = \"" + t->Text() + "\"";
            if (random_() % 2)
                t->PersonKeyUp(13, 0); // Enter
            else
                t->PersonLeaves();
        } else if (auto* b = dynamic_cast<CheckBox*>(&c)) {
            b->PersonClick();
        } else if (auto* ob = dynamic_cast<OptionButton*>(&c)) {
            ob->PersonSelect();
        } else if (auto* cb = dynamic_cast<ComboBox*>(&c)) {
            if (cb->ListCount() == 0) return;
            cb->PersonPick(int(random_() % unsigned(cb->ListCount())));
        } else if (auto* sp = dynamic_cast<SpinButton*>(&c)) {
            if (random_() % 2)
                sp->PressUp();
            else
                sp->PressDown();
        } else {
            return;
        }
        ++edits;
        made.push_back(what);
        if (screen < 5) takesAtEdit_ = p_.Optimizer().state.EditTakes;
        s_.NoteInputMessages(before);
        const std::vector<std::string>& all = s_.ui().MessageTexts();
        for (std::size_t i = before; i < all.size(); ++i)
            EXPECT_FALSE(IsErrorBox(all[i])) << what << ": " << all[i];
    }

    static std::string TextOf(Form& f, const std::string& key) {
        const auto* t = dynamic_cast<const TextBox*>(f.Find(key));
        return t ? t->Text() : std::string();
    }

    Session& s_;
    Program& p_;
    std::mt19937 random_;
    Long takesAtEdit_ = std::numeric_limits<Long>::max();
    int pumps_ = 0;
};

TEST(CompleteEditsDuringRuns, AreFollowedFromTheNextIndividualOrRefusedWithOneMessage) {
    for (const unsigned seed :
         test::RandomSeeds({4021u, 4022u, 4023u, 4024u, 5479u, 5497u, 5547u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        Session s(Disturb::Nothing);
        if (seed % 2) s.program().Run().Threads = 2; // one thread, or two
        EditingPerson person(s, seed);
        s.onPump = [&person] { person.Pumped(); };
        const std::size_t before = s.ui().MessageTexts().size();
        s.RunOptimizer();
        Program& p = s.program();
        const std::vector<std::string>& all = s.ui().MessageTexts();
        for (std::size_t i = before; i < all.size(); ++i) {
            EXPECT_FALSE(IsErrorBox(all[i])) << all[i];
            EXPECT_EQ(test::ControlKeyIn(all[i]), "") << all[i];
        }
        // One message at most for each edit, and the run's own end.
        EXPECT_LE(all.size() - before, std::size_t(person.edits) + 1);
        EXPECT_EQ(p.RunNow(), RunUnderWay::None);
        EXPECT_FALSE(p.Optimizer().state.RunActive);
        EXPECT_EQ(p.Options().RunValues(), nullptr);
        if (HasFailure() || std::getenv("KV_SHOW_PRESSES")) {
            std::cout << "edits: " << Joined(person.made) << "said:\n";
            for (std::size_t i = before; i < all.size(); ++i) std::cout << all[i] << "\n";
        }
        if (HasFailure()) break;
    }
}

} // namespace
} // namespace kv
