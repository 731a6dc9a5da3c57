// The scripted fake: every seam used once, answers as scripted, every call recorded, and
// an unscripted dialog failing at once.
#include "platform/runtime/runtime_error.h"
#include "platform/ui/fake_user_interface.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Scripts a fake user interface, calls it as the program would, then reads back what it recorded.
// Each test builds its own fake, so no queued answer, setting or printed page passes from one test
// to the next. Answers, hooks and failures have to be set up before the call that meets them. With
// the person away or the program ended, dialogs skip both the script and the record. The last test
// needs no fake: it splits a file filter text into its pairs.
TEST(FakeUserInterface, MessageBoxesAnswerAsScriptedAndAreRecorded) {
    FakeUserInterface ui;
    // Answers are taken in the order queued: Yes goes to the exit question, Cancel to the box
    // asked through the base class below.
    ui.QueueMessageAnswer(MessageAnswer::Yes);
    ui.QueueMessageAnswer(MessageAnswer::Cancel);
    EXPECT_EQ(ui.MsgBox("Are you sure you want to exit?", MessageButtons::YesNo,
                        MessageIcon::Question, "Exit"),
              MessageAnswer::Yes);
    // The same object through its base class: both ways of asking draw on one queue and land in
    // one record.
    UserInterface& seam = ui;
    EXPECT_EQ(
        seam.MessageBox({"No file selected, press OK to continue. Press cancel to select a file",
                         MessageButtons::OkCancel,
                         MessageIcon::None,
                         "",
                         {}}),
        MessageAnswer::Cancel);
    // ASSERT stops the test here, since the indexing below would run past the end of a shorter
    // record.
    ASSERT_EQ(ui.Calls().size(), 2u);
    const UiCall& first = ui.Calls()[0];
    EXPECT_EQ(first.kind, UiCallKind::MessageBox);
    EXPECT_EQ(first.text, "Are you sure you want to exit?");
    EXPECT_EQ(first.title, "Exit");
    EXPECT_EQ(first.buttons, MessageButtons::YesNo);
    EXPECT_EQ(first.icon, MessageIcon::Question);
    EXPECT_EQ(first.answer, "Yes");
    EXPECT_EQ(ui.MessageTexts().size(), 2u);
    // Two queued and two taken: a leftover would mean a box the script expected was not shown.
    EXPECT_EQ(ui.UnusedAnswers(), 0u);
}

TEST(FakeUserInterface, UnscriptedDialogsFailClearly) {
    FakeUserInterface ui;
    try {
        ui.MsgBox("Surprise");
        // Reached only when nothing was thrown; it marks the test failed but lets the checks below
        // run.
        ADD_FAILURE() << "an unscripted message box must throw";
    } catch (const UnexpectedDialog& e) {
        // The exception carries the text of the box, so a failing test tells which dialog was not
        // expected.
        EXPECT_NE(e.message.find("Surprise"), std::string::npos);
    }
    EXPECT_THROW(ui.InputBox({"Name?", "", ""}), UnexpectedDialog);
    EXPECT_THROW(ui.OpenFileDialog({}), UnexpectedDialog);
    EXPECT_THROW(ui.SaveFileDialog({}), UnexpectedDialog);
    // Not a std::exception: a handler catching those cannot swallow it.
    bool swallowed = false;
    try {
        // The inner handler plays program code that catches std::exception; the outer one takes
        // the real type, so that the test lives on to check the flag.
        try {
            ui.MsgBox("Again");
        } catch (const std::exception&) {
            swallowed = true;
        }
    } catch (const UnexpectedDialog&) {
    }
    EXPECT_FALSE(swallowed);
    // A dialog that throws is recorded all the same, with this mark in place of an answer.
    EXPECT_EQ(ui.Calls().back().answer, "<none scripted>");
}

TEST(FakeUserInterface, DefaultMessageAnswer) {
    FakeUserInterface ui;
    // With a default set, an empty queue no longer throws, and the default is not used up: both
    // boxes get Ok.
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    EXPECT_EQ(ui.MsgBox("one"), MessageAnswer::Ok);
    EXPECT_EQ(ui.MsgBox("two"), MessageAnswer::Ok);
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"one", "two"}));
}

TEST(FakeUserInterface, InputBoxTextOrCancel) {
    FakeUserInterface ui;
    ui.QueueInput(std::string("MyFamily"));
    // nullopt scripts a Cancel, which the caller can tell from a text left empty.
    ui.QueueInput(std::nullopt);
    EXPECT_EQ(ui.InputBox({"Family name", "Save", "Opt"}), std::optional<std::string>("MyFamily"));
    EXPECT_EQ(ui.InputBox({"Family name", "Save", "Opt"}), std::nullopt);
    const auto calls = ui.CallsOf(UiCallKind::InputBox);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "Family name");
    // The value is the text the box offered; what came back is kept apart, in the answer.
    EXPECT_EQ(calls[0].value, "Opt");
    EXPECT_EQ(calls[1].answer, "<Cancel>");
}

TEST(FakeUserInterface, FileDialogsWithCancelAsItsOwnOutcome) {
    FakeUserInterface ui;
    ui.QueueOpenFile(FileDialogResult::Chosen("/data/a.dft"));
    ui.QueueOpenFile(FileDialogResult::ChosenMany({"/d/x.dft", "/d/y.dft"}));
    ui.QueueSaveFile(FileDialogResult::Cancelled());
    FileDialogRequest open;
    open.title = "Open Strategy";
    open.filter = "Strategy (*.DFT)|*.DFT|All (*.*)|*.*";
    const auto a = ui.OpenFileDialog(open);
    EXPECT_FALSE(a.cancelled);
    EXPECT_EQ(a.FileName(), "/data/a.dft");
    open.multiSelect = true;
    EXPECT_EQ(ui.OpenFileDialog(open).fileNames.size(), 2u);
    FileDialogRequest save;
    save.title = "Save Strategy";
    save.overwritePrompt = true;
    const auto s = ui.SaveFileDialog(save);
    EXPECT_TRUE(s.cancelled);
    // Asking a cancelled result for its name does not fail, so callers must look at the cancelled
    // flag to know what happened.
    EXPECT_EQ(s.FileName(), "");
    const auto calls = ui.CallsOf(UiCallKind::OpenFile);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].title, "Open Strategy");
    // The filter is recorded as it was passed, not split into pairs.
    EXPECT_EQ(calls[0].value, "Strategy (*.DFT)|*.DFT|All (*.*)|*.*");
    EXPECT_EQ(ui.CallsOf(UiCallKind::SaveFile)[0].answer, "<Cancel>");
}

TEST(FakeUserInterface, SettingsStoreMissingKeyReadsEmpty) {
    FakeUserInterface ui;
    ui.PresetSetting("kelvdor6p", "startup", "directory", "/data");
    EXPECT_EQ(ui.GetSetting("kelvdor6p", "startup", "directory"), "/data");
    ui.DeleteSetting("kelvdor6p", "startup", "directory");
    EXPECT_EQ(ui.GetSetting("kelvdor6p", "startup", "defaultfile"), "");
    ui.SaveSetting("kelvdor6p", "startup", "defaultfile", "/x/a.dft");
    ui.SaveSetting("kelvdor6p", "startup", "drive", "");
    ui.SaveSetting("kelvdor6p", "other", "k", "v");
    EXPECT_EQ(ui.GetSetting("kelvdor6p", "startup", "defaultfile"), "/x/a.dft");
    ui.DeleteSetting("kelvdor6p", "startup", "defaultfile");
    EXPECT_EQ(ui.GetSetting("kelvdor6p", "startup", "defaultfile"), "");
    ui.DeleteSetting("kelvdor6p", "startup", "nothing-there"); // no error
    ui.DeleteSetting("kelvdor6p", "other", "");                // the whole section
    EXPECT_EQ(ui.GetSetting("kelvdor6p", "other", "k"), "");
    // Only startup/drive is left: directory and defaultfile were deleted by key, and other/k went
    // with its section.
    EXPECT_EQ(ui.Settings().size(), 1u);
    // The first save on record is defaultfile, although directory was preset earlier: a preset is
    // set-up and does not count as a call.
    EXPECT_EQ(ui.CallsOf(UiCallKind::SaveSetting)[0].text, "kelvdor6p/startup/defaultfile");
    EXPECT_EQ(ui.CallsOf(UiCallKind::SaveSetting)[0].value, "/x/a.dft");
}

TEST(FakeUserInterface, PrinterKeepsPagesOfLines) {
    FakeUserInterface ui;
    // The program's side of the printer; PrinterFake() below gives the test's side of the same
    // one.
    Printer& printer = ui.GetPrinter();
    printer.SetFont("courier new", 10);
    printer.PrintLine("page one");
    printer.NewPage();
    printer.PrintLine("page two");
    printer.EndDoc();
    // Printing after EndDoc begins a new document. KillDoc drops it, so one document stays
    // finished, one is counted as killed and no page is left open.
    printer.PrintLine("discarded");
    printer.KillDoc();
    const auto& fake = ui.PrinterFake();
    EXPECT_EQ(fake.FontName(), "courier new");
    EXPECT_EQ(fake.FontSize(), 10);
    ASSERT_EQ(fake.Documents().size(), 1u);
    ASSERT_EQ(fake.Documents()[0].size(), 2u);
    // First document, second page: NewPage put this line on a page of its own.
    EXPECT_EQ(fake.Documents()[0][1], std::vector<std::string>{"page two"});
    EXPECT_EQ(fake.KilledDocuments(), 1);
    EXPECT_TRUE(fake.CurrentPages().empty());
}

TEST(FakeUserInterface, PrinterFailsWhenTold) {
    FakeUserInterface ui;
    ui.PrinterFake().FailNextWith(err::PrinterError);
    try {
        ui.GetPrinter().PrintLine("x");
        ADD_FAILURE() << "the scripted failure must raise";
    } catch (const RuntimeError& e) {
        // The number is written out so that a changed value of err::PrinterError is noticed here.
        EXPECT_EQ(e.Number(), 482);
        EXPECT_EQ(e.Description(), "Printer error");
    }
    ui.GetPrinter().PrintLine("y"); // only the next call fails
    // This counts pages, not lines: the printer works again after the failure and has one page
    // open.
    EXPECT_EQ(ui.PrinterFake().CurrentPages().size(), 1u);
}

TEST(FakeUserInterface, BeepShellEventPumpAndEnd) {
    FakeUserInterface ui;
    int pressed = 0;
    // The hook runs at each turn of the event loop, so a test can act as the person would while
    // the program waits.
    ui.SetEventPumpHook([&] { ++pressed; });
    ui.Beep();
    ui.ProcessEvents();
    ui.ProcessEvents();
    EXPECT_TRUE(ui.ShellOpen("/tmp/results.txt"));
    ui.SetShellOpenFails(true);
    // A failed opening returns false, yet its path is still listed in OpenedPaths.
    EXPECT_FALSE(ui.ShellOpen("/tmp/other.txt"));
    EXPECT_FALSE(ui.ProgramEnding());
    // EndProgram returns to its caller: it sets the flag and keeps the code, and the process runs
    // on.
    ui.EndProgram(3);
    EXPECT_TRUE(ui.ProgramEnding());
    EXPECT_EQ(ui.EndCode(), 3);
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(ui.EventPumps(), 2);
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(ui.OpenedPaths(), (std::vector<std::string>{"/tmp/results.txt", "/tmp/other.txt"}));
}

// While the person is away nothing reaches them, whatever the script holds: boxes are
// answered with the answer that commits to least, dialogs cancelled, and the event loop does not
// turn.
TEST(FakeUserInterface, NothingReachesAPersonAway) {
    FakeUserInterface ui;
    int pumps = 0;
    ui.SetEventPumpHook([&pumps] { ++pumps; });
    {
        // The person is away until this guard leaves its scope; the block's closing brace brings
        // them back.
        UserInterface::PersonAway away(ui);
        EXPECT_EQ(ui.MsgBox("Quit?", MessageButtons::YesNo), MessageAnswer::No);
        EXPECT_EQ(ui.MsgBox("Go on?", MessageButtons::OkCancel), MessageAnswer::Cancel);
        EXPECT_EQ(ui.MsgBox("Note"), MessageAnswer::Ok);
        EXPECT_EQ(ui.InputBox(InputBoxRequest{}), std::nullopt);
        EXPECT_TRUE(ui.OpenFileDialog(FileDialogRequest{}).cancelled);
        EXPECT_TRUE(ui.SaveFileDialog(FileDialogRequest{}).cancelled);
        EXPECT_FALSE(ui.ShellOpen("/tmp/x.pdf"));
        ui.Beep();
        ui.ProcessEvents();
        // Ending the program is ignored too while the person is away, so the flag stays false.
        ui.EndProgram(3);
        EXPECT_FALSE(ui.ProgramEnding());
    }
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_EQ(pumps, 0);
    ui.ProcessEvents(); // back: the loop turns again
    EXPECT_EQ(pumps, 1);
}

TEST(FakeUserInterface, NothingReachesThePersonOnceTheProgramEnds) {
    FakeUserInterface ui;
    // This Yes must stay unused: the question below is answered No because the program has ended.
    ui.QueueMessageAnswer(MessageAnswer::Yes);
    ui.EndProgram(0);
    // Taken after EndProgram, which is itself recorded, so the later check compares with this
    // count and not with zero.
    const std::size_t calls = ui.Calls().size(); // the end itself
    EXPECT_EQ(ui.MsgBox("Quit?", MessageButtons::YesNo), MessageAnswer::No);
    EXPECT_EQ(ui.InputBox(InputBoxRequest{}), std::nullopt);
    EXPECT_TRUE(ui.OpenFileDialog(FileDialogRequest{}).cancelled);
    EXPECT_TRUE(ui.SaveFileDialog(FileDialogRequest{}).cancelled);
    EXPECT_FALSE(ui.ShellOpen("/tmp/x.pdf"));
    ui.Beep();
    EXPECT_EQ(ui.Calls().size(), calls);
    EXPECT_EQ(ui.Beeps(), 0);
    // The event loop still turns: a run that ends sees its windows go.
    ui.ProcessEvents();
    ui.ProcessEventsWithoutInput();
    // The two kinds of turn are counted apart: one call of each gives 1 and 1, not 2.
    EXPECT_EQ(ui.EventPumps(), 1);
    EXPECT_EQ(ui.InputlessPumps(), 1);
}

TEST(ParseFileFilter, PairsOfDescriptionAndPattern) {
    // The text is cut at each "|" and the parts are taken two by two: four parts here give two
    // filters.
    const auto filters = ParseFileFilter("Text (*.txt)|*.txt|All (*.*)|*.*");
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].description, "Text (*.txt)");
    EXPECT_EQ(filters[0].patterns, "*.txt");
    EXPECT_EQ(filters[1].description, "All (*.*)");
    EXPECT_EQ(filters[1].patterns, "*.*");
    // An empty text gives no filter at all, not one with blank fields.
    EXPECT_TRUE(ParseFileFilter("").empty());
    // A trailing "|" adds no filter.
    const auto fam = ParseFileFilter("FAM (*.FAM)|*.FAM|");
    ASSERT_EQ(fam.size(), 1u);
    EXPECT_EQ(fam[0].patterns, "*.FAM");
    const auto several = ParseFileFilter("Results (*.sum;*.det)|*.sum;*.det");
    ASSERT_EQ(several.size(), 1u);
    // Only "|" divides: patterns joined by ";" stay together in one string.
    EXPECT_EQ(several[0].patterns, "*.sum;*.det");
}

} // namespace
} // namespace kv
