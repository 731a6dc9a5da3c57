// The printed strategy report: every line laid out by hand from the screen's settings, the
// shortest and the longest report, each strategy's parameter labels, the stop lines, the
// option lines and a failing printer.
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_data.h"
#include "platform/ui/fake_user_interface.h"
#include "report_reference.h"
#include "results/strategy_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

using testing_reports::Document;
using Lines = std::vector<std::string>;

// Sets the strategy screen to known texts, builds the printed report from it and compares the
// lines with texts laid out by hand. The constructor switches off the settings that add lines,
// which gives a base report of 33 lines; a test changes a few settings and looks at fixed
// positions counted from that base. StrategyReportLines makes the lines, and PrintStrategyReport
// sends them to the fake printer, whose finished documents are read back. Positions shift by one
// for each optional line printed above them, so a new line in the report moves the numbers used in
// many tests.
struct StrategyReportFixture : ::testing::Test {
    FrmTab t;
    MarketData market;
    FakeUserInterface ui;

    StrategyReportFixture() {
        // Thirteen entries for strategies 0 to 12. Their texts differ from the descriptions
        // expected in the report, which shows that those follow the index and not the list's text.
        for (int i = 0; i < 13; ++i) t.cboStrategy.AddItem("strategy " + std::to_string(i));
        market.LastFamilyTitle = "FIDSEL   Fidelity Select Portfolios";
        market.MoneyMarketTitle = "FDRXX Fidelity Cash Reserves";
        // Everything that prints a line of its own is off; the boxes hold known texts.
        t.lblDefault.SetCaption("");
        t.cboStrategy.SetListIndex(0);
        for (CheckBox* box : {&t.chkExclude, &t.chkUseDravenhold, &t.chkBuysel, &t.chkBalanceFunds,
                              &t.chkAdjust, &t.chkUseTradeSig})
            box->SetValue(0);
        // Visibility matters as well as the tick: when this box is hidden, the report prints the
        // market risk in its place.
        t.chkBalanceFunds.SetVisible(true);
        t.chkStopLoss.ForEach([](int, CheckBox& c) { c.SetValue(0); });
        t.chkStopLoss2.ForEach([](int, CheckBox& c) { c.SetValue(0); });
        // With no trading-days button on, the report leaves that line out altogether.
        t.optTradingDays.ForEach([](int, OptionButton& o) { o.SetValue(false); });
        t.optBuySlope[0].SetValue(true);
        t.optSellSlope.ForEach([](int, OptionButton& o) { o.SetValue(false); });
        Set(t.txtDayone, "01/02/2001");
        Set(t.txtDayend, "12/31/2010");
        Set(t.txtBuymin, "20");
        Set(t.txtSelmin, "30");
        Set(t.txtBuyMax, "60");
        Set(t.txtSelmax, "90");
        Set(t.txtBuyDelta, "5");
        Set(t.txtSelDelta, "10");
        // These are not numbers on purpose: the report copies the texts as they stand, and each
        // one tells which box it came from.
        Set(t.txtMinTS1, "t1min");
        Set(t.txtMaxTS1, "t1max");
        Set(t.txtDeltaTS1, "t1del");
        Set(t.txtMinTS2, "t2min");
        Set(t.txtMaxTS2, "t2max");
        Set(t.txtDeltaTS2, "t2del");
        Set(t.txtSMAPeriod, "sma");
        Set(t.txtAlphaIndex, "SP-CP");
        Set(t.txtMinhold, "10");
        Set(t.txtTopholdpcent, "25");
        Set(t.txtDelay, "1");
        Set(t.txtShortsaleloss, "5");
        Set(t.txtMany, "2");
        Set(t.txtUMinHold, "3");
        Set(t.txtSigfile, "");
        Set(t.txtSummaryFile, "/data/RUN.SUM");
        Set(t.txtPrintdetail, "");
        Set(t.txtFnufile, "");
        Set(t.txtFnutitle, "");
        Set(t.txtFnuSymbol, "");
    }

    static void Set(TextBox& box, const std::string& text) { box.SetText(text); }

    // Ticks the stops of both ranges and fills their boxes. The two elements of each array get
    // different texts, so a line that took its value from the wrong range would not match.
    void TickEveryStop() {
        t.chkStopLoss.ForEach([](int, CheckBox& c) { c.SetValue(1); });
        t.chkStopLoss2.ForEach([](int, CheckBox& c) { c.SetValue(1); });
        Set(t.txtcutlosspcent[0], "8");
        Set(t.txtcutlosspcent[1], "12");
        Set(t.txtPBstart[0], "0.02");
        Set(t.txtPBstart[1], "0.03");
        Set(t.txtPBMax[0], "0.2");
        Set(t.txtPBMax[1], "0.3");
        Set(t.txtPBacc[0], "0.02");
        Set(t.txtPBacc[1], "0.04");
        Set(t.txtDevperiod[0], "20");
        Set(t.txtDevperiod[1], "30");
        Set(t.txtStdDev[0], "2");
        Set(t.txtStdDev[1], "3");
        Set(t.txtDynPeriod[0], "10");
        Set(t.txtDynPeriod[1], "15");
        Set(t.txtDynamic[0], "7");
        Set(t.txtDynamic[1], "9");
        Set(t.txtAvgPeriod[0], "50");
        Set(t.txtAvgPeriod[1], "100");
        // Only the first element is set, as the Buy Filter appears once in the report and has no
        // line for a second range.
        Set(t.txtBuyDays[0], "60");
        Set(t.txtBuyAnn[0], "5");
        Set(t.txtSellDays[0], "40");
        Set(t.txtSellDays[1], "45");
        Set(t.txtSellAnn[0], "3");
        Set(t.txtSellAnn[1], "4");
        Set(t.txtAmaPeriod[0], "1.5");
        Set(t.txtAmaPeriod[1], "2.5");
        Set(t.txtTLSize[0], "3");
        Set(t.txtTLSize[1], "4");
        // Fills the four day boxes of one stop: the first two are the from and to days of range
        // one, the last two those of range two. With "101" and "999" at the end, the second
        // trailing stop prints "From 101 to 999".
        const auto days = [](ControlArray<TextBox>& box, const char* a, const char* b,
                             const char* c, const char* d) {
            Set(box[0], a);
            Set(box[1], b);
            Set(box[2], c);
            Set(box[3], d);
        };
        days(t.txtSL0day, "1", "100", "101", "999");
        days(t.txtSL1day, "2", "50", "51", "998");
        days(t.txtSL2day, "3", "60", "61", "997");
        days(t.txtSL3day, "4", "70", "71", "996");
        days(t.txtSL4day, "5", "80", "81", "995");
        days(t.txtSL6day, "6", "90", "91", "994");
        days(t.txtsl7day, "7", "110", "111", "993");
        days(t.txtSL17day, "8", "120", "121", "992");
    }

    // Joins the two parts of each line, so the tests compare the text as it reads on paper. The
    // split itself is checked in the trendline test.
    Lines Report() {
        Lines out;
        for (const auto& line : StrategyReportLines(t, market))
            out.push_back(line.First + line.Second);
        return out;
    }
};

// The 17 stop lines with nothing ticked: eight for range one, seven for range two, which has no
// Buy Filter, then the two trendline lines. In the base report they stand at positions 8 to 24.
const Lines NoStops = {
    "No trailing stop loss 1",       "No parabolic stop loss 1",      "No Kase Dev stop loss 1",
    "No Dynamic stop loss 1",        "No Exp Moving Avg stop loss 1", "No Min ROR Buy Filter",
    "No Min ROR Sell Stop 1",        "No BOSS stop loss 1",           "No trailing stop loss 2",
    "No parabolic stop loss 2",      "No Kase Dev stop loss 2",       "No Dynamic stop loss 2",
    "No Exp Moving Avg stop loss 2", "No Min ROR Sell Stop 2",        "No BOSS stop loss 2",
    "No Trendline stop loss 1",      "No Trendline stop loss 2",
};

TEST_F(StrategyReportFixture, ShortestReportHasThirtyThreeLines) {
    Lines expected = {
        "        Family: FIDSEL   Fidelity Select Portfolios",
        "  Money Market: FDRXX Fidelity Cash Reserves",
        "  Exclude Money Market From Ranking: NO",
        "  Buy and Sell Strategy: Buy and sell using rank",
        "  Set Sell Rank = Buy Rank: NO   Start date: 01/02/2001   End Date: 12/31/2010",
        "    Buy min: 20     Sell min: 30 STRF Min hold: 10   Top %: 25         Delay: 1",
        "    Buy max: 60     Sell max: 90   Short loss: 5 # funds: 2 User min hold: 3",
        "  Buy Delta: 5    Sell Delta: 10",
    };
    expected.insert(expected.end(), NoStops.begin(), NoStops.end());
    for (const char* line :
         {"  Balance Multiple Funds: NO", "   No Adjustment",
          "   Signal File: ", "  Summary File: /data/RUN.SUM",
          "   Detail File: ", "      FNU File: ", "     FNU Title: ", "    FNU Symbol: "})
        expected.push_back(line);
    // Eight heading and parameter lines, 17 stop lines and eight closing lines.
    ASSERT_EQ(expected.size(), 33u);
    EXPECT_EQ(Report(), expected);

    PrintStrategyReport(t, market, ui);
    ASSERT_EQ(ui.PrinterFake().Documents().size(), 1u);
    // The same lines must arrive on the printer as one document with a single page.
    EXPECT_EQ(ui.PrinterFake().Documents()[0], (Document{expected}));
    EXPECT_EQ(ui.PrinterFake().FontName(), "courier new");
    EXPECT_EQ(ui.PrinterFake().FontSize(), 10);
}

TEST_F(StrategyReportFixture, LongestReportMatchesItsReference) {
    // A caption this long adds the defaults line at the top of the report.
    t.lblDefault.SetCaption("Defaults : /data/kv.dft");
    t.chkExclude.SetValue(1);
    // Strategy 3 uses slope for both buying and selling, so the slope line is printed as well.
    t.cboStrategy.SetListIndex(3);
    t.chkUseDravenhold.SetValue(1);
    t.chkBuysel.SetValue(1);
    TickEveryStop();
    t.optTradingDays[2].SetValue(true);
    Set(t.txtTradingDays, "5");
    t.chkBalanceFunds.SetVisible(false); // a signal file is in use
    Set(t.txtMarketRisk, "50");
    t.chkAdjust.SetValue(1);
    Set(t.txtAdjustIndex, "SP-CP");
    Set(t.txtAdjustPct, "1.5");
    Set(t.txtAdjustDays, "20");
    Set(t.txtAdjustIndex2, "NDX");
    Set(t.txtAdjustPct2, "2.5");
    Set(t.txtAdjustdays2, "30");
    Set(t.txtAdjustIndex3, "RUT");
    Set(t.txtAdjustpct3, "3.5");
    Set(t.txtAdjustdays3, "40");
    Set(t.txtSigfile, "/data/MKT.SIG");
    t.chkUseTradeSig.SetValue(1);
    Set(t.txtUseTradesig, "/data/TRADE.SIG");
    Set(t.txtPrintdetail, "/data/RUN.DET");
    Set(t.txtFnufile, "/data/EQ.FNU");
    Set(t.txtFnutitle, "My equity curve");
    Set(t.txtFnuSymbol, "MYEQ");
    PrintStrategyReport(t, market, ui);
    ASSERT_EQ(ui.PrinterFake().Documents().size(), 1u);
    const Document& doc = ui.PrinterFake().Documents()[0];
    EXPECT_EQ(doc.at(0).size(), 46u);
    // The paths in this report are fixed texts, so no temporary path is passed and the lines are
    // compared without substitution.
    testing_reports::ExpectReference("strategy_report_longest.txt", doc);
}

struct ParameterCase {
    int index;
    std::string description;
    Lines parameters; // lines C1 to C3 or C4
};

TEST_F(StrategyReportFixture, EachStrategyPrintsItsOwnParameterLabels) {
    // The ends of the first two parameter lines are the same for each strategy; only the labels in
    // front of them change.
    const std::string strf = " STRF Min hold: 10   Top %: 25         Delay: 1";
    const std::string loss = "   Short loss: 5 # funds: 2 User min hold: 3";
    // Strategies fall into groups that share labels. The cases that differ from both shared sets
    // are written out in the table, with a fourth line for 9, 10 and 11.
    const Lines plain = {"    Buy min: 20     Sell min: 30" + strf,
                         "    Buy max: 60     Sell max: 90" + loss,
                         "  Buy Delta: 5    Sell Delta: 10"};
    const Lines longShort = {"   Min Long: 20    Min Short: 30" + strf,
                             "   Max Long: 60    Max Short: 90" + loss,
                             "      Delta: 5         Delta: 10"};
    const std::vector<ParameterCase> cases = {
        {0, "Buy and sell using rank", plain},
        {1, "Buy using rank, sell using slope", plain},
        {2, "Buy using slope, sell using rank", plain},
        {3, "Buy and sell using slope", plain},
        {4,
         "Buy and sell using Tallisent",
         {"    Min TS1: t1min      Min TS2: t2min" + strf,
          "    Max TS1: t1max     Max TS2: t2max" + loss,
          "  Delta TS1: t1del    Delta TS2: t2del"}},
        {5, "Buy & Sell: Long Gain * Short Gain", longShort},
        {6, "Buy & Sell: Long Rank * Short Rank", longShort},
        {7, "Buy and Sell using UPI", plain},
        {8, "Buy & Sell: Short EMA / Long EMA", longShort},
        {9,
         "Buy & Sell: General Anchored Momentum",
         {" Min Period: 20      Min EMA: 30" + strf, " Max Period: 60      Max EMA: 90" + loss,
          "      Delta: 5         Delta: 10", " SMA Period: sma"}},
        {10,
         "Buy & Sell: Most Anchored Momentum",
         {"Min Buy Per: 20 Min Sell Per: 30" + strf, "Max Buy Per: 60 Max Sell Per: 90" + loss,
          "      Delta: 5         Delta: 10", " EMA Period: sma"}},
        {11,
         "Buy and Sell using Alpha",
         {"    Buy min: 20     Sell min: 30" + strf, "    Buy max: 60     Sell max: 90" + loss,
          "  Buy Delta: 5    Sell Delta: 10", "Alpha Index: SP-CP"}},
        {12, "Buy and Sell using Sharpe Ratio", plain},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        t.cboStrategy.SetListIndex(c.index);
        const Lines report = Report();
        // Strategies 1 to 3 print a slope line at position 4, which pushes the parameter lines
        // from position 5 to 6.
        const bool slopeLine = c.index >= 1 && c.index <= 3;
        EXPECT_EQ(report.at(3), "  Buy and Sell Strategy: " + c.description);
        const std::size_t first = slopeLine ? 6 : 5;
        const Lines parameters(report.begin() + static_cast<long>(first),
                               report.begin() + static_cast<long>(first + c.parameters.size()));
        EXPECT_EQ(parameters, c.parameters);
        // The first stop line must follow at once, which proves that no further parameter line was
        // printed. For strategy 9 that is position 5 + 4 = 9.
        EXPECT_EQ(report.at(first + c.parameters.size()), "No trailing stop loss 1");
    }
}

TEST_F(StrategyReportFixture, StrategyOutsideTheListPrintsNoDescriptionAndPlainLabels) {
    // Index -1 matches no strategy: the description stays empty, the plain labels are used, and no
    // slope line is added, so the count stays at 33.
    t.cboStrategy.SetListIndex(-1);
    const Lines report = Report();
    EXPECT_EQ(report.at(3), "  Buy and Sell Strategy: ");
    EXPECT_EQ(report.at(5).substr(0, 32), "    Buy min: 20     Sell min: 30");
    EXPECT_EQ(report.size(), 33u);
}

TEST_F(StrategyReportFixture, SlopeLinesFollowTheStrategyAndTheButtons) {
    struct Case {
        // The strategy and the slope buttons to switch on; -1 leaves that side with no button on.
        int index, buy, sell;
        std::string line;
    };
    // Strategy 1 reports only the sell slope, 2 only the buy slope and 3 both. In the third case
    // no sell button is on, and the report falls back to Quadratic.
    const std::vector<Case> cases = {
        {1, 0, 1, "  Sell Slope Type: Non-Linear"},
        {2, 1, 0, "  Buy Slope Type: Non-Linear"},
        {3, 0, -1, "  Buy Slope Type: Linear  Sell Slope Type: Quadratic"},
        {3, 2, 2, "  Buy Slope Type: Quadratic  Sell Slope Type: Quadratic"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        t.cboStrategy.SetListIndex(c.index);
        // Both sets are cleared first, so a button left on by the previous case cannot decide the
        // result.
        t.optBuySlope.ForEach([](int, OptionButton& o) { o.SetValue(false); });
        t.optSellSlope.ForEach([](int, OptionButton& o) { o.SetValue(false); });
        if (c.buy >= 0) t.optBuySlope[c.buy].SetValue(true);
        if (c.sell >= 0) t.optSellSlope[c.sell].SetValue(true);
        const Lines report = Report();
        EXPECT_EQ(report.at(4), c.line);
        EXPECT_EQ(report.size(), 34u);
    }
}

TEST_F(StrategyReportFixture, DefaultsLineNeedsMoreThanSixBlanks) {
    // Six blanks print nothing, but seven do, so a caption made up of blanks can still add a line.
    // A lone TAB does not.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false}, {"      ", false}, {"\t", false}, {"       ", true}, {"Defaults : x", true},
    };
    for (const auto& [caption, printed] : cases) {
        SCOPED_TRACE("[" + caption + "]");
        t.lblDefault.SetCaption(caption);
        const Lines report = Report();
        EXPECT_EQ(report.size(), printed ? 34u : 33u);
        if (printed) {
            // The caption is printed unchanged as the first line, and the base report's 33 lines
            // follow it.
            EXPECT_EQ(report.at(0), caption);
        }
    }
}

TEST_F(StrategyReportFixture, GreyedBoxesCountAsUnticked) {
    // 2 is the greyed state of a check box. Only 1 counts as ticked, so a test for "not zero" in
    // the report would turn these lines into YES.
    t.chkExclude.SetValue(2);
    t.chkBuysel.SetValue(2);
    t.chkBalanceFunds.SetValue(2);
    t.chkStopLoss[0].SetValue(2);
    const Lines report = Report();
    EXPECT_EQ(report.at(2), "  Exclude Money Market From Ranking: NO");
    // The 31 characters include the blank after NO, so the whole word is compared without the
    // dates that follow.
    EXPECT_EQ(report.at(4).substr(0, 31), "  Set Sell Rank = Buy Rank: NO ");
    EXPECT_EQ(report.at(8), "No trailing stop loss 1");
    EXPECT_EQ(report.at(25), "  Balance Multiple Funds: NO");
}

TEST_F(StrategyReportFixture, SecondRangeFollowsItsOwnBox) {
    TickEveryStop();
    // The boxes of range one keep their texts but lose their ticks. Their lines must still read
    // "No ...", since the tick decides and not the text.
    t.chkStopLoss.ForEach([](int, CheckBox& c) { c.SetValue(0); });
    const Lines report = Report();
    // Positions 8 up to but not including 25 are the 17 stop lines, as no optional line stands
    // above them here.
    const Lines stops(report.begin() + 8, report.begin() + 25);
    const Lines expected = {
        "No trailing stop loss 1",
        "No parabolic stop loss 1",
        "No Kase Dev stop loss 1",
        "No Dynamic stop loss 1",
        "No Exp Moving Avg stop loss 1",
        "No Min ROR Buy Filter",
        "No Min ROR Sell Stop 1",
        "No BOSS stop loss 1",
        "Trailing stop loss % 2 12 From 101 to 999",
        "Parabolic stop loss 2 start: 0.03 Maximum: 0.3 acceleration: 0.04 From 51 to 998",
        "Kase Dev stop loss 2 period: 30  StdDev: 3 From 61 to 997",
        "Dynamic stop loss 2 period: 15  Nom %: 9 From 71 to 996",
        "Exp Moving Avg stop loss 2 period: 100 From 81 to 995",
        "Min ROR Sell Stop 2 Mkt Days: 45  Ann %: 4 From 91 to 994",
        "BOSS stop loss 2 period: 2.5 From 111 to 993",
        "No Trendline stop loss 1",
        "Trendline stop loss 2 size: 4 From 121 to 992",
    };
    EXPECT_EQ(stops, expected);
}

TEST_F(StrategyReportFixture, TrendlineLineIsPrintedAsTwoItems) {
    TickEveryStop();
    const auto lines = StrategyReportLines(t, market);
    // Position 23 is the first trendline line: eight lines at the top, then 15 other stop lines.
    // Its day range comes as a second item, while the trailing stop at position 8 has an empty
    // one.
    EXPECT_EQ(lines.at(23).First, "Trendline stop loss 1 size: 3");
    EXPECT_EQ(lines.at(23).Second, " From 8 to 120");
    EXPECT_EQ(lines.at(8).Second, "");
}

TEST_F(StrategyReportFixture, TradingDaysLine) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Trading days: Daily"},
        {1, "Trading days: Weekly "},
        {2, "Trading days: User defined 7"},
    };
    // Set for every case, yet only the user-defined choice prints the 7.
    Set(t.txtTradingDays, "7");
    for (const auto& [button, line] : cases) {
        t.optTradingDays[button].SetValue(true);
        const Lines report = Report();
        ASSERT_EQ(report.size(), 34u);
        // The line comes directly after the stops, 8 + 17 = 25, and moves the balance line one
        // down. The blank after "Weekly" is part of the printed text.
        EXPECT_EQ(report.at(25), line);
    }
}

TEST_F(StrategyReportFixture, BalanceLineOrMarketRisk) {
    t.chkBalanceFunds.SetValue(1);
    EXPECT_EQ(Report().at(25), "  Balance Multiple Funds: YES");
    // The box is still ticked when it is hidden, and the market risk takes over the same position:
    // being hidden outweighs the tick.
    t.chkBalanceFunds.SetVisible(false);
    Set(t.txtMarketRisk, "40");
    EXPECT_EQ(Report().at(25), "   Market Risk: 40");
}

TEST_F(StrategyReportFixture, DocumentLeftOpenIsNotEndedFirst) {
    // A line is already waiting in an open document. The report is added to it instead of starting
    // a new one, so the page has 1 + 33 = 34 lines.
    ui.PrinterFake().PrintLine("left over");
    PrintStrategyReport(t, market, ui);
    ASSERT_EQ(ui.PrinterFake().Documents().size(), 1u);
    const auto& page = ui.PrinterFake().Documents()[0].at(0);
    EXPECT_EQ(page.front(), "left over");
    EXPECT_EQ(page.size(), 34u);
}

TEST_F(StrategyReportFixture, FontFailureIsIgnored) {
    // The armed error strikes the next printer call, which is the setting of the font. It must
    // cost neither a line of the report nor show a message.
    ui.PrinterFake().FailNextWith(482);
    PrintStrategyReport(t, market, ui);
    ASSERT_EQ(ui.PrinterFake().Documents().size(), 1u);
    EXPECT_EQ(ui.PrinterFake().Documents()[0].at(0).size(), 33u);
    EXPECT_TRUE(ui.MessageTexts().empty());
}

// A printer that fails on its fifth line.
class FailingPrinter : public FakePrinter {
public:
    void PrintLine(const std::string& text) override {
        // Counts the calls and arms the error just before the fifth goes to the base class, so the
        // failure comes from there as it would for an ordinary line. The count is never reset, so
        // one printer object fails in this way once.
        if (++lines_ == 5) FailNextWith(482);
        FakePrinter::PrintLine(text);
    }

private:
    int lines_ = 0;
};

class FailingPrinterUi : public FakeUserInterface {
public:
    // Hands the report the failing printer instead of the base class's own, so the test must read
    // its results from the printer member and not through PrinterFake().
    Printer& GetPrinter() override { return printer; }
    FailingPrinter printer;
};

TEST_F(StrategyReportFixture, FailingPrinterIsReportedAndTheDocumentDiscarded) {
    FailingPrinterUi failing;
    // The error message needs an answer, which is fixed here before printing starts.
    failing.SetDefaultMessageAnswer(MessageAnswer::Ok);
    PrintStrategyReport(t, market, failing);
    EXPECT_TRUE(failing.printer.Documents().empty());
    // Four lines had been printed before the error. The open document is discarded, so none is
    // finished and exactly one is counted as killed.
    EXPECT_EQ(failing.printer.KilledDocuments(), 1);
    EXPECT_EQ(failing.MessageTexts(),
              (Lines{"An error has occurred.  Error is: 482 Printer error"}));
}

} // namespace
} // namespace kv
