// The batch list editor on its control model: the lists at the program's folder, adding and
// removing entries, the results file question, Save (and a failed save), Cancel, and
// Update loading a list written by Save.
#include "ui/batch/frm_batch.h"
#include "ui/batch/frm_batch_handlers.h"

#include "batch_test_support.h"
#include "forms/frm_tab/frm_tab_dialogs.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#define KV_FSYNC_LOG_ELSEWHERE // the program's fsync is batch_run_test.cpp's
#include "platform/fsync_log.h"
#include "platform/ui/fake_user_interface.h"
#include "random_seeds.h"
#include "random_typed_text.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <type_traits>

namespace kv {
namespace {

// Owns the CMDialog1 that the handlers take by reference. A test can read its Filter, DefaultExt,
// Flags and InitDir after a dialog has run and see what the handlers set.
struct DialogHost : Form {
    DialogHost() : Form("frmTab") {}
    CommonDialog CMDialog1{this, "CMDialog1"};
};

// Wires the handlers to a bare form, a fake user interface and a temporary folder, so a test
// presses controls and reads the form back without a window. Members are built in the order they
// are declared: handlers comes last because its constructor takes references to the members above
// it, and it is destroyed first for the same reason.
struct EditorTest : ::testing::Test {
    test::BatchTempFolder folder;
    // Still empty when handlers is constructed and filled in the constructor's body. This works
    // because the handlers keep a reference and read the folder when they load the lists.
    // AnyNamesLoadBackAsSaved relies on the same thing to move the program's folder between runs.
    std::string programDirectory;
    FakeUserInterface ui;
    DialogHost host;
    FrmBatch form;
    // Counted by the two hooks: shown goes up when the handlers ask for the editor to be shown,
    // closed when they ask for it to be closed.
    int shown = 0, closed = 0;
    FrmBatchHandlers handlers{form, host.CMDialog1, programDirectory, ui,
                              FrmBatchHooks{[this] { ++shown; }, [this] { ++closed; }}};

    // Two strategy files whose extensions differ in case, one file of another type and one
    // strategy file a level down. A correct listing of the program's folder therefore has two
    // lines, and a listing of "sub" has one.
    EditorTest() {
        programDirectory = folder.path.string();
        test::WriteWhole(folder.File("growth.dft"), "x");
        test::WriteWhole(folder.File("Value.DFT"), "x");
        test::WriteWhole(folder.File("notes.txt"), "x");
        std::filesystem::create_directories(folder.path / "sub");
        test::WriteWhole(folder.File("sub/inner.dft"), "x");
    }
    // Copies the list box line by line, so a comparison covers order and duplicates as well as
    // content.
    std::vector<std::string> Entries() const {
        std::vector<std::string> e;
        for (int i = 0; i < form.lstBatch.ListCount(); ++i) e.push_back(form.lstBatch.List(i));
        return e;
    }
    // Selects by exact, case-sensitive name. A name that is not listed leaves the selection as it
    // was, so a following cmdAdd would work on the file picked before.
    void PickFile(const std::string& name) {
        for (int i = 0; i < form.fileBatch.ListCount(); ++i)
            if (form.fileBatch.List(i) == name) form.fileBatch.SetListIndex(i);
    }
};

// The handlers read the program's folder when used: a temporary folder name would be gone.
TEST(FrmBatchHandlers, TakesTheProgramFolderOnlyFromAVariable) {
    // Checked at compile time. A plain const std::string& parameter would also accept a temporary,
    // so the second assertion holds only while the constructor refuses an rvalue string
    // explicitly.
    static_assert(std::is_constructible_v<FrmBatchHandlers, FrmBatch&, CommonDialog&,
                                          const std::string&, UserInterface&, FrmBatchHooks>);
    static_assert(!std::is_constructible_v<FrmBatchHandlers, FrmBatch&, CommonDialog&, std::string,
                                           UserInterface&, FrmBatchHooks>);
}

// The first Create loads the lists and shows the editor. A second one while it is loaded only
// shows it again.
TEST_F(EditorTest, CreateLoadsTheListsAtTheProgramFolder) {
    handlers.mnuBatchCreate_Click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(form.Caption(), "Kelvidore Batch");
    EXPECT_EQ(form.DirBatchPath, programDirectory);
    EXPECT_EQ(form.fileBatchPath, programDirectory);
    EXPECT_EQ(form.DriveBatch, "/");
    ASSERT_EQ(form.fileBatch.ListCount(), 2); // "*.dft" whatever the case; no .txt
    // Capitals come first: 'V' sorts before 'g' by byte value. An order that ignored case would
    // put growth.dft on top.
    EXPECT_EQ(form.fileBatch.List(0), "Value.DFT");
    EXPECT_EQ(form.fileBatch.List(1), "growth.dft");
    // The current folder line must be blanks followed by the folder's last name and nothing else.
    // With a 10-character name and a line of 14 characters, the first non-blank has to be at 14 -
    // 10 = 4.
    EXPECT_EQ(form.DirBatch.List(form.DirBatch.ListIndex()).find_first_not_of(' '),
              form.DirBatch.List(form.DirBatch.ListIndex()).size() -
                  folder.path.filename().string().size());
    EXPECT_FALSE(form.TxtBatch.Visible());
    // The values are 0 or 1, so a sum of 0 means that all four boxes are unticked.
    EXPECT_EQ(form.chkBatch.Value() + form.ChkSummary.Value() + form.chkDetail.Value() +
                  form.chkRank.Value(),
              0);
    // Create again: the open editor comes forward as it is.
    PickFile("growth.dft");
    // Leaves an entry in the editor before the second Create. If Create loaded the form again, the
    // list would be empty and the count below would be 0.
    form.cmdAdd.Press();
    handlers.mnuBatchCreate_Click();
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(EditorTest, OpeningASubfolderListsItsFiles) {
    handlers.mnuBatchCreate_Click();
    // A reference, so after the double-click it shows the paths of the new list. The iterator
    // found next belongs to the old list and is used only before that click.
    const auto& paths = form.DirBatchLinePaths;
    const auto sub = std::find(paths.begin(), paths.end(), (folder.path / "sub").string());
    ASSERT_NE(sub, paths.end());
    // A line of DirBatch and the path at the same index in DirBatchLinePaths belong together. The
    // line's text holds just an indented name, so the folder is found by its path and selected by
    // its index.
    form.DirBatch.SetListIndex(static_cast<int>(sub - paths.begin()));
    // The double-click opens the current line, so the index has to be set first.
    form.DirBatch.PersonDblClick();
    EXPECT_EQ(form.DirBatchPath, (folder.path / "sub").string());
    // The opened folder is the current line of the new list.
    const int current = form.DirBatch.ListIndex();
    // Both bounds are asserted before the index is used: a negative ListIndex cast to std::size_t
    // would become a huge index.
    ASSERT_GE(current, 0);
    ASSERT_LT(current, static_cast<int>(paths.size()));
    EXPECT_EQ(paths[static_cast<std::size_t>(current)], (folder.path / "sub").string());
    // One line: the two files of the parent folder are gone from the list.
    ASSERT_EQ(form.fileBatch.ListCount(), 1);
    EXPECT_EQ(form.fileBatch.List(0), "inner.dft");
}

// Add appends the picked file's full path and keeps the pick, so a second press adds the same path
// again. Remove takes out each selected line in one press.
TEST_F(EditorTest, AddTwiceAndRemoveEverySelected) {
    handlers.mnuBatchCreate_Click();
    PickFile("growth.dft");
    form.cmdAdd.Press();
    form.cmdAdd.Press(); // duplicates are allowed
    PickFile("Value.DFT");
    form.cmdAdd.Press();
    const std::string g = programDirectory + "/growth.dft";
    const std::string v = programDirectory + "/Value.DFT";
    EXPECT_EQ(Entries(), (std::vector<std::string>{g, g, v}));
    form.lstBatch.SetSelected(0, true);
    form.lstBatch.SetSelected(1, true);
    form.cmdRemove.Press();
    EXPECT_EQ(Entries(), std::vector<std::string>{v});
}

TEST_F(EditorTest, ResultsFileChosen) {
    handlers.mnuBatchCreate_Click();
    // Answers are queued before the click because the click itself opens the dialog and takes the
    // answer.
    ui.QueueSaveFile(FileDialogResult::Chosen("/k/out.txt"));
    form.chkBatch.PersonClick();
    EXPECT_TRUE(form.TxtBatch.Visible());
    EXPECT_EQ(form.TxtBatch.Text(), "/k/out.txt");
    const auto dialogs = ui.CallsOf(UiCallKind::SaveFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Select Kelvidore Pro Batch File");
    // The handlers fill in CMDialog1 for each question. Saving the list uses the same control with
    // another filter and extension, so these values hold for the results question alone.
    EXPECT_EQ(host.CMDialog1.Filter, "Batch output (*.TXT)|*.TXT|All (*.*)|*.*");
    EXPECT_EQ(host.CMDialog1.DefaultExt, "TXT");
    EXPECT_EQ(host.CMDialog1.Flags, 2);
    EXPECT_EQ(host.CMDialog1.InitDir, programDirectory);
    // Unticked: the box is emptied and hidden.
    form.chkBatch.PersonClick();
    EXPECT_EQ(form.TxtBatch.Text(), "");
    EXPECT_FALSE(form.TxtBatch.Visible());
}

// The question loops until a file is chosen or the person gives up. Here the dialog is cancelled,
// Cancel on the question brings the dialog back, it is cancelled again, and Ok unticks the box and
// leaves no name behind.
TEST_F(EditorTest, ResultsDialogCancelAsksAgainThenOkUnticks) {
    handlers.mnuBatchCreate_Click();
    const char* question = "No file selected, press OK to continue. Press cancel to select a file";
    ui.QueueSaveFile(FileDialogResult::Cancelled());
    ui.QueueMessageAnswer(MessageAnswer::Cancel); // shows the dialog again
    ui.QueueSaveFile(FileDialogResult::Cancelled());
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    form.chkBatch.PersonClick();
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{question, question}));
    EXPECT_EQ(form.chkBatch.Value(), 0);
    EXPECT_EQ(form.TxtBatch.Text(), "");
    EXPECT_FALSE(form.TxtBatch.Visible());
    // None of the four queued answers is left, so both dialogs and both questions took place.
    EXPECT_EQ(ui.UnusedAnswers(), 0u);
}

// Covers a whole save: the bytes of the list file, the dialog's settings, the closing of the
// editor and the fresh state on the next opening.
TEST_F(EditorTest, SaveWritesTheListAndClosesTheEditor) {
    handlers.mnuBatchCreate_Click();
    ui.QueueSaveFile(FileDialogResult::Chosen("/k/out.txt"));
    form.chkBatch.PersonClick();
    form.ChkSummary.PersonClick();
    form.chkRank.PersonClick();
    PickFile("growth.dft");
    form.cmdAdd.Press();
    PickFile("Value.DFT");
    form.cmdAdd.Press();
    // Queued after the results file question has used up its own answer. The two questions draw on
    // the same kind of answer, so the order decides which name goes where.
    ui.QueueSaveFile(FileDialogResult::Chosen(folder.File("L.KVB")));
    form.cmdSave.Press();
    // Layout of a list: the results file, three digits for summary, detail and rank, the number of
    // entries between blanks, then one path per line, each line ending in CR LF. Summary and rank
    // are ticked and detail is not, which gives 101; two entries give " 2 ".
    EXPECT_EQ(test::ReadWhole(folder.File("L.KVB")), "/k/out.txt\r\n101\r\n 2 \r\n" +
                                                         programDirectory + "/growth.dft\r\n" +
                                                         programDirectory + "/Value.DFT\r\n");
    // The last SaveFile call is the one for the list; the first asked for the results file.
    EXPECT_EQ(ui.CallsOf(UiCallKind::SaveFile).back().title, "Select Save Batch File");
    EXPECT_EQ(host.CMDialog1.Filter, "Defaults (*.KVB)|*.KVB|All (*.*)|*.*");
    EXPECT_EQ(host.CMDialog1.DefaultExt, "KVB");
    EXPECT_EQ(closed, 1);
    // Being unloaded is what makes the next Create start over. While the editor is loaded, Create
    // brings it forward with its contents.
    EXPECT_FALSE(handlers.Loaded());
    // The next opening starts from the initial state.
    handlers.mnuBatchCreate_Click();
    EXPECT_EQ(form.lstBatch.ListCount(), 0);
    EXPECT_EQ(form.chkBatch.Value(), 0);
    EXPECT_EQ(form.TxtBatch.Text(), "");
}

// The list keeps its fixed head even when there is nothing to say: three blanks stand for no
// results file, 000 for no ticks and " 0 " for no entries. Update reads the head line by line, so
// none of these lines may be left out.
TEST_F(EditorTest, SaveWithoutResultsFileWritesThreeBlanks) {
    handlers.mnuBatchCreate_Click();
    ui.QueueSaveFile(FileDialogResult::Chosen(folder.File("E.KVB")));
    form.cmdSave.Press();
    EXPECT_EQ(test::ReadWhole(folder.File("E.KVB")), "   \r\n000\r\n 0 \r\n");
}

// A cancelled dialog is not a save. The person is told so once, and the editor stays loaded with
// its entries, ready for another Save.
TEST_F(EditorTest, SaveCancelledKeepsTheEditorOpen) {
    handlers.mnuBatchCreate_Click();
    PickFile("growth.dft");
    form.cmdAdd.Press();
    ui.QueueSaveFile(FileDialogResult::Cancelled());
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    form.cmdSave.Press();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Batch file not saved"});
    EXPECT_TRUE(handlers.Loaded());
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(form.lstBatch.ListCount(), 1);
}

TEST_F(EditorTest, FailedSaveKeepsTheOldFileAndOffersTheDialogAgain) {
    handlers.mnuBatchCreate_Click();
    // A folder of that name cannot be replaced by the list.
    std::filesystem::create_directories(folder.path / "taken.KVB");
    // The answers are used in this order: the name that fails, Ok on the error message, then the
    // name that works. One press of Save goes through all three.
    ui.QueueSaveFile(FileDialogResult::Chosen(folder.File("taken.KVB")));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    ui.QueueSaveFile(FileDialogResult::Chosen(folder.File("good.KVB")));
    form.cmdSave.Press();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    // rfind with position 0 finds the text only at the very start, so 0 means "begins with". The
    // rest of the message gives the reason for the failure and is left open.
    EXPECT_EQ(ui.MessageTexts()[0].rfind(
                  "Batch file " + folder.File("taken.KVB") + " could not be written: ", 0),
              0u);
    // The failed attempt has not removed or replaced what stood under that name.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path / "taken.KVB"));
    EXPECT_EQ(test::ReadWhole(folder.File("good.KVB")), "   \r\n000\r\n 0 \r\n");
    // Closed once, after the second name. The failed attempt must not close the editor, or the
    // entries would be lost.
    EXPECT_EQ(closed, 1);
}

// A list that replaced the file before its folder's flush failed is saved: said so, and the
// editor closes as after a save, asking no other name.
TEST_F(EditorTest, ASaveWhoseFolderFlushFailsClosesTheEditor) {
    handlers.mnuBatchCreate_Click();
    ui.QueueSaveFile(FileDialogResult::Chosen(folder.File("F.KVB")));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    // FsyncLog is one object shared by the whole test program. It is cleared before use, and again
    // after the save so that the failure set here does not reach later tests.
    testing::FsyncLog::Get().Reset();
    // The failure is set for the folder's path, not the list's. The list itself is written and in
    // place by the time the error comes up.
    testing::FsyncLog::Get().failFor = folder.path.string();
    form.cmdSave.Press();
    testing::FsyncLog::Get().Reset();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0].rfind(
                  std::string(FileReplacedText) + "\n\n" + folder.File("F.KVB") + ": ", 0),
              0u)
        << ui.MessageTexts()[0];
    EXPECT_EQ(test::ReadWhole(folder.File("F.KVB")), "   \r\n000\r\n 0 \r\n");
    // One dialog in all: this failure does not lead back to asking for a name, as a failed write
    // does.
    EXPECT_EQ(ui.CallsOf(UiCallKind::SaveFile).size(), 1u);
    EXPECT_EQ(closed, 1);
}

// Cancel throws the entries away without a question or a dialog, and the next Create begins with
// an empty list.
TEST_F(EditorTest, CancelClosesWithoutWriting) {
    handlers.mnuBatchCreate_Click();
    PickFile("growth.dft");
    form.cmdAdd.Press();
    form.cmdCancel.Press();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(ui.CallsOf(UiCallKind::SaveFile).empty());
    handlers.mnuBatchCreate_Click();
    EXPECT_EQ(form.lstBatch.ListCount(), 0);
}

TEST_F(EditorTest, UpdateLoadsWhatSaveWrote) {
    const std::string list = folder.File("R.KVB");
    // Digits 011 mean no summary, but detail and rank. The list names one file twice and another
    // in a folder called "missing": loading must keep duplicates, order and paths as written,
    // without dropping files that are not there.
    test::WriteWhole(list,
                     "/k/out.txt\r\n011\r\n 3 \r\n/k/a.dft\r\n/missing/b.dft\r\n/k/a.dft\r\n");
    ui.QueueOpenFile(FileDialogResult::Chosen(list));
    // Update opens the editor by itself; no Create comes before it.
    handlers.mnuBatchUpdate_Click();
    const auto dialogs = ui.CallsOf(UiCallKind::OpenFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Select DI Vud Batch File");
    EXPECT_EQ(host.CMDialog1.Filter, "Batch (*.KVB)|*.KVB|All (*.*)|*.*");
    EXPECT_EQ(host.CMDialog1.DefaultExt, "KVB");
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(form.chkBatch.Value(), 1);
    EXPECT_TRUE(form.TxtBatch.Visible());
    EXPECT_EQ(form.TxtBatch.Text(), "/k/out.txt");
    EXPECT_TRUE(ui.CallsOf(UiCallKind::SaveFile).empty()); // the name was there: no dialog
    EXPECT_EQ(form.ChkSummary.Value(), 0);
    EXPECT_EQ(form.chkDetail.Value(), 1);
    EXPECT_EQ(form.chkRank.Value(), 1);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"/k/a.dft", "/missing/b.dft", "/k/a.dft"}));
    // Saved again: the same file.
    ui.QueueSaveFile(FileDialogResult::Chosen(folder.File("S.KVB")));
    // Compared byte for byte with the file that was loaded, so reading and writing must agree on
    // blanks, line ends and the count.
    form.cmdSave.Press();
    EXPECT_EQ(test::ReadWhole(folder.File("S.KVB")), test::ReadWhole(list));
}

// A results file and strategy files named with quotes, commas, blanks, tabs and other
// bytes: saved, the list loads back with the same names in the same places, and saved again
// it keeps its bytes.
TEST_F(EditorTest, AnyNamesLoadBackAsSaved) {
    for (unsigned seed : test::RandomSeedsFrom({1u, 2u, 85u})) {
        // The seed is printed as well as traced, so a failing run can be repeated from the output.
        std::cout << "KV_SEED=" << seed << "\n";
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        std::mt19937 rng(seed);
        for (int run = 0; run < test::RandomRuns(5); ++run) {
            // Clears the names of the run before, so the file list holds just the three files made
            // here.
            std::filesystem::remove_all(folder.path / "named");
            std::filesystem::create_directories(folder.path / "named");
            std::vector<std::string> names;
            for (int n = 0; n < 3; ++n) {
                std::string name = test::RandomTypedText(rng, 12);
                // A slash would split the name into folders, and the file could not be created
                // under it.
                std::erase(name, '/');
                // The prefix f0, f1 or f2 keeps the names different and not empty even if the
                // random text is the same or blank. The ending lets them through the "*.dft"
                // pattern.
                names.push_back("f" + std::to_string(n) + name + ".dft");
                test::WriteWhole((folder.path / "named" / names.back()).string(), "x");
            }
            const std::string results = "/k/" + test::RandomTypedText(rng);
            SCOPED_TRACE("results file: " + results);
            // Set before Create, which reads the folder while loading. The editor is closed at
            // this point, because each run ends with a Save, so Create does load.
            programDirectory = (folder.path / "named").string();
            handlers.mnuBatchCreate_Click();
            ui.QueueSaveFile(FileDialogResult::Chosen(results));
            form.chkBatch.PersonClick();
            ASSERT_EQ(form.TxtBatch.Text(), results);
            for (const std::string& name : names) {
                PickFile(name);
                form.cmdAdd.Press();
            }
            const std::vector<std::string> saved = Entries();
            // PickFile does nothing for a name it can't find, so the count alone would not show a
            // wrongly listed name. The round trip below compares the paths themselves.
            ASSERT_EQ(saved.size(), names.size());
            ui.QueueSaveFile(FileDialogResult::Chosen(folder.File("T.KVB")));
            form.cmdSave.Press();
            const std::string bytes = test::ReadWhole(folder.File("T.KVB"));

            ui.QueueOpenFile(FileDialogResult::Chosen(folder.File("T.KVB")));
            handlers.mnuBatchUpdate_Click();
            EXPECT_EQ(form.chkBatch.Value(), 1) << bytes;
            EXPECT_EQ(form.TxtBatch.Text(), results) << bytes;
            EXPECT_EQ(Entries(), saved) << bytes;
            ui.QueueSaveFile(FileDialogResult::Chosen(folder.File("U.KVB")));
            form.cmdSave.Press();
            // The second list is made from what the first one loaded. Equal bytes show that a
            // further round trip adds no quotes or blanks and loses none.
            EXPECT_EQ(test::ReadWhole(folder.File("U.KVB")), bytes);
        }
    }
    // Checked after all seeds and runs: no save or load had anything to report.
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
}

// Update on an editor that is already open with a results file. The loaded list must replace the
// tick, the name and the visible box left from before.
TEST_F(EditorTest, UpdateOfAListWithoutResultsFileLeavesABlankHiddenBox) {
    handlers.mnuBatchCreate_Click();
    ui.QueueSaveFile(FileDialogResult::Chosen("/k/old.txt"));
    form.chkBatch.PersonClick();
    const std::string list = folder.File("N.KVB");
    test::WriteWhole(list, "   \r\n100\r\n 1 \r\n/k/a.dft\r\n");
    ui.QueueOpenFile(FileDialogResult::Chosen(list));
    handlers.mnuBatchUpdate_Click();
    EXPECT_EQ(form.chkBatch.Value(), 0);
    // The three blanks in the file arrive as a single blank, not as the empty text that unticking
    // leaves. The box stays hidden, so the person does not see the difference.
    EXPECT_EQ(form.TxtBatch.Text(), " ");
    EXPECT_FALSE(form.TxtBatch.Visible());
    EXPECT_EQ(form.ChkSummary.Value(), 1);
    EXPECT_EQ(Entries(), std::vector<std::string>{"/k/a.dft"});
}

// Neither a cancelled dialog nor a list that breaks off in its head may open the editor.
TEST_F(EditorTest, UpdateCancelledOrBrokenChangesNothing) {
    ui.QueueOpenFile(FileDialogResult::Cancelled());
    handlers.mnuBatchUpdate_Click();
    EXPECT_FALSE(handlers.Loaded());
    const std::string list = folder.File("B.KVB");
    // The results file line is there, but the line with the three digits is missing, so reading
    // fails at the second line.
    test::WriteWhole(list, "/k/out.txt\r\n");
    ui.QueueOpenFile(FileDialogResult::Chosen(list));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    handlers.mnuBatchUpdate_Click();
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"Batch file " + list +
                                       " could not be read: Input past end of file"});
    EXPECT_FALSE(handlers.Loaded());
    EXPECT_EQ(shown, 0);
}

// A list that breaks off among its entries is treated differently from one that breaks off in its
// head: the head says 3, one path follows, and that one is loaded and the shortfall reported.
TEST_F(EditorTest, UpdateOfAShortListLoadsWhatItHoldsAndSaysSo) {
    const std::string list = folder.File("S.KVB");
    test::WriteWhole(list, "   \r\n111\r\n 3 \r\n/k/a.dft\r\n");
    ui.QueueOpenFile(FileDialogResult::Chosen(list));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    handlers.mnuBatchUpdate_Click();
    EXPECT_EQ(Entries(), std::vector<std::string>{"/k/a.dft"});
    EXPECT_EQ(
        ui.MessageTexts(),
        std::vector<std::string>{"Batch file " + list + " ends after 1 of its 3 strategy files."});
}

} // namespace
} // namespace kv
