/*
 * Builds a printed summary of the strategy screen from the text and ticks its controls hold at
 * that moment. StrategyReportLines runs five builders in a fixed order, header, strategy,
 * parameters, stops and options, each adding to one Lines collector, and the order of those calls
 * is the order on paper. PrintStrategyReport gathers all the lines before it prints the first,
 * then sends them through ReportPageLayout. The box texts are copied as typed, without being read
 * as numbers or checked. A printer failure discards the document and ends in one message.
 */
#include "results/strategy_report.h"

#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "indicators/strategy_type.h"
#include "marketdata/market_data.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "results/report_page_layout.h"

#include <array>
#include <optional>

namespace kv {

namespace {

const std::string& Text(const TextBox& box) {
    return box.Text();
}

// The word of a slope frame's three buttons: none selected reads as quadratic.
std::string SlopeWord(const ControlArray<OptionButton>& slope) {
    // The buttons are tested in order and the third is not read: whatever is neither 0 nor 1 falls
    // through to the last word.
    if (slope[0].Value()) return "Linear";
    if (slope[1].Value()) return "Non-Linear";
    return "Quadratic";
}

// `from` and `to` are indexes into the box array, not days: 0 and 1 are a stop's first range, 2
// and 3 its second. Boxes holding "1" and "30" give " From 1 to 30", and the leading blank parts
// it from the text before it.
std::string Range(const ControlArray<TextBox>& days, int from, int to) {
    return " From " + days[from].Text() + " to " + days[to].Text();
}

bool Is(int index, StrategyType type) {
    return index == StrategyIndexOf(type);
}

// The labels and boxes of parameter lines 1 to 3 and the optional fourth line.
struct ParameterCells {
    // Labels and boxes pair up by index, two cells to a line: 0 and 1 the minimums, 2 and 3 the
    // maximums, 4 and 5 the deltas. A new strategy must keep both arrays in this order.
    std::array<const char*, 6> labels;
    // The boxes belong to the form; these pointers are good only while it lives.
    std::array<const TextBox*, 6> boxes;
    // Null together with box7 when the strategy has no fourth line.
    const char* label7 = nullptr;
    const TextBox* box7 = nullptr;
};

// Picks the labels and boxes by strategy, the first match winning. Each left-hand label is 13
// characters long, so the first value of a line starts in column 14; the values are not padded, so
// whatever follows shifts with their length.
ParameterCells ParametersOf(const FrmTab& t, int index) {
    using S = StrategyType;
    if (Is(index, S::GainProduct) || Is(index, S::RankProduct) || Is(index, S::EmaRatio))
        return {{"   Min Long: ", "    Min Short: ", "   Max Long: ", "    Max Short: ",
                 "      Delta: ", "         Delta: "},
                {&t.txtBuymin, &t.txtSelmin, &t.txtBuyMax, &t.txtSelmax, &t.txtBuyDelta,
                 &t.txtSelDelta}};
    if (Is(index, S::GeneralAnchoredMomentum))
        return {{" Min Period: ", "      Min EMA: ", " Max Period: ", "      Max EMA: ",
                 "      Delta: ", "         Delta: "},
                {&t.txtBuymin, &t.txtSelmin, &t.txtBuyMax, &t.txtSelmax, &t.txtBuyDelta,
                 &t.txtSelDelta},
                " SMA Period: ",
                &t.txtSMAPeriod};
    // The fourth line reads the same box as the SMA period above, here under an EMA label.
    if (Is(index, S::MostAnchoredMomentum))
        return {{"Min Buy Per: ", " Min Sell Per: ", "Max Buy Per: ", " Max Sell Per: ",
                 "      Delta: ", "         Delta: "},
                {&t.txtBuymin, &t.txtSelmin, &t.txtBuyMax, &t.txtSelmax, &t.txtBuyDelta,
                 &t.txtSelDelta},
                " EMA Period: ",
                &t.txtSMAPeriod};
    if (Is(index, S::AlphaMeasure))
        return {{"    Buy min: ", "     Sell min: ", "    Buy max: ", "     Sell max: ",
                 "  Buy Delta: ", "    Sell Delta: "},
                {&t.txtBuymin, &t.txtSelmin, &t.txtBuyMax, &t.txtSelmax, &t.txtBuyDelta,
                 &t.txtSelDelta},
                "Alpha Index: ",
                &t.txtAlphaIndex};
    // The general case: every index not matched so far, except pairwise strength. An index that
    // names no strategy also ends here, so a report can be built without a selection.
    if (!Is(index, S::PairwiseStrength))
        return {{"    Buy min: ", "     Sell min: ", "    Buy max: ", "     Sell max: ",
                 "  Buy Delta: ", "    Sell Delta: "},
                {&t.txtBuymin, &t.txtSelmin, &t.txtBuyMax, &t.txtSelmax, &t.txtBuyDelta,
                 &t.txtSelDelta}};
    // Pairwise strength reads six boxes of its own, so the buy and sell boxes do not appear in its
    // report.
    return {
        {"    Min TS1: ", "      Min TS2: ", "    Max TS1: ", "     Max TS2: ", "  Delta TS1: ",
         "    Delta TS2: "},
        {&t.txtMinTS1, &t.txtMinTS2, &t.txtMaxTS1, &t.txtMaxTS2, &t.txtDeltaTS1, &t.txtDeltaTS2}};
}

// Collects the report's lines in the order they are added.
class Lines {
public:
    // An empty `second` marks a line of one item; PrintStrategyReport chooses its print call by
    // that.
    void Add(std::string first, std::string second = {}) {
        lines_.push_back({std::move(first), std::move(second)});
    }
    // Moves the lines out, so it is called once, after the last builder.
    std::vector<StrategyReportLine> Take() { return std::move(lines_); }

private:
    std::vector<StrategyReportLine> lines_;
};

void HeaderLines(Lines& out, const FrmTab& t, const MarketData& market) {
    const std::string& caption = t.lblDefault.Caption();
    // A text comparison, not a length test: an empty caption or one of up to six blanks is not
    // greater and is left out, while one starting with a letter is printed.
    if (caption > std::string(6, ' ')) out.Add(caption);
    out.Add("        Family: " + market.LastFamilyTitle);
    out.Add("  Money Market: " + market.MoneyMarketTitle);
    out.Add(Ticked(t.chkExclude) ? "  Exclude Money Market From Ranking: YES"
                                 : "  Exclude Money Market From Ranking: NO");
}

void StrategyLines(Lines& out, const FrmTab& t) {
    const int index = t.cboStrategy.ListIndex();
    out.Add("  Buy and Sell Strategy: " + StrategyDescription(index));
    const std::string buyWord = SlopeWord(t.optBuySlope);
    const std::string sellWord = SlopeWord(t.optSellSlope);
    // Only the side that works with a slope is named: a rank-slope strategy prints the sell word,
    // a slope-rank one the buy word, slope-slope both on one line. Other strategies get no slope
    // line.
    if (Is(index, StrategyType::RankSlope))
        out.Add("  Sell Slope Type: " + sellWord);
    else if (Is(index, StrategyType::SlopeRank))
        out.Add("  Buy Slope Type: " + buyWord);
    else if (Is(index, StrategyType::SlopeSlope))
        out.Add("  Buy Slope Type: " + buyWord + "  Sell Slope Type: " + sellWord);
    // Printed only when ticked; there is no NO line for it, so the report's length varies.
    if (Ticked(t.chkUseDravenhold)) out.Add("  Use Dravenhold option:   YES");
    // The blank after NO makes it as long as YES, which keeps the start date in the same column.
    // The std::string is needed because two plain character pointers cannot be joined with +.
    out.Add(std::string(Ticked(t.chkBuysel) ? "  Set Sell Rank = Buy Rank: YES"
                                            : "  Set Sell Rank = Buy Rank: NO ") +
            "  Start date: " + Text(t.txtDayone) + "   End Date: " + Text(t.txtDayend));
}

void ParameterLines(Lines& out, const FrmTab& t) {
    const ParameterCells c = ParametersOf(t, t.cboStrategy.ListIndex());
    // Label and value of one cell: with "5" in the first box, cell(0) of a gain-product strategy
    // is "   Min Long: 5".
    const auto cell = [&c](int i) { return c.labels[i] + c.boxes[i]->Text(); };
    // The strategy's own cells fill the left of the first two lines; the settings to their right
    // are the same for every strategy.
    out.Add(cell(0) + cell(1) + " STRF Min hold: " + Text(t.txtMinhold) +
            "   Top %: " + Text(t.txtTopholdpcent) + "         Delay: " + Text(t.txtDelay));
    out.Add(cell(2) + cell(3) + "   Short loss: " + Text(t.txtShortsaleloss) +
            " # funds: " + Text(t.txtMany) + " User min hold: " + Text(t.txtUMinHold));
    out.Add(cell(4) + cell(5));
    if (c.box7) out.Add(c.label7 + c.box7->Text());
}

// Writes 17 lines whatever is ticked, since an unticked stop prints its "No ..." line: eight for
// slots 0 to 7, seven second ranges, and two for the trendline stop in slot 17. In the value boxes
// element 0 belongs to the first range and element 1 to the second; in the day boxes these are the
// pairs 0, 1 and 2, 3. All these indexes must change together.
void StopLines(Lines& out, const FrmTab& t) {
    const auto& stop = t.chkStopLoss;
    const auto& stop2 = t.chkStopLoss2;
    // First ranges of slots 0 to 7 (slot 5, the Min ROR buy filter, has no range).
    out.Add(Ticked(stop[0])
                ? "Trailing stop loss % 1 " + t.txtcutlosspcent[0].Text() + Range(t.txtSL0day, 0, 1)
                : "No trailing stop loss 1");
    out.Add(Ticked(stop[1]) ? "Parabolic stop loss 1 start: " + t.txtPBstart[0].Text() +
                                  " Maximum: " + t.txtPBMax[0].Text() + " acceleration: " +
                                  t.txtPBacc[0].Text() + Range(t.txtSL1day, 0, 1)
                            : "No parabolic stop loss 1");
    out.Add(Ticked(stop[2]) ? "Kase Dev stop loss 1 period: " + t.txtDevperiod[0].Text() +
                                  "  StdDev: " + t.txtStdDev[0].Text() + Range(t.txtSL2day, 0, 1)
                            : "No Kase Dev stop loss 1");
    out.Add(Ticked(stop[3]) ? "Dynamic stop loss 1 period: " + t.txtDynPeriod[0].Text() +
                                  "  Nom %: " + t.txtDynamic[0].Text() + Range(t.txtSL3day, 0, 1)
                            : "No Dynamic stop loss 1");
    out.Add(Ticked(stop[4]) ? "Exp Moving Avg stop loss 1 period: " + t.txtAvgPeriod[0].Text() +
                                  Range(t.txtSL4day, 0, 1)
                            : "No Exp Moving Avg stop loss 1");
    // This filter prints its values without a day range.
    out.Add(Ticked(stop[5]) ? "Min ROR Buy Filter Mkt Days: " + t.txtBuyDays[0].Text() +
                                  "  Ann %: " + t.txtBuyAnn[0].Text()
                            : "No Min ROR Buy Filter");
    out.Add(Ticked(stop[6]) ? "Min ROR Sell Stop 1 Mkt Days: " + t.txtSellDays[0].Text() +
                                  "  Ann %: " + t.txtSellAnn[0].Text() + Range(t.txtSL6day, 0, 1)
                            : "No Min ROR Sell Stop 1");
    out.Add(Ticked(stop[7])
                ? "BOSS stop loss 1 period: " + t.txtAmaPeriod[0].Text() + Range(t.txtsl7day, 0, 1)
                : "No BOSS stop loss 1");
    // Second ranges: each line follows its own box, whatever the first range's box says.
    out.Add(Ticked(stop2[0])
                ? "Trailing stop loss % 2 " + t.txtcutlosspcent[1].Text() + Range(t.txtSL0day, 2, 3)
                : "No trailing stop loss 2");
    out.Add(Ticked(stop2[1]) ? "Parabolic stop loss 2 start: " + t.txtPBstart[1].Text() +
                                   " Maximum: " + t.txtPBMax[1].Text() + " acceleration: " +
                                   t.txtPBacc[1].Text() + Range(t.txtSL1day, 2, 3)
                             : "No parabolic stop loss 2");
    out.Add(Ticked(stop2[2]) ? "Kase Dev stop loss 2 period: " + t.txtDevperiod[1].Text() +
                                   "  StdDev: " + t.txtStdDev[1].Text() + Range(t.txtSL2day, 2, 3)
                             : "No Kase Dev stop loss 2");
    out.Add(Ticked(stop2[3]) ? "Dynamic stop loss 2 period: " + t.txtDynPeriod[1].Text() +
                                   "  Nom %: " + t.txtDynamic[1].Text() + Range(t.txtSL3day, 2, 3)
                             : "No Dynamic stop loss 2");
    out.Add(Ticked(stop2[4]) ? "Exp Moving Avg stop loss 2 period: " + t.txtAvgPeriod[1].Text() +
                                   Range(t.txtSL4day, 2, 3)
                             : "No Exp Moving Avg stop loss 2");
    // The second ranges go from slot 4 to slot 6, as the buy filter in slot 5 has only one line.
    out.Add(Ticked(stop2[6]) ? "Min ROR Sell Stop 2 Mkt Days: " + t.txtSellDays[1].Text() +
                                   "  Ann %: " + t.txtSellAnn[1].Text() + Range(t.txtSL6day, 2, 3)
                             : "No Min ROR Sell Stop 2");
    out.Add(Ticked(stop2[7])
                ? "BOSS stop loss 2 period: " + t.txtAmaPeriod[1].Text() + Range(t.txtsl7day, 2, 3)
                : "No BOSS stop loss 2");
    // The trendline stop: the size, then its day range as a second item of the line.
    if (Ticked(stop[17]))
        out.Add("Trendline stop loss 1 size: " + t.txtTLSize[0].Text(), Range(t.txtSL17day, 0, 1));
    else
        out.Add("No Trendline stop loss 1");
    // With a size of 5 and days 10 to 20 the items are "Trendline stop loss 2 size: 5" and " From
    // 10 to 20"; they print with nothing between them but the blank Range begins with.
    if (Ticked(stop2[17]))
        out.Add("Trendline stop loss 2 size: " + t.txtTLSize[1].Text(), Range(t.txtSL17day, 2, 3));
    else
        out.Add("No Trendline stop loss 2");
}

void OptionLines(Lines& out, const FrmTab& t) {
    // With none of the three buttons selected the report has no trading-days line.
    if (t.optTradingDays[0].Value())
        out.Add("Trading days: Daily");
    else if (t.optTradingDays[1].Value())
        out.Add("Trading days: Weekly ");
    else if (t.optTradingDays[2].Value())
        out.Add("Trading days: User defined " + Text(t.txtTradingDays));
    // With a signal file the market risk stands in the balance box's place.
    if (!t.chkBalanceFunds.Visible())
        out.Add("   Market Risk: " + Text(t.txtMarketRisk));
    else
        out.Add(Ticked(t.chkBalanceFunds) ? "  Balance Multiple Funds: YES"
                                          : "  Balance Multiple Funds: NO");
    // Three groups of index, percent and EMA days, for buy, sell and Top % in that order, so nine
    // lines when ticked and one when not. The index and day labels repeat, and only the middle
    // line of a group tells which one it is.
    if (Ticked(t.chkAdjust)) {
        out.Add("          Adjust Index: " + Text(t.txtAdjustIndex));
        out.Add("        Adjust Buy Pct: " + Text(t.txtAdjustPct));
        out.Add("       Adjust EMA Days: " + Text(t.txtAdjustDays));
        out.Add("          Adjust Index: " + Text(t.txtAdjustIndex2));
        out.Add("       Adjust Sell Pct: " + Text(t.txtAdjustPct2));
        out.Add("       Adjust EMA Days: " + Text(t.txtAdjustdays2));
        out.Add("          Adjust Index: " + Text(t.txtAdjustIndex3));
        out.Add("      Adjust Top % Pct: " + Text(t.txtAdjustpct3));
        out.Add("       Adjust EMA Days: " + Text(t.txtAdjustdays3));
    } else {
        out.Add("   No Adjustment");
    }
    out.Add("   Signal File: " + Text(t.txtSigfile));
    if (Ticked(t.chkUseTradeSig)) out.Add("  Trade signal: " + Text(t.txtUseTradesig));
    out.Add("  Summary File: " + Text(t.txtSummaryFile));
    out.Add("   Detail File: " + Text(t.txtPrintdetail));
    out.Add("      FNU File: " + Text(t.txtFnufile));
    out.Add("     FNU Title: " + Text(t.txtFnutitle));
    out.Add("    FNU Symbol: " + Text(t.txtFnuSymbol));
}

} // namespace

std::string StrategyDescription(int listIndex) {
    // The bounds check comes before the cast: -1 would turn into a huge unsigned index. Such an
    // index gives an empty text, and the strategy line then ends after its label.
    if (listIndex < 0 || listIndex >= StrategyTypeCount) return {};
    return StrategyListCaptions[static_cast<std::size_t>(listIndex)];
}

std::vector<StrategyReportLine> StrategyReportLines(const FrmTab& frmTab,
                                                    const MarketData& market) {
    Lines out;
    HeaderLines(out, frmTab, market);
    StrategyLines(out, frmTab);
    ParameterLines(out, frmTab);
    StopLines(out, frmTab);
    OptionLines(out, frmTab);
    return out.Take();
}

void PrintStrategyReport(const FrmTab& frmTab, const MarketData& market, UserInterface& ui) {
    // Gathered before the printer is touched, so the printing loop reads no controls.
    const std::vector<StrategyReportLine> lines = StrategyReportLines(frmTab, market);
    ReportPageLayout layout(ui.GetPrinter());
    // Holds the error past the catch block, so that the message is shown after the document has
    // been dealt with.
    std::optional<RuntimeError> failure;
    try {
        layout.SetUpPrinter();
        // No line is counted here, so the layout's 56-line page rule does not come into play and
        // the report asks for no page break itself.
        for (const auto& line : lines) {
            if (line.Second.empty())
                layout.PrintLine(line.First);
            else
                layout.PrintLine(line.First, line.Second);
        }
        // Inside the try, so a failure while the document is being ended is also discarded and
        // reported.
        layout.End(false);
    } catch (const RuntimeError& e) {
        // Discarded before the message box opens, so no half-printed document waits while the
        // person reads. A failure of the discard is swallowed there, which leaves the first error
        // as the one reported.
        layout.DiscardAfterFailure();
        failure = e;
    }
    if (failure) ui.MsgBox(ReportPrintMessage(failure->Number(), failure->Description()));
}

} // namespace kv
