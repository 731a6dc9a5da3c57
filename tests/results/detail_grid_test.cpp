// The detail grid: headers, trade, notice and fund rows, and loading the detail file with
// its meter and Cancel. Records are laid out here byte by byte from the file's tables.
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/file_bytes.h"
#include "platform/ui/fake_user_interface.h"
#include "platform/ui/run_flags.h"
#include "results/cancel_box.h"
#include "results/detail_grid.h"
#include "results/detail_records.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace kv {
namespace {

// Fills a field up to its fixed width with blanks on the right, as in Pad("10", 4) giving "10  ".
// The text must not be longer than the width: the unsigned difference would wrap round and the
// string constructor would throw.
std::string Pad(const std::string& s, std::size_t width) {
    return s + std::string(width - s.size(), ' ');
}

// Four bytes close each hand-made record: carriage return, line feed and two blanks. They count
// towards the 94.
const std::string End = "\r\n  ";

// A closed trade: tag, test case, buy, sell, slot, dates, days, mark, symbol, reason and
// the four percentages, each in its width, TAB between them.
std::string Trade(const std::string& testCase, const std::string& slot, char mark,
                  const std::string& symbol, const std::string& gain) {
    // The fields and their TABs take 90 bytes and End takes 4. The gain starts at offset 55,
    // straight after the reason and its TAB, which is where the cut record test ends its record.
    return "1\t" + Pad(testCase, 3) + "\t" + Pad("10", 4) + "\t" + Pad("20", 4) + "\t" +
           Pad(slot, 4) + "\t" + "01/02/95" + "\t" + "03/04/95" + "\t" + Pad("61", 5) + "\t" +
           std::string(1, mark) + "\t" + Pad(symbol, 5) + "\t" + "M" + "\t" + Pad(gain, 8) + "\t" +
           Pad("100.000", 8) + "\t" + Pad("0", 8) + "\t" + Pad("5.250", 8) + End;
}

// Has the tag and the field offsets of a trade, with blanks in each field but the symbol. Since
// the tag is 1 here too, the blank fields are what set a notice apart from a trade.
std::string Notice(const std::string& symbol) {
    return "1\t" + std::string(3, ' ') + "\t" + std::string(4, ' ') + "\t" + std::string(4, ' ') +
           "\t" + std::string(4, ' ') + "\t" + std::string(8, ' ') + "\t" + std::string(8, ' ') +
           "\t" + std::string(5, ' ') + "\t" + " " + "\t" + Pad(symbol, 5) + "\t" + " " + "\t" +
           std::string(8, ' ') + "\t" + std::string(8, ' ') + "\t" + std::string(8, ' ') + "\t" +
           std::string(8, ' ') + End;
}

// A fund record has tag 2 and its own layout: one more blank before the count, and NUL bytes in
// place of TABs around the last percentage and as filler up to byte 90. The NULs are built with
// std::string(1, '\0') because a "\0" literal would be appended as an empty text and the record
// would come out short.
std::string Fund(const std::string& symbol, const std::string& count, const std::string& sum) {
    return "2\t" + Pad(symbol, 5) + "\t " + Pad(count, 5) + "\t" + Pad("50.0", 5) + "\t" +
           Pad(sum, 8) + "\t" + Pad("4.000", 8) + "\t" + Pad("-1.000", 8) + "\t" + Pad("1.500", 8) +
           std::string(1, '\0') + Pad("12.345", 8) + std::string(1, '\0') + std::string(24, '\0') +
           End;
}

// The members are built in the order they are declared, so control must stay above box, and ctx
// below everything it is made from. The tests change the forms and flags directly and then hand
// the same ctx to LoadDetailFile.
struct DetailFixture : ::testing::Test {
    FrmTab frmTab;
    FrmMainForm frmMain;
    RunFlags control;
    FrmCancel box{control};
    FakeUserInterface ui;
    DetailLoadContext ctx{frmTab, frmMain, control, box, ui};
    // The process id keeps test processes that run side by side out of each other's folder. Within
    // one process each test makes the folder and removes it again, so no file is carried from one
    // test to the next.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("kv_detail_" + std::to_string(::getpid()));

    DetailFixture() {
        std::filesystem::create_directories(folder);
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    }
    ~DetailFixture() override { std::filesystem::remove_all(folder); }
    std::string Path(const std::string& name) { return (folder / name).string(); }
    // Writes the bytes as they are, NULs included, and names the file on the screen. It does not
    // load: the test calls LoadDetailFile itself, after setting up its hooks and flags.
    void UseFile(const std::string& name, const std::string& bytes) {
        WriteFileBytes(Path(name), Bytes(bytes.begin(), bytes.end()));
        frmTab.txtPrintdetail.SetText(Path(name));
    }
    const std::string& Cell(int r, int c) { return frmTab.grdDetail.TextMatrix(r, c); }
};

// Guards the helpers the other tests are built on. A record one byte too long or short would shift
// all the records after it, and the grid tests would then fail for a reason that has nothing to do
// with the loader.
TEST(DetailRecordLayoutTest, HandMadeRecordsAreNinetyFourBytes) {
    EXPECT_EQ(Trade("1", "1", ' ', "FUNDA", "5.250").size(), 94u);
    EXPECT_EQ(Notice("FUNDB").size(), 94u);
    EXPECT_EQ(Fund("FUNDA", "2", "3.000").size(), 94u);
}

TEST_F(DetailFixture, HeaderRowsWidthsAndCentring) {
    Grid& g = frmTab.grdDetail;
    // This row is added before the setup and looked for at row 3 afterwards: setting up headings
    // and widths must not clear rows.
    g.AddItem("keep");
    SetupDetailGrid(g);
    const std::vector<std::tuple<int, std::string, std::string, int>> columns{
        {0, "TEST", "CASE", 500},
        {1, "", "BUY", 450},
        {4, " BUY ", "SIGNAL", 1050},
        {5, " SELL ", "SIGNAL", 1000},
        {7, "FUND", "SYMBOL", 850},
        {10, " % IN  ", "ACCOUNT", 1000},
        {13, "", "", 1000},
        {15, "# TIMES", "PURCHASED", 1200},
        {21, "% ANNUAL", "GAIN", 1000}};
    // Nine of the 22 columns are checked for heading and width; the loop below checks the centring
    // of all of them.
    for (const auto& [c, row0, row1, width] : columns) {
        EXPECT_EQ(g.TextMatrix(0, c), row0) << c;
        EXPECT_EQ(g.TextMatrix(1, c), row1) << c;
        EXPECT_EQ(g.ColWidth(c), width) << c;
    }
    for (int c = 0; c < 22; ++c) {
        EXPECT_EQ(g.ColAlignment(c), 2) << c;
        EXPECT_EQ(g.FixedAlignment(c), 2) << c;
    }
    EXPECT_EQ(g.Row(), 1);
    EXPECT_EQ(g.TextMatrix(3, 0), "keep");
}

TEST_F(DetailFixture, ThreeTradesInTwoFundsThenANoticeAndTheNextTestCase) {
    UseFile("RUN.DET", Trade("1", "1", ' ', "FUNDA", "5.250") +
                           Trade("1", "1", ' ', "FUNDB", "-2.500") +
                           Trade("1", "1", '*', "FUNDA", "1.000") + Notice("FUNDC") +
                           Fund("FUNDA", "2", "6.250") + Fund("FUNDB", "1", "-2.500") +
                           Trade("2", "1", ' ', "FUNDB", "7.000") + Fund("FUNDB", "1", "7.000"));
    LoadDetailFile(ctx);
    EXPECT_TRUE(ui.MessageTexts().empty());
    Grid& g = frmTab.grdDetail;
    // Two heading rows and five records with tag 1, four trades and a notice. The three fund
    // records add no row, because they fill columns 14 to 21 beside the rows of their own test
    // case.
    ASSERT_EQ(g.Rows(), 2 + 5);
    // Test case 1: rows 2 to 5, its funds beside rows 2 and 3.
    EXPECT_EQ(Cell(2, 0), "1  ");
    // Cells keep the blanks of their field, so the buy period 10 is shown four characters wide.
    EXPECT_EQ(Cell(2, 1), "10  ");
    EXPECT_EQ(Cell(2, 4), "01/02/95");
    EXPECT_EQ(Cell(2, 6), "61   ");
    // The mark and the symbol share one cell: a blank mark gives " FUNDA", and the '*' of the
    // third trade gives "*FUNDA" in row 4.
    EXPECT_EQ(Cell(2, 7), " FUNDA");
    EXPECT_EQ(Cell(2, 8), "M");
    EXPECT_EQ(Cell(2, 9), "5.250   ");
    EXPECT_EQ(Cell(2, 11), "0       ");
    EXPECT_EQ(Cell(2, 12), "5.250   ");
    EXPECT_EQ(Cell(2, 13), "");
    EXPECT_EQ(Cell(2, 14), "FUNDA");
    EXPECT_EQ(Cell(2, 15), "2    ");
    EXPECT_EQ(Cell(2, 16), "50.0 ");
    EXPECT_EQ(Cell(2, 17), "6.250   ");
    EXPECT_EQ(Cell(2, 19), "-1.000  ");
    EXPECT_EQ(Cell(2, 21), "12.345  ");
    EXPECT_EQ(Cell(3, 14), "FUNDB");
    EXPECT_EQ(Cell(3, 17), "-2.500  ");
    EXPECT_EQ(Cell(4, 7), "*FUNDA");
    // Test case 1 has two funds, beside rows 2 and 3, so its third trade has none next to it.
    EXPECT_EQ(Cell(4, 14), "");
    // The notice row.
    for (int c : {0, 1, 2, 3, 7, 8, 9, 10, 11, 12, 14, 21}) EXPECT_EQ(Cell(5, c), "") << c;
    // The notice text is spread over the two date columns and the days column, with the symbol in
    // the last of them.
    EXPECT_EQ(Cell(5, 4), "Fund to buy");
    EXPECT_EQ(Cell(5, 5), "tomorrow:  ");
    EXPECT_EQ(Cell(5, 6), "FUNDC");
    // Test case 2 starts its own rows.
    EXPECT_EQ(Cell(6, 0), "2  ");
    // The fund goes beside the first row of test case 2, row 6, and not below the funds of test
    // case 1.
    EXPECT_EQ(Cell(6, 14), "FUNDB");
    EXPECT_EQ(Cell(6, 17), "7.000   ");
    EXPECT_TRUE(control.DetailGridLoaded);
}

TEST_F(DetailFixture, NoticeRowCanCarryAFundOfItsTestCase) {
    // With no trade before it, the notice is the first row of its test case, so the fund record
    // goes beside it in row 2.
    UseFile("N.DET", Notice("FUNDC") + Fund("FUNDC", "1", "1.000"));
    LoadDetailFile(ctx);
    ASSERT_EQ(frmTab.grdDetail.Rows(), 3);
    EXPECT_EQ(Cell(2, 5), "tomorrow:  ");
    EXPECT_EQ(Cell(2, 14), "FUNDC");
}

TEST_F(DetailFixture, EmptyFileGivesTheEmptyRowAndCountsAsLoaded) {
    UseFile("EMPTY.DET", "");
    // The old row makes the grid longer than the expected three rows, so the count shows that
    // loading an empty file still clears what was there.
    frmTab.grdDetail.AddItem("old");
    LoadDetailFile(ctx);
    EXPECT_EQ(frmTab.grdDetail.Rows(), 3);
    EXPECT_EQ(Cell(2, 0), "");
    EXPECT_TRUE(control.DetailGridLoaded);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(DetailFixture, MissingFileIsCreatedEmptyAndCountsAsLoadedWithoutAMessage) {
    frmTab.txtPrintdetail.SetText(Path("NONE.DET"));
    LoadDetailFile(ctx);
    EXPECT_TRUE(ui.MessageTexts().empty());
    // This has to stop the test on failure, because file_size throws when the file does not exist.
    ASSERT_TRUE(std::filesystem::exists(Path("NONE.DET")));
    EXPECT_EQ(std::filesystem::file_size(Path("NONE.DET")), 0u);
    EXPECT_EQ(frmTab.grdDetail.Rows(), 3);
    EXPECT_TRUE(control.DetailGridLoaded);
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
    EXPECT_FALSE(frmMain.pnlAction.Visible());
    EXPECT_FALSE(box.Loaded());
    EXPECT_EQ(frmTab.Pointer(), MousePointer::Default);
}

// A detail file that cannot be made keeps the program's own text first, then names the
// file and why; no folder or file is created and the grid does not count as loaded.
TEST_F(DetailFixture, DetailFileThatCannotBeMadeIsNamedWithWhy) {
    struct Case {
        std::string name;
        std::string message; // the program's own text
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"nofolder/RUN.DET",
         "Detail path not found.  Please check detail file name path to make sure it is an "
         "existing folder.  For example, /home/name/Kelvidore/TEST.DET",
         "Path not found"},
        {std::string(300, 'n') + ".DET",
         "An error has occurred.  Error is: 52 Bad file name or number", "Bad file name or number"},
    };
    // The first name lies in a folder that does not exist; the second is 304 characters, beyond
    // the 255 bytes common file systems allow for a name. Messages add up over the loop, so the
    // last one is compared each time and the total is checked at the end.
    for (const Case& c : cases) {
        const std::string path = Path(c.name);
        frmTab.txtPrintdetail.SetText(path);
        LoadDetailFile(ctx);
        EXPECT_EQ(ui.MessageTexts().back(), c.message + "\n\n" + path + ": " + c.reason);
        EXPECT_FALSE(control.DetailGridLoaded);
        // Without the error code, exists would throw for the name that is too long instead of
        // returning false.
        std::error_code ec;
        EXPECT_FALSE(std::filesystem::exists(path, ec));
    }
    EXPECT_EQ(ui.MessageTexts().size(), cases.size());
    EXPECT_FALSE(std::filesystem::exists(Path("nofolder")));
}

TEST_F(DetailFixture, EmptyOrFolderPathIsReportedNotCrashed) {
    for (const auto& [name, message] : std::vector<std::pair<std::string, std::string>>{
             {"", "An error has occurred.  Error is: 52 Bad file name or number"},
             {folder.string(), "An error has occurred.  Error is: 75 Path/File access error"}}) {
        frmTab.txtPrintdetail.SetText(name);
        LoadDetailFile(ctx);
        // The whole message is compared, so for these two paths no path and reason follow the
        // program's text.
        EXPECT_EQ(ui.MessageTexts().back(), message);
        EXPECT_FALSE(control.DetailGridLoaded);
    }
}

TEST(DetailFileMessageTest, OtherErrorsNameNumberAndText) {
    EXPECT_EQ(DetailFileMessage(57, "Device I/O error"),
              "An error has occurred.  Error is: 57 Device I/O error");
    // Error 70 has a text of its own, in which neither the number nor the error text passed in
    // appears.
    EXPECT_EQ(DetailFileMessage(70, "Permission denied"),
              "Detail file in use, please close other application or choose another file "
              "name, then press execute again");
}

TEST_F(DetailFixture, OpeningTheTabTwiceReadsTheFileOnce) {
    UseFile("RUN.DET", Trade("1", "1", ' ', "FUNDA", "5.250"));
    LoadDetailFile(ctx);
    ASSERT_TRUE(control.DetailGridLoaded);
    // With the file gone, a second read would make an empty file and leave a blank row. That also
    // gives three rows, so it is the symbol in row 2 that proves the first load was kept.
    std::filesystem::remove(Path("RUN.DET"));
    LoadDetailFile(ctx);
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(frmTab.grdDetail.Rows(), 3);
    EXPECT_EQ(Cell(2, 7), " FUNDA");
}

// A grid in view repaints at every event pass: a long file lets the event loop run once
// for each multiple of 5 the meter reaches, never after every record that leaves it there.
TEST_F(DetailFixture, ALongFileLetsEventsThroughOncePerFivePercent) {
    std::string bytes;
    for (int i = 0; i < 2000; ++i) bytes += Trade("1", "1", ' ', "FUNDA", "1");
    UseFile("LONG.DET", bytes);
    std::vector<int> pumpedAt;
    ui.SetEventPumpHook([&] { pumpedAt.push_back(frmMain.pnlMeter.FloodPercent()); });
    LoadDetailFile(ctx);
    std::vector<int> everyFive;
    // The passes run from 0 to 100 in steps of 5, 21 in all. The one at 0 comes from the first
    // records: record 1 of 2000 is 0.05 %, which rounds to 0.
    for (int p = 0; p <= 100; p += 5) everyFive.push_back(p);
    EXPECT_EQ(pumpedAt, everyFive);
    EXPECT_EQ(frmTab.grdDetail.Rows(), 2 + 2000);
    // Cancel still stops the load at the next pass.
    control.DetailGridLoaded = false;
    ui.SetEventPumpHook([&] {
        if (frmMain.pnlMeter.FloodPercent() == 50) control.CancelRequested = true;
    });
    LoadDetailFile(ctx);
    EXPECT_FALSE(control.DetailGridLoaded);
    // Record 990 takes the meter to 50 (49.5 rounds to even): the 989 before it stay.
    EXPECT_EQ(frmTab.grdDetail.Rows(), 2 + 989);
}

TEST_F(DetailFixture, MeterCaptionBoxTextAndOneEventPassForThreeRecords) {
    UseFile("RUN.DET", Trade("1", "1", ' ', "FUNDA", "1") + Trade("1", "2", ' ', "FUNDB", "2") +
                           Trade("1", "3", ' ', "FUNDC", "3"));
    std::vector<int> meter;
    frmMain.pnlMeter.SetListener([&](Aspect a, int, int) {
        if (a == Aspect::Value) meter.push_back(frmMain.pnlMeter.FloodPercent());
    });
    std::string caption;
    std::string boxText;
    // The captions are copied during the event pass because the box is no longer loaded once
    // LoadDetailFile returns.
    ui.SetEventPumpHook([&] {
        caption = frmMain.pnlAction.Caption();
        boxText = box.lblCancel.Caption();
    });
    LoadDetailFile(ctx);
    // One, two and three records of three are 33.3, 66.7 and 100 %, rounded to 33, 67 and 100. Of
    // these 100 alone is a multiple of 5, hence the single event pass.
    EXPECT_EQ(meter, (std::vector<int>{33, 67, 100}));
    EXPECT_EQ(ui.EventPumps(), 1);
    EXPECT_EQ(caption, "Loading Detail...");
    EXPECT_EQ(boxText, "Press CANCEL to stop detail load");
    EXPECT_FALSE(box.Loaded());
    EXPECT_FALSE(frmMain.pnlMeter.Visible());
}

TEST_F(DetailFixture, CancelKeepsTheRowsSoFarAndTheNextOpeningReloadsAll) {
    std::string file;
    for (int i = 1; i <= 40; ++i) file += Trade(std::to_string(i), "1", ' ', "FUNDA", "1.000");
    UseFile("BIG.DET", file);
    // The first event pass comes after record 2 (5 %): Cancel stops before that record.
    ui.SetEventPumpHook([&] { box.cmdCancel.Press(); });
    control.CancelRequested = true; // a click before the load has no effect
    LoadDetailFile(ctx);
    Grid& g = frmTab.grdDetail;
    EXPECT_EQ(g.Rows(), 3);
    EXPECT_EQ(Cell(2, 0), "1  ");
    EXPECT_FALSE(control.DetailGridLoaded);
    // Without the hook nothing presses Cancel again. The cancelled load left DetailGridLoaded
    // false, so this call reads the file from the start, and 42 rows rather than 43 show that the
    // row kept earlier was replaced.
    ui.SetEventPumpHook(nullptr);
    LoadDetailFile(ctx);
    EXPECT_EQ(g.Rows(), 2 + 40);
    EXPECT_EQ(Cell(41, 0), "40 ");
    EXPECT_TRUE(control.DetailGridLoaded);
}

TEST_F(DetailFixture, CutLastRecordReadsItsMissingBytesAsBlanks) {
    // The first 55 bytes end with the reason and its TAB. The symbol is therefore still read,
    // while the gain and all after it are missing and the gain cell shows eight blanks.
    const std::string cut = Trade("2", "1", ' ', "FUNDB", "7.000").substr(0, 55);
    UseFile("CUT.DET", Trade("1", "1", ' ', "FUNDA", "5.250") + cut);
    LoadDetailFile(ctx);
    ASSERT_EQ(frmTab.grdDetail.Rows(), 4);
    EXPECT_EQ(Cell(3, 0), "2  ");
    EXPECT_EQ(Cell(3, 7), " FUNDB");
    EXPECT_EQ(Cell(3, 9), "        ");
    EXPECT_TRUE(control.DetailGridLoaded);
}

} // namespace
} // namespace kv
