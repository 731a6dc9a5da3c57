// The summary grid: headers, rows, scrolling and loading the summary file with its meter
// and Cancel.
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/file_bytes.h"
#include "platform/ui/fake_user_interface.h"
#include "platform/ui/run_flags.h"
#include "results/cancel_box.h"
#include "results/summary_grid.h"
#include "results/summary_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kv {
namespace {

// Drives the summary grid through its heading setup, its row adding and the load of a summary
// file, against fake forms and a scripted user interface. Test files are built from encoded
// records and written to a temporary folder; the fixture's context object then carries the forms,
// flags and Cancel box into LoadSummaryFile. Results are read back from the grid cells, the meter,
// the message list and the loaded flag, which a finished load sets and a cancelled or failed one
// leaves clear. Data row n stands at grid row n + 2, because three rows remain when no records are
// shown.
std::string Record119(int testCase) {
    SummaryRecord r;
    FillSummarySeparators(r);
    SummaryStatistics v;
    v.TestCaseNo = Integer(testCase);
    FillSummaryRecord(r, v);
    const Bytes b = EncodeSummaryRecord(r);
    return std::string(b.begin(), b.end());
}

// Members are built in the order they are declared, so box and ctx must stay below the objects
// they are given. The process id in the folder name keeps parallel runs apart, and the destructor
// empties the folder for the next test.
struct GridFixture : ::testing::Test {
    FrmTab frmTab;
    FrmMainForm frmMain;
    RunFlags control;
    SummaryRecord current;
    FrmCancel box{control};
    FakeUserInterface ui;
    SummaryLoadContext ctx{frmTab, frmMain, control, current, box, ui};
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kv_grid_" + std::to_string(::getpid()));

    GridFixture() {
        std::filesystem::create_directories(folder);
        // A default answer lets a load that shows a message box go on without the test queueing a
        // reply first.
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    }
    ~GridFixture() override { std::filesystem::remove_all(folder); }
    std::string Path(const std::string& name) { return (folder / name).string(); }
    // Writing the bytes also points the summary file box at them, since LoadSummaryFile takes its
    // path from that box.
    void WriteFile(const std::string& name, const std::string& bytes) {
        WriteFileBytes(Path(name), Bytes(bytes.begin(), bytes.end()));
        frmTab.txtSummaryFile.SetText(Path(name));
    }
};

// Rows 0 and 1 hold the two heading lines, and the current row is left on the second. The grid has
// 17 columns, 0 to 16, matching the 17 fields of a record.
TEST_F(GridFixture, HeaderRowsAndWidths) {
    Grid& g = frmTab.grdSummary;
    SetupSummaryGrid(g);
    EXPECT_EQ(g.TextMatrix(0, 0), "TEST");
    EXPECT_EQ(g.TextMatrix(1, 0), "CASE");
    EXPECT_EQ(g.TextMatrix(1, 8), "PERF INDEX");
    EXPECT_EQ(g.TextMatrix(0, 11), "% AVG GAIN");
    EXPECT_EQ(g.TextMatrix(1, 11), " WINNERS  ");
    EXPECT_EQ(g.TextMatrix(1, 16), "ALPHA");
    EXPECT_EQ(g.ColWidth(0), 650);
    EXPECT_EQ(g.ColWidth(16), 1000);
    EXPECT_EQ(g.Row(), 1);
    for (int c = 0; c < 17; ++c) {
        EXPECT_EQ(g.FixedAlignment(c), 2) << c; // centred headings
        EXPECT_EQ(g.ColAlignment(c), 2) << c;   // and data
    }
}

TEST_F(GridFixture, ARunShowsTestCaseNumbersWholeWhereTheFieldHoldsFourDigits) {
    Grid& g = frmTab.grdSummary;
    ClearSummaryRows(g);
    struct Case {
        int number;
        const char* field; // as the record holds it
        const char* shown;
    };
    // The record holds the most its four characters hold, never a number cut from the digits.
    for (const Case& c : {Case{7, "7   ", "7   "}, Case{9999, "9999", "9999"},
                          Case{12345, "9999", "12345"}, Case{32767, "9999", "32767"}}) {
        SummaryRecord r;
        FillSummarySeparators(r);
        SummaryStatistics v;
        v.TestCaseNo = Integer(c.number);
        FillSummaryRecord(r, v);
        EXPECT_EQ(r.TestCaseNo, c.field);
        // The number goes in beside the record because the record's field stops at 9999: for 12345
        // the field holds "9999" while the cell must show "12345". For 7 the cell keeps the
        // field's padding, "7" and three blanks.
        AddSummaryRow(g, r, c.number);
        EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 0), c.shown);
    }
}

TEST_F(GridFixture, RowsKeepTheirBlanksAndScrollFromTheFourteenth) {
    Grid& g = frmTab.grdSummary;
    ClearSummaryRows(g);
    SummaryRecord r;
    FillSummarySeparators(r);
    SummaryStatistics v;
    v.TestCaseNo = Integer{7};
    FillSummaryRecord(r, v);
    const int top = g.TopRow();
    // Thirteen rows fit without scrolling, so the top row must not move until the fourteenth is
    // added, and then by one line. The final count of 17 is the 3 standing rows plus 14.
    for (int i = 1; i <= 13; ++i) AddSummaryRow(g, r);
    EXPECT_EQ(g.TopRow(), top);
    AddSummaryRow(g, r);
    EXPECT_EQ(g.TopRow(), top + 1);
    EXPECT_EQ(g.TextMatrix(3, 0), "7   ");
    EXPECT_EQ(g.Rows(), 17);
}

// A missing file ends in the same state as an empty one: 3 rows, the loaded flag set, the meter
// hidden and the Cancel box unloaded.
TEST_F(GridFixture, MissingFileIsCreatedEmptyAndCountsAsLoadedWithoutAMessage) {
    frmTab.txtSummaryFile.SetText(Path("NONE.SUM"));
    LoadSummaryFile(ctx);
    EXPECT_TRUE(ui.MessageTexts().empty());
    ASSERT_TRUE(std::filesystem::exists(Path("NONE.SUM")));
    EXPECT_EQ(std::filesystem::file_size(Path("NONE.SUM")), 0u);
    EXPECT_EQ(frmTab.grdSummary.Rows(), 3);
    EXPECT_TRUE(control.SummaryGridLoaded);
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
    EXPECT_FALSE(box.Loaded());
}

// A summary file that cannot be made keeps the program's own text first, then names the
// file and why; nothing is created and the grid does not count as loaded.
TEST_F(GridFixture, SummaryFileThatCannotBeMadeIsNamedWithWhy) {
    struct Case {
        std::string name;
        std::string message; // the program's own text
        std::string reason;
    };
    // Two different failures: a folder that does not exist, and a name of 304 characters, more
    // than the 255 that common file systems accept for one name.
    const std::vector<Case> cases = {
        {"nofolder/RUN.SUM",
         "Summary path not found.  Please check summary file name path to make sure it is an "
         "existing folder.  For example, /home/name/Kelvidore/TEST.SUM",
         "Path not found"},
        {std::string(300, 'n') + ".SUM",
         "Summary file error has occurred.  Error is: 52 Bad file name or number",
         "Bad file name or number"},
    };
    for (const Case& c : cases) {
        const std::string path = Path(c.name);
        frmTab.txtSummaryFile.SetText(path);
        LoadSummaryFile(ctx);
        EXPECT_EQ(ui.MessageTexts().back(), c.message + "\n\n" + path + ": " + c.reason);
        EXPECT_FALSE(control.SummaryGridLoaded);
        // The overload taking an error code is needed for the long name, where exists would
        // otherwise throw instead of returning false.
        std::error_code ec;
        EXPECT_FALSE(std::filesystem::exists(path, ec));
    }
    // One message for each case and no extra ones; inside the loop the last message alone is
    // compared.
    EXPECT_EQ(ui.MessageTexts().size(), cases.size());
}

TEST_F(GridFixture, LoadedGridIsNotReadAgain) {
    // Presetting the flag puts LoadSummaryFile in the state that follows a finished load.
    control.SummaryGridLoaded = true;
    frmTab.txtSummaryFile.SetText(Path("NONE.SUM"));
    LoadSummaryFile(ctx);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(GridFixture, ThreeRecordsMeterAndOneEventPass) {
    WriteFile("RUN.SUM", Record119(1) + Record119(2) + Record119(3));
    std::vector<int> meter;
    // The listener has to be attached before the load, since it collects the meter's values as
    // they change. Three records of 119 bytes make 357, so the steps are 119/357 = 33, 238/357 =
    // 67 and 100 percent.
    frmMain.pnlMeter.SetListener([&](Aspect a, int, int) {
        if (a == Aspect::Value) meter.push_back(frmMain.pnlMeter.FloodPercent());
    });
    LoadSummaryFile(ctx);
    EXPECT_EQ(meter, (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(ui.EventPumps(), 1);
    EXPECT_EQ(frmTab.grdSummary.Rows(), 6);
    EXPECT_EQ(frmTab.grdSummary.TextMatrix(5, 0), "3   ");
    EXPECT_TRUE(control.SummaryGridLoaded);
    EXPECT_EQ(frmTab.tabMain.Tab(), SummaryGridTab);
    EXPECT_FALSE(box.Loaded());
}

TEST_F(GridFixture, LegacyFileRowsConverted) {
    std::string legacy;
    // The first 90 bytes are fields 1 to 13 with their tabs (77 + 13), and 24 more make a legacy
    // record of 114. Two of them are 228 bytes, no multiple of 119. The filler letter z would show
    // up in columns 13 to 16 if those bytes were read; the expected cells hold the zero texts
    // instead.
    for (int i = 1; i <= 2; ++i) legacy += Record119(i).substr(0, 90) + std::string(24, 'z');
    WriteFile("OLD.SUM", legacy);
    LoadSummaryFile(ctx);
    ASSERT_EQ(frmTab.grdSummary.Rows(), 5);
    EXPECT_EQ(frmTab.grdSummary.TextMatrix(4, 13), " 0.0");
    EXPECT_EQ(frmTab.grdSummary.TextMatrix(4, 14), "0.00  ");
    EXPECT_EQ(frmTab.grdSummary.TextMatrix(4, 15), "  0.00");
    EXPECT_EQ(frmTab.grdSummary.TextMatrix(4, 16), "  0.00");
}

TEST_F(GridFixture, CancelKeepsTheRowsSoFarAndTheFlagClear) {
    std::string file;
    for (int i = 1; i <= 40; ++i) file += Record119(i);
    WriteFile("BIG.SUM", file);
    // Cancel is pressed at the first event pass: after record 2 (5 %).
    ui.SetEventPumpHook([&] { box.cmdCancel.Press(); });
    control.CancelRequested = true; // a click before the load has no effect
    LoadSummaryFile(ctx);
    // One data row is present: the press arrives at record 2, 238 of 4760 bytes, and that record's
    // row is not in the grid.
    EXPECT_EQ(frmTab.grdSummary.Rows(), 3 + 1);
    EXPECT_FALSE(control.SummaryGridLoaded);
}

TEST(MeterPercentTest, NeverDividesByZero) {
    // A total of zero is what an empty file gives, and it must yield 0 instead of a division.
    EXPECT_EQ(MeterPercent(0, 0), 0);
    EXPECT_EQ(MeterPercent(119, 357), 33);
    EXPECT_EQ(MeterPercent(357, 357), 100);
}

} // namespace
} // namespace kv
