// What a person does besides commands while an Execute runs and while the optimizer
// evaluates, waits between two evaluations or is paused: clicks on every grid and list, tab
// changes, texts typed into the boxes, switches, windows closed and brought back. Each is
// harmless to the runs or refused at once with a message saying why and when it can be
// done; an edit of the option screens the optimizer cannot follow is put back as the run
// uses it. The random sessions run on fixed seeds; KV_RANDOM_RUNS=200 adds random ones for a
// longer search, KV_SEED starts them at a given seed.
#include "app/run_session.h"
#include "control_keys.h"
#include "optimizer/settings/option_box_limits.h"

#include <QMdiSubWindow>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

// The seeds of a random test's sessions: from KV_SEED on when it is set, else `fixed` (seeds
// that once failed) and, past them, the seeds after the last of them, so a run repeats;
// KV_RANDOM_RUNS sessions in all (at least one, or the fixed ones).
std::vector<unsigned> SessionSeeds(const std::vector<unsigned>& fixed) {
    const char* seedText = std::getenv("KV_SEED");
    const char* runsText = std::getenv("KV_RANDOM_RUNS");
    const std::size_t runs =
        runsText ? std::size_t(std::max(1, std::atoi(runsText))) : (seedText ? 1 : fixed.size());
    std::vector<unsigned> seeds;
    if (!seedText) seeds.assign(fixed.begin(), fixed.begin() + long(std::min(runs, fixed.size())));
    const unsigned base =
        seedText ? unsigned(std::strtoul(seedText, nullptr, 10)) : fixed.back() + 1;
    for (unsigned i = 0; seeds.size() < runs; ++i) seeds.push_back(base + i);
    return seeds;
}

// True for a message an error box shows: a failure of the program, never a refusal.
bool IsErrorBox(const std::string& text) {
    return text.find("rror has occurred") != std::string::npos ||
           text.find("Error is:") != std::string::npos;
}

// Every list of the optimizer's windows.
std::vector<ListBox*> RunLists(Program& p) {
    OptimizerState& s = p.Optimizer().state;
    return {&s.frmResults.lstResults, &s.frmResults.lstBest,  &s.frmResults.lstDiversity,
            &s.frmResults.lstResult2, &s.frmResults.lstBest2, &s.frmOS.lstOS};
}

// A person's random input into a session at the moment it is at, one at a time. Each input
// is harmless to the runs or refused: none is an edit they follow.
class RandomPerson {
public:
    /// With `leaveEdits` the edits of the option screens are left as typed, for the run to
    /// follow or refuse.
    RandomPerson(Session& s, unsigned seed, bool leaveEdits = false)
        : s_(s), p_(s.program()), random_(seed), leaveEdits_(leaveEdits) {}

    /// Called at each turn of the event loop.
    void Pumped() {
        const RunUnderWay run = p_.RunNow();
        if (run == RunUnderWay::None) return;
        if (run == RunUnderWay::OptimizerPaused) {
            // While paused: a few inputs, then Continue.
            for (int n = int(random_() % 4); n > 0; --n) Input(run);
            ++pausedVisits;
            EXPECT_TRUE(p_.Optimizer().state.frmResults.cmdCont.Visible());
            EXPECT_TRUE(p_.Optimizer().state.frmResults.cmdCont.PersonPress());
            return;
        }
        if (inputs >= MostInputs || random_() % 3 != 0) return;
        Input(run);
    }

    int inputs = 0;
    int pausedVisits = 0;
    std::vector<std::string> edits;    ///< the edits left, as typed
    std::vector<std::string> followed; ///< the edits set back that left another change
    std::vector<std::string> said;     ///< what the inputs were answered
    static constexpr int MostInputs = 60;

private:
    // What the boxes and switches of `forms` hold.
    static std::string ScreensNow(const std::vector<Form*>& forms) {
        std::string now;
        for (const Form* f : forms)
            for (const Control* c : f->Controls()) {
                if (const auto* t = dynamic_cast<const TextBox*>(c)) now += t->Text();
                if (const auto* b = dynamic_cast<const CheckBox*>(c))
                    now += std::to_string(b->Value());
                if (const auto* o = dynamic_cast<const OptionButton*>(c))
                    now += o->Value() ? "1" : "0";
                now += '|';
            }
        return now;
    }

    void Input(RunUnderWay run) {
        ++inputs;
        const std::size_t before = s_.ui().MessageTexts().size();
        switch (random_() % 8) {
        case 0:
            ClickGrid();
            break;
        case 1:
            ClickList();
            break;
        case 2: {
            TabStrip& tabs = p_.StrategyScreen().tabMain;
            const int was = tabs.Tab();
            tabs.PersonChoose(int(random_() % unsigned(tabs.Tabs())));
            EXPECT_EQ(tabs.Tab(), was) << "a tab changed during a run";
            break;
        }
        case 3:
            EditSomething();
            break;
        case 4:
            CloseAndBringBack();
            break;
        case 5:
            EXPECT_TRUE(p_.MainForm().mnuHelpAbout.PersonPress());
            break;
        case 6:
            // Pause: the optimizer waits at its next pause point, an Execute says why not.
            p_.MainForm().cmdPause.PersonPress();
            break;
        default:
            if (run != RunUnderWay::OptimizerPaused) p_.MainForm().cmdPause.PersonPress();
            break;
        }
        s_.NoteInputMessages(before);
        const std::vector<std::string>& all = s_.ui().MessageTexts();
        for (std::size_t i = before; i < all.size(); ++i) {
            said.push_back(all[i]);
            EXPECT_FALSE(IsErrorBox(all[i])) << all[i];
        }
        EXPECT_NE(p_.RunNow(), RunUnderWay::None);
    }

    // A click, or a double-click, on a cell of a grid of the strategy screen, at times on one
    // a view not yet redrawn still shows.
    void ClickGrid() {
        FrmTab& t = p_.StrategyScreen();
        Grid& g = random_() % 2 ? t.grdSummary : t.grdDetail;
        const int r = int(random_() % unsigned(g.Rows() + 3)) - 1;
        const int c = int(random_() % unsigned(g.Cols() + 2)) - 1;
        g.PersonClick(r, c);
        if (random_() % 3 == 0) g.PersonDblClick();
    }

    void ClickList() {
        std::vector<ListBox*> lists = RunLists(p_);
        ListBox& l = *lists[random_() % lists.size()];
        const int line = int(random_() % unsigned(l.ListCount() + 2)) - 1;
        l.PersonClick(line);
        if (random_() % 3 == 0) l.PersonDblClick();
    }

    // A box or switch of the strategy screen or an option screen changed and set back; or,
    // leaving the edits, one of an option screen changed.
    void EditSomething() {
        OptionScreens& o = p_.Options();
        if (leaveEdits_) {
            const std::vector<Control*>& controls =
                OptionScreenForm(o, 1 + int(random_() % 5)).Controls();
            Control& c = *controls[random_() % controls.size()];
            if (!c.Visible() || !c.Enabled()) return;
            edits.push_back(c.Owner()->Name() + "." + c.Key());
            if (auto* t = dynamic_cast<TextBox*>(&c); t && !t->Locked()) {
                t->TypeText(TypedText(random_));
                edits.back() += " = \"" + t->Text() + "\"";
                t->PersonKeyUp(0, 0);
                t->PersonLeaves();
            } else if (auto* b = dynamic_cast<CheckBox*>(&c)) {
                b->PersonClick();
            } else if (auto* ob = dynamic_cast<OptionButton*>(&c)) {
                ob->PersonSelect();
            }
            return;
        }
        const std::vector<Form*> forms = {&p_.StrategyScreen(), &o.frmOpt(),  &o.frmOpt2(),
                                          &o.frmOpt3(),         &o.frmOpt4(), &o.frmOpt5()};
        Form& f = *forms[random_() % forms.size()];
        const std::vector<Control*>& controls = f.Controls();
        const std::string before = ScreensNow(forms);
        for (int tries = 0; tries < 20; ++tries) {
            Control& c = *controls[random_() % controls.size()];
            if (!EditAndSetBack(c, random_)) continue;
            // The screens' own rules may keep a change of another box (a begin day moved
            // past a longer look-back): an edit the runs then follow.
            if (ScreensNow(forms) != before) followed.push_back(f.Name() + "." + c.Key());
            return;
        }
    }

    // The run's windows closed with their X and brought back from the tool bar, whole.
    void CloseAndBringBack() {
        struct Door {
            const char* window;
            ToolButton& button;
        };
        FrmMainForm& f = p_.MainForm();
        const Door doors[] = {
            {"frmResults", f.cmdResult}, {"frmOS", f.cmdOS}, {"frmTab", f.cmdTAB}};
        const Door& d = doors[random_() % 3];
        if (QMdiSubWindow* w = p_.Window().Child(d.window)) w->close();
        EXPECT_TRUE(d.button.PersonPress()) << d.window;
        QMdiSubWindow* w = p_.Window().Child(d.window);
        ASSERT_NE(w, nullptr) << d.window;
        EXPECT_FALSE(w->isHidden()) << d.window;
        ASSERT_NE(w->widget(), nullptr);
        EXPECT_FALSE(w->widget()->isHidden()) << d.window << " came back blank";
    }

    Session& s_;
    Program& p_;
    std::mt19937 random_;
    bool leaveEdits_;
};

TEST(InputDuringRuns, RandomInputAtRandomMomentsLeavesTheRunsAsUndisturbed) {
    const Left& want = Undisturbed();
    ASSERT_GT(want.optimizer.size(), 10u);
    int run = 0;
    for (const unsigned seed : SessionSeeds({3587840293u, 3587840303u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        Session s(Disturb::Nothing);
        // Every other session evaluates ahead on a second core, with the same results.
        if (run++ % 2) s.program().Run().Threads = 2;
        RandomPerson person(s, seed);
        s.onPump = [&person] { person.Pumped(); };
        Left got = s.RunBoth();
        // A Pause pressed after the run's last pause point waits for the next run.
        for (std::string& line : got.optimizer)
            if (line == "pause request pause") line = "pause request ";
        EXPECT_GT(person.inputs, 0);
        EXPECT_EQ(Joined(got.execute), Joined(want.execute));
        // An edit the screens' rules kept in part is one the run follows.
        if (person.followed.empty()) {
            EXPECT_EQ(Joined(got.optimizer), Joined(want.optimizer));
            EXPECT_EQ(got.messages, want.messages);
        } else {
            std::cout << "followed edits: " << Joined(person.followed);
        }
        EXPECT_EQ(s.program().RunNow(), RunUnderWay::None);
        if (HasFailure() || std::getenv("KV_SHOW_PRESSES"))
            std::cout << Joined(person.said) << Joined(got.optimizer);
        if (HasFailure()) break;
    }
}

// The same input with the edits of the option screens left as typed: the run follows what
// it can and refuses the rest at once; no error box, and it ends with its commands back.
TEST(InputDuringRuns, RandomEditsLeftInTheOptionScreensAreFollowedOrRefused) {
    for (const unsigned seed : SessionSeeds({3587841348u, 3587841349u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        Session s(Disturb::Nothing);
        RandomPerson person(s, seed, true);
        s.onPump = [&person] { person.Pumped(); };
        s.RunOptimizer();
        Program& p = s.program();
        EXPECT_GT(person.inputs, 0);
        for (const std::string& m : s.ui().MessageTexts()) EXPECT_FALSE(IsErrorBox(m)) << m;
        EXPECT_EQ(p.RunNow(), RunUnderWay::None);
        EXPECT_FALSE(p.Optimizer().state.RunActive);
        EXPECT_TRUE(p.MainForm().cmdVexil.Enabled());
        if (HasFailure() || std::getenv("KV_SHOW_PRESSES"))
            std::cout << Joined(person.edits) << Joined(person.said);
        if (HasFailure()) break;
    }
}

// The optimizer run alone, as nobody disturbed it.
const std::vector<std::string>& UndisturbedOptimizer() {
    static const std::vector<std::string> lines = [] {
        Session s(Disturb::Nothing);
        s.RunOptimizer();
        return s.left().optimizer;
    }();
    return lines;
}

// The moment of the optimizer run at which a pinned case acts: between two evaluations, or
// paused (the pause asked for there).
struct AtMoment {
    Session& s;
    std::string moment;
    std::function<void()> act;
    bool done = false;
    void operator()() {
        Program& p = s.program();
        const std::string now = MomentOf(p);
        if (!done && moment == "paused" && now == "between two evaluations" &&
            p.Run().PauseRequest.empty()) {
            EXPECT_TRUE(p.MainForm().cmdPause.PersonPress());
        }
        if (!done && now == moment) {
            done = true;
            const std::size_t before = s.ui().MessageTexts().size();
            act();
            s.NoteInputMessages(before);
        }
        if (p.RunNow() == RunUnderWay::OptimizerPaused) {
            EXPECT_TRUE(p.Optimizer().state.frmResults.cmdCont.PersonPress());
        }
    }
};

// The messages shown from `before` on.
std::vector<std::string> SaidSince(Session& s, std::size_t before) {
    const std::vector<std::string>& all = s.ui().MessageTexts();
    return {all.begin() + long(before), all.end()};
}

// Switching on an option that was off at Start: the run carries none of its genes, so the
// switch is refused at once, stays off, and the run ends as undisturbed.
TEST(InputDuringRuns, AnOptionOffAtStartCannotBeSwitchedOnUntilTheRunEnds) {
    for (const char* moment : {"between two evaluations", "during an evaluation", "paused"}) {
        SCOPED_TRACE(moment);
        Session s(Disturb::Nothing);
        Program& p = s.program();
        std::vector<std::string> said;
        AtMoment at{s, moment, [&] {
                        OptionScreens& o = p.Options();
                        for (CheckBox* box : {&o.frmOpt2().chkParabolic, &o.frmOpt5().chkEMABuy,
                                              &o.frmOpt2().chkKasedev}) {
                            ASSERT_EQ(box->Value(), 0) << box->Key();
                            const std::size_t before = s.ui().MessageTexts().size();
                            box->PersonClick();
                            EXPECT_EQ(box->Value(), 0) << box->Key();
                            for (const std::string& m : SaidSince(s, before)) said.push_back(m);
                        }
                    }};
        s.onPump = [&at] { at(); };
        s.RunOptimizer();
        ASSERT_TRUE(at.done);
        const std::string paused = std::string(moment) == "paused" ? "paused" : "running";
        const std::string end = std::string(moment) == "paused"
                                    ? "press Stop in the Best Results window."
                                    : "press Pause, then Stop in the Best Results window.";
        EXPECT_EQ(said,
                  (std::vector<std::string>{
                      "\"Parabolic\" on the Stop Loss Parameters screen cannot be changed while "
                      "the optimizer is " +
                          paused +
                          ": the run's strategies carry the genes of the options as they stood "
                          "when it started, so it stays unticked. It can be changed once the run "
                          "has ended: " +
                          end,
                      "\"EMA Buy\" on the Buy Filters screen cannot be changed while the "
                      "optimizer is " +
                          paused +
                          ": the run's strategies carry the genes of the options as they stood "
                          "when it started, so it stays unticked. It can be changed once the run "
                          "has ended: " +
                          end,
                      "\"Kase Dev\" on the Stop Loss Parameters screen cannot be changed while the "
                      "optimizer is " +
                          paused +
                          ": the run's strategies carry the genes of the options as they stood "
                          "when it started, so it stays unticked. It can be changed once the run "
                          "has ended: " +
                          end}));
        EXPECT_EQ(Joined(s.left().optimizer), Joined(UndisturbedOptimizer()));
        // Once the run has ended the switch is the person's again.
        CheckBox& parabolic = p.Options().frmOpt2().chkParabolic;
        parabolic.PersonClick();
        EXPECT_EQ(parabolic.Value(), 1);
    }
}

// A text the run cannot read, or a pair out of order, typed during the run: the keys on the
// way are neither followed nor refused; once the box is left or Enter pressed, refused as
// Start refuses it, the box back at what the run uses, and the run as undisturbed.
TEST(InputDuringRuns, ATextOrPairStartWouldRefuseIsPutBackOnceComplete) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        Session s(Disturb::Nothing);
        Program& p = s.program();
        FrmOpt4& o4 = p.Options().frmOpt4();
        const std::size_t before = s.ui().MessageTexts().size();
        // Each step once the run has looked for edits since the one before.
        StepsAtTakes steps{s,
                           {[&] {
                                TypeKeys(o4.txttoppctmax, "abc");
                                EXPECT_EQ(o4.txttoppctmax.Text(), "abc");
                                EXPECT_EQ(s.ui().MessageTexts().size(), before)
                                    << "a key on the way refused";
                                o4.txttoppctmax.PersonLeaves();
                            },
                            [&] {
                                EXPECT_EQ(o4.txttoppctmax.Text(), "50");
                                TypeKeys(o4.txttoppctmin, "60");
                                o4.txttoppctmin.PersonKeyUp(13, 0); // Enter
                            },
                            [&] {
                                EXPECT_EQ(o4.txttoppctmin.Text(), "20");
                                // "5", below the lowest, is a key on the way to "50": nothing is
                                // said.
                                TypeKeys(o4.txttoppctmax, "50");
                                o4.txttoppctmax.PersonLeaves();
                            },
                            [] {}},
                           paused};
        s.onPump = [&steps] { steps(); };
        s.RunOptimizer();
        ASSERT_EQ(steps.next, steps.steps.size());
        const std::vector<std::string> said = SaidSince(s, before);
        ASSERT_EQ(said.size(), 2u) << Joined(said);
        EXPECT_EQ(said[0],
                  "The highest Top % on the Options screen is \"abc\", not a number, but a run "
                  "can use only values from 20 to 32767 there.  The highest Top % on the Options "
                  "screen keeps \"50\", which the run goes on with; a value that works there can "
                  "be typed at any time.");
        EXPECT_EQ(said[1],
                  "The lowest Top % on the Options screen is 60, above its highest, 50, so no "
                  "value lies between them: values up to 50 work there.  The lowest Top % on "
                  "the Options screen keeps "
                  "\"20\", which the run goes on with; a value that works there can be typed at "
                  "any time.");
        EXPECT_EQ(Joined(s.left().optimizer), Joined(UndisturbedOptimizer()));
    }
}

// The last strategy unticked during a run, by its own switch or by "All available": refused,
// the switch kept, with a message that names it by its caption and says what can be done
// while the run goes on; no key of a control in it.
TEST(InputDuringRuns, UntickingTheLastStrategySaysHowToRunFewer) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    FrmOpt& o1 = p.Options().frmOpt();
    const std::size_t before = s.ui().MessageTexts().size();
    StepsAtTakes steps{s,
                       {[&] {
                            ASSERT_EQ(o1.chkStrategy[0].Value(), 1);
                            o1.chkStrategy[0].PersonClick();
                        },
                        [&] { EXPECT_EQ(o1.chkStrategy[0].Value(), 1); }},
                       false};
    s.onPump = [&steps] { steps(); };
    s.RunOptimizer();
    ASSERT_EQ(steps.next, steps.steps.size());
    const std::vector<std::string> said = SaidSince(s, before);
    ASSERT_EQ(said.size(), 1u) << Joined(said);
    EXPECT_NE(said[0].find("\"Buy and Sell Using Rank\" on the Optimize Parameters screen stays "
                           "ticked, which the run goes on with; "),
              std::string::npos)
        << said[0];
    EXPECT_NE(said[0].find("untick them one at a time"), std::string::npos) << said[0];
    EXPECT_EQ(said[0].find("once the boxes it brings in"), std::string::npos) << said[0];
    EXPECT_EQ(test::ControlKeyIn(said[0]), "") << said[0];
    EXPECT_EQ(Joined(s.left().optimizer), Joined(UndisturbedOptimizer()));
}

// Clicks and double-clicks on every cell of the summary grid, and past its last row, during
// an evaluation and between two: nothing is said, and the run ends as undisturbed.
TEST(InputDuringRuns, ClicksOnTheSummaryGridAreHarmlessToTheRun) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    int clicked = 0;
    s.onPump = [&] {
        if (p.RunNow() != RunUnderWay::Optimizer || clicked > 400) return;
        Grid& g = p.StrategyScreen().grdSummary;
        const std::size_t before = s.ui().MessageTexts().size();
        for (int r = -1; r <= g.Rows() + 1; ++r)
            for (int c = -1; c <= g.Cols(); ++c) {
                g.PersonClick(r, c);
                g.PersonDblClick();
                ++clicked;
            }
        EXPECT_EQ(SaidSince(s, before), std::vector<std::string>{});
    };
    s.RunOptimizer();
    EXPECT_GT(clicked, 0);
    EXPECT_EQ(Joined(s.left().optimizer), Joined(UndisturbedOptimizer()));
}

// The Best Results and Out of Sample windows closed with their X, before the run and during
// it, come back whole from the tool bar: lists, and Continue and Stop while paused.
TEST(InputDuringRuns, AClosedBestResultsWindowComesBackWhole) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    FrmMainForm& f = p.MainForm();
    auto closeAndBringBack = [&] {
        for (const char* name : {"frmResults", "frmOS"}) {
            QMdiSubWindow* w = p.Window().Child(name);
            ASSERT_NE(w, nullptr) << name;
            EXPECT_TRUE(w->close());
        }
        EXPECT_TRUE(f.cmdResult.PersonPress());
        EXPECT_TRUE(f.cmdOS.PersonPress());
    };
    closeAndBringBack();
    bool paused = false;
    s.onPump = [&] {
        const RunUnderWay run = p.RunNow();
        if (run == RunUnderWay::Optimizer && !paused && p.Run().PauseRequest.empty()) {
            closeAndBringBack();
            EXPECT_TRUE(f.cmdPause.PersonPress());
        }
        if (run != RunUnderWay::OptimizerPaused) return;
        if (!paused) {
            paused = true;
            closeAndBringBack();
        }
        for (const char* name : {"frmResults", "frmOS"}) {
            QMdiSubWindow* w = p.Window().Child(name);
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->widget()->isVisible()) << name << " came back blank";
        }
        auto* stop = p.Window().Child("frmResults")->widget()->findChild<QPushButton*>("cmdStop");
        ASSERT_NE(stop, nullptr);
        EXPECT_TRUE(stop->isVisible());
        EXPECT_TRUE(p.Optimizer().state.frmResults.cmdStop.PersonPress());
    };
    s.RunOptimizer();
    EXPECT_TRUE(paused);
    EXPECT_FALSE(p.Optimizer().state.RunActive);
}

// About, Pause, Create Detail File and a tab click during an Execute; About and a tab click
// during an optimizer run.
TEST(InputDuringRuns, AboutPauseDetailFileAndTabsDuringRuns) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    FrmTab& t = p.StrategyScreen();
    std::vector<std::string> said;
    bool executeDone = false;
    s.onPump = [&] {
        if (p.RunNow() != RunUnderWay::Execute || executeDone) return;
        executeDone = true;
        const std::size_t before = s.ui().MessageTexts().size();
        EXPECT_TRUE(p.MainForm().mnuHelpAbout.PersonPress());
        EXPECT_FALSE(p.MainForm().cmdPause.PersonPress());
        const int was = t.tabMain.Tab();
        int other = 0;
        while (other == was || !t.tabMain.TabEnabled(other) || !t.tabMain.TabVisible(other))
            ++other;
        t.tabMain.PersonChoose(other);
        EXPECT_EQ(t.tabMain.Tab(), was);
        said = SaidSince(s, before);
        s.NoteInputMessages(before);
    };
    s.RunExecute();
    ASSERT_TRUE(executeDone);
    ASSERT_EQ(said.size(), 3u);
    EXPECT_NE(said[0].find("Kelvidore"), std::string::npos) << said[0];
    EXPECT_EQ(said[1], "\"Pause DI Vud Execution\" pauses only an optimizer run. To stop the "
                       "Execute, press Cancel "
                       "on the strategy screen.");
    EXPECT_EQ(said[2], "\"Strategy screen tabs\" cannot be used while Execute is running. Wait "
                       "for the run to end, or press Cancel on the strategy screen to stop it, "
                       "then try again.");
    EXPECT_EQ(p.Run().PauseRequest, "");

    // Create Detail File ticked during an Execute that writes none leaves the Detail Grid
    // tab off: the run wrote no detail file to show.
    t.chkPrintDetail.SetValue(0);
    t.chkMakeSig.SetValue(0);
    bool ticked = false;
    s.onPump = [&] {
        if (p.RunNow() != RunUnderWay::Execute || ticked) return;
        ticked = true;
        const std::size_t before = s.ui().MessageTexts().size();
        s.ui().QueueSave(s.Folder().string() + "/LATE.DET");
        t.chkPrintDetail.PersonClick();
        s.NoteInputMessages(before);
    };
    EXPECT_TRUE(p.MainForm().cmdExecute.PersonPress());
    ASSERT_TRUE(ticked);
    EXPECT_EQ(t.chkPrintDetail.Value(), 1);
    EXPECT_FALSE(t.tabMain.TabEnabled(DetailGridTab));
    EXPECT_FALSE(p.MainForm().cmdPrintDetail.Enabled());
}

} // namespace
} // namespace kv
