// Filling lstNames and lstIndex from the family folders and the service's issues.
#include "marketdata/fund_lists.h"

#include "market_fixture.h"

#include "marketdata/family_file.h"
#include "marketdata/family_folders.h"
#include "marketdata/fund_loading.h"
#include "platform/dataservice/data_service_source.h"
#include "platform/dataservice/scripted_data_service.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/number_text.h"

#include <gtest/gtest.h>

#include <fstream>

namespace kv {
namespace {

using test::FamilyFileBytes;
using test::LinesOf;

// Pads a title to the 72 characters of the header's field, the width in which the list lines carry
// it.
std::string Title(const std::string& title) {
    return FieldText(title, 72);
}

// Each test lays out a folder of families and issues, opens a screen on it and fills the lists.
// The two issues added here join SP-CP, which the fixture folder brings itself, so a plain fund
// list has three lines.
class FundLists : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.AddIssue({"GRW01", "Growth One", 2});
        folder_.AddIssue({"MMKT1", "Cashwell Reserve Fund, Money Market", 3});
    }
    // The screen is owned by the fixture; the reference is valid until the next Open or the end of
    // the test.
    test::Screen& Open() {
        screen_ = std::make_unique<test::Screen>(folder_.Open(), folder_.Data());
        return *screen_;
    }
    void AddFamily(const std::string& relative, const std::string& title) {
        // The header's own name is set to a word that must not turn up in a list: a line's code is
        // taken from the file name. One member is both declared and held, so the file counts as
        // complete.
        folder_.AddFile(relative, FamilyFileBytes("IGNORED", title, 1, {"GRW01"}));
    }

    // Declared before the screen so that it is destroyed after it, since the screen works on this
    // folder's service and data.
    test::FixtureFolder folder_{10};
    std::unique_ptr<test::Screen> screen_;
};

// The line is 8 characters of code, one blank and 72 of title, 81 in all. Other code cuts it at
// these positions, so the widths are fixed.
TEST_F(FundLists, FamilyLineIsCodeBlankAndTitle) {
    AddFamily("ftdef/growth.fam", "Aldermoor Growth Funds");
    test::Screen& s = Open();
    ASSERT_TRUE(LoadFamilyList(s.context, false));
    ASSERT_EQ(s.tab.lstNames.ListCount(), 1);
    const std::string line = s.tab.lstNames.List(0);
    EXPECT_EQ(line, "GROWTH   " + Title("Aldermoor Growth Funds"));
    EXPECT_EQ(line.size(), 81u);
    // The code is the part before the first full stop, in capitals and cut to 8 characters:
    // LONGFAMILY becomes LONGFAMI, and a.b.fam becomes A.
    EXPECT_EQ(FamilyLine("LONGFAMILY.FAM", "T").substr(0, 9), "LONGFAMI ");
    EXPECT_EQ(FamilyLine("a.b.fam", "T").substr(0, 9), "A        ");
}

// The folders are read one after the other, but the list is sorted as a whole: STOCKS, from the
// second folder, ends up between MINE and ZED of the third. File names match in either case, and
// notes.txt is passed over.
TEST_F(FundLists, EveryFolderInOrderWithProgress) {
    AddFamily("FTDEF/CCC.FAM", "Third");
    AddFamily("FTDEF/AAA.FAM", "First");
    AddFamily("FTDEF/bbb.Fam", "Second");
    AddFamily("re4var/SftDef/STOCKS.FAM", "Stocks");
    AddFamily("UserDef/MINE.FAM", "Mine");
    AddFamily("UserDef/ZED.FAM", "Zed");
    AddFamily("UserDef/notes.txt", "not a family");
    test::Screen& s = Open();

    // The panels are hidden again by the end, so their captions and percentages have to be caught
    // by listeners as they change.
    std::vector<std::string> actions;
    std::vector<int> meter;
    s.main.pnlAction.SetListener([&](Aspect a, int, int) {
        if (a == Aspect::Caption) actions.push_back(s.main.pnlAction.Caption());
    });
    s.main.pnlMeter.SetListener([&](Aspect a, int, int) {
        if (a == Aspect::Value) meter.push_back(s.main.pnlMeter.FloodPercent());
    });
    s.tab.lstIndex.AddItem("OLD LINE");

    ASSERT_TRUE(LoadFamilyList(s.context, false));

    EXPECT_EQ(s.tab.lblNames.Caption(), "Families available for selection: ");
    EXPECT_EQ(
        LinesOf(s.tab.lstNames),
        (std::vector<std::string>{"AAA      " + Title("First"), "BBB      " + Title("Second"),
                                  "CCC      " + Title("Third"), "MINE     " + Title("Mine"),
                                  "STOCKS   " + Title("Stocks"), "ZED      " + Title("Zed")}));
    // Filling the list must not leave a line selected.
    EXPECT_EQ(s.tab.lstNames.ListIndex(), -1);
    EXPECT_EQ(actions, (std::vector<std::string>{"Loading FastTrack Families...",
                                                 "Loading Stock Families...",
                                                 "Loading User Defined Families..."}));
    // Three files: 0, 50, 100; the single stock family leaves the meter alone; two: 0, 100.
    EXPECT_EQ(meter, (std::vector<int>{50, 100, 0, 100}));
    EXPECT_FALSE(s.main.pnlAction.Visible());
    EXPECT_FALSE(s.main.pnlMeter.Visible());
    EXPECT_EQ(LinesOf(s.tab.lstIndex), std::vector<std::string>{"OLD LINE"}); // untouched
    EXPECT_TRUE(s.ui.Calls().empty());
}

// Passing true also refills lstIndex from the service's issues. The old line must be gone, since
// the list is emptied first.
TEST_F(FundLists, WithIssuesFillsTheMoneyMarketList) {
    AddFamily("FTDEF/AAA.FAM", "First");
    test::Screen& s = Open();
    s.tab.lstIndex.AddItem("OLD LINE");
    std::vector<std::string> actions;
    s.main.pnlAction.SetListener([&](Aspect a, int, int) {
        if (a == Aspect::Caption) actions.push_back(s.main.pnlAction.Caption());
    });
    ASSERT_TRUE(LoadFamilyList(s.context, true));
    // The service's 8-character symbol buffer, then its 40-character name buffer.
    EXPECT_EQ(
        LinesOf(s.tab.lstIndex),
        (std::vector<std::string>{"GRW01   " + FieldText("Growth One", 40),
                                  "MMKT1   " + FieldText("Cashwell Reserve Fund, Money Market", 40),
                                  "SP-CP   " + FieldText("Broad Stock Composite Index", 40)}));
    // The families come first and the issues last, so this is the final caption.
    EXPECT_EQ(actions.back(), "Loading Funds for Money Market...");
    EXPECT_EQ(s.tab.lstNames.ListCount(), 1);
}

// A folder that is not there counts as having no families, and neither a message nor a failure
// follows.
TEST_F(FundLists, MissingFamilyFoldersListNothing) {
    AddFamily("FTDEF/AAA.FAM", "First"); // no RE4VAR, no USERDEF
    test::Screen& s = Open();
    ASSERT_TRUE(LoadFamilyList(s.context, false));
    EXPECT_EQ(LinesOf(s.tab.lstNames), std::vector<std::string>{"AAA      " + Title("First")});
    EXPECT_TRUE(s.ui.Calls().empty());

    // The second fill also shows that the list is emptied: AAA must not remain from the first one.
    std::filesystem::remove_all(folder_.Data() / "FTDEF"); // no family folder at all
    ASSERT_TRUE(LoadFamilyList(s.context, false));
    EXPECT_EQ(s.tab.lstNames.ListCount(), 0);
    EXPECT_TRUE(s.ui.Calls().empty());
}

// A plain file under the folder's name is not the same as a missing folder: the path exists but
// cannot be listed, which is reported and ends the program.
TEST_F(FundLists, FolderThatCannotBeListedEndsTheProgram) {
    AddFamily("FTDEF/AAA.FAM", "First");
    test::WriteTextTo(folder_.Data() / "USERDEF", "a file where the folder should be");
    test::Screen& s = Open();
    s.ui.QueueMessageAnswer(MessageAnswer::Ok);
    EXPECT_FALSE(LoadFamilyList(s.context, true));
    EXPECT_EQ(s.ui.MessageTexts(),
              std::vector<std::string>{
                  "Please check that you have the following family folder: \\ft\\userdef"});
    EXPECT_TRUE(s.ui.ProgramEnding());
    EXPECT_EQ(s.tab.lstIndex.ListCount(), 0); // the issues were not walked
    // Drawing is switched off while the lists fill, and the early return must switch it on again,
    // or both lists would stay frozen.
    EXPECT_TRUE(s.tab.lstNames.Redraw());
    EXPECT_TRUE(s.tab.lstIndex.Redraw());
}

// Adding a line with drawing on reports ItemAdded for it. With drawing off nothing is reported
// until it is switched back on, which shows the whole list once, however many lines were added.
TEST_F(FundLists, ListsFillWithoutShowingEachLine) {
    for (int i = 0; i < 5; ++i) AddFamily("FTDEF/F" + std::to_string(i) + ".FAM", "Family");
    test::Screen& s = Open();
    int linesShown = 0, wholeListShown = 0;
    s.tab.lstNames.SetListener([&](Aspect a, int, int) {
        if (a == Aspect::ItemAdded) ++linesShown;
        if (a == Aspect::Items) ++wholeListShown;
    });
    ASSERT_TRUE(LoadFamilyList(s.context, true));
    EXPECT_EQ(s.tab.lstNames.ListCount(), 5);
    EXPECT_EQ(linesShown, 0);
    EXPECT_EQ(wholeListShown, 1);
    EXPECT_TRUE(s.tab.lstNames.Redraw());
    EXPECT_TRUE(s.tab.lstIndex.Redraw());
}

// Here the funds go into lstNames as well as lstIndex, with the same lines in the same order, and
// the old content is dropped.
TEST_F(FundLists, FundListFillsBothLists) {
    test::Screen& s = Open();
    s.tab.lstNames.AddItem("OLD");
    LoadFundList(s.context);
    EXPECT_EQ(s.tab.lblNames.Caption(), "Funds available for selection: ");
    EXPECT_EQ(s.main.pnlAction.Caption(), "Loading Funds...");
    EXPECT_EQ(LinesOf(s.tab.lstNames).size(), 3u);
    EXPECT_EQ(LinesOf(s.tab.lstNames), LinesOf(s.tab.lstIndex));
    EXPECT_EQ(s.tab.lstNames.List(0).substr(0, 5), "GRW01");
}

// A file the lists cannot offer as what it is, never offered: a fund whose symbol is longer
// than a run's symbols (its line's first five characters would load another fund) and a
// family file shorter than a header (a family of no name and no members). The start-up's
// fill names them once, with why; a later refill of the families says nothing.
TEST_F(FundLists, FilesNoRunCanUseAreNamedOnceAndNotListed) {
    // USDCHF cut to five characters is USDCH, which is also present. Were the longer symbol
    // listed, picking it would load the other fund.
    folder_.AddIssue({"USDCHF", "Dollar Franc", 2});
    folder_.AddIssue({"USDCH", "Dollar Fund", 2});
    AddFamily("FTDEF/AAA.FAM", "First");
    // Both sides of the length limit: 0 and 115 bytes are too short for a header, while HEADER.FAM
    // has exactly 116. It declares no members and holds none, so it is consistent and stays
    // listed.
    folder_.AddFile("FTDEF/EMPTY.FAM", {});
    folder_.AddFile("UserDef/SHORT.FAM", std::vector<std::uint8_t>(115, ' '));
    folder_.AddFile("UserDef/HEADER.FAM", FamilyFileBytes("HEADER", "Header Only", 0, {}));
    // All refusals go into one box, families first in folder order, then funds. Folder names
    // appear in capitals whatever their spelling on disk.
    const std::string named =
        "These files are not offered in the lists:\n"
        "FTDEF/EMPTY.FAM: it holds 0 bytes, fewer than the 116 of a family file's header\n"
        "USERDEF/SHORT.FAM: it holds 115 bytes, fewer than the 116 of a family file's header\n"
        "the fund USDCHF: its symbol is longer than the 5 characters a fund's symbol may have; "
        "rename its price file to use it";
    test::Screen& s = Open();
    // A default answer lets any number of boxes pass, so the number is checked on its own below.
    s.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    ASSERT_TRUE(LoadFamilyList(s.context, true));
    EXPECT_EQ(s.ui.MessageTexts(), std::vector<std::string>{named});
    EXPECT_EQ(LinesOf(s.tab.lstNames),
              (std::vector<std::string>{"AAA      " + Title("First"),
                                        "HEADER   " + Title("Header Only")}));
    std::vector<std::string> symbols;
    for (const std::string& line : LinesOf(s.tab.lstIndex)) symbols.push_back(line.substr(0, 8));
    EXPECT_EQ(symbols, (std::vector<std::string>{"GRW01   ", "MMKT1   ", "SP-CP   ", "USDCH   "}));

    // Only the family list is refilled here, and the box count must stay at 1: the user has
    // already been told.
    ASSERT_TRUE(LoadFamilyList(s.context, false)); // switching back to the families
    EXPECT_EQ(s.ui.MessageTexts().size(), 1u);
    EXPECT_EQ(s.tab.lstNames.ListCount(), 2);

    // Filling the funds alone checks the funds alone, so the box names USDCHF and none of the
    // family files.
    LoadFundList(s.context); // the start-up's fill of the funds alone
    EXPECT_EQ(s.ui.MessageTexts().back(),
              "These files are not offered in the lists:\nthe fund USDCHF: its symbol is longer "
              "than the 5 characters a fund's symbol may have; rename its price file to use it");
    // GRW01, MMKT1, SP-CP and USDCH.
    EXPECT_EQ(LinesOf(s.tab.lstNames).size(), 4u);
}

// The lists offer only what a run can load: a price file the service refuses (dates written
// day first, every price after today) and a family file cut right after its header (its
// header lists members it does not hold) are named once, with why, and not listed.
TEST_F(FundLists, RefusedPriceFilesAndAFamilyCutAfterItsHeaderAreNotOffered) {
    // 13 and 14 cannot be months, so neither date can be read as mm/dd/yyyy. With both of the
    // file's dates failing, the message blames the way they are written and not a single line.
    folder_.AddIssueText("DAYF", "Day First Fund", "Date,Price\n13/01/2020,5\n14/01/2020,6\n");
    // Dates in 2199 lie after today on a sensibly set clock, so the file is readable but has no
    // usable price.
    folder_.AddIssueText("LATER", "Later Fund", "Date,Price\n2199-01-07,5\n2199-01-08,6\n");
    AddFamily("FTDEF/AAA.FAM", "First");
    // Exactly one header long, so it passes the length check. It is refused because it declares 3
    // members and holds 0, unlike a header that declares none.
    folder_.AddFile("FTDEF/CUT.FAM", FamilyFileBytes("CUT", "Cut Short", 3, {}));
    // The expected text carries the computer's own date, so it has to be built when the test runs.
    const std::string clock = "this computer's clock gives today as " +
                              FormatDate(ComputerDate(ComputerClock()), "mm/dd/yyyy") +
                              ", and may be wrong";
    const std::string named =
        "These files are not offered in the lists:\n"
        "FTDEF/CUT.FAM: it lists 3 members but holds 0, so no run can load it\n"
        "the fund DAYF: issues/DAYF.csv, line 2: 13/01/2020 is no such day, nor is 1 more of the "
        "file's 2 dates, too many for slips: the dates are not written yyyy-mm-dd or "
        "mm/dd/yyyy\n"
        "the fund LATER: issues/LATER.csv, no prices but after today, " +
        clock;
    test::Screen& s = Open();
    s.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    ASSERT_TRUE(LoadFamilyList(s.context, true));
    EXPECT_EQ(s.ui.MessageTexts(), std::vector<std::string>{named});
    EXPECT_EQ(LinesOf(s.tab.lstNames), std::vector<std::string>{"AAA      " + Title("First")});
    std::vector<std::string> symbols;
    for (const std::string& line : LinesOf(s.tab.lstIndex)) symbols.push_back(line.substr(0, 8));
    EXPECT_EQ(symbols, (std::vector<std::string>{"GRW01   ", "MMKT1   ", "SP-CP   "}));
}

// A family is offered only as a line that loads its own file: a name its line's code cuts,
// or one whose code finds another file first (in another folder, or in another spelling),
// is named at start-up with why. Ordinary names keep their lines.
TEST_F(FundLists, AFamilyIsListedOnlyAsTheLineThatLoadsItsOwnFile) {
    // The cases: GROWTHFU fills the 8 characters exactly and GROWTHFUND would be cut to it;
    // LONGFAMILY is too long though no LONGFAMI exists; A.B would load A, while X.Y has no X to
    // load; DUP sits in all three folders, where FTDEF is searched first; Growth.fam differs from
    // GROWTH.FAM only in folder and case.
    const std::vector<std::pair<std::string, std::string>> families{
        {"FTDEF/GROWTHFU.FAM", "Growth Fu"},    {"FTDEF/GROWTHFUND.FAM", "Growth Fund"},
        {"FTDEF/LONGFAMILY.FAM", "Long"},       {"FTDEF/GROWTH.FAM", "Growth"},
        {"FTDEF/DUP.FAM", "FastTrack Dup"},     {"UserDef/DUP.FAM", "User Dup"},
        {"UserDef/Growth.fam", "Growth Again"}, {"FTDEF/A.FAM", "A"},
        {"FTDEF/A.B.FAM", "A dot B"},           {"FTDEF/X.Y.FAM", "X dot Y"},
        {"re4var/sftdef/STOCKS.FAM", "Stocks"}, {"re4var/sftdef/DUP.FAM", "Stock Dup"}};
    for (const auto& [file, title] : families) AddFamily(file, title);
    test::Screen& s = Open();
    s.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    ASSERT_TRUE(LoadFamilyList(s.context, true));
    // Five of the twelve files are listed, and the other seven must each appear in the box below.
    EXPECT_EQ(
        LinesOf(s.tab.lstNames),
        (std::vector<std::string>{"A        " + Title("A"), "DUP      " + Title("FastTrack Dup"),
                                  "GROWTH   " + Title("Growth"), "GROWTHFU " + Title("Growth Fu"),
                                  "STOCKS   " + Title("Stocks")}));
    const std::string longName = ": its name is longer than the 8 characters before .FAM of a "
                                 "family's code; rename it to use it";
    // Builds the reason for a file whose code leads to another one: code is what its line would
    // show, other the file that a run would really open.
    const auto inItsPlace = [](const std::string& code, const std::string& other) {
        return ": a run of the family " + code + " loads " + other +
               " in its place; rename one of them to use both";
    };
    EXPECT_EQ(s.ui.MessageTexts(),
              std::vector<std::string>{
                  "These files are not offered in the lists:\n"
                  "FTDEF/A.B.FAM" +
                  inItsPlace("A", "FTDEF/A.FAM") +
                  "\n"
                  "FTDEF/GROWTHFUND.FAM" +
                  longName +
                  "\n"
                  "FTDEF/LONGFAMILY.FAM" +
                  longName +
                  "\n"
                  "FTDEF/X.Y.FAM: its name before .FAM is no family's code (up to 8 characters, "
                  "no full stop, no blank at either end); rename it to use it\n"
                  "RE4VAR/SFTDEF/DUP.FAM" +
                  inItsPlace("DUP", "FTDEF/DUP.FAM") +
                  "\n"
                  "USERDEF/DUP.FAM" +
                  inItsPlace("DUP", "FTDEF/DUP.FAM") +
                  "\n"
                  "USERDEF/Growth.fam" +
                  inItsPlace("GROWTH", "FTDEF/GROWTH.FAM")});
    // Each line loads the file whose title it shows.
    for (const std::string& line : LinesOf(s.tab.lstNames)) {
        // Adds the line to any failure message, as the checks below run once for each list line.
        SCOPED_TRACE(line);
        // Takes the same way as a run, from the line's code to a file. Comparing titles then
        // proves that it is the right file, because the files that share a code have different
        // titles.
        const auto found = FindFamilyToLoad(folder_.Data(), FamilyFileOfLine(line));
        ASSERT_TRUE(found);
        // Binary, so that no byte of the record is translated on the way in.
        std::ifstream in(found->path, std::ios::binary);
        FamilyFileBuffers buffers;
        ReadFamilyHeader(in, buffers);
        // The title starts at 9, behind the 8 characters of code and the blank; both sides keep
        // their padding to 72.
        EXPECT_EQ(buffers.FamilyHeader.FamilyTitle, line.substr(9));
    }
}

// One failed name must not stop the walk: the fund keeps its line, with 40 blanks for the name,
// and the next issue is still read.
TEST(FundListsScripted, FailedNameIsReportedAndTheLineStillAdded) {
    ScriptedDataService service;
    service.symSize = 4; // a buffer shorter than 6 is padded to 6
    // The last value is the status that the name look-up returns for this issue; the second issue
    // leaves it out and succeeds.
    service.issues.push_back({"BAD", "Broken", 1, {}, -6});
    service.issues.push_back({"OK", "Fine Fund", 1, {}});
    test::Screen s(service);
    s.ui.QueueMessageAnswer(MessageAnswer::Ok);
    LoadFundList(s.context);
    EXPECT_EQ(s.ui.MessageTexts(),
              std::vector<std::string>{"Unable to get name for BAD\rissue corrupt\r(error -6)"});
    // The symbol column follows the service's buffer size, here raised from 4 to 6, so it is not 8
    // wide as in the folder tests.
    EXPECT_EQ(LinesOf(s.tab.lstIndex),
              (std::vector<std::string>{"BAD   " + std::string(40, ' '),
                                        "OK    " + FieldText("Fine Fund", 40)}));
    // The status is overwritten by each look-up, so after the walk it tells nothing about the
    // failure of BAD; that is only in the box.
    EXPECT_EQ(s.market.FTStatus, 0); // the last look-up's status
}

} // namespace
} // namespace kv
