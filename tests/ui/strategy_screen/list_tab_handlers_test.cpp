// The fund lists, their search boxes, the result tabs and the detail grid's fund names.
#include "services_test_support.h"

#include "platform/runtime/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const ListBox& list) {
    std::vector<std::string> out;
    for (int i = 0; i < list.ListCount(); ++i) out.push_back(list.List(i));
    return out;
}

// A family file: the code, the 72-character title, a 16-bit member count, 34 reserved
// bytes, then 19 bytes per member of which the first 5 are its symbol.
void WriteFamily(const fs::path& path, const std::string& title,
                 const std::vector<std::string>& symbols) {
    fs::create_directories(path.parent_path());
    std::string bytes = FieldText("IGNORED", 8) + FieldText(title, 72);
    bytes += char(symbols.size() & 0xff);
    bytes += char(symbols.size() >> 8);
    bytes += std::string(34, '\0');
    for (const std::string& s : symbols) bytes += FieldText(s, 5) + std::string(14, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
}

class ListTabs : public ::testing::Test, protected test::ServicesScreen {
protected:
    ListTabs() {
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        for (const char* fund : {"MMKTX  Cash Reserve", "AAAAX  Alder Growth", "CCCCX  Cedar Value",
                                 "BBBBX  Birch Income"})
            f.lstIndex.AddItem(fund);
    }
};

TEST_F(ListTabs, IndividualFundsCopyTheMoneyMarketListAndDropTheSelection) {
    f.lstNames.AddItem("GROWTH   Growth family");
    f.lstNames.SetSelected(0, true);
    f.txtNames.SetText("gro");
    f.optSelect[1].SetValue(true);
    EXPECT_EQ(f.txtNames.Text(), "");
    EXPECT_EQ(f.lblNames.Caption(), "Funds available for selection: ");
    EXPECT_EQ(Lines(f.lstNames), Lines(f.lstIndex));
    EXPECT_EQ(f.lstNames.ListCount(), 4);
    EXPECT_EQ(f.lstNames.SelCount(), 0);
}

TEST_F(ListTabs, FamiliesReloadTheFamilyList) {
    WriteFamily(fs::path(settings.DataDirectory) / "FTDEF" / "GROWTH.FAM", "Aldermoor Growth",
                {"AAAAX"});
    f.optSelect[1].SetValue(true);
    const std::vector<std::string> index = Lines(f.lstIndex);
    f.optSelect[0].SetValue(true);
    EXPECT_EQ(f.lblNames.Caption(), "Families available for selection: ");
    EXPECT_EQ(Lines(f.lstNames),
              std::vector<std::string>{"GROWTH   " + FieldText("Aldermoor Growth", 72)});
    EXPECT_EQ(Lines(f.lstIndex), index);
}

struct SearchCase {
    const char* name;
    int current; // line of lstIndex current before the search (-1: none)
    const char* typed;
    const char* wantLine;
};

TEST_F(ListTabs, SearchAsYouType) {
    // lstIndex is sorted: AAAAX, BBBBX, CCCCX, MMKTX.
    const SearchCase cases[] = {
        {"a later prefix searches forward", 1, "mm", "MMKTX  Cash Reserve"},
        {"an earlier prefix searches backward", 2, " b ", "BBBBX  Birch Income"},
        {"no current line searches forward", -1, "cc", "CCCCX  Cedar Value"},
        {"an empty text goes to the first fund", 3, "", "AAAAX  Alder Growth"},
    };
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.name);
        f.txtIndex.SetText("zzz-unmatched");
        f.lstIndex.SetListIndex(c.current);
        f.txtIndex.SetText(c.typed);
        ASSERT_GE(f.lstIndex.ListIndex(), 0);
        EXPECT_EQ(f.lstIndex.Text(), c.wantLine);
    }
    // Emptying the box makes the first fund the money-market fund.
    EXPECT_TRUE(f.lstIndex.Selected(0));
}

TEST_F(ListTabs, TheNamesSearchBoxMovesTheUpperList) {
    f.optSelect[1].SetValue(true);
    f.lstNames.SetListIndex(0);
    f.txtNames.SetText("CC");
    EXPECT_EQ(f.lstNames.ListIndex(), 2);
}

TEST_F(ListTabs, TheSummaryTabLoadsItsFileOnceAndOffersTheSort) {
    const fs::path file = folder.path / "RUN.SUM";
    f.txtSummaryFile.SetText((folder.path / "gone" / "RUN.SUM").string());
    frmMain.cmdSort.SetEnabled(false);

    // A load that fails (its folder is missing) is reported; the sort is offered all the same.
    f.tabMain.SetTab(5);
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_TRUE(frmMain.cmdSort.Enabled());
    EXPECT_TRUE(frmMain.mnuFunctionSort.Enabled());

    f.tabMain.SetTab(0);
    EXPECT_FALSE(frmMain.cmdSort.Enabled());
    EXPECT_FALSE(frmMain.mnuFunctionSort.Enabled());

    // A file that does not exist yet is created empty and counts as loaded, without a word.
    f.txtSummaryFile.SetText(file.string());
    f.tabMain.SetTab(5);
    EXPECT_TRUE(run.SummaryGridLoaded);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(ui.MessageTexts().size(), 1u);

    // Shown again without a new run or file: not read again.
    fs::remove(file);
    f.tabMain.SetTab(1);
    f.tabMain.SetTab(5);
    EXPECT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(frmMain.cmdSort.Enabled());
}

TEST_F(ListTabs, TheDetailTabLoadsTheDetailGrid) {
    const fs::path file = folder.path / "RUN.DET";
    f.txtPrintdetail.SetText(file.string());
    frmMain.cmdSort.SetEnabled(true);
    // The file does not exist yet: the load creates it empty, without a word.
    f.tabMain.SetTab(6);
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_TRUE(run.DetailGridLoaded);
    EXPECT_FALSE(frmMain.cmdSort.Enabled());
    // A grid that holds the current file is not loaded again.
    fs::remove(file);
    f.tabMain.SetTab(4);
    f.tabMain.SetTab(6);
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_FALSE(fs::exists(file));
}

struct DblClick {
    const char* name;
    int col;
    const char* cell;
    std::vector<std::string> messages;
};

TEST_F(ListTabs, DoubleClickOnASymbolShowsTheFundsName) {
    const std::string growth = FieldText("Aldermoor Growth Fund", 40);
    const DblClick cases[] = {
        {"trade row with its mark", 7, "*FUNDA", {"Fund FUNDA is " + growth}},
        {"fund statistics row", 14, "  FUNDA  ", {"Fund FUNDA is " + growth}},
        {"next-buy notice row",
         6,
         "SP-CP",
         {"Fund SP-CP is " + FieldText("S&P 500 Composite", 40)}},
        {"another column", 5, "FUNDA", {}},
        {"an empty cell", 6, "   ", {}},
        {"a mark alone", 7, "*", {}},
    };
    for (const DblClick& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUserInterface fresh;
        fresh.SetDefaultMessageAnswer(MessageAnswer::Ok);
        ui = fresh;
        f.grdDetail.SetCols(22);
        f.grdDetail.SetRows(4);
        f.grdDetail.SetTextMatrix(3, c.col, c.cell);
        f.grdDetail.PersonClick(3, c.col);
        f.grdDetail.PersonDblClick();
        EXPECT_EQ(ui.MessageTexts(), c.messages);
    }
}

TEST_F(ListTabs, AFailedNameLookupIsReportedAndTheNameShownAsReturned) {
    f.grdDetail.SetCols(22);
    f.grdDetail.SetRows(4);
    f.grdDetail.SetTextMatrix(3, 7, " ZZZZ");
    f.grdDetail.PersonClick(3, 7);
    f.grdDetail.PersonDblClick();
    const std::vector<std::string> shown = ui.MessageTexts();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].rfind("Unable to get name for ZZZZ", 0), 0u);
    EXPECT_EQ(shown[1], "Fund ZZZZ is " + std::string(40, ' '));
    EXPECT_LT(market.FTStatus, 0);
    EXPECT_FALSE(ui.ProgramEnding());
}

} // namespace
} // namespace kv
