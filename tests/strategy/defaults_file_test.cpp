// Open, Save and Save As of strategy files through the scripted ui.
#include "screen_fixture.h"
#include "strategy/collect_defaults.h"
#include "strategy/defaults_file.h"
#include "strategy/loaded_value_bounds.h"

#include "platform/file_size_limit.h"
#include "platform/fsync_log.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <iterator>
#include <optional>

#include <unistd.h>

namespace kv::testing {
namespace {

namespace fs = std::filesystem;

// Runs the opening and saving of strategy files against a fake screen and scripted answers to
// dialogs and message boxes. Each test puts files in the fixture's folder or values in the boxes,
// queues the answers, then calls the load, open or save function on a session. Outcomes show in
// three places that must agree: the file's bytes, the path in current, and the "Defaults :"
// caption. An empty current makes a plain Save ask for a name, which keeps a file that failed to
// open from being overwritten.
class DefaultsFile : public ScreenFixture {
protected:
    // The session works on the fixture's own record and current, so the tests see its changes
    // there. Answers for dialogs and messages must be queued on ui before the call that needs
    // them.
    StrategyFileSession Session() { return StrategyFileSession{ui, record, current, Target()}; }

    // Puts a strategy on the screen as if the person had typed it.
    void ShowOnScreen(const StrategyRecord& r) {
        auto target = Target();
        // 873 is the length of a full record; applying with it fills the screen as a complete file
        // would.
        ApplyDefaultsForLength(r, 873, target);
    }
    static std::string NotFound(const std::string& path) {
        return "Default file - " + path + " not found. Defaults not loaded.";
    }

    StrategyRecord record;
    // The file a plain Save writes to. Empty means there is none, and Save then opens the Save As
    // dialog.
    std::string current;
};

TEST_F(DefaultsFile, LoadReadsTheRecordAndShowsThePath) {
    const std::string path = WriteRecord(FullScreenRecord(), 873);
    // The path is handed over as a variable because LoadDefaultsFile clears it when the load
    // fails.
    std::string p = path;
    LoadDefaultsFile(p, record, ui, frmTab);
    EXPECT_EQ(p, path);
    EXPECT_EQ(record, FullScreenRecord());
    EXPECT_EQ(frmTab.lblDefault.Caption(), "Defaults : " + path);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(DefaultsFile, LoadOfMissingOrEmptyFileReportsAndForgetsThePath) {
    const std::string empty = WriteBytes({}, "empty.dft");
    // Three ways of holding no strategy, each with its own wording: the path does not exist, the
    // file has no bytes, or the path is a folder.
    for (const auto& [path, message] : std::vector<std::pair<std::string, std::string>>{
             {(dir / "none.dft").string(), NotFound((dir / "none.dft").string())},
             {empty,
              "Default file - " + empty + " is empty: it holds no strategy. Defaults not loaded."},
             {dir.string(), "Default file - " + dir.string() +
                                " is a folder, not a strategy file. Defaults not loaded."}}) {
        // 42 and the "old" caption are markers: if the failed load touched the record or the
        // label, they would be gone.
        record.BuyRangeMin = 42;
        frmTab.lblDefault.SetCaption("Defaults : old");
        std::string p = path;
        ui.QueueMessageAnswer(MessageAnswer::Ok);
        LoadDefaultsFile(p, record, ui, frmTab);
        EXPECT_EQ(p, "");
        EXPECT_EQ(record.BuyRangeMin, 42);
        EXPECT_EQ(frmTab.lblDefault.Caption(), "Defaults : old");
        EXPECT_EQ(ui.MessageTexts().back(), message);
    }
}

TEST_F(DefaultsFile, AFileShorterThanAnyStrategyIsRefusedAsDamaged) {
    // 267 is one byte short of the oldest layout, so these lengths lie on the refused side and the
    // 268 tried after the loop on the accepted side.
    for (std::size_t length : {std::size_t{1}, std::size_t{100}, std::size_t{267}}) {
        const std::string path = WriteRecord(FullScreenRecord(), length, "short.dft");
        record.BuyRangeMin = 42;
        frmTab.lblDefault.SetCaption("Defaults : old");
        std::string p = path;
        ui.QueueMessageAnswer(MessageAnswer::Ok);
        LoadDefaultsFile(p, record, ui, frmTab);
        EXPECT_EQ(p, "") << length;
        EXPECT_EQ(record.BuyRangeMin, 42);
        EXPECT_EQ(frmTab.lblDefault.Caption(), "Defaults : old");
        EXPECT_EQ(ui.MessageTexts().back(),
                  "Default file - " + path + " is damaged: it holds " + std::to_string(length) +
                      " bytes, fewer than any strategy file. Defaults not loaded.");
    }
    // The oldest version, 268 bytes, still opens.
    std::string p = WriteRecord(FullScreenRecord(), 268, "oldest.dft");
    // An old, short file is opened by the same call, and the fields it does reach are read, as the
    // buy range shows.
    LoadDefaultsFile(p, record, ui, frmTab);
    EXPECT_NE(p, "");
    EXPECT_EQ(record.BuyRangeMin, FullScreenRecord().BuyRangeMin);
}

TEST_F(DefaultsFile, AFileThatFailsPartWayLeavesTheScreenAsItWasAndNamesTheField) {
    StrategyRecord shown = FullScreenRecord();
    shown.UseFamilies = 0; // individual funds: their selection is no part of the record
    shown.FamilyCode = std::string(8, ' ');
    ShowOnScreen(shown);
    frmTab.lstNames.SetSelected(2, true);
    frmTab.TxtDayend2.SetText("15");
    // 52 characters, more than the 40 a record keeps for a path. Putting the screen back by way of
    // a record would bring back a shortened path, so the whole text is compared later.
    const std::string longPath = "/home/someone/strategies/2024/summaries/momentum.sum";
    frmTab.txtSummaryFile.SetText(longPath);
    // Takes the screen as the bytes of a record, so one comparison afterwards covers the fields
    // the record holds. The list selection, day end box and long path are checked separately.
    const std::string screenBefore = [&] {
        StrategyRecord r;
        CollectDefaults(r, frmTab);
        const Bytes b = EncodeStrategyRecord(r);
        return std::string(b.begin(), b.end());
    }();
    // Record and screen start out equal, so a failed open that left the new file's values in the
    // record would be noticed.
    record = shown;
    current = "earlier.dft";
    frmTab.lblDefault.SetCaption("Defaults : earlier.dft");

    // Its periods apply, then its detail option is one no check box holds.
    StrategyRecord bad = FullScreenRecord();
    bad.BuyRangeMin = 77;
    bad.SellRangeMax = 88;
    bad.CreateDetailFile = 7;
    const std::string path = WriteRecord(bad, 873, "bad.dft");
    ui.QueueOpenFile(FileDialogResult::Chosen(path));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    OpenStrategyFile(s);

    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], "Default file - " + path +
                                        " could not be applied: \"Create Detail File\" on the "
                                        "Output Files tab cannot show the file's "
                                        "CreateDetailFile: Invalid property value");
    // 20 is the value shown before the open, not the file's 77: the part already applied was taken
    // back.
    EXPECT_EQ(frmTab.txtBuymin.Text(), "20");
    EXPECT_NE(frmTab.txtSelmax.Text(), "88");
    EXPECT_EQ(frmTab.txtSummaryFile.Text(), longPath);
    EXPECT_TRUE(frmTab.lstNames.Selected(2));
    EXPECT_EQ(frmTab.TxtDayend2.Text(), "15");
    StrategyRecord after;
    CollectDefaults(after, frmTab);
    const Bytes b = EncodeStrategyRecord(after);
    EXPECT_EQ(std::string(b.begin(), b.end()), screenBefore);
    EXPECT_EQ(record, shown);
    // The path is forgotten although the old caption stays, so the next Save asks for a name.
    EXPECT_EQ(current, "");
    EXPECT_EQ(frmTab.lblDefault.Caption(), "Defaults : earlier.dft");
}

TEST_F(DefaultsFile, OpenLoadsAndAppliesOneFile) {
    const std::string path = WriteRecord(FullScreenRecord(), 873);
    ui.QueueOpenFile(FileDialogResult::Chosen(path));
    auto s = Session();
    OpenStrategyFile(s);
    EXPECT_EQ(current, path);
    EXPECT_EQ(frmTab.txtBuymin.Text(), "20");
    EXPECT_EQ(frmTab.lblDefault.Caption(), "Defaults : " + path);
    // The recorded call shows what the dialog was given: its title, the filter list and the
    // starting pattern. The folder it opens in is the program's own, and choosing several files is
    // not allowed.
    const UiCall call = ui.CallsOf(UiCallKind::OpenFile).at(0);
    EXPECT_EQ(call.title, "Select Default Values File");
    EXPECT_EQ(call.value, "Defaults (*.DFT)|*.DFT|All (*.*)|*.*");
    EXPECT_EQ(call.text, "*.DFT");
    EXPECT_EQ(frmTab.CMDialog1.InitDir, "/opt/kv");
    EXPECT_EQ(frmTab.CMDialog1.Flags & CommonDialog::AllowMultiSelect, 0);
}

TEST_F(DefaultsFile, OpenCancelForgetsTheCurrentFile) {
    current = "/somewhere/a.dft";
    ui.QueueOpenFile(FileDialogResult::Cancelled());
    auto s = Session();
    OpenStrategyFile(s);
    // Cancelling the Open dialog is not neutral: the path held before is dropped without a
    // message. Cancelling Save As, in contrast, keeps it.
    EXPECT_EQ(current, "");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(DefaultsFile, OpenOfMissingFileLeavesScreenAndAsksForANameOnSave) {
    frmTab.txtBuymin.SetText("33");
    const std::string missing = (dir / "gone.dft").string();
    ui.QueueOpenFile(FileDialogResult::Chosen(missing));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    // The same session is used for the open and for the save after it, so the save meets the empty
    // path that the failed open left behind.
    OpenStrategyFile(s);
    EXPECT_EQ(ui.MessageTexts().at(0), NotFound(missing));
    EXPECT_EQ(current, "");
    EXPECT_EQ(frmTab.txtBuymin.Text(), "33");

    ui.QueueSaveFile(FileDialogResult::Cancelled());
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    SaveStrategyFile(s);
    // One Save dialog was opened by a plain Save, which shows that the empty path sent it the way
    // of Save As.
    EXPECT_EQ(ui.CallsOf(UiCallKind::SaveFile).size(), 1u);
    EXPECT_EQ(ui.MessageTexts().back(), "Default file not saved");
}

TEST_F(DefaultsFile, OpenOfDamagedFileReportsInsteadOfFailing) {
    StrategyRecord bad = FullScreenRecord();
    // The value is well formed in the file but has no line in the list, so the failure comes when
    // it is applied to the screen and not when it is read.
    bad.Strategy = 40; // no such list line
    const std::string path = WriteRecord(bad, 873);
    ui.QueueOpenFile(FileDialogResult::Chosen(path));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    // The error raised by the list must end as a message inside OpenStrategyFile and not reach the
    // caller.
    EXPECT_NO_THROW(OpenStrategyFile(s));
    // The box is named as the screen shows it, not by its key.
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"Default file - " + path +
                                       " could not be applied: \"Buy and sell strategy\" on the "
                                       "Strategy tab cannot show the file's Strategy: Invalid "
                                       "property value"});
}

TEST_F(DefaultsFile, OpenOfEmptyFileSaysItIsEmpty) {
    frmTab.txtBuymin.SetText("33");
    const std::string empty = WriteBytes({}, "empty.dft");
    ui.QueueOpenFile(FileDialogResult::Chosen(empty));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    OpenStrategyFile(s);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"Default file - " + empty +
                                       " is empty: it holds no strategy. Defaults not loaded."});
    EXPECT_EQ(current, "");
    // The text typed before remains, since an empty file is refused before the screen is touched.
    EXPECT_EQ(frmTab.txtBuymin.Text(), "33");
}

TEST_F(DefaultsFile, ADamagedFileIsNotOverwrittenByTheNextSave) {
    // The screen shows only part of a file that could not be applied: a plain Save must
    // not write that mixture over it.
    StrategyRecord bad = FullScreenRecord();
    bad.Strategy = 40;
    const std::string path = WriteRecord(bad, 873);
    // The bytes are taken before the open, so the comparison at the end covers both the failed
    // open and the save after it.
    const Bytes before = ReadBytes(path);
    frmTab.lblDefault.SetCaption("Defaults : earlier.dft");
    current = "earlier.dft";
    ui.QueueOpenFile(FileDialogResult::Chosen(path));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    OpenStrategyFile(s);
    EXPECT_EQ(current, "");
    EXPECT_EQ(frmTab.lblDefault.Caption(), "Defaults : earlier.dft");

    // Cancelled on purpose: if Save wrote to the damaged file without asking, no dialog would be
    // recorded and the bytes would differ.
    ui.QueueSaveFile(FileDialogResult::Cancelled());
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    SaveStrategyFile(s);
    EXPECT_EQ(ui.CallsOf(UiCallKind::SaveFile).size(), 1u);
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(DefaultsFile, SaveWritesInPlaceAndKeepsALongerFilesTail) {
    // 900 bytes of one value, 27 more than a record. After the save the first 873 must be the
    // record and the rest must still hold that value.
    Bytes old(900, 0x5A);
    current = WriteBytes(old, "long.dft");
    ShowOnScreen(FullScreenRecord());
    auto s = Session();
    SaveStrategyFile(s);
    const Bytes now = ReadBytes(current);
    ASSERT_EQ(now.size(), 900u);
    StrategyRecord expected = FullScreenRecord();
    // The spare fields have no box on the screen; what is saved comes from the session's record,
    // which here was not loaded from a file and holds zeros.
    expected.Spare1 = expected.Spare2 = expected.Spare3 = 0; // the session's record had none
    const Bytes rec = EncodeStrategyRecord(expected);
    EXPECT_TRUE(std::equal(rec.begin(), rec.end(), now.begin()));
    EXPECT_EQ(now[873], 0x5A);
    EXPECT_EQ(now[899], 0x5A);
    EXPECT_TRUE(ui.MessageTexts().empty());
    // The temporary file beside the target must be gone after a save that worked.
    EXPECT_FALSE(fs::exists(current + ".saving"));
}

TEST_F(DefaultsFile, SaveAsReplacesWithTheWholeRecordOnly) {
    const std::string path = WriteBytes(Bytes(900, 0x5A), "long.dft");
    ShowOnScreen(FullScreenRecord());
    ui.QueueSaveFile(FileDialogResult::Chosen(path));
    auto s = Session();
    SaveStrategyFileAs(s);
    // Save As starts the file afresh, so the 27 bytes that a plain Save would keep are dropped
    // here.
    EXPECT_EQ(ReadBytes(path).size(), 873u);
    EXPECT_EQ(current, path);
    EXPECT_EQ(frmTab.lblDefault.Caption(), "Defaults : " + path);
    EXPECT_EQ(ui.CallsOf(UiCallKind::SaveFile).at(0).title, "Select Save As Default Values File");
    // The dialog itself asks before an existing file is replaced.
    EXPECT_NE(frmTab.CMDialog1.Flags & CommonDialog::OverwritePrompt, 0);

    // What Open reads back gives the same screen again.
    StrategyRecord back;
    std::string p = path;
    LoadDefaultsFile(p, back, ui, frmTab);
    StrategyRecord expected = FullScreenRecord();
    expected.Spare1 = expected.Spare2 = expected.Spare3 = 0;
    EXPECT_EQ(back, expected);
}

TEST_F(DefaultsFile, FailedSaveAsLeavesTheOldFileWhole) {
    const Bytes old = EncodeStrategyRecord(FullScreenRecord());
    const std::string path = WriteBytes(old, "keep.dft");
    frmTab.lblDefault.SetCaption("Defaults : before");
    StrategyRecord other = FullScreenRecord();
    other.BuyRangeMin = 99;
    ShowOnScreen(other);
    ui.QueueSaveFile(FileDialogResult::Chosen(path));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    // The disk fills after 100 bytes of the new file.
    s.writer = [](const fs::path& p, std::span<const std::uint8_t> bytes) {
        WriteFileBytes(p, bytes.first(100));
        RaiseError(err::DiskFull);
    };
    SaveStrategyFileAs(s);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"Default file not saved\n\n" + path + ": Disk full"});
    EXPECT_EQ(ReadBytes(path), old);
    // A failed save also has to remove its half-written temporary file.
    EXPECT_FALSE(fs::exists(path + ".saving"));
    EXPECT_EQ(frmTab.lblDefault.Caption(), "Defaults : before");
}

// A save that replaced the file but could not flush its folder says so, and the screen is
// left as after a save: the file holds the strategy, under the name shown.
TEST_F(DefaultsFile, ASaveAsThatReplacedTheFileButNotItsFolderFlushShowsTheFileSaved) {
    const std::string path = WriteBytes(Bytes(900, 0x5A), "flush.dft");
    frmTab.lblDefault.SetCaption("Defaults : before");
    ShowOnScreen(FullScreenRecord());
    ui.QueueSaveFile(FileDialogResult::Chosen(path));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    FsyncLog::Get().Reset();
    // Makes the flush fail for the folder alone. The log is shared by the whole process, so it is
    // reset before use and again straight after the save, or later saves in this folder would fail
    // too.
    FsyncLog::Get().failFor = fs::path(path).parent_path().string();
    SaveStrategyFileAs(s);
    FsyncLog::Get().Reset();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    // rfind with position 0 tests that the message starts with this text. What follows the path is
    // the system's own reason and is left open.
    EXPECT_EQ(ui.MessageTexts()[0].rfind(std::string(FileReplacedText) + "\n\n" + path + ": ", 0),
              0u)
        << ui.MessageTexts()[0];
    EXPECT_EQ(ReadBytes(path).size(), 873u); // the new record, whole
    // Path and caption move on to the new file, in contrast to the other failures: the bytes are
    // already in place, and staying with the old name would be false.
    EXPECT_EQ(current, path);
    EXPECT_EQ(frmTab.lblDefault.Caption(), "Defaults : " + path);
}

TEST_F(DefaultsFile, FailedSaveLeavesTheOldFileWhole) {
    const Bytes old(900, 0x11);
    current = WriteBytes(old, "keep.dft");
    ShowOnScreen(FullScreenRecord());
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    // Fails before a single byte is written, the other extreme to a disk that fills part way.
    s.writer = [](const fs::path&, std::span<const std::uint8_t>) {
        RaiseError(err::PermissionDenied);
    };
    SaveStrategyFile(s);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Default file not saved\n\n" + current +
                                                          ": Permission denied"});
    EXPECT_EQ(ReadBytes(current), old);
}

TEST_F(DefaultsFile, SaveAsIntoAMissingFolderIsNotSaved) {
    ShowOnScreen(FullScreenRecord());
    // The folder is missing, not just the file. Saving does not create folders, and the message
    // carries the system's reason.
    const std::string path = (dir / "no" / "such" / "x.dft").string();
    ui.QueueSaveFile(FileDialogResult::Chosen(path));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    SaveStrategyFileAs(s);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"Default file not saved\n\n" + path + ": Path not found"});
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(DefaultsFile, SaveOverAReadOnlyFileIsNotSaved) {
    const Bytes old(873, 0x22);
    current = WriteBytes(old, "ro.dft");
    // On POSIX systems a rename over a file asks for write access to its folder and not to the
    // file itself. The read-only mark must therefore be respected by the save, and the message
    // says so in brackets.
    fs::permissions(current, fs::perms::owner_read);
    ShowOnScreen(FullScreenRecord());
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    SaveStrategyFile(s);
    // Write access is given back before the checks, so the folder can be cleared up like any
    // other.
    fs::permissions(current, fs::perms::owner_all);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"Default file not saved\n\n" + current +
                                       ": Permission denied (the file is read-only)"});
    EXPECT_EQ(ReadBytes(current), old);
}

// Save and Save As over a read-only file and on a full disk: the message names the file and
// why, and the old file stays as it was.
TEST_F(DefaultsFile, AFailedSaveNamesTheFileAndWhy) {
    struct Case {
        const char* fault;
        bool saveAs;
        bool readOnly;
        const char* reason;
    };
    // Both ways of saving are crossed with both faults. Save and Save As treat the old file
    // differently when they work, but must behave alike when they fail.
    const Case cases[] = {
        {"read-only, Save", false, true, "Permission denied (the file is read-only)"},
        {"read-only, Save As", true, true, "Permission denied (the file is read-only)"},
        {"full disk, Save", false, false, "Disk full"},
        {"full disk, Save As", true, false, "Disk full"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        // The message list grows over the loop, so its length is noted here and the check below
        // takes just the texts added by this case.
        const std::size_t shown = ui.MessageTexts().size();
        const Bytes old(873, 0x33);
        const std::string path = WriteBytes(old, "named.dft");
        if (c.readOnly) fs::permissions(path, fs::perms::owner_read);
        ShowOnScreen(FullScreenRecord());
        // Save As starts without a current file and gets its path from the dialog; Save takes the
        // path directly.
        current = c.saveAs ? "" : path;
        if (c.saveAs) ui.QueueSaveFile(FileDialogResult::Chosen(path));
        ui.QueueMessageAnswer(MessageAnswer::Ok);
        auto s = Session();
        {
            // A disk with room for less than a strategy file.
            std::optional<FileSizeLimit> full;
            if (!c.readOnly) full.emplace(100);
            if (c.saveAs)
                SaveStrategyFileAs(s);
            else
                SaveStrategyFile(s);
        }
        fs::permissions(path, fs::perms::owner_all);
        const std::vector<std::string> texts = ui.MessageTexts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + std::ptrdiff_t(shown), texts.end()),
                  std::vector<std::string>{"Default file not saved\n\n" + path + ": " + c.reason});
        EXPECT_EQ(ReadBytes(path), old);
        // The folder may hold one entry, the file itself, whatever name a temporary file might
        // have had.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
            << "a temporary file was left";
        // Removed so that the next case writes a fresh file with normal permissions and the count
        // of one entry holds again.
        fs::remove(path);
    }
}

TEST_F(DefaultsFile, SaveAsCancelSavesNothing) {
    ui.QueueSaveFile(FileDialogResult::Cancelled());
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    current = "/kept.dft";
    auto s = Session();
    SaveStrategyFileAs(s);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Default file not saved"});
    // The path held before stays in force after the cancelled dialog, so a later plain Save still
    // goes there.
    EXPECT_EQ(current, "/kept.dft");
}

TEST_F(DefaultsFile, ALongPathOutsideTheProgramsFolderIsRefusedNotCut) {
    const Bytes old(873, 0x44);
    const std::string path = WriteBytes(old, "cut.dft");
    ShowOnScreen(FullScreenRecord());
    // 52 characters, and outside /opt/kv, so it can neither be shortened to a name within the
    // program's folder nor fit the 40 characters. A cut path would point to another file on
    // reopening, hence the refusal.
    const std::string longPath = "/home/someone/strategies/2024/summaries/momentum.sum";
    frmTab.txtSummaryFile.SetText(longPath);
    ui.QueueSaveFile(FileDialogResult::Chosen(path));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    SaveStrategyFileAs(s);
    // The refusal comes before writing, so the file chosen in the dialog still holds its old
    // bytes.
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{
                  "Default file not saved\n\nSummary file: \"" + longPath +
                  "\" is longer than the 40 characters a strategy file keeps for a path.\n\n"
                  "Choose a file in /opt/kv or a shorter path."});
    EXPECT_EQ(ui.CallsOf(UiCallKind::MessageBox)[0].icon, MessageIcon::Exclamation);
}

TEST_F(DefaultsFile, SymbolsSavedCutShortAreNamedByTheirStopOrFilter) {
    ShowOnScreen(FullScreenRecord());
    // Six letters each, where the file keeps five. This is a warning that lets the save go on
    // after OK, and not a refusal like the one for long paths.
    frmTab.txtAdjIndex[0].SetText("TRAILX");
    frmTab.txtAdjIndex[2].SetText("EMABUY");
    const std::string path = (dir / "cut.dft").string();
    ui.QueueSaveFile(FileDialogResult::Chosen(path));
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    SaveStrategyFileAs(s);
    // Said before the file is written, so that the person may keep it as it was.
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{
                  "A strategy file cannot keep all that a run uses now; once the file is opened "
                  "again:\n\"Index\" of \"Trailing\" on the Stop Loss tab: \"TRAILX\" will reopen "
                  "as \"TRAIL\"\n\"Index\" of \"Exponential Moving Avg Buy Filter\" on the Buy "
                  "Filters tab: \"EMABUY\" will reopen as \"EMABU\"\n\nPress OK to save them so, "
                  "or Cancel to keep the file as it is."});
    // Read back from the file itself, the symbol has the five letters that the message announced.
    EXPECT_EQ(ReadStrategyFile(path)->AdjSymbol[0], "TRAIL");
}

TEST_F(DefaultsFile, AFileInsideTheProgramsFolderIsStoredByItsNameAndFoundThereAgain) {
    // The default summary file of an ordinary account: 46 characters and more.
    const std::string folder = "/home/someone/.local/share/Kelvidore";
    // 48 characters in full, so the path fits the 40-character field only with the folder taken
    // off.
    const std::string summary = folder + "/KELVDOR.SUM";
    const std::string detail = folder + "/results/run.det";
    ShowOnScreen(FullScreenRecord());
    frmTab.txtSummaryFile.SetText(summary);
    frmTab.txtPrintdetail.SetText(detail);
    const std::string path = (dir / "own.dft").string();
    ui.QueueSaveFile(FileDialogResult::Chosen(path));
    auto s = Session();
    // The trailing slash is part of the given folder, and what is stored must still begin with the
    // name and not with a slash. The same session opens the file later, so the same folder is put
    // back in front.
    s.target.programDirectory = folder + "/";
    SaveStrategyFileAs(s);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
    const Bytes b = ReadBytes(path);
    // Bytes 48 to 87 hold the summary path and 90 to 129 the detail path, filled with blanks to
    // 40. A subfolder such as "results/" stays in the stored text.
    EXPECT_EQ(std::string(b.begin() + 48, b.begin() + 88), Pad("KELVDOR.SUM", 40));
    EXPECT_EQ(std::string(b.begin() + 90, b.begin() + 130), Pad("results/run.det", 40));
    // A path that fits is kept whole, as files of every version hold it.
    EXPECT_EQ(std::string(b.begin() + 132, b.begin() + 172), FullScreenRecord().SignalPath);

    // Other texts are put in the boxes first, so the full paths found after the open can only come
    // from the file.
    frmTab.txtSummaryFile.SetText("elsewhere.sum");
    frmTab.txtPrintdetail.SetText("elsewhere.det");
    ui.QueueOpenFile(FileDialogResult::Chosen(path));
    OpenStrategyFile(s);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(frmTab.txtSummaryFile.Text(), summary);
    EXPECT_EQ(frmTab.txtPrintdetail.Text(), detail);
}

TEST_F(DefaultsFile, PathsOfOtherVersionsStillOpen) {
    StrategyRecord r = FullScreenRecord();
    // The two fields part ways on opening: the bare name gets /opt/kv/ in front, while the path
    // with a drive letter must not, and shows exactly as the field holds it.
    r.SummaryPath = Pad("KELVDOR.SUM", 40);          // a bare name: in the program's folder
    r.DetailPath = Pad("C:\\KELVDOR\\TEST.DET", 40); // another system's path: as it stands
    const std::string path = WriteRecord(r, 873);
    ui.QueueOpenFile(FileDialogResult::Chosen(path));
    auto s = Session();
    OpenStrategyFile(s);
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(frmTab.txtSummaryFile.Text(), "/opt/kv/KELVDOR.SUM");
    EXPECT_EQ(frmTab.txtPrintdetail.Text(), r.DetailPath);
}

TEST_F(DefaultsFile, ABoxThatIsNotANumberIsNotSaved) {
    const Bytes old(873, 0x33);
    current = WriteBytes(old, "num.dft");
    ShowOnScreen(FullScreenRecord());
    frmTab.txtMany.SetText("two");
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    SaveStrategyFile(s);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    // The opening words are checked by themselves first, then the fuller text up to the range;
    // what comes after that is left open.
    EXPECT_EQ(ui.MessageTexts()[0].rfind("Default file not saved", 0), 0u);
    // A run reads "two" as 0 funds: refused as Execute refuses it.
    EXPECT_EQ(ui.MessageTexts()[0].rfind("Default file not saved\n\n\"# funds\" on the Strategy "
                                         "tab holds two, but a run holds from 1 to 999 funds at "
                                         "once.  Please type a whole number from 1 to 999 there",
                                         0),
              0u)
        << ui.MessageTexts()[0];
    EXPECT_EQ(ReadBytes(current), old);
    // A box a run reads as one whole number, its stop switched off: the file cannot hold it.
    frmTab.txtMany.SetText("2");
    // With its stop off, the run does not look at this box. The save still does, because the file
    // has a field for it, and words its refusal as a plain "is not a number".
    frmTab.chkStopLoss[2].SetValue(0);
    frmTab.txtDevperiod[0].SetText("two");
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    SaveStrategyFile(s);
    ASSERT_EQ(ui.MessageTexts().size(), 2u);
    EXPECT_EQ(ui.MessageTexts()[1], "Default file not saved\n\n" +
                                        StrategyBoxTitle("txtDevperiod(0)") +
                                        ": \"two\" is not a number.");
    EXPECT_EQ(ReadBytes(current), old);
}

TEST_F(DefaultsFile, AValueTooLargeForItsFieldIsNotSavedAndTheBoxIsNamed) {
    const Bytes old(873, 0x33);
    current = WriteBytes(old, "big.dft");
    ShowOnScreen(FullScreenRecord());
    // A stop switched off: the run does not read its size, yet the file holds it.
    frmTab.chkStopLoss[17].SetValue(0);
    // 99999 is a good number for a person but not for a 16-bit field, which ends at 32767. The
    // refusal names the stop, the tab and the day range so that the box can be found.
    frmTab.txtTLSize[0].SetText("99999");
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    SaveStrategyFile(s);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{
                  "Default file not saved\n\n\"Size\" of \"Trendline\" on the Stop Loss tab, first "
                  "day range: 99999 is out of range; a strategy file holds a whole number from "
                  "-32768 to 32767 there."});
    EXPECT_EQ(ReadBytes(current), old);
}

// A number past what its field holds is refused with the field's ends as an opened file shows
// them; each end typed saves, and the file opens again showing it.
TEST_F(DefaultsFile, TheEndsARefusalNamesSaveAndOpenAsNamed) {
    struct Case {
        TextBox& box;
        const char* typed;
    };
    ShowOnScreen(FullScreenRecord());
    // The correlation limit switched off: the run does not read it, yet the file holds it.
    frmTab.chkCorr.SetValue(0);
    // One number above the largest Single, about 3.4028235E+38, and one below its negative.
    const Case cases[] = {{frmTab.txtMaxCorr, "4E+38"}, {frmTab.txtMaxCorr, "-1E+39"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::string kept = c.box.Text();
        c.box.SetText(c.typed);
        // A fresh file of filler bytes for each case, so a save in an earlier round cannot
        // influence this one.
        current = WriteBytes(Bytes(873, 0x33), "range.dft");
        ui.QueueMessageAnswer(MessageAnswer::Ok);
        auto s = Session();
        const std::size_t said = ui.MessageTexts().size();
        SaveStrategyFile(s);
        ASSERT_EQ(ui.MessageTexts().size(), said + 1);
        const std::string refusal = ui.MessageTexts().back();
        const std::string holds = "; a strategy file holds a number from ";
        // Cuts the two ends out of the sentence "holds a number from LOW to HIGH there." The
        // search for " to " starts behind the opening words, as the sentence may hold that word
        // earlier.
        const std::size_t from = refusal.find(holds);
        ASSERT_NE(from, std::string::npos) << refusal;
        const std::size_t to = refusal.find(" to ", from + holds.size());
        const std::size_t there = refusal.find(" there.", to);
        // Covers a missing " to " as well: a search that starts from npos finds nothing either, so
        // the cuts below are not made on bad positions.
        ASSERT_NE(there, std::string::npos) << refusal;
        const std::string low = refusal.substr(from + holds.size(), to - from - holds.size());
        const std::string high = refusal.substr(to + 4, there - to - 4);
        EXPECT_EQ(low, "-3.4028235E+38");
        EXPECT_EQ(high, "3.4028235E+38");
        // The ends are typed exactly as the message words them. This matters because a rounded
        // text could lie just outside the range, and the person following the advice would be
        // refused again.
        for (const std::string& end : {low, high}) {
            c.box.SetText(end);
            const std::size_t before = ui.MessageTexts().size();
            SaveStrategyFile(s);
            // Other messages are allowed here; what must not appear is a refusal.
            for (std::size_t m = before; m < ui.MessageTexts().size(); ++m)
                EXPECT_EQ(ui.MessageTexts()[m].find("not saved"), std::string::npos)
                    << end << ": " << ui.MessageTexts()[m];
            ui.QueueOpenFile(FileDialogResult::Chosen(current));
            OpenStrategyFile(s);
            EXPECT_EQ(c.box.Text(), end);
        }
        // The old text is put back so that this box does not influence the next case.
        c.box.SetText(kept);
    }
}

// On a market of 20 days no look-back leaves a start date with 20 market days to test: a
// refusal of another box offers no value for the look-back boxes, which none would help, and
// says so once.
TEST_F(DefaultsFile, ARefusalOnAMarketTooShortForAnyLookBackOffersNoLookBack) {
    ShowOnScreen(FullScreenRecord());
    // The box refused has nothing to do with look-backs. It serves to bring up a refusal, whose
    // advice would otherwise also suggest look-back values that cannot help.
    frmTab.txtSellAnn[0].SetText("4E+38");
    current = WriteBytes(Bytes(873, 0x33), "short.dft");
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    SaveStrategyFile(s);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    const std::string said = ui.MessageTexts()[0];
    // This refusal gives the range in a shorter form, 3.402E+38, which lies inside the limits of a
    // Single, so typing it is accepted as a Single.
    EXPECT_NE(
        said.find("holds 4E+38, but a run holds it as a number of single precision.  "
                  "Please type a number from -3.402E+38 to 3.402E+38 there, and no value in "),
        std::string::npos)
        << said;
    EXPECT_NE(said.find(" leaves a start date with 20 market days to test before the end date"),
              std::string::npos)
        << said;
    // " or less in " would be the wording that offers a highest look-back, so it must be absent.
    // The check after it searches again from behind the first ", and no value in " to show that
    // the remark is made once.
    EXPECT_EQ(said.find(" or less in "), std::string::npos) << said;
    EXPECT_EQ(said.find(", and no value in ", said.find(", and no value in ") + 1),
              std::string::npos)
        << said;
}

// Numbers a strategy file holds as whole numbers or Singles: the save names each box whose
// number would reopen as another, with what it will show, before writing; Cancel keeps the
// file, OK writes it and the boxes reopen as named. A Single reopens in the digits that name
// the Single the run read.
TEST_F(DefaultsFile, ASaveNamesTheBoxesThatWouldReopenWithOtherNumbers) {
    struct Case {
        TextBox& box;
        const char* typed;
        const char* reopened; ///< worked out by hand: halves to even, the shortest Single text
    };
    ShowOnScreen(FullScreenRecord());
    // Halves go to the even neighbour: 1.5 becomes 2 and 33.5 becomes 34, but 20.5 becomes 20. The
    // number 51.2345678 simply loses its fraction.
    const Case cases[] = {
        {frmTab.txtBOstddev, "1.5", "2"},
        {frmTab.txtTopholdpcent, "33.5", "34"},
        {frmTab.txtRSITrigger[0], "51.2345678", "51"},
        {frmTab.txtStratPeriod, "20.5", "20"},
        // The file holds a hundred times the short loss: the hundredths of the two Singles
        // nearest 33.33333333 are the Singles 0.33333331 and 0.33333337, neither 1/3's
        // 0.33333334; the one that shows as 1/3 did in 7 digits is kept.
        {frmTab.txtShortsaleloss, "0.3333333333", "0.3333333"},
    };
    for (const Case& c : cases) c.box.SetText(c.typed);
    // Kept out of the table because its reopened text is not fixed here; further down it is
    // compared by value as a Single.
    frmTab.txtPBstart[0].SetText("0.0212345678");
    const Bytes old(873, 0x33);
    current = WriteBytes(old, "reopen.dft");
    // The first save is answered with Cancel, to show that the warning comes before writing and
    // that the old bytes survive it.
    ui.QueueMessageAnswer(MessageAnswer::Cancel);
    auto s = Session();
    SaveStrategyFile(s);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    const std::string said = ui.MessageTexts()[0];
    EXPECT_EQ(ReadBytes(current), old);
    // The table's boxes must all be named in one message, with both the typed and the reopened
    // number, so that the person can decide once.
    for (const Case& c : cases)
        EXPECT_NE(said.find(StrategyBoxTitle(c.box.Key()) + ": " + c.typed + " will reopen as " +
                            c.reopened),
                  std::string::npos)
            << said;
    EXPECT_NE(said.find(StrategyBoxTitle("txtPBstart(0)") + ": 0.0212345678"), std::string::npos)
        << said;

    // The boxes still hold the typed numbers, so the same session can save again, this time with
    // OK.
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    SaveStrategyFile(s);
    EXPECT_NE(ReadBytes(current), old);
    ui.QueueOpenFile(FileDialogResult::Chosen(current));
    OpenStrategyFile(s);
    for (const Case& c : cases) EXPECT_EQ(c.box.Text(), c.reopened) << c.typed;
    // The Parabolic start reopens as the Single the run read, in at most 9 digits.
    const std::string back = frmTab.txtPBstart[0].Text();
    // Both texts are brought to a Single before comparing: the digits may differ as long as they
    // name the same stored number.
    EXPECT_EQ(StoreSingle(Val(back)), StoreSingle(0.0212345678)) << back;
    EXPECT_LE(back.size(), 11u) << back;

    // Opened and saved again, nothing is named.
    const std::size_t before = ui.MessageTexts().size();
    // After the reopening, the boxes hold numbers the file can keep, so a further save has nothing
    // to warn about. A message here would mean that the warning never settles.
    SaveStrategyFile(s);
    EXPECT_EQ(ui.MessageTexts().size(), before);
}

// The largest Single of each sign and the smallest, typed as a person would or as an opened
// file shows it, in a field the file holds as a Single: saved, opened again and saved untouched,
// the file asks nothing and keeps its bytes.
TEST_F(DefaultsFile, TheEndsOfASingleSaveAgainAsTheyOpen) {
    struct Case {
        TextBox& box;
        const char* typed;
        const char* shown; ///< once the file is opened again
    };
    ShowOnScreen(FullScreenRecord());
    // 3.4028234e38 is not itself a Single but rounds to the largest one, which shows as
    // 3.4028235E+38. 1E-45 likewise rounds to the smallest Single above zero, 1.401298E-45.
    // Rounding must not push the large ones into overflow or the small ones to zero.
    const Case cases[] = {{frmTab.txtSellAnn[0], "3.4028234e38", "3.4028235E+38"},
                          {frmTab.txtBuyAnn[0], "-3.4028235E+38", "-3.4028235E+38"},
                          {frmTab.txtSellAnn[1], "-3.40282356E+38", "-3.4028235E+38"},
                          {frmTab.txtMaxCorr, "1E-45", "1.401298E-45"},
                          // The file holds a hundred times it.
                          {frmTab.txtShortsaleloss, "1.401298E-45", "1.401298E-45"}};
    for (const Case& c : cases) c.box.SetText(c.typed);
    current = WriteBytes(Bytes(873, 0x33), "ends.dft");
    ui.QueueMessageAnswer(MessageAnswer::Ok);
    auto s = Session();
    SaveStrategyFile(s);
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    const std::string said = ui.MessageTexts()[0];
    // The two sides are compared as yes or no: a box is named exactly when its typed text differs
    // from the one shown later. Three of the five are named; the two typed as shown must not be.
    for (const Case& c : cases)
        EXPECT_EQ(said.find(StrategyBoxTitle(c.box.Key()) + ": " + c.typed + " will reopen as " +
                            c.shown) != std::string::npos,
                  std::string(c.typed) != c.shown)
            << said;
    // These bytes are the reference for the second save, which must neither ask anything nor
    // change them.
    const Bytes saved = ReadBytes(current);
    ui.QueueOpenFile(FileDialogResult::Chosen(current));
    OpenStrategyFile(s);
    for (const Case& c : cases) EXPECT_EQ(c.box.Text(), c.shown) << c.typed;
    const std::size_t before = ui.MessageTexts().size();
    SaveStrategyFile(s);
    EXPECT_EQ(ui.MessageTexts().size(), before)
        << ::testing::PrintToString(ui.MessageTexts().back());
    // Equal bytes show that the texts on the reopened screen name the same Singles the file held,
    // so opening and saving again does not drift.
    EXPECT_EQ(ReadBytes(current), saved);
}

} // namespace
} // namespace kv::testing
