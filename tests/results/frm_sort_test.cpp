// The sort screen and its command on the control model: the key list, the order options,
// Cancel, and Sort rewriting the summary file and reloading the grid; failures reported.
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/file_size_limit.h"
#include "platform/fsync_log.h"
#include "platform/runtime/file_bytes.h"
#include "platform/ui/fake_user_interface.h"
#include "results/frm_sort.h"
#include "results/frm_sort_handlers.h"
#include "results/summary_grid.h"
#include "results/summary_record.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <sys/resource.h>
#include <unistd.h>

namespace kv {
namespace {

// Runs the sort command from its menu handler to the rewritten summary file, without any real
// window. A test writes fixed-width records to a temporary folder, opens the screen with
// mnuFunctionSort_Click, acts on the controls as a person would and presses Sort or Cancel. The
// results are then read from the file bytes, the summary grid, the recorded messages and the
// action panel. Pad and Record build the exact bytes, so a sorted file can be compared as a plain
// joining of records.
std::string Pad(const std::string& s, std::size_t width) {
    return (s + std::string(width, ' ')).substr(0, width);
}

// A 119-byte record of test case `id` whose AnnualPct reads `annual`.
std::string Record(int id, const std::string& annual) {
    // The widths add up to 99. Sixteen tabs and the four closing bytes bring the record to 119.
    const std::array<std::size_t, 17> widths{4, 4, 4, 4, 8, 8, 8, 4, 4, 5, 8, 8, 8, 4, 6, 6, 6};
    // Only the first field and the fifth vary, so a test controls the order by test case number
    // and by AnnualPct, and the other keys tie.
    const std::array<std::string, 17> f{std::to_string(id), "10",  "20",   "12.0", annual,  "2.000",
                                        "01/02/95",         "1.5", "2.5",  "50.0", "3.000", "4.000",
                                        "-1.000",           "0.0", "1.00", "0.50", "0.25"};
    std::string r;
    for (std::size_t i = 0; i < 17; ++i) r += Pad(f[i], widths[i]) + (i < 16 ? "\t" : "\r\n  ");
    return r;
}

// Gives each test its own forms, handlers and folder. The handlers are built from the objects
// declared above them, so the member order matters. Nothing is written at the start: a test that
// calls no Write begins with a missing summary file.
struct FrmSortFixture : ::testing::Test {
    FrmTab frmTab;
    FrmMainForm frmMain;
    SummaryRecord current;
    FakeUserInterface ui;
    FrmSort frmSort;
    FrmSortHandlers handlers{frmSort, {frmTab, frmMain, current, ui}};
    int shown = 0;
    // The process id keeps test processes that run at the same time out of each other's folder.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kv_frmsort_" + std::to_string(::getpid()));
    std::string path = (folder / "RUN.SUM").string();

    FrmSortFixture() {
        std::filesystem::create_directories(folder);
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        // Counts how often the form asks to be shown, which stands in for a visible window.
        frmSort.Shown = [this] { ++shown; };
        frmTab.txtSummaryFile.SetText(path);
    }
    ~FrmSortFixture() override { std::filesystem::remove_all(folder); }
    void Write(const std::string& bytes) {
        WriteFileBytes(path, Bytes(bytes.begin(), bytes.end()));
    }
    // Reads raw bytes, so the comparisons also cover the padding, the tabs and the CR LF endings.
    std::string Read() {
        const Bytes b = ReadFileBytes(path);
        return std::string(b.begin(), b.end());
    }
    Grid& grid() { return frmTab.grdSummary; }
};

TEST_F(FrmSortFixture, DesignCaptions) {
    EXPECT_EQ(frmSort.Caption(), "Kelvidore Sort");
    EXPECT_EQ(frmSort.fraSort.Caption(), "Sort Order");
    EXPECT_EQ(frmSort.OptSort[0].Caption(), "Ascending Order");
    EXPECT_EQ(frmSort.OptSort[1].Caption(), "Descending Order");
    EXPECT_EQ(frmSort.lblSort.Caption(), "Sort Field:");
    EXPECT_EQ(frmSort.cmdSort.Caption(), "Sort");
    EXPECT_EQ(frmSort.cmdCancel.Caption(), "Cancel");
    EXPECT_EQ(frmSort.cboSort.ComboStyle(), ComboBox::DropDownList);
    EXPECT_FALSE(frmSort.Loaded());
}

TEST_F(FrmSortFixture, CommandListsTheSeventeenKeysAndOpensAscending) {
    handlers.mnuFunctionSort_Click();
    // The list is filled by the command, not by building the form. Cancel empties it again.
    ASSERT_EQ(frmSort.cboSort.ListCount(), 17);
    const std::vector<std::string> keys{"Test Case",
                                        "Buy",
                                        "Sell",
                                        "S/Y",
                                        "Avg Annual %",
                                        "Max Draw Down %",
                                        "MDD Date",
                                        "Ulcer Index",
                                        "Ulcer Perf Index",
                                        "% Winners",
                                        "% Avg Gain Per Buy",
                                        "% Avg Gain Winners",
                                        "% Avg Loss Losers",
                                        "Avg STRF",
                                        "Beta",
                                        "Correlation",
                                        "Alpha"};
    for (int i = 0; i < 17; ++i) EXPECT_EQ(frmSort.cboSort.List(i), keys[std::size_t(i)]);
    EXPECT_EQ(frmSort.cboSort.ListIndex(), 0);
    EXPECT_EQ(frmSort.cboSort.Text(), "Test Case");
    EXPECT_TRUE(frmSort.OptSort[0].Value());
    EXPECT_FALSE(frmSort.OptSort[1].Value());
    EXPECT_TRUE(frmSort.Loaded());
    EXPECT_EQ(shown, 1);
}

// A second command on an open screen must replace the list, giving 17 keys and not 34, and put the
// field back to the first key. The order option is left alone because the form was never unloaded.
TEST_F(FrmSortFixture, ChoosingTheCommandAgainRefillsAndBringsTheScreenForward) {
    handlers.mnuFunctionSort_Click();
    frmSort.OptSort[1].PersonSelect();
    frmSort.cboSort.PersonPick(5);
    handlers.mnuFunctionSort_Click();
    EXPECT_EQ(frmSort.cboSort.ListCount(), 17);
    EXPECT_EQ(frmSort.cboSort.ListIndex(), 0);
    EXPECT_TRUE(frmSort.OptSort[1].Value()); // the open screen keeps its order
    EXPECT_EQ(shown, 2);
}

// Cancel must leave the file bytes as they were, although the two records are out of order and a
// sort would have changed them. Unloading drops the chosen order, so the next opening is ascending
// again.
TEST_F(FrmSortFixture, CancelClosesAndEveryOpeningStartsAfresh) {
    Write(Record(2, "1") + Record(1, "2"));
    const std::string before = Read();
    handlers.mnuFunctionSort_Click();
    frmSort.OptSort[1].PersonSelect();
    frmSort.cmdCancel.Press();
    EXPECT_FALSE(frmSort.Loaded());
    EXPECT_EQ(frmSort.cboSort.ListCount(), 0);
    EXPECT_EQ(Read(), before);
    handlers.mnuFunctionSort_Click();
    EXPECT_TRUE(frmSort.OptSort[0].Value());
    // Calling the unload handler directly has to close the form just as Cancel does.
    handlers.Form_Unload();
    EXPECT_FALSE(frmSort.Loaded());
}

TEST_F(FrmSortFixture, SortWithoutTouchingTheOptionsIsAscendingAndReloadsTheGrid) {
    Write(Record(3, "1") + Record(1, "3") + Record(2, "2"));
    // A cleared grid still has three rows, so the added row makes four. The reload has to drop it.
    ClearSummaryRows(grid());
    grid().AddItem("old row");
    handlers.mnuFunctionSort_Click();
    frmSort.cmdSort.Press();
    EXPECT_FALSE(frmSort.Loaded());
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(Read(), Record(1, "3") + Record(2, "2") + Record(3, "1"));
    // Three rows that stay plus three records. Row 2 is blank and the records start at row 3.
    ASSERT_EQ(grid().Rows(), 6);
    EXPECT_EQ(grid().TextMatrix(2, 0), "");
    EXPECT_EQ(grid().TextMatrix(3, 0), "1   ");
    EXPECT_EQ(grid().TextMatrix(5, 0), "3   ");
    EXPECT_EQ(grid().TextMatrix(5, 4), "1       ");
    EXPECT_EQ(grid().TopRow(), 2);
    // The current record is left holding the last one loaded, which after an ascending sort is
    // test case 3.
    EXPECT_EQ(current.TestCaseNo, "3   ");
    EXPECT_FALSE(frmMain.pnlAction.Visible());
    // The caption outlives the hidden panel, which shows that the sort did set it.
    EXPECT_EQ(frmMain.pnlAction.Caption(), "Sorting Summary...");
}

// A sort that replaced the file but could not flush its folder says so, and the grid shows
// the sorted file it left.
TEST_F(FrmSortFixture, ASortWhoseFolderFlushFailsShowsTheSortedFile) {
    Write(Record(3, "1") + Record(1, "3") + Record(2, "2"));
    handlers.mnuFunctionSort_Click();
    testing::FsyncLog::Get().Reset();
    // Makes the flush fail for the folder only, so the new file is already in place when the error
    // comes.
    testing::FsyncLog::Get().failFor = folder.string();
    frmSort.cmdSort.Press();
    // The log is shared by the whole process, so the planned failure is removed before it can
    // reach another test.
    testing::FsyncLog::Get().Reset();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    // A match at position 0 makes this a prefix test. The system's reason after the path is left
    // open.
    EXPECT_EQ(ui.MessageTexts()[0].rfind(std::string(FileReplacedText) + "\n\n" + path + ": ", 0),
              0u)
        << ui.MessageTexts()[0];
    EXPECT_EQ(Read(), Record(1, "3") + Record(2, "2") + Record(3, "1"));
    ASSERT_EQ(grid().Rows(), 6);
    EXPECT_EQ(grid().TextMatrix(3, 0), "1   ");
    EXPECT_EQ(grid().TextMatrix(5, 0), "3   ");
    EXPECT_FALSE(frmMain.pnlAction.Visible());
}

TEST_F(FrmSortFixture, DescendingByTheChosenField) {
    Write(Record(1, "1") + Record(2, "3") + Record(3, "2"));
    handlers.mnuFunctionSort_Click();
    frmSort.OptSort[1].PersonSelect();
    // Index 4 is "Avg Annual %". The values 1, 3 and 2 give the order 2, 3, 1, which differs from
    // a descending sort by test case (3, 2, 1), so a wrong key would show.
    frmSort.cboSort.PersonPick(4);
    frmSort.cmdSort.Press();
    EXPECT_EQ(Read(), Record(2, "3") + Record(3, "2") + Record(1, "1"));
    EXPECT_EQ(grid().TextMatrix(3, 0), "2   ");
}

// With no Write call the file does not exist. Sorting creates it with no bytes, and the grid falls
// back to its three fixed rows instead of keeping the old one.
TEST_F(FrmSortFixture, MissingFileIsCreatedEmptyAndSortsToNothingWithoutAMessage) {
    ClearSummaryRows(grid());
    grid().AddItem("old");
    handlers.mnuFunctionSort_Click();
    frmSort.cmdSort.Press();
    EXPECT_TRUE(ui.MessageTexts().empty());
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(Read(), "");
    EXPECT_EQ(grid().Rows(), 3);
    EXPECT_FALSE(frmSort.Loaded());
    EXPECT_FALSE(frmMain.pnlAction.Visible());
}

TEST_F(FrmSortFixture, MissingFolderIsReportedAndNothingIsCreated) {
    // The parent folder is missing too. The sort may create a file but not a folder, so this ends
    // in error 76.
    const std::string gone = (folder / "gone" / "RUN.SUM").string();
    frmTab.txtSummaryFile.SetText(gone);
    handlers.mnuFunctionSort_Click();
    frmSort.cmdSort.Press();
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"An error has occurred. Error is 76 Path not found\n\n" +
                                       gone + ": Path not found"});
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

// A legacy record: fields 1 to 13 as in a current record, then 24 bytes never read.
std::string LegacyRecord(int id, const std::string& annual) {
    // The first 13 fields take 77 characters and 13 tabs, which is 90 bytes. With 20 filler bytes
    // and the four-byte ending the record has 114, five fewer than a current one.
    return Record(id, annual).substr(0, 90) + std::string(20, 'x') + "\r\n  ";
}

TEST_F(FrmSortFixture, AFullDiskKeepsTheSummaryFileWhole) {
    // Written back, a legacy file grows by five bytes a record: 35 records need 175 more.
    std::string legacy;
    // Written from 35 down to 1, so an ascending sort really has to reorder the file.
    for (int i = 35; i >= 1; --i) legacy += LegacyRecord(i, std::to_string(i));
    Write(legacy);
    handlers.mnuFunctionSort_Click();
    {
        // The legacy file has 3990 bytes and the limit is 4090, but the sorted file needs 4165, so
        // writing fails partway. The inner block lifts the limit before the results are checked.
        const testing::FileSizeLimit disk(legacy.size() + 100);
        frmSort.cmdSort.Press();
    }
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"An error has occurred. Error is 61 Disk full\n\n" + path +
                                       ": Disk full"});
    EXPECT_EQ(Read(), legacy);
    // One entry in the folder means that no partly written file was left beside the original.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
    EXPECT_FALSE(frmMain.pnlAction.Visible());
}

TEST_F(FrmSortFixture, AReadOnlySummaryFileIsNotReplacedAndThePersonIsTold) {
    // Out of order on purpose: a sort that got through would change the bytes.
    const std::string before = Record(2, "1") + Record(1, "2");
    Write(before);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read);
    handlers.mnuFunctionSort_Click();
    frmSort.cmdSort.Press();
    // Write permission is given back before the checks, so a failed check cannot leave the file
    // read-only.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"An error has occurred. Error is 70 Permission denied\n\n" +
                                       path + ": Permission denied (the file is read-only)"});
    EXPECT_EQ(Read(), before);
}

// Unlike the missing file, this one exists with zero bytes. Both end with an emptied grid and no
// message.
TEST_F(FrmSortFixture, EmptyFileEmptiesTheGrid) {
    Write("");
    ClearSummaryRows(grid());
    grid().AddItem("old");
    handlers.mnuFunctionSort_Click();
    frmSort.cmdSort.Press();
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(grid().Rows(), 3);
    EXPECT_EQ(Read(), "");
}

TEST_F(FrmSortFixture, TooManyRecordsForSixteenBitsEmptiesTheGridOnlyPastTheCount) {
    // 32767 records fit the count but not the positions: the grid is emptied, the file kept.
    const std::string one = Record(1, "1");
    std::string file;
    file.reserve(one.size() * 32767);
    for (int i = 0; i < 32767; ++i) file += one;
    Write(file);
    ClearSummaryRows(grid());
    grid().AddItem("old");
    handlers.mnuFunctionSort_Click();
    frmSort.cmdSort.Press();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0],
              "An error has occurred. Error is 6 Overflow\n\n" + path + ": Overflow");
    // Three rows show that the old row was cleared before the overflow stopped the load.
    EXPECT_EQ(grid().Rows(), 3);
    EXPECT_EQ(std::filesystem::file_size(path), file.size());

    // One more record overflows the count itself, before the grid is touched.
    Write(file + one);
    grid().AddItem("old");
    handlers.mnuFunctionSort_Click();
    frmSort.cmdSort.Press();
    // Messages pile up in the fake, so the second failure is at index 1.
    ASSERT_EQ(ui.MessageTexts().size(), 2u);
    EXPECT_EQ(ui.MessageTexts()[1],
              "An error has occurred. Error is 6 Overflow\n\n" + path + ": Overflow");
    // The three rows left by the first failure plus the added one: this time the grid was not
    // cleared.
    EXPECT_EQ(grid().Rows(), 4);
}

} // namespace
} // namespace kv
