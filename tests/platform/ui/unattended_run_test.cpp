// While a run is unattended no box reaches the person: each is answered with the answer that
// commits to least (never Yes, never Retry), as a box nobody sees is; input boxes keep the
// text they offer, file dialogs are cancelled, and each is noted in order.
#include "platform/ui/unattended_run.h"

#include "platform/ui/fake_user_interface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kv {
namespace {

TEST(UnattendedRun, MessageBoxesTakeTheAnswerThatCommitsToLeastAndAreNoted) {
    struct Case {
        MessageButtons buttons;
        std::optional<MessageAnswer> defaultAnswer;
        MessageAnswer answer;
        std::string said; // "" for a box that offered no choice
    };
    const Case cases[] = {
        {MessageButtons::Ok, {}, MessageAnswer::Ok, ""},
        {MessageButtons::OkCancel, {}, MessageAnswer::Cancel, "Cancel"},
        {MessageButtons::OkCancel, MessageAnswer::Ok, MessageAnswer::Ok, "OK"},
        {MessageButtons::OkCancel, MessageAnswer::Cancel, MessageAnswer::Cancel, "Cancel"},
        {MessageButtons::YesNo, {}, MessageAnswer::No, "No"},
        {MessageButtons::YesNo, MessageAnswer::No, MessageAnswer::No, "No"},
        // Yes is never said in the person's place, whatever the box proposes.
        {MessageButtons::YesNo, MessageAnswer::Yes, MessageAnswer::No, "No"},
        {MessageButtons::YesNoCancel, {}, MessageAnswer::Cancel, "Cancel"},
        {MessageButtons::YesNoCancel, MessageAnswer::No, MessageAnswer::No, "No"},
        {MessageButtons::YesNoCancel, MessageAnswer::Yes, MessageAnswer::Cancel, "Cancel"},
        {MessageButtons::YesNoCancel, MessageAnswer::Cancel, MessageAnswer::Cancel, "Cancel"},
        // Retry would only put the same box up again.
        {MessageButtons::RetryCancel, {}, MessageAnswer::Cancel, "Cancel"},
        {MessageButtons::RetryCancel, MessageAnswer::Retry, MessageAnswer::Cancel, "Cancel"},
    };
    FakeUserInterface ui; // no answer scripted: a box reaching it fails the test
    UnattendedRun run(ui);
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i);
        const std::string text = "box " + std::to_string(i++) + "\nsecond line";
        EXPECT_EQ(ui.MessageBox({text, c.buttons, MessageIcon::Question, "", c.defaultAnswer}),
                  c.answer);
        const auto notes = run.TakeNotes();
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_EQ(notes[0].kind, UnattendedNote::Kind::Message);
        EXPECT_EQ(notes[0].text, text);
        EXPECT_EQ(notes[0].answer, c.said);
    }
    EXPECT_TRUE(ui.Calls().empty());
}

// One rule for every box answered in the person's place: a batch answers every box of every
// button set, with every default the program may propose, as a box nobody sees is answered;
// the answer is one the box offers, and never Yes or Retry.
TEST(UnattendedRun, ABatchAndABoxNobodySeesGiveTheSameAnswer) {
    const MessageButtons buttonSets[] = {MessageButtons::Ok, MessageButtons::OkCancel,
                                         MessageButtons::YesNo, MessageButtons::YesNoCancel,
                                         MessageButtons::RetryCancel};
    const std::optional<MessageAnswer> defaults[] = {std::nullopt,          MessageAnswer::Ok,
                                                     MessageAnswer::Cancel, MessageAnswer::Yes,
                                                     MessageAnswer::No,     MessageAnswer::Retry};
    auto offered = [](MessageButtons b) -> std::vector<MessageAnswer> {
        switch (b) {
        case MessageButtons::Ok:
            return {MessageAnswer::Ok};
        case MessageButtons::OkCancel:
            return {MessageAnswer::Ok, MessageAnswer::Cancel};
        case MessageButtons::YesNo:
            return {MessageAnswer::Yes, MessageAnswer::No};
        case MessageButtons::YesNoCancel:
            return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
        case MessageButtons::RetryCancel:
            return {MessageAnswer::Retry, MessageAnswer::Cancel};
        }
        return {};
    };
    for (MessageButtons buttons : buttonSets) {
        for (const auto& proposed : defaults) {
            SCOPED_TRACE(static_cast<int>(buttons) * 10 + (proposed ? int(*proposed) : 9));
            const MessageBoxRequest request{"box", buttons, MessageIcon::Question, "", proposed};
            FakeUserInterface ui; // no answer scripted: a box reaching it fails the test
            MessageAnswer unseen{};
            {
                UserInterface::PersonAway away(ui);
                unseen = ui.MessageBox(request);
            }
            UnattendedRun run(ui);
            const MessageAnswer batch = ui.MessageBox(request);
            EXPECT_EQ(batch, unseen);
            EXPECT_EQ(batch, LeastCommittingAnswer(request));
            const auto choices = offered(buttons);
            EXPECT_NE(std::find(choices.begin(), choices.end(), batch), choices.end());
            EXPECT_NE(batch, MessageAnswer::Yes);
            EXPECT_NE(batch, MessageAnswer::Retry);
            // The program's own safe button is kept where the box offers it.
            if (proposed && *proposed != MessageAnswer::Yes && *proposed != MessageAnswer::Retry &&
                std::find(choices.begin(), choices.end(), *proposed) != choices.end()) {
                EXPECT_EQ(batch, *proposed);
            }
            EXPECT_TRUE(ui.Calls().empty());
        }
    }
}

// A box that asks again on Cancel (a file dialog cancelled: go on without a file?) goes on
// when nobody answers it, rather than asking for ever.
TEST(UnattendedRun, ABoxThatWouldAskAgainGoesOn) {
    FakeUserInterface ui;
    {
        UnattendedRun run(ui);
        EXPECT_TRUE(GoOnWithoutAFile(ui, "No file selected"));
        ASSERT_EQ(run.TakeNotes().size(), 1u);
    }
    {
        UserInterface::PersonAway away(ui);
        EXPECT_TRUE(GoOnWithoutAFile(ui, "No file selected"));
    }
    ui.QueueMessageAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(GoOnWithoutAFile(ui, "No file selected")); // the person may choose again
}

TEST(UnattendedRun, InputBoxesAndFileDialogsAreAnsweredAndNotedInOrder) {
    FakeUserInterface ui;
    std::vector<UnattendedNote> notes;
    {
        UnattendedRun run(ui);
        EXPECT_EQ(ui.InputBox({"Please enter FNU file title", "FNU file title", "My title"}),
                  std::optional<std::string>("My title"));
        FileDialogRequest open;
        open.title = "Select Detail File";
        EXPECT_TRUE(ui.OpenFileDialog(open).cancelled);
        FileDialogRequest save;
        save.title = "Select Summary File";
        EXPECT_TRUE(ui.SaveFileDialog(save).cancelled);
        ui.MsgBox("Please select a money market fund");
        notes = run.TakeNotes();
        EXPECT_TRUE(run.TakeNotes().empty()); // taken once
    }
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0].kind, UnattendedNote::Kind::Input);
    EXPECT_EQ(notes[0].text, "Please enter FNU file title");
    EXPECT_EQ(notes[0].answer, "My title");
    EXPECT_EQ(notes[1].kind, UnattendedNote::Kind::FileDialog);
    EXPECT_EQ(notes[1].text, "Select Detail File");
    EXPECT_EQ(notes[1].answer, "Cancel");
    EXPECT_EQ(notes[2].text, "Select Summary File");
    EXPECT_EQ(notes[3].text, "Please select a money market fund");
    EXPECT_TRUE(ui.Calls().empty());

    // Once the run is over, boxes reach the person again.
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    ui.MsgBox("After the batch");
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"After the batch"});
}

TEST(UnattendedRun, BoxesNobodyWouldSeeAreNotNoted) {
    FakeUserInterface ui;
    UnattendedRun run(ui);
    {
        UserInterface::PersonAway away(ui);
        EXPECT_EQ(ui.MsgBox("look-ahead", MessageButtons::YesNo), MessageAnswer::No);
    }
    EXPECT_TRUE(run.TakeNotes().empty());
    ui.EndProgram();
    EXPECT_EQ(ui.MsgBox("closing", MessageButtons::OkCancel), MessageAnswer::Cancel);
    EXPECT_TRUE(run.TakeNotes().empty());
}

TEST(UnattendedRun, AnInnerRunNotesItsOwnBoxesAndGivesTheOuterOneBack) {
    FakeUserInterface ui;
    UnattendedRun outer(ui);
    {
        UnattendedRun inner(ui);
        ui.MsgBox("inner");
        ASSERT_EQ(inner.TakeNotes().size(), 1u);
    }
    ui.MsgBox("outer");
    const auto notes = outer.TakeNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].text, "outer");
}

} // namespace
} // namespace kv
