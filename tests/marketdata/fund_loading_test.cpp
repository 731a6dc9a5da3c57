// Loading a run's funds: the members of the selected families from the three family
// folders, the selected individual funds, and the money-market fund last.
#include "marketdata/fund_loading.h"

#include "platform/dataservice/data_service_source.h"
#include "platform/runtime/date_serial.h"

#include "market_fixture.h"

#include "marketdata/calendar.h"
#include "marketdata/fund_lists.h"
#include "marketdata/fund_prices.h"
#include "marketdata/list_select.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::FamilyFileBytes;
using test::FixturePrice;

// A one-digit k gets a leading zero, so GRW with 7 gives GRW07 and with 12 gives GRW12; a
// three-letter prefix makes a five-character symbol for k from 1 to 99.
std::string Symbol(const std::string& prefix, int k) {
    return prefix + (k < 10 ? "0" : "") + std::to_string(k);
}

// Counts from 1, as the loops in SetUp do, so a family file built from this list names issues that
// were added to the folder.
std::vector<std::string> Symbols(const std::string& prefix, int count) {
    std::vector<std::string> symbols;
    for (int k = 1; k <= count; ++k) symbols.push_back(Symbol(prefix, k));
    return symbols;
}

// SetUp writes the issues and family files, opens them behind a Screen and fills its lists. A test
// then selects lines, runs LoadRun or the loading calls themselves, and reads the result from the
// market and from the messages the user interface recorded.
class FundLoading : public ::testing::Test {
protected:
    void SetUp() override {
        // The last number is the price base, the first argument of FixturePrice in the checks.
        // Growth has 11 to 22, Income 31 to 37, Stock 61 and 62, and MMKT1 50. No two ranges
        // overlap, so a price tells which fund it came from.
        for (int k = 1; k <= 12; ++k) folder_.AddIssue({Symbol("GRW", k), "Growth", 10 + k});
        for (int k = 1; k <= 7; ++k) folder_.AddIssue({Symbol("INC", k), "Income", 30 + k});
        for (int k = 1; k <= 2; ++k) folder_.AddIssue({Symbol("STK", k), "Stock", 60 + k});
        folder_.AddIssue({"MMKT1", "Cashwell Reserve Fund", 50});

        folder_.AddFile("FTDEF/GROWTH.FAM",
                        FamilyFileBytes("GROWTH", "Growth Funds", 12, Symbols("GRW", 12)));
        // Folder and file name are in lower case here while the tests select the family as INCOME,
        // so listing and loading must not depend on the case of the name on disk.
        folder_.AddFile("userdef/income.fam",
                        FamilyFileBytes("INCOME", "Income Funds", 7, Symbols("INC", 7)));
        folder_.AddFile("re4var/SFTDEF/STOCKS.FAM",
                        FamilyFileBytes("STOCKS", "Stocks", 2, Symbols("STK", 2)));
        // A member count of zero is valid: the family is listed and can be selected, but brings no
        // funds.
        folder_.AddFile("userdef/EMPTY.FAM", FamilyFileBytes("EMPTY", "Empty", 0, {}));
        // The same name in several folders: FTDEF first, then USERDEF, then RE4VAR\SFTDEF.
        folder_.AddFile("userdef/DUP.FAM", FamilyFileBytes("DUP", "User", 1, {"INC01"}));
        // Each copy of a doubled family names a different member, so the symbol that gets loaded
        // tells which folder the file was read from.
        folder_.AddFile("re4var/SFTDEF/DUP.FAM", FamilyFileBytes("DUP", "Stock", 1, {"STK01"}));
        folder_.AddFile("FTDEF/DUP2.FAM", FamilyFileBytes("DUP2", "FT", 1, {"GRW05"}));
        folder_.AddFile("userdef/DUP2.FAM", FamilyFileBytes("DUP2", "User", 1, {"INC05"}));
        // Broken or unloadable families.
        folder_.AddFile("FTDEF/TOOMANY.FAM",
                        FamilyFileBytes("TOOMANY", "Too many", 5, {"GRW01", "GRW02"}));
        // The count is negative although a member name follows it, so only a check of the count
        // itself can reject the file.
        folder_.AddFile("FTDEF/NEGATIVE.FAM",
                        FamilyFileBytes("NEGATIVE", "Negative", -3, {"GRW01"}));
        // The file name has ten characters before its extension, two more than a family code may
        // have, while the code inside the file is cut to eight.
        folder_.AddFile("FTDEF/LONGFAMILY.FAM",
                        FamilyFileBytes("LONGFAMI", "Long name", 1, {"GRW01"}));
        // A sound family while the lists are filled; one test deletes its file afterwards.
        folder_.AddFile("FTDEF/LOST.FAM", FamilyFileBytes("LOST", "Lost", 1, {"GRW01"}));

        screen_ = std::make_unique<test::Screen>(folder_.Open(), folder_.Data());
        LoadCalendar(market(), screen_->context.service, screen_->ui);
        // The funds, then the families, as after a switch: the start-up's naming of the
        // files not listed is the lists' own test.
        LoadFundList(screen_->context);
        // The seven lines expected are GROWTH, INCOME, STOCKS, EMPTY, DUP, DUP2 and LOST. A failed
        // ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a wrong list.
        ASSERT_TRUE(LoadFamilyList(screen_->context, false));
        // DUP and DUP2 are listed once, as the files a run of them loads; LONGFAMILY,
        // TOOMANY and NEGATIVE, which no run can load, not.
        ASSERT_EQ(tab().lstNames.ListCount(), 7);
    }

    FrmTab& tab() { return screen_->tab; }
    MarketData& market() { return screen_->market; }

    // Selects the first line of each code, and no other.
    void SelectFamilies(std::vector<std::string> codes) {
        // Walks the list and not the codes, so families load in list order whatever order the test
        // names them in. A code that is not in the list is passed over without an error.
        for (int i = 0; i < tab().lstNames.ListCount(); ++i) {
            // The first eight characters of a line hold the code, filled up with blanks, as in
            // "INCOME   Income Funds"; the blanks must go before the comparison.
            const std::string code = TrimBlanks(tab().lstNames.List(i).substr(0, 8));
            const auto wanted = std::find(codes.begin(), codes.end(), code);
            // Set for each line, wanted or not, which also clears earlier selections. The erase
            // has to come after this call because it invalidates the iterator; it is also what
            // leaves a second line with the same code unselected.
            tab().lstNames.SetSelected(i, wanted != codes.end());
            if (wanted != codes.end()) codes.erase(wanted);
        }
    }

    // As a run loads its funds: the families, then the money-market fund when any loaded.
    void LoadRun(const std::string& moneyMarket = "MMKT1") {
        BeginFundLoad(market());
        LoadSelectedFamilies(screen_->context, tab().lstNames.SelectedLines());
        SelectListItemByCode(tab().lstIndex, moneyMarket, 5);
        // A run without family funds gets no money-market fund either, which is why the tests of
        // EMPTY and NEGATIVE expect 0 funds and not 1.
        if (market().NumLoadedFunds > 0)
            LoadSelectedListFunds(screen_->context, tab().lstIndex.SelectedLines());
        ReleaseIssueBuffer(market());
    }

    // Funds sit in entries 1 to NumLoadedFunds in the order they were loaded; entry 0 is no fund,
    // and the table may have spare entries after the last one.
    std::vector<std::string> LoadedSymbols() {
        std::vector<std::string> symbols;
        for (int f = 1; f <= market().NumLoadedFunds; ++f)
            symbols.push_back(market().PriceTable[f].Symbol);
        return symbols;
    }

    // Declared before screen_ and so destroyed after it, since the screen is built on the service
    // and the folder this object provides. The 10 is the length of the calendar in days.
    test::FixtureFolder folder_{10};
    std::unique_ptr<test::Screen> screen_;
};

TEST_F(FundLoading, TwoFamiliesThenTheMoneyMarketFundAsFundTwenty) {
    SelectFamilies({"GROWTH", "INCOME"});
    LoadRun();
    auto expected = Symbols("GRW", 12);
    for (const auto& s : Symbols("INC", 7)) expected.push_back(s);
    expected.push_back("MMKT1");
    EXPECT_EQ(LoadedSymbols(), expected);
    // An ASSERT, because the checks below index entries up to 20. The count is 12 Growth members,
    // 7 Income members and the money-market fund.
    ASSERT_EQ(market().NumLoadedFunds, 20);
    EXPECT_EQ(market().PriceTable.size(), 21u); // room was left for the money-market fund
    for (int d = 1; d <= 10; ++d) {
        // Entry 1 is GRW01 with base 10 + 1 = 11, and entry 19 is INC07 with base 30 + 7 = 37.
        EXPECT_EQ(market().PriceTable[1].Price[d], FixturePrice(11, d)) << d;
        EXPECT_EQ(market().PriceTable[19].Price[d], FixturePrice(37, d)) << d;
        EXPECT_EQ(market().PriceTable[20].Price[d], FixturePrice(50, d)) << d;
        EXPECT_EQ(market().FundsPerDay[d], 20) << d;
    }
    EXPECT_EQ(market().LastFamilyTitle, "INCOME   Income Funds");
    EXPECT_EQ(market().MoneyMarketTitle, "MMKT1   Cashwell Reserve Fund           ");
    EXPECT_TRUE(screen_->ui.Calls().empty());
    EXPECT_FALSE(screen_->run.FamilyNotFound);
}

TEST_F(FundLoading, FamilyOnlyInTheStockFolderLoadsWithoutAMessage) {
    SelectFamilies({"STOCKS"});
    LoadRun();
    // STOCKS lies only in the folder searched last, so its absence from the first two must not be
    // reported.
    EXPECT_EQ(LoadedSymbols(), (std::vector<std::string>{"STK01", "STK02", "MMKT1"}));
    EXPECT_TRUE(screen_->ui.Calls().empty());
}

TEST_F(FundLoading, FoldersAreSearchedFtdefUserdefThenStock) {
    SelectFamilies({"DUP", "DUP2"});
    LoadRun();
    // INC01 shows that userdef comes before re4var/SFTDEF, and GRW05 that FTDEF comes before
    // userdef; together they fix the order of the three folders.
    EXPECT_EQ(LoadedSymbols(), (std::vector<std::string>{"INC01", "GRW05", "MMKT1"}));
}

TEST_F(FundLoading, FamilyWithoutMembersAddsNothing) {
    SelectFamilies({"EMPTY"});
    LoadRun();
    EXPECT_EQ(market().NumLoadedFunds, 0);
    EXPECT_TRUE(screen_->ui.Calls().empty());
    EXPECT_EQ(market().LastFamilyTitle, "EMPTY    Empty");
}

// A family whose file is gone after the list was filled.
TEST_F(FundLoading, FamilyGoneSinceListedIsNotFoundAndStopsTheLoad) {
    SelectFamilies({"GROWTH", "LOST", "STOCKS"});
    // Deleted only after SetUp listed the family, so its line can still be selected while the
    // lookup fails in each folder.
    std::filesystem::remove(folder_.Data() / "FTDEF" / "LOST.FAM");
    screen_->ui.QueueMessageAnswer(MessageAnswer::Ok);
    LoadRun();
    EXPECT_EQ(screen_->ui.MessageTexts(),
              std::vector<std::string>{"Family not found.  Please check to make sure your family "
                                       "name is 8 characters or less"});
    EXPECT_TRUE(screen_->run.FamilyNotFound);
    auto expected = Symbols("GRW", 12); // loaded before it; STOCKS after it is not
    // The money-market fund still follows, because LoadRun looks only at the number of loaded
    // funds and not at FamilyNotFound.
    expected.push_back("MMKT1");
    EXPECT_EQ(LoadedSymbols(), expected);
    // The title belongs to the family being tried, even when its file is not found; STOCKS is not
    // reached and leaves no title.
    EXPECT_EQ(market().LastFamilyTitle, "LOST     Lost");
}

// A family file cut after the lists were filled: its line is still there.
TEST_F(FundLoading, MemberCountBeyondTheFileIsReportedOnceAndNothingOfItRead) {
    // SetUp's listing leaves this family out, so its line has to be added by hand before it can be
    // selected.
    tab().lstNames.AddItem(FamilyLine("TOOMANY.FAM", "Too many"));
    SelectFamilies({"GROWTH", "TOOMANY"});
    screen_->ui.QueueMessageAnswer(MessageAnswer::Ok);
    LoadRun();
    EXPECT_EQ(screen_->ui.MessageTexts(),
              std::vector<std::string>{"Error selected families: 62 Input past end of file: "
                                       "TOOMANY.FAM lists 5 members but holds 2"});
    // GRW01 and GRW02 are members of both families. Had the two names TOOMANY does hold been read,
    // they would appear twice here.
    auto expected = Symbols("GRW", 12);
    expected.push_back("MMKT1");
    EXPECT_EQ(LoadedSymbols(), expected);
    EXPECT_FALSE(screen_->run.FamilyNotFound);
}

TEST_F(FundLoading, NegativeMemberCountIsReported) {
    tab().lstNames.AddItem(FamilyLine("NEGATIVE.FAM", "Negative"));
    SelectFamilies({"NEGATIVE"});
    screen_->ui.QueueMessageAnswer(MessageAnswer::Ok);
    LoadRun();
    EXPECT_EQ(screen_->ui.MessageTexts(),
              std::vector<std::string>{"Error selected families: 62 Input past end of file: "
                                       "NEGATIVE.FAM gives a member count of -3"});
    EXPECT_EQ(market().NumLoadedFunds, 0);
}

TEST_F(FundLoading, SelectedIndividualFundsThenTheMoneyMarketFund) {
    // Puts the single funds into lstNames, the same list that held the families after SetUp.
    LoadFundList(screen_->context);
    // INC03 is selected before GRW01 but loads after it, as the selected lines come in list order.
    SelectListItemByCode(tab().lstNames, "INC03", 5);
    tab().lstNames.SetSelected(0, true); // GRW01, the first line
    BeginFundLoad(market());
    // The argument is the last entry, not the size: two selected funds and one place for the
    // money-market fund give 3, hence the four entries checked at the end.
    ResizePriceTable(market(), tab().lstNames.SelCount() + 1, false);
    LoadSelectedListFunds(screen_->context, tab().lstNames.SelectedLines());
    SelectListItemByCode(tab().lstIndex, "MMKT1", 5);
    LoadSelectedListFunds(screen_->context, tab().lstIndex.SelectedLines());
    EXPECT_EQ(LoadedSymbols(), (std::vector<std::string>{"GRW01", "INC03", "MMKT1"}));
    EXPECT_EQ(market().PriceTable[2].Price[4], FixturePrice(33, 4));
    EXPECT_EQ(market().MoneyMarketTitle, "MMKT1   Cashwell Reserve Fund           ");
    EXPECT_EQ(market().PriceTable.size(), 4u);
}

TEST_F(FundLoading, NothingSelectedLoadsNothing) {
    SelectFamilies({});
    // Leaves no line selected in the money-market list. The loading calls are made directly
    // because LoadRun would skip the second one when no family fund was loaded.
    tab().lstIndex.SetListIndex(-1);
    BeginFundLoad(market());
    LoadSelectedFamilies(screen_->context, tab().lstNames.SelectedLines());
    LoadSelectedListFunds(screen_->context, tab().lstIndex.SelectedLines());
    EXPECT_EQ(market().NumLoadedFunds, 0);
    EXPECT_EQ(market().MoneyMarketTitle, "");
    EXPECT_EQ(market().LastFamilyTitle, "");
}

// A member whose every price is after today tells of the computer's clock, naming its date,
// never of a corrupt file; the run goes on with the other members.
TEST(FundLoadingClock, AMemberPricedOnlyAfterTodayNamesTheComputersDate) {
    test::FixtureFolder folder(10);
    folder.AddIssue({"GRW01", "Growth", 11});
    folder.AddIssue({"MMKT1", "Cashwell Reserve Fund", 50});
    // Both dates lie far after the day of any ordinary run, so the fund has prices but none up to
    // today.
    folder.AddIssueText("LATER", "Later Fund", "Date,Price\n2199-01-07,5\n2199-01-08,6\n");
    folder.AddFile("FTDEF/LATE.FAM", FamilyFileBytes("LATE", "Late", 2, {"LATER", "GRW01"}));
    test::Screen screen(folder.Open(), folder.Data());
    screen.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    LoadCalendar(screen.market, screen.context.service, screen.ui);
    BeginFundLoad(screen.market);
    // The line is built directly, so this test needs neither a filled list nor a selection.
    LoadSelectedFamilies(screen.context, {FamilyLine("LATE.FAM", "Late")});
    ReleaseIssueBuffer(screen.market);
    const std::string said = "Unable to get prices for LATER\rissues/LATER.csv, no prices but "
                             "after today, this computer's clock gives today as " +
                             FormatDate(ComputerDate(ComputerClock()), "mm/dd/yyyy") +
                             ", and may be wrong\rno price up to today\r(error -20)";
    EXPECT_EQ(screen.ui.MessageTexts(), std::vector<std::string>{said});
    // LATER keeps entry 1 although it has no usable price, which puts GRW01 in entry 2.
    ASSERT_EQ(screen.market.NumLoadedFunds, 2);
    EXPECT_EQ(screen.market.PriceTable[2].Symbol, "GRW01");
}

} // namespace
} // namespace kv
