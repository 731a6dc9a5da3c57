// The fund-rank window on the control model: both lists built from the last run's rank
// orders with held marks and the Top % cutoff, the symbol search, the name lookup, OK, and
// a run that left too little behind.
#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/scripted_data_service.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/fake_user_interface.h"
#include "results/frm_order.h"
#include "results/frm_order_handlers.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A run's results small enough to check by hand: five funds, one of them held, and a cutoff at
// place two. The lists, the date and the fund names all come from these members.
struct FrmOrderFixture : ::testing::Test {
    FrmTab frmTab;
    MarketData market;
    ScriptedDataService service;
    FakeUserInterface ui;
    // Funds 1..5, the money market last.
    std::vector<Integer> sellOrder{0, 3, 1, 4, 2, 5};
    std::vector<Integer> buyOrder{0, 2, 4, 1, 5, 3};
    // With one slot only entry 1 counts, so fund 4, FUNDD, gets the held mark.
    std::vector<Integer> holdings{0, 4};
    Integer slots = 1;
    Integer topCount = 2;
    Single topFraction = 0.3f;
    FrmOrder form;
    int shown = 0;
    int closed = 0;
    int mainShown = 0;
    // Declared last because it is built from the members above. The rank source refers to them, so
    // a test can change topCount or sellOrder afterwards and open the window again.
    FrmOrderHandlers handlers{
        form,
        {frmTab, market, service, ui,
         FundRankSource{sellOrder, buyOrder, holdings, slots, topCount, topFraction}},
        FrmOrderHooks{[this] { ++shown; }, [this] { ++closed; }, [this] { ++mainShown; }}};

    FrmOrderFixture() {
        market.PriceTable.resize(6);
        // Symbols are stored padded to five characters, which is what the search and the messages
        // have to trim.
        const char* symbols[] = {"", "FUNDA", "FUNDB", "CC   ", "FUNDD", "MMKT "};
        for (int i = 1; i <= 5; ++i) market.PriceTable[std::size_t(i)].Symbol = symbols[i];
        market.NumLoadedFunds = 5;
        market.DateTable = {0, DateSerial(1999, 12, 29), DateSerial(1999, 12, 30),
                            DateSerial(1999, 12, 31)};
        // Day 3 is the last entry of the date table, 12/31/1999, and is the date the window shows.
        frmTab.TxtDayend2.SetText("3");
        service.issues.push_back({"FUNDD", "Fund D Growth", 1, {}, 0});
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    }
    std::vector<std::string> Lines(const ListBox& list) { return ListLines(list); }
};

TEST_F(FrmOrderFixture, DesignCaptions) {
    EXPECT_EQ(form.Caption(), "Kelvidore Rank");
    EXPECT_EQ(form.lblOrder.Caption(), "Last test case Buy and Sell ending rank");
    EXPECT_EQ(form.lblOrder2.Caption(), "End Date:");
    EXPECT_EQ(form.lblBuy.Caption(), "Buy Rank:");
    EXPECT_EQ(form.Label3.Caption(), "Sell Rank:");
    EXPECT_EQ(form.cmdBuySearch.Caption(), "Search");
    EXPECT_EQ(form.cmdOK.Caption(), "OK");
    EXPECT_EQ(form.cmdPrint.Caption(), "Print");
}

TEST_F(FrmOrderFixture, ListsCarryPlaceSymbolHeldMarkAndCutoff) {
    handlers.mnuFunctionRank_Click();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(form.lblDate.Caption(), "12/31/1999");
    // Left: the sell-side order; right: the buy-side order. FUNDD is held.
    EXPECT_EQ(Lines(form.lstBuy),
              (std::vector<std::string>{"   1. CC      ", "   2. FUNDA    30%", "   3. FUNDD  ***",
                                        "   4. FUNDB   ", "   5. MMKT    "}));
    EXPECT_EQ(Lines(form.lstSell),
              (std::vector<std::string>{"   1. FUNDB   ", "   2. FUNDD  *** 30%", "   3. FUNDA   ",
                                        "   4. MMKT    ", "   5. CC      "}));
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(FrmOrderFixture, PairwiseStrengthShowsTheSellOrderTwice) {
    for (const char* caption : StrategyListCaptions) frmTab.cboStrategy.AddItem(caption);
    // The other tests leave the strategy list empty and get two different orders; this choice
    // makes the right list use the sell order too.
    frmTab.cboStrategy.SetListIndex(4);
    handlers.mnuFunctionRank_Click();
    EXPECT_EQ(Lines(form.lstBuy), Lines(form.lstSell));
    // Third place tells the orders apart: the sell order has FUNDD there, the buy order FUNDA.
    EXPECT_EQ(form.lstSell.List(2), "   3. FUNDD  ***");
}

TEST_F(FrmOrderFixture, CutoffOnlyAtItsPlaceAndRebuiltEachTime) {
    // 0 and 6 lie just outside places 1 to 5, so no line may carry a percentage. The count of 5
    // after each opening shows that the lists are cleared and not appended to.
    for (Integer top : {Integer(0), Integer(6)}) {
        topCount = top;
        handlers.mnuFunctionRank_Click();
        ASSERT_EQ(form.lstBuy.ListCount(), 5);
        for (const std::string& line : Lines(form.lstBuy))
            EXPECT_EQ(line.find('%'), std::string::npos) << line;
    }
    topCount = 5;
    topFraction = 1.0f;
    handlers.mnuFunctionRank_Click();
    EXPECT_EQ(form.lstBuy.List(4), "   5. MMKT     100%");
}

TEST_F(FrmOrderFixture, SearchFindsTrimmedSymbolsIgnoringCase) {
    handlers.mnuFunctionRank_Click();
    form.txtBuySearch.SetText(" fundd ");
    form.cmdBuySearch.Press();
    EXPECT_EQ(form.lstBuy.ListIndex(), 2);
    // A symbol that is not found leaves the earlier selection where it was and brings no message.
    form.txtBuySearch.SetText("nothing");
    form.cmdBuySearch.Press();
    EXPECT_EQ(form.lstBuy.ListIndex(), 2);
    form.txtSellSearch.SetText("cc");
    form.cmdSellSearch.Press();
    // CC stands fifth in the buy order, index 4, and matches although it is stored with three
    // trailing blanks.
    EXPECT_EQ(form.lstSell.ListIndex(), 4);
    EXPECT_TRUE(ui.MessageTexts().empty());
    // The next opening starts afresh.
    handlers.mnuFunctionRank_Click();
    EXPECT_EQ(form.txtSellSearch.Text(), "");
    EXPECT_EQ(form.lstSell.ListIndex(), -1);
}

TEST_F(FrmOrderFixture, DoubleClickShowsTheFundsName) {
    handlers.mnuFunctionRank_Click();
    form.lstBuy.SetListIndex(2);
    form.lstBuy.PersonDblClick();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0],
              "Fund FUNDD is " + std::string("Fund D Growth") + std::string(27, ' '));
    EXPECT_EQ(ui.Calls()[0].title, "");
    EXPECT_EQ(market.FTStatus, 0);
}

TEST_F(FrmOrderFixture, UnknownFundShowsTheErrorThenABlankName) {
    handlers.mnuFunctionRank_Click();
    // Fund 5 has no entry in the service's issues, so the lookup fails.
    form.lstSell.SetListIndex(3); // MMKT
    form.lstSell.PersonDblClick();
    const auto boxes = ui.CallsOf(UiCallKind::MessageBox);
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Error");
    // Only the first 28 characters are compared, up to the line break; the symbol appears without
    // its padding blank.
    EXPECT_EQ(boxes[0].text.substr(0, 28), "Unable to get name for MMKT\r");
    // The error does not end the action: a second box follows, with 40 blanks in place of the
    // name.
    EXPECT_EQ(boxes[1].text, "Fund MMKT is " + std::string(40, ' '));
    EXPECT_LT(market.FTStatus, 0);
}

TEST_F(FrmOrderFixture, DoubleClickWithoutASelectedLineDoesNothing) {
    handlers.mnuFunctionRank_Click();
    form.lstBuy.PersonDblClick();
    EXPECT_TRUE(ui.Calls().empty());
    // Without a selection the data service must not be asked at all.
    EXPECT_TRUE(service.calls.empty());
}

TEST_F(FrmOrderFixture, OkClosesAndBringsTheMainWindowForward) {
    handlers.mnuFunctionRank_Click();
    form.cmdOK.Press();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(mainShown, 1);
}

TEST_F(FrmOrderFixture, ARunThatLeftTooLittleIsReportedNotShown) {
    // Leaves entries 0 to 2, so reading place 3 is out of range. The error has to become a message
    // before the window is shown.
    sellOrder.resize(3);
    handlers.mnuFunctionRank_Click();
    ASSERT_EQ(ui.MessageTexts().size(), 1u);
    EXPECT_EQ(ui.MessageTexts()[0], "An error has occurred.  Error is: 9 Subscript out of range");
    EXPECT_EQ(shown, 0);

    // The full order is put back, so the second failure comes from the end day alone: 99 is beyond
    // the date table's last index, 3.
    sellOrder = {0, 3, 1, 4, 2, 5};
    frmTab.TxtDayend2.SetText("99");
    handlers.mnuFunctionRank_Click();
    EXPECT_EQ(ui.MessageTexts().size(), 2u);
    EXPECT_EQ(shown, 0);
}

TEST_F(FrmOrderFixture, PrintPutsBothListsSideBySide) {
    handlers.mnuFunctionRank_Click();
    form.cmdPrint.Press();
    const auto& docs = ui.PrinterFake().Documents();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_EQ(docs[0].size(), 1u);
    const auto& page = docs[0][0];
    // Eight heading lines, then one line for each of the five places, so place 1 is at index 8 and
    // place 5 at index 12.
    ASSERT_EQ(page.size(), 8u + 5u);
    EXPECT_EQ(page[3], "          Ending date: 12/31/1999");
    EXPECT_EQ(page[8], "   1. CC      " + std::string(17, ' ') + "   1. FUNDB   ");
    // The gap depends on the symbol's length: 17 blanks follow the two-letter CC but 15 follow
    // MMKT, so the right list does not start at one fixed column.
    EXPECT_EQ(page[12], "   5. MMKT    " + std::string(15, ' ') + "   5. CC      ");
    EXPECT_EQ(form.lstBuy.ListCount(), 5);
}

// A printer that fails at its third printed line.
class FailingPrinter : public FakePrinter {
public:
    void PrintLine(const std::string& text) override {
        // The first two lines are printed, so a document is already open when the error comes and
        // there is something to discard.
        if (++lines_ == 3) RaiseError(err::PrinterError);
        FakePrinter::PrintLine(text);
    }

private:
    int lines_ = 0;
};

class FailingPrinterUi : public FakeUserInterface {
public:
    // Replaces the printer the handlers ask for, so the test has to inspect this member and not
    // PrinterFake().
    Printer& GetPrinter() override { return printer; }
    FailingPrinter printer;
};

TEST_F(FrmOrderFixture, APrinterFailingPartWayIsReportedAndItsDocumentDiscarded) {
    FailingPrinterUi failing;
    failing.SetDefaultMessageAnswer(MessageAnswer::Ok);
    FrmOrder window;
    FrmOrderHandlers h{
        window,
        {frmTab, market, service, failing,
         FundRankSource{sellOrder, buyOrder, holdings, slots, topCount, topFraction}},
        FrmOrderHooks{}};
    h.mnuFunctionRank_Click();
    window.cmdPrint.Press();
    EXPECT_EQ(failing.printer.KilledDocuments(), 1);
    EXPECT_TRUE(failing.printer.Documents().empty());
    ASSERT_EQ(failing.MessageTexts().size(), 1u);
    EXPECT_EQ(failing.MessageTexts()[0], "An error has occurred.  Error is: 482 Printer error");
}

} // namespace
} // namespace kv
