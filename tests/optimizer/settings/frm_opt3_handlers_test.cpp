// The genetic-algorithm screen's handlers on the control model: the saved-strategies file
// dialog with its question after Cancel, and the two systems' name and weight checks.
#include "optimizer/settings/frm_opt3_handlers.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt3.h"
#include "option_screens_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ScreensWorld;

// The question asked after a cancelled dialog, word for word. OK goes on without a file and Cancel
// goes back to the dialog.
const std::string Question =
    "No file selected, press OK to continue. Press cancel to select a file";

TEST(FrmOpt3SaveStrat, TickingWithNoNameOpensTheSaveDialog) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    // The name box starts out hidden, so finding it visible after the click shows that the handler
    // made it so.
    ASSERT_FALSE(f.txtSaveStrat.Visible());
    w.ui.QueueSaveFile(FileDialogResult::Chosen("/opt/kelvidore/best.PRN"));
    f.chkSaveStrat.PersonClick();
    EXPECT_EQ(f.txtSaveStrat.Text(), "/opt/kelvidore/best.PRN");
    EXPECT_TRUE(f.txtSaveStrat.Visible());
    const auto calls = w.ui.CallsOf(UiCallKind::SaveFile);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].title, "Select Strategy File");
    EXPECT_EQ(calls[0].value, "Strategy (*.PRN)|*.PRN|All (*.*)|*.*");
    // This screen uses the file dialog control of the first screen, so its settings are read back
    // from there.
    const CommonDialog& d = w.screens.frmOpt().CmDialog1;
    EXPECT_EQ(d.InitDir, "/opt/kelvidore");
    EXPECT_EQ(d.Flags, CommonDialog::OverwritePrompt);
    EXPECT_EQ(d.DefaultExt, "*.PRN");
}

// A name already in the box makes the tick silent. The handler returns to it without a dialog and
// without touching the box's visibility, so a hidden box stays hidden.
TEST(FrmOpt3SaveStrat, ANameAlreadyThereOpensNothing) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    f.txtSaveStrat.SetText("/kept.PRN");
    f.chkSaveStrat.PersonClick();
    EXPECT_EQ(f.txtSaveStrat.Text(), "/kept.PRN");
    EXPECT_FALSE(f.txtSaveStrat.Visible()); // keeps the visibility it had
    EXPECT_TRUE(w.ui.CallsOf(UiCallKind::SaveFile).empty());
}

// The test for a missing name is not only for empty text: one blank also opens the dialog, and the
// chosen file replaces it.
TEST(FrmOpt3SaveStrat, ASingleBlankCountsAsNoName) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    f.txtSaveStrat.SetText(" ");
    w.ui.QueueSaveFile(FileDialogResult::Chosen("/a.PRN"));
    f.chkSaveStrat.PersonClick();
    EXPECT_EQ(f.txtSaveStrat.Text(), "/a.PRN");
}

// Cancel at the question means "let me choose", so the dialog comes back and its second answer is
// taken. The switch stays ticked throughout.
TEST(FrmOpt3SaveStrat, CancelThenCancelShowsTheDialogAgain) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    w.ui.QueueSaveFile(FileDialogResult::Cancelled());
    w.ui.QueueMessageAnswer(MessageAnswer::Cancel);
    w.ui.QueueSaveFile(FileDialogResult::Chosen("/b.PRN"));
    f.chkSaveStrat.PersonClick();
    EXPECT_EQ(w.ui.CallsOf(UiCallKind::SaveFile).size(), 2u);
    EXPECT_EQ(w.ui.MessageTexts(), std::vector<std::string>{Question});
    EXPECT_EQ(f.txtSaveStrat.Text(), "/b.PRN");
    EXPECT_EQ(f.chkSaveStrat.Value(), 1);
}

// OK at the question gives up saving: the handler takes back the tick and leaves the name box
// empty and hidden, the same state as after unticking by hand.
TEST(FrmOpt3SaveStrat, CancelThenOkUnticksAndHidesTheName) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    w.ui.QueueSaveFile(FileDialogResult::Cancelled());
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.chkSaveStrat.PersonClick();
    EXPECT_EQ(f.chkSaveStrat.Value(), 0);
    EXPECT_EQ(f.txtSaveStrat.Text(), "");
    EXPECT_FALSE(f.txtSaveStrat.Visible());
    EXPECT_EQ(w.ui.UnusedAnswers(), 0u);
}

TEST(FrmOpt3SaveStrat, UntickingEmptiesAndHidesTheName) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    w.ui.QueueSaveFile(FileDialogResult::Chosen("/c.PRN"));
    f.chkSaveStrat.PersonClick();
    // The second click unticks. It needs no queued answer, because clearing the name opens neither
    // a dialog nor a question.
    f.chkSaveStrat.PersonClick();
    EXPECT_EQ(f.txtSaveStrat.Text(), "");
    EXPECT_FALSE(f.txtSaveStrat.Visible());
}

TEST(FrmOpt3SaveStrat, ADialogErrorIsReportedAndTheBoxStaysTicked) {
    // Fails only in the save dialog and otherwise behaves like the usual fake, so the error
    // message can still be answered and recorded.
    struct FailingUi : FakeUserInterface {
        FileDialogResult ShowSaveFileDialog(const FileDialogRequest&) override {
            throw RuntimeError(32755, "Dialog failed");
        }
    };
    // The screens are put together by hand so that they get the failing user interface instead of
    // the one ScreensWorld holds. The market, service and interface are declared first and so are
    // destroyed after the screens that were given them.
    MarketData market = test::MarketOf(test::BusinessDays(100));
    ScriptedDataService service;
    FailingUi ui;
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    OptionScreens screens(market, service, ui, "/p");
    FrmOpt3& f = screens.frmOpt3();
    f.chkSaveStrat.PersonClick();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"error: 32755 Dialog failed"});
    // An error is not handled like a cancelled dialog: no question follows, the switch stays
    // ticked and the name box is shown.
    EXPECT_EQ(f.chkSaveStrat.Value(), 1);
    EXPECT_TRUE(f.txtSaveStrat.Visible());
}

// An empty name is refused with its own message, not the one for an unknown fund, and the focus is
// asked back to the name box. The check already runs on the tick, before the box has been left.
TEST(FrmOpt3Systems, TickingWithAnEmptyNameSaysItIsNotValid) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    test::FocusSpy spy(f.txtSys1Name);
    f.txtSys1Name.SetText("");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.chkSys1.PersonClick();
    EXPECT_EQ(w.ui.MessageTexts(), std::vector<std::string>{"System 1 Name is not valid"});
    EXPECT_EQ(spy.requests, 1);
}

TEST(FrmOpt3Systems, NamesAreLookedUpTrimmedAndUpperCased) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    // No answer is queued yet, since the default name and weight have to pass when the system is
    // ticked.
    f.chkSys2.PersonClick(); // "SP-CP", weight 30: both fine
    f.txtSys2Name.TypeText(" vfinx");
    f.txtSys2Name.PersonLeaves();
    EXPECT_EQ(f.txtSys2Name.Text(), " vfinx");
    EXPECT_TRUE(w.ui.MessageTexts().empty());
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    // The message shows the name as it was looked up, trimmed and upper-cased, and the refused
    // text is removed from the box.
    f.txtSys2Name.TypeText("xyz ");
    f.txtSys2Name.PersonLeaves();
    EXPECT_EQ(w.ui.MessageTexts(),
              std::vector<std::string>{"System 2 Name XYZ is not a FastTrack fund"});
    EXPECT_EQ(f.txtSys2Name.Text(), "");
}

// With the switch off, a name that is no fund and a weight of 500 are both left as typed, without
// a message.
TEST(FrmOpt3Systems, AnUntickedSystemIsNeverChecked) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    f.txtSys1Name.TypeText("nothing");
    f.txtSys1Name.PersonLeaves();
    f.txtSys1Weight.TypeText("500");
    f.txtSys1Weight.PersonLeaves();
    EXPECT_EQ(f.txtSys1Weight.Text(), "500");
    EXPECT_TRUE(w.ui.MessageTexts().empty());
}

// A weight outside the range is set to the bound it crossed: 150 becomes 100 and -5 becomes 0,
// each with its own message.
TEST(FrmOpt3Systems, WeightsStayWithin0And100) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    f.chkSys1.PersonClick();
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtSys1Weight.TypeText("150");
    f.txtSys1Weight.PersonLeaves();
    EXPECT_EQ(f.txtSys1Weight.Text(), "100");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtSys1Weight.TypeText("-5");
    f.txtSys1Weight.PersonLeaves();
    EXPECT_EQ(f.txtSys1Weight.Text(), "0");
    EXPECT_EQ(w.ui.MessageTexts(), (std::vector<std::string>{"System 1 weight must be <= 100",
                                                             NegativeWeightMessage(1)}));
    // Both bounds are allowed values. System 2 is not ticked here, so 100 does not fail the check
    // of the two weights together.
    for (const char* ok : {"0", "100"}) {
        f.txtSys1Weight.TypeText(ok);
        f.txtSys1Weight.PersonLeaves();
        EXPECT_EQ(f.txtSys1Weight.Text(), ok);
    }
    EXPECT_EQ(w.ui.MessageTexts().size(), 2u);
}

TEST(FrmOpt3Systems, TheTwoWeightsTogetherStayWithin100) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    f.chkSys1.PersonClick();
    f.chkSys2.PersonClick();
    // Typing checks nothing, so 60 and 50 can stand side by side until one of the boxes is left.
    f.txtSys1Weight.TypeText("60");
    f.txtSys2Weight.TypeText("50");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    // Together 60 + 50 = 110 is over 100. The box being left pays for it and goes to 0, while the
    // other keeps its 60.
    f.txtSys2Weight.PersonLeaves();
    EXPECT_EQ(f.txtSys2Weight.Text(), "0");
    EXPECT_EQ(f.txtSys1Weight.Text(), "60");
    EXPECT_EQ(w.ui.MessageTexts(),
              std::vector<std::string>{"System 1 weight + System 2 weight must be <= 100"});
    f.txtSys2Weight.TypeText("50");
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    // The same sum seen from the other side: now the first box is the one left, so it is emptied
    // to 0 and the second keeps its 50.
    f.txtSys1Weight.PersonLeaves();
    EXPECT_EQ(f.txtSys1Weight.Text(), "0");
    EXPECT_EQ(f.txtSys2Weight.Text(), "50");
}

TEST(FrmOpt3Systems, OneFocusChangeCanShowTwoMessages) {
    ScreensWorld w;
    FrmOpt3& f = w.screens.frmOpt3();
    f.chkSys1.PersonClick();
    f.chkSys2.PersonClick();
    f.txtSys2Weight.TypeText("120");
    // Two answers are needed. The 120 is first cut to 100 with one message; added to the weight
    // System 1 starts with, that is still over 100, so a second message follows and the weight
    // ends at 0.
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    w.ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.txtSys2Weight.PersonLeaves();
    EXPECT_EQ(w.ui.MessageTexts(),
              (std::vector<std::string>{"System 2 weight must be <= 100",
                                        "System 1 weight + System 2 weight must be <= 100"}));
    EXPECT_EQ(f.txtSys2Weight.Text(), "0");
}

} // namespace
} // namespace kv
