// A long work's steps say each message once while a set of what was said lives: a box with
// OK alone repeated is not shown again; a question is asked each time, with the person's
// answer; the event loop's boxes are the person's and always shown; nested guards and an
// unattended run keep their own answers.
#include "platform/ui/said_once.h"

#include "platform/ui/fake_user_interface.h"
#include "platform/ui/unattended_run.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(SaidOnce, AMessageWithOkAloneIsShownOnceWhileAQuestionIsAskedEachTime) {
    FakeUserInterface ui;
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    std::set<std::string> said;
    const std::vector<std::string> want = {"no family", "other", "go on?", "go on?"};
    for (int step = 0; step < 3; ++step) {
        const SaidOnce once(ui, said);
        EXPECT_EQ(ui.MsgBox("no family"), MessageAnswer::Ok);
        EXPECT_EQ(ui.MsgBox("other"), MessageAnswer::Ok);
        if (step < 2) {
            ui.QueueMessageAnswer(step == 0 ? MessageAnswer::Yes : MessageAnswer::No);
            EXPECT_EQ(ui.MsgBox("go on?", MessageButtons::YesNo),
                      step == 0 ? MessageAnswer::Yes : MessageAnswer::No);
        }
    }
    EXPECT_EQ(ui.MessageTexts(), want);
    // Past the guard, and for a set made afresh (a new run), each is shown again.
    ui.MsgBox("no family");
    std::set<std::string> next;
    {
        const SaidOnce once(ui, next);
        ui.MsgBox("no family");
    }
    EXPECT_EQ(ui.MessageTexts().size(), want.size() + 2);
}

TEST(SaidOnce, TheEventLoopsBoxesAreThePersonsAndAlwaysShown) {
    FakeUserInterface ui;
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    std::set<std::string> said;
    ui.SetEventPumpHook([&ui] { ui.MsgBox("about"); });
    const SaidOnce once(ui, said);
    ui.MsgBox("about");
    ui.ProcessEvents();
    ui.ProcessEvents();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"about", "about", "about"}));
}

TEST(SaidOnce, InsideAnUnattendedRunTheFirstIsNotedAndTheRepeatsAreNot) {
    FakeUserInterface ui; // nothing reaches it
    std::set<std::string> said;
    UnattendedRun run(ui);
    {
        const SaidOnce once(ui, said);
        ui.MsgBox("no family");
        ui.MsgBox("no family");
        EXPECT_EQ(ui.MsgBox("keep?", MessageButtons::YesNo), MessageAnswer::No);
    }
    const std::vector<UnattendedNote> notes = run.TakeNotes();
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[0].text, "no family");
    EXPECT_EQ(notes[1].text, "keep?");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
}

} // namespace
} // namespace kv
