// The file options: each check box asks for its file when it has none, a cancelled dialog
// offers a retry or switches the option off, the companions show and hide with it, and
// the summary button changes nothing when cancelled. Every dialog is scripted.
#include "services_test_support.h"

#include "platform/runtime/runtime_error.h"
#include "ui/strategy_screen/output_file_options.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

// Cancel in the file dialog, then OK ("switch the option off") in the question.
constexpr const char* Question = NoFileSelectedQuestion;

// Joins the gtest fixture to the wired ServicesScreen, so a test body can use `f`, `ui`,
// `settings`, `run` and `frmMain` directly. gtest builds a new object for each test, so queued
// answers and recorded calls do not carry over from one test to the next.
class OutputFileOptions : public ::testing::Test, protected test::ServicesScreen {
protected:
    // The start-up shows "Use Trade Signal", which the design hides.
    OutputFileOptions() { f.chkUseTradeSig.SetVisible(true); }
    // Reduces the recorded calls to their kinds in the order they came, so a test can compare the
    // whole sequence of dialogs and questions. CallsOf picks out one kind and loses how the kinds
    // alternate.
    std::vector<UiCallKind> Kinds() const {
        std::vector<UiCallKind> kinds;
        for (const UiCall& c : ui.Calls()) kinds.push_back(c.kind);
        return kinds;
    }
};

// One check box with the dialog it must open. The member pointers are applied to the test's own
// `f`, `save` decides which dialog is scripted and looked up, and the remaining fields are the
// expected dialog settings.
struct DialogCase {
    const char* name;
    CheckBox FrmTab::*box;
    TextBox FrmTab::*file;
    bool save;
    const char* title;
    const char* filter;
    const char* initialName;
    std::string initDir;
    const char* extension;
    long flags;
};

TEST_F(OutputFileOptions, EachOptionAsksForItsFileWithItsOwnDialog) {
    const std::string data = settings.DataDirectory;
    const std::string program = settings.ProgramDirectory;
    const std::string sig = (fs::path(data) / "SIG").string();
    const DialogCase cases[] = {
        {"detail", &FrmTab::chkPrintDetail, &FrmTab::txtPrintdetail, true, "Select Detail File",
         "Detail (*.DET)|*.DET|All (*.*)|*.*", "*.DET", program, "DET", 2},
        {"signal to make", &FrmTab::chkMakeSig, &FrmTab::txtMakeSig, true, "Select Signal File",
         "Signal (*.SIG)|*.SIG|All (*.*)|*.*", "*.SIG", sig, "SIG", 2},
        {"FNU", &FrmTab::chkMakeFNU, &FrmTab::txtFnufile, true, "Select FNU File",
         "FNU (*.FNU)|*.FNU|", "*.FNU", data, "FNU", 2},
        {"signal to use", &FrmTab::chkUseSigFile, &FrmTab::txtSigfile, false, "Select Signal File",
         "Signal (*.SIG)|*.SIG|", "*.SIG", sig, "SIG", 512},
        {"trade signal", &FrmTab::chkUseTradeSig, &FrmTab::txtUseTradesig, false,
         "Select Signal File", "Signal (*.SIG)|*.SIG|", "*.SIG", program, "SIG", 512},
    };
    // The rows share one screen, so the options of earlier rows stay ticked and CMDialog1 still
    // holds the previous row's settings when the next box is clicked.
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a new fake empties the recorded calls and leftover answers in place, while the
        // handlers go on using the same object. Without it the second row would find two save
        // dialogs and fail the size check.
        ui = FakeUserInterface{};
        const std::string chosen = "/chosen/" + std::string(c.name);
        c.save ? ui.QueueSaveFile(FileDialogResult::Chosen(chosen))
               : ui.QueueOpenFile(FileDialogResult::Chosen(chosen));
        // Two answers cover the row that asks most: FNU wants a title and a symbol, the signal to
        // make one description. The other rows leave them unused, so this test does not check for
        // unused answers.
        for (int i = 0; i < 2; ++i) ui.QueueInput(std::string("answer"));
        (f.*c.box).PersonClick();

        // A box that opened the wrong kind of dialog leaves this list empty, and the ASSERT then
        // stops the test before dialogs[0] is read.
        const auto dialogs = ui.CallsOf(c.save ? UiCallKind::SaveFile : UiCallKind::OpenFile);
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].title, c.title);
        // The recorded call carries the filter in `value` and the proposed file name in `text`.
        EXPECT_EQ(dialogs[0].value, c.filter);
        EXPECT_EQ(dialogs[0].text, c.initialName);
        // These settings are read from the shared CMDialog1 after the click. Since it keeps what
        // the row before left there, a handler that forgot one would show the old value, such as
        // flags 2 where the first open row expects 512.
        EXPECT_EQ(f.CMDialog1.InitDir, c.initDir);
        EXPECT_EQ(f.CMDialog1.DefaultExt, c.extension);
        EXPECT_EQ(f.CMDialog1.Flags, c.flags);
        EXPECT_EQ(f.CMDialog1.FilterIndex, 1);
        EXPECT_TRUE(f.CMDialog1.CancelError);
        EXPECT_EQ((f.*c.file).Text(), chosen);
        EXPECT_TRUE((f.*c.file).Visible());
        EXPECT_EQ((f.*c.box).Value(), 1);
    }
}

TEST_F(OutputFileOptions, ChoosingADetailFileEnablesItsPrintoutAndTab) {
    // The tab, button and menu item start disabled and the grid flag starts set, the opposite of
    // what is expected, so the checks pass only if the click changes them.
    f.tabMain.SetTabEnabled(6, false);
    frmMain.cmdPrintDetail.SetEnabled(false);
    frmMain.mnuFilePrintDetail.SetEnabled(false);
    run.DetailGridLoaded = true;
    ui.QueueSaveFile(FileDialogResult::Chosen("/x/run.DET"));
    f.chkPrintDetail.PersonClick();
    EXPECT_TRUE(f.tabMain.TabEnabled(6));
    EXPECT_TRUE(frmMain.cmdPrintDetail.Enabled());
    EXPECT_TRUE(frmMain.mnuFilePrintDetail.Enabled());
    EXPECT_FALSE(run.DetailGridLoaded);

    // The first click cleared the flag; setting it again shows that switching the option off
    // clears it too.
    run.DetailGridLoaded = true;
    f.chkPrintDetail.PersonClick();
    EXPECT_FALSE(f.tabMain.TabEnabled(6));
    EXPECT_FALSE(frmMain.cmdPrintDetail.Enabled());
    EXPECT_FALSE(frmMain.mnuFilePrintDetail.Enabled());
    EXPECT_FALSE(run.DetailGridLoaded);
    EXPECT_EQ(f.txtPrintdetail.Text(), "");
    EXPECT_FALSE(f.txtPrintdetail.Visible());
}

TEST_F(OutputFileOptions, ANamedDetailFileOpensNoDialogAndOnlyClearsTheGridFlag) {
    // The long run of trailing blanks must not matter: the box still counts as holding a file
    // name.
    f.txtPrintdetail.SetText("C:\\KV\\STORED.DET                        ");
    f.tabMain.SetTabEnabled(6, false);
    frmMain.cmdPrintDetail.SetEnabled(false);
    run.DetailGridLoaded = true;
    // The tick is set from code here and the handler still runs, as the cleared grid flag shows.
    // The tab and the print button stay disabled because enabling them belongs to choosing a file
    // in the dialog.
    f.chkPrintDetail.SetValue(1);
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_FALSE(run.DetailGridLoaded);
    EXPECT_FALSE(f.tabMain.TabEnabled(6));
    EXPECT_FALSE(frmMain.cmdPrintDetail.Enabled());
}

TEST_F(OutputFileOptions, CancelOffersTheSameDialogAgainUntilOkSwitchesTheOptionOff) {
    f.txtPrintdetail.SetVisible(false);
    ui.QueueOpenFile(FileDialogResult::Cancelled());
    // Cancel in the question does not give up the option, it brings the file dialog back. OK is
    // the answer that switches it off, so the script runs cancelled, Cancel, cancelled, OK.
    ui.QueueMessageAnswer(MessageAnswer::Cancel);
    ui.QueueOpenFile(FileDialogResult::Cancelled());
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    f.chkUseSigFile.PersonClick();

    // The full sequence is compared, so an extra question or a dialog opened after the final OK
    // would fail here.
    EXPECT_EQ(Kinds(), (std::vector<UiCallKind>{UiCallKind::OpenFile, UiCallKind::MessageBox,
                                                UiCallKind::OpenFile, UiCallKind::MessageBox}));
    const auto dialogs = ui.CallsOf(UiCallKind::OpenFile);
    EXPECT_EQ(dialogs[0].title, dialogs[1].title);
    EXPECT_EQ(dialogs[0].value, dialogs[1].value);
    for (const UiCall& q : ui.CallsOf(UiCallKind::MessageBox)) {
        EXPECT_EQ(q.text, Question);
        EXPECT_EQ(q.buttons, MessageButtons::OkCancel);
        EXPECT_EQ(q.title, "");
    }
    // Giving up leaves the screen as if the option were off: no tick, an empty hidden file box,
    // and Balance Funds showing in place of the market risk controls.
    EXPECT_EQ(f.chkUseSigFile.Value(), 0);
    EXPECT_EQ(f.txtSigfile.Text(), "");
    EXPECT_FALSE(f.txtSigfile.Visible());
    EXPECT_TRUE(f.chkBalanceFunds.Visible());
    EXPECT_FALSE(f.txtMarketRisk.Visible());
    EXPECT_FALSE(f.lblMarketRisk.Visible());
    EXPECT_FALSE(f.spnMarketRisk.Visible());
}

TEST_F(OutputFileOptions, CancelThenAChoiceKeepsTheOptionOn) {
    ui.QueueSaveFile(FileDialogResult::Cancelled());
    ui.QueueMessageAnswer(MessageAnswer::Cancel);
    ui.QueueSaveFile(FileDialogResult::Chosen("/sig/out.SIG"));
    ui.QueueInput(std::nullopt); // Cancel in the description's input box
    f.chkMakeSig.PersonClick();
    EXPECT_EQ(f.chkMakeSig.Value(), 1);
    EXPECT_EQ(f.txtMakeSig.Text(), "/sig/out.SIG");
    // Cancelling the description leaves it empty but neither unticks the option nor asks again.
    // Only the file name is needed to keep the option on.
    EXPECT_EQ(f.txtMakeSigDesc.Text(), "");
    EXPECT_TRUE(f.txtMakeSig.Visible());
    EXPECT_TRUE(f.txtMakeSigDesc.Visible());
    EXPECT_TRUE(f.lblMakeSigDesc.Visible());
    const auto prompts = ui.CallsOf(UiCallKind::InputBox);
    ASSERT_EQ(prompts.size(), 1u);
    EXPECT_EQ(prompts[0].text, "Please enter Signal file Desc");
    EXPECT_EQ(prompts[0].title, "Signal file Desc");
    // The four scripted answers were used up: two file dialogs, one question and one input box.
    EXPECT_EQ(ui.UnusedAnswers(), 0u);

    f.chkMakeSig.PersonClick();
    EXPECT_EQ(f.txtMakeSig.Text(), "");
    EXPECT_FALSE(f.txtMakeSig.Visible());
    EXPECT_FALSE(f.txtMakeSigDesc.Visible());
    EXPECT_FALSE(f.lblMakeSigDesc.Visible());
}

TEST_F(OutputFileOptions, TheFnuFileAsksForItsTitleThenItsSymbol) {
    ui.QueueSaveFile(FileDialogResult::Chosen("/d/curve.FNU"));
    // The two answers are told apart by their order alone, so asking for the symbol first would
    // put the title into txtFnuSymbol.
    ui.QueueInput(std::string("My curve title"));
    ui.QueueInput(std::string("CURVE"));
    f.chkMakeFNU.PersonClick();
    const auto prompts = ui.CallsOf(UiCallKind::InputBox);
    ASSERT_EQ(prompts.size(), 2u);
    EXPECT_EQ(prompts[0].text, "Please enter FNU file title");
    EXPECT_EQ(prompts[0].title, "FNU file title");
    EXPECT_EQ(prompts[0].value, " "); // pre-filled with the box's design text
    EXPECT_EQ(prompts[1].text, "Please enter FNU file symbol");
    EXPECT_EQ(prompts[1].title, "FNU file symbol");
    EXPECT_EQ(f.txtFnutitle.Text(), "My curve title");
    EXPECT_EQ(f.txtFnuSymbol.Text(), "CURVE");
    // The list mixes text boxes and labels, so the element type is spelled out as Control*; it
    // could not be deduced from the addresses.
    for (Control* c : std::initializer_list<Control*>{
             &f.txtFnufile, &f.txtFnutitle, &f.txtFnuSymbol, &f.lblFnutitle, &f.lblFnuSymbol})
        EXPECT_TRUE(c->Visible()) << c->Name();

    // Off: the boxes empty and hide, the labels stay as they are.
    f.chkMakeFNU.PersonClick();
    for (TextBox* b : {&f.txtFnufile, &f.txtFnutitle, &f.txtFnuSymbol}) {
        EXPECT_EQ(b->Text(), "") << b->Name();
        EXPECT_FALSE(b->Visible()) << b->Name();
    }
    // This differs from the signal file option, whose description label hides again when it is
    // switched off.
    EXPECT_TRUE(f.lblFnutitle.Visible());
    EXPECT_TRUE(f.lblFnuSymbol.Visible());
}

TEST_F(OutputFileOptions, UseSignalFileSwapsBalanceFundsForMarketRiskKeepingItsTick) {
    // Ticked beforehand, so that hiding and showing the box can be seen to leave its value at 1.
    f.chkBalanceFunds.SetValue(1);
    ui.QueueOpenFile(FileDialogResult::Chosen("/sig/market.SIG"));
    f.chkUseSigFile.PersonClick();
    EXPECT_FALSE(f.chkBalanceFunds.Visible());
    EXPECT_EQ(f.chkBalanceFunds.Value(), 1);
    EXPECT_TRUE(f.txtMarketRisk.Visible());
    EXPECT_TRUE(f.lblMarketRisk.Visible());
    EXPECT_TRUE(f.spnMarketRisk.Visible());
    f.chkUseSigFile.PersonClick();
    EXPECT_TRUE(f.chkBalanceFunds.Visible());
    EXPECT_EQ(f.chkBalanceFunds.Value(), 1);
    EXPECT_FALSE(f.txtMarketRisk.Visible());
}

// A dialog that fails with an error other than Cancel.
class FailingDialogs : public FakeUserInterface {
public:
    FileDialogResult ShowSaveFileDialog(const FileDialogRequest&) override {
        throw RuntimeError(5);
    }
    FileDialogResult ShowOpenFileDialog(const FileDialogRequest&) override {
        throw RuntimeError(5);
    }
};

// Builds its own screen instead of using the fixture, because the handlers must be given
// FailingDialogs. In the table, `ends` says whether the failure also ends the program, which is
// expected for FNU alone.
TEST(OutputFileOptionFailures, AnyOtherFailureIsReportedAndTheOptionStaysTicked) {
    const struct {
        const char* name;
        CheckBox FrmTab::*box;
        bool ends;
    } cases[] = {
        {"detail", &FrmTab::chkPrintDetail, false},
        {"signal to use", &FrmTab::chkUseSigFile, false},
        {"FNU ends the program", &FrmTab::chkMakeFNU, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FrmTab f;
        FailingDialogs ui;
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        AppSettings settings;
        RunControl run;
        OutputFileOptionHandlers h(f, ui, settings, run, nullptr);
        (f.*c.box).SetValue(1);
        (c.box == &FrmTab::chkPrintDetail ? h.chkPrintdetail_Click()
         : c.box == &FrmTab::chkMakeFNU   ? h.chkMakeFnu_click()
                                          : h.chkUsesigfile_Click());
        // The box is ticked and the handler then called directly, yet one message is expected, so
        // the tick must not run a handler by itself here. The text joins the thrown number 5 with
        // its description.
        EXPECT_EQ(ui.MessageTexts(),
                  std::vector<std::string>{"error: 5 Invalid procedure call or argument"});
        // A failed dialog is not treated as a cancelled one: there is no retry question and the
        // tick stays.
        EXPECT_EQ((f.*c.box).Value(), 1);
        EXPECT_EQ(ui.ProgramEnding(), c.ends);
    }
}

TEST_F(OutputFileOptions, TheSummaryButton) {
    // An existing name and a loaded grid are set up first, so a cancelled dialog that disturbed
    // either would be noticed.
    f.txtSummaryFile.SetText("/old/KELVDOR.SUM");
    run.SummaryGridLoaded = true;
    ui.QueueSaveFile(FileDialogResult::Cancelled());
    f.cmdSummary.Press();
    EXPECT_EQ(f.txtSummaryFile.Text(), "/old/KELVDOR.SUM");
    EXPECT_TRUE(run.SummaryGridLoaded);
    // Unlike the check boxes, the button asks no question after Cancel; there is no option to
    // switch off.
    EXPECT_TRUE(ui.MessageTexts().empty());

    ui.QueueSaveFile(FileDialogResult::Chosen("/new/RUN.SUM"));
    f.cmdSummary.Press();
    const auto dialogs = ui.CallsOf(UiCallKind::SaveFile);
    // CallsOf returns the cancelled dialog as well, so the chosen one is the last.
    EXPECT_EQ(dialogs.back().title, "Select Summary File");
    EXPECT_EQ(dialogs.back().value, "Defaults (*.SUM)|*.SUM|ALL (*.*)|*.*");
    EXPECT_EQ(dialogs.back().text, "*.SUM");
    EXPECT_EQ(f.CMDialog1.InitDir, settings.ProgramDirectory);
    EXPECT_EQ(f.CMDialog1.DefaultExt, "SUM");
    EXPECT_EQ(f.txtSummaryFile.Text(), "/new/RUN.SUM");
    EXPECT_FALSE(run.SummaryGridLoaded);
}

TEST_F(OutputFileOptions, OfSeveralChosenSignalFilesTheFirstIsKept) {
    // The dialog may hand back several names, but the box holds one: A.SIG is kept and B.SIG
    // dropped.
    ui.QueueOpenFile(FileDialogResult::ChosenMany({"/sig/A.SIG", "/sig/B.SIG"}));
    f.chkUseTradeSig.PersonClick();
    EXPECT_EQ(f.txtUseTradesig.Text(), "/sig/A.SIG");
}

} // namespace
} // namespace kv
