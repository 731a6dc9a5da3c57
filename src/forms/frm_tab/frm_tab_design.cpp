/*
 * Holds the strategy screen's layout as tables and turns them into one list of control records.
 * Short builder functions make a record with default settings, chained setters change what
 * differs, and the Add functions append the results tab by tab. The slot table is built first, on
 * demand, because the control list expands each slot into its check boxes, labels and text boxes.
 * Both lists are built once, at the first call, and then shared by reference. The key lookup keeps
 * pointers into the control list, so that list must stay unchanged once built. Positions in the
 * caption, column and slot tables act as numbers, so reordering them changes meaning.
 */
#include "forms/frm_tab/frm_tab_design.h"

#include <unordered_map>
#include <utility>

namespace kv {

// Indexed by the FrmTabPage value, so entry 2 must be the caption of StopLossTab. A new tab needs
// the enum, FrmTabTabCount and this table changed together: too many captions fail to compile, but
// too few leave null pointers at the end.
const std::array<const char*, FrmTabTabCount> FrmTabTabCaptions = {
    "Funds/Index",  "Strategy",     "Stop Loss",   "Buy Filters",
    "Output Files", "Summary Grid", "Detail Grid",
};

// The position is the strategy number, counted from 0: "Buy and sell using Tallisent" is 4.
// Inserting or sorting entries would renumber those after them.
const std::array<const char*, 13> StrategyListCaptions = {
    "Buy and sell using rank",
    "Buy using rank, sell using slope",
    "Buy using slope, sell using rank",
    "Buy and sell using slope",
    "Buy and sell using Tallisent",
    "Buy & Sell: Long Gain * Short Gain",
    "Buy & Sell: Long Rank * Short Rank",
    "Buy and Sell using UPI",
    "Buy & Sell: Short EMA / Long EMA",
    "Buy & Sell: General Anchored Momentum",
    "Buy & Sell: Most Anchored Momentum",
    "Buy and Sell using Alpha",
    "Buy and Sell using Sharpe Ratio",
};

// Widths are in twips, 1440 to the inch, so 1220 is about 0.85 inch and the 17 columns add up to
// 16830 twips, about 11.7 inches. The blanks inside the headings are part of the text. The doubled
// braces are needed because std::array wraps a plain array of structs.
const std::array<GridColumnDesign, 17> SummaryGridColumns = {{
    {650, "TEST", "CASE"},
    {600, "", "PARM1"},
    {600, "", "PARM2"},
    {600, "", "S/Y"},
    {1220, "  AVG   ", "ANNUAL %"},
    {1220, "MAX DRAW", " DOWN % "},
    {1220, "  MDD   ", "  DATE  "},
    {1220, "ULCER", "INDEX"},
    {1220, "ULCER", "PERF INDEX"},
    {1220, "   %   ", "WINNERS"},
    {1220, "% AVG GAIN", " PER BUY "},
    {1220, "% AVG GAIN", " WINNERS  "},
    {1220, "% AVG LOSS", "  LOSERS  "},
    {800, " AVG ", " STRF"},
    {800, " ", " BETA "},
    {800, " ", " CORR "},
    {1000, " ", "ALPHA"},
}};

// Two tables side by side: columns 0 to 12 describe single trades, column 13 has blank headings
// and separates them, and columns 14 to 21 hold totals per fund. "FUND SYMBOL" heads both column 7
// and column 14, so a column has to be found by its index, not by its heading.
const std::array<GridColumnDesign, 22> DetailGridColumns = {{
    {500, "TEST", "CASE"},
    {450, "", "BUY"},
    {450, "", "SEL"},
    {450, "", "ACC"},
    {1050, " BUY ", "SIGNAL"},
    {1000, " SELL ", "SIGNAL"},
    {800, "DAYS", "HELD"},
    {850, "FUND", "SYMBOL"},
    {450, "", "WHY"},
    {1000, "TRADE", "GAIN %"},
    {1000, " % IN  ", "ACCOUNT"},
    {850, "% IN", "MMKT"},
    {1000, "COMBINED", "RETURN"},
    {1000, "", ""},
    {900, "FUND", "SYMBOL"},
    {1200, "# TIMES", "PURCHASED"},
    {1000, "%", "WINNERS"},
    {1000, "% SUM", "OF GAINS"},
    {1000, "% MAX", "GAIN"},
    {1000, "% MIN", "GAIN"},
    {1000, "% AVG", "GAIN"},
    {1000, "% ANNUAL", "GAIN"},
}};

namespace {

using K = ControlKind;

// Small builder so each row of the table reads as one line.
struct Row {
    // The record being built. The Add functions copy it into their list, so the row itself can be
    // a temporary.
    ControlDesign d;
    // Like the other setters, returns the row itself so that calls can be chained. The reference
    // is good until the end of the full expression when the row is a temporary, so pass the chain
    // straight to add or copy it; do not keep the reference.
    Row& Hidden() {
        d.visible = false;
        return *this;
    }
    Row& Disabled() {
        d.enabled = false;
        return *this;
    }
    // Separate from Disabled: this sets the flag against editing and leaves enabled as it was, so
    // a locked box still counts as enabled in the design.
    Row& Locked() {
        d.locked = true;
        return *this;
    }
    // Zero is the default and means no limit, so call this just for boxes that need one.
    Row& Max(int n) {
        d.maxLength = n;
        return *this;
    }
    // Serves check boxes and option buttons alike. It does not clear the other buttons of a group,
    // so the tables must tick one button per group themselves.
    Row& Ticked() {
        d.tick = 1;
        return *this;
    }
    // Stores the frame's key as plain text and does not check that such a frame exists, so a
    // misspelt key passes unnoticed here. In the tables below each frame is added before the
    // controls that name it.
    Row& In(std::string frame) {
        d.container = std::move(frame);
        return *this;
    }
};

// Common base of the short builders. Every control starts visible, enabled, unlocked, unticked,
// without a length limit and outside any frame; the setters record the exceptions.
Row Make(K kind, std::string key, int tab, std::string value = "") {
    // The values are matched to the fields of ControlDesign by position: after value come tick,
    // visible, enabled, locked, maxLength and container. Inserting or moving a field there needs
    // the same change here, and since bool and int convert to each other a slip may still compile.
    ControlDesign d{std::move(key), kind, tab, std::move(value), 0, true, true, false, 0, {}};
    return Row{std::move(d)};
}
// For a text box the value is its starting text; the label, check box, option button and frame
// builders below pass their caption through the same field.
Row Txt(std::string key, int tab, std::string text = "") {
    return Make(K::TextBox, std::move(key), tab, std::move(text));
}
Row Lbl(std::string key, int tab, std::string caption) {
    return Make(K::Label, std::move(key), tab, std::move(caption));
}
Row Chk(std::string key, int tab, std::string caption) {
    return Make(K::CheckBox, std::move(key), tab, std::move(caption));
}
Row Opt(std::string key, int tab, std::string caption) {
    return Make(K::OptionButton, std::move(key), tab, std::move(caption));
}
Row Fra(std::string key, int tab, std::string caption) {
    return Make(K::Frame, std::move(key), tab, std::move(caption));
}
// A spin button has neither text nor caption, so its value stays empty.
Row Spn(std::string key, int tab) {
    return Make(K::SpinButton, std::move(key), tab);
}
// Builds the key of one element of a control array: El("chkStopLoss", 14) gives "chkStopLoss(14)".
// Lookups compare whole keys, so the brackets must be written this way, without spaces, wherever a
// key is typed by hand.
std::string El(const std::string& name, int i) {
    return name + "(" + std::to_string(i) + ")";
}

// Builds the slots in number order, because AddSlots uses the slot number as the index into this
// vector. Each tab value must also agree with the order arrays in the header, since AddSlots picks
// slots from those and does not read the tab field.
std::vector<SlotDesign> BuildSlots() {
    const int S = StopLossTab, F = BuyFiltersTab;
    std::vector<SlotDesign> s;
    // Fields go in by position: slot, caption, sellStop, tab, day box name, parameter rows,
    // adjustment, enabled at design. Here adjustment 0 ties the slot to "Adjust Trailing Loss",
    // and the final false makes its day and parameter boxes start disabled. The list {0, 1} gives
    // one "Loss %" box for each of the two day ranges.
    s.push_back({0,
                 "Trailing",
                 true,
                 S,
                 "txtSL0day",
                 {{"lblcutlosspcent", "Loss %", "txtcutlosspcent", {0, 1}, "10"}},
                 0,
                 false});
    s.push_back({1,
                 "Parabolic",
                 true,
                 S,
                 "txtSL1day",
                 {{"lblPBstart", "Start", "txtPBstart", {0, 1}, ".02"},
                  {"lblPBMax", "Maximum", "txtPBMax", {0, 1}, ".2"},
                  {"lblPBacc", "Acceleration", "txtPBacc", {0, 1}, ".0001"}},
                 -1,
                 false});
    s.push_back({2,
                 "Kase Dev",
                 true,
                 S,
                 "txtSL2day",
                 {{"lblDevperiod", "Period", "txtDevperiod", {0, 1}, "30"},
                  {"lblStdDev", "StdDev", "txtStdDev", {0, 1}, "5"}},
                 -1,
                 false});
    s.push_back({3,
                 "Dynamic",
                 true,
                 S,
                 "txtSL3day",
                 {{"lblDynamic", "Nominal %", "txtDynamic", {0, 1}, "8"},
                  {"lblDynPeriod", "Period", "txtDynPeriod", {0, 1}, "30"}},
                 -1,
                 false});
    s.push_back({4,
                 "Exponential Moving Avg",
                 true,
                 S,
                 "txtSL4day",
                 {{"lblAvgPeriod", "Period", "txtAvgPeriod", {0, 1}, "50"}},
                 1,
                 false});
    // A buy filter has no day ranges, so sellStop is false and the day box name is empty. The {0}
    // still makes array keys, "txtBuyAnn(0)" and "txtBuyDays(0)", unlike the later filters with
    // empty lists, whose boxes have plain keys.
    s.push_back({5,
                 "Min ROR Buy Filter",
                 false,
                 F,
                 "",
                 {{"lblBuyAnn", "Min Ann %", "txtBuyAnn", {0}, "8"},
                  {"lblBuyDays", "Mkt Days", "txtBuyDays", {0}, "50"}},
                 -1,
                 false});
    s.push_back({6,
                 "Min ROR Sell Stop",
                 true,
                 S,
                 "txtSL6day",
                 {{"lblSellAnn", "Min Ann %", "txtSellAnn", {0, 1}, "5"},
                  {"lblSellDays", "Mkt Days", "txtSellDays", {0, 1}, "50"}},
                 -1,
                 false});
    // The day box name is spelt with a small "sl" here, unlike the other slots. Keys are compared
    // with case, so the first box is found as "txtsl7day(0)". From this slot on, the boxes start
    // enabled.
    s.push_back({7,
                 "BOSS",
                 true,
                 S,
                 "txtsl7day",
                 {{"lblAMAPeriod", "Value", "txtAmaPeriod", {0, 1}, "100"}},
                 -1,
                 true});
    s.push_back({8,
                 "RSI",
                 true,
                 S,
                 "txtSL8day",
                 {{"lblRSIPeriod", "RSI Period", "txtRSIPeriod", {0, 1}, "14"},
                  {"lblRSITrigger", "RSI Trigger", "txtRSITrigger", {0, 1}, "50"}},
                 -1,
                 true});
    // The empty element list means one box whose key is the bare name, "txtEMABuyPeriod".
    // Adjustment 2 selects "Adjust EMA Buy Filter".
    s.push_back({9,
                 "Exponential Moving Avg Buy Filter",
                 false,
                 F,
                 "",
                 {{"lblEMABuyPeriod", "Period", "txtEMABuyPeriod", {}, "50"}},
                 2,
                 true});
    s.push_back({10,
                 "Parabolic Buy Filter",
                 false,
                 F,
                 "",
                 {{"lblParaBuyStart", "Start", "txtParaBuyStart", {}, ".02"},
                  {"lblParaBuyMax", "Maximum", "txtParaBuyMax", {}, ".2"},
                  {"lblParaBuyAcc", "Acceleration", "txtParaBuyAcc", {}, ".0001"}},
                 -1,
                 true});
    s.push_back({11,
                 "RSI Buy Filter",
                 false,
                 F,
                 "",
                 {{"lblRSIBuyPeriod", "RSI Period", "txtRSIBuyPeriod", {}, "14"},
                  {"lblRSIBuyTrigger", "RSI Trigger", "txtRSIBuyTrigger", {}, "50"}},
                 -1,
                 true});
    s.push_back({12,
                 "Correlation Buy Filter",
                 false,
                 F,
                 "",
                 {{"lblCorrBuyPeriod", "Period", "txtCorrBuyPeriod", {}, "50"},
                  {"lblCorrBuy", "Correlation", "txtCorrBuy", {}, ".75"}},
                 -1,
                 true});
    s.push_back({13,
                 "Beta Buy Filter",
                 false,
                 F,
                 "",
                 {{"lblBetaBuyPeriod", "Period", "txtBetaBuyPeriod", {}, "50"},
                  {"lblBetaBuy", "Beta", "txtBetaBuy", {}, "1.5"}},
                 3,
                 true});
    // Takes elements 0 and 1 of txtShortPeriod and txtLongPeriod; element 2 of the same arrays
    // belongs to slot 15 on the other tab.
    s.push_back({14,
                 "EMA Crossover",
                 true,
                 S,
                 "txtSL14day",
                 {{"lblShortPeriod", "Short EMA", "txtShortPeriod", {0, 1}, "5"},
                  {"lblLongPeriod", "Long EMA", "txtLongPeriod", {0, 1}, "50"}},
                 -1,
                 true});
    // Shares its box arrays with slot 14, which is why the element is 2: the keys are
    // "txtShortPeriod(2)" and "txtLongPeriod(2)". Using 0 or 1 here would produce keys that the
    // "Stop Loss" tab already has.
    s.push_back({15,
                 "EMA Crossover Buy",
                 false,
                 F,
                 "",
                 {{"lblShortPeriodBuy", "Short EMA", "txtShortPeriod", {2}, "5"},
                  {"lblLongPeriodBuy", "Long EMA", "txtLongPeriod", {2}, "50"}},
                 -1,
                 true});
    s.push_back({16,
                 "Trendline Buy Filter",
                 false,
                 F,
                 "",
                 {{"lblTLBuySize", "Size", "txtTLBuySize", {}, "3"}},
                 -1,
                 true});
    s.push_back({17,
                 "Trendline",
                 true,
                 S,
                 "txtSL17day",
                 {{"lblTLSize", "Size", "txtTLSize", {0, 1}, "3"}},
                 -1,
                 true});
    return s;
}

// The captions of the four adjustments and the slot each belongs to.
const std::array<const char*, 4> AdjustCaptions = {
    "Adjust Trailing Loss", "Adjust EMA Stop", "Adjust EMA Buy Filter", "Adjust Beta Buy Filter"};

void AddFundsIndexTab(std::vector<ControlDesign>& t) {
    const int P = FundsIndexTab;
    // Copies the record out of the row, so the temporary may vanish after the call. The order of
    // these calls is the order of the list, which the view follows.
    auto add = [&](const Row& r) { t.push_back(r.d); };
    add(Lbl("lblNames", P, "Families available for selection: "));
    add(Txt("txtNames", P));
    add(Make(K::ListBox, "lstNames", P));
    add(Lbl("lblIndex", P, "Money Market Fund:"));
    add(Txt("txtIndex", P));
    add(Make(K::ListBox, "lstIndex", P));
    // The hidden flag is set on the frame alone. The two option buttons inside keep visible = true
    // in their own records and point to the frame through their container.
    add(Fra("frmSelect", P, "Families/Individual").Hidden());
    add(Opt("optSelect(0)", P, "Families").Ticked().In("frmSelect"));
    add(Opt("optSelect(1)", P, "Individual").In("frmSelect"));
    add(Fra("fraBetaCorr", P, "Beta/Corr"));
    add(Lbl("lblStratIndex", P, "Beta/Corr Index").In("fraBetaCorr"));
    add(Txt("txtStratIndex", P, "SP-CP").In("fraBetaCorr"));
    add(Lbl("lblStratPeriod", P, "Beta/Corr Period").In("fraBetaCorr"));
    add(Txt("txtStratPeriod", P, "50").In("fraBetaCorr"));
    add(Opt("optMinBetaCorr(0)", P, "With Correlation").Ticked().In("fraBetaCorr"));
    add(Opt("optMinBetaCorr(1)", P, "Without Correlation").In("fraBetaCorr"));
    add(Fra("fraCorr", P, "Correlation Limit"));
    add(Chk("chkCorr", P, "Correlation").In("fraCorr"));
    // The limit's boxes follow the unticked "Correlation" box.
    add(Lbl("lblMaxCorr", P, "Max Corr").In("fraCorr"));
    add(Txt("txtMaxCorr", P, ".8").Disabled().In("fraCorr"));
    add(Spn("spnMaxCorr", P).Disabled().In("fraCorr"));
    add(Lbl("lblCorrPeriod", P, "Period").In("fraCorr"));
    add(Txt("txtCorrPeriod", P, "50").Disabled().In("fraCorr"));
    add(Spn("spnCorrPeriod", P).Disabled().In("fraCorr"));
    add(Lbl("lblMmktminhold", P, "Money Market Min Hold"));
    add(Txt("txtMmktminhold", P, "30"));
    add(Spn("spnMmktminhold", P));
    add(Chk("chkExclude", P, "Exclude Money Market From Ranking"));
}

// Rows that repeat the same pattern come from small local tables, the rest are added one by one.
// Each table entry turns into neighbouring records, so a label is followed directly by its box.
void AddStrategyTab(std::vector<ControlDesign>& t) {
    const int P = StrategyTab;
    auto add = [&](const Row& r) { t.push_back(r.d); };
    add(Lbl("lblStrategy", P, "Buy and sell strategy:"));
    add(Make(K::ComboBox, "cboStrategy", P));
    add(Chk("chkBuysel", P, "Set sell rank = buy rank"));
    struct Field {
        const char* label;
        const char* caption;
        const char* box;
        const char* text;
        const char* spin;
    };
    const Field periods[] = {
        {"lblBuymin", "Buy min", "txtBuymin", "29", "spnBuymin"},
        {"lblBuymax", "Buy max", "txtBuymax", "29", "spnBuymax"},
        {"lblBuyDelta", "Buy Delta", "txtBuyDelta", "1", "spnBuyDelta"},
        {"lblSelmin", "Sell min", "txtSelmin", "5", "spnSelmin"},
        {"lblSelmax", "Sell max", "txtSelmax", "50", "spnSelmax"},
        {"lblSelDelta", "Sell Delta", "txtSelDelta", "1", "spnSelDelta"},
    };
    for (const Field& f : periods) {
        add(Lbl(f.label, P, f.caption));
        Row box = Txt(f.box, P, f.text);
        // The limit of 5 characters applies to this box alone; the other five keep 0, no limit.
        // The std::string makes the comparison look at the characters, where comparing two const
        // char* values would compare addresses.
        if (std::string(f.box) == "txtBuymin") box.Max(5);
        add(box);
        add(Spn(f.spin, P));
    }
    // The pairwise-strength ranges show only for that strategy; their spin buttons stay
    // visible and enabled until the strategy list lays the screen out.
    const Field ranges[] = {
        {"lblMinTS1", "Min TS 1", "txtMinTS1", "2", "spnMinTS1"},
        {"lblMaxTS1", "Max TS 1", "txtMaxTS1", "50", "spnMaxTS1"},
        {"lblDeltaTS1", "Delta TS 1", "txtDeltaTS1", "1", "spnDeltaTS1"},
        {"lblMinTS2", "Min TS 2", "txtMinTS2", "2", "spnMinTS2"},
        {"lblMaxTS2", "Max TS 2", "txtMaxTS2", "50", "spnMaxTS2"},
        {"lblDeltaTS2", "Delta TS 2", "txtDeltaTS2", "1", "spnDeltaTS2"},
    };
    for (const Field& f : ranges) {
        add(Lbl(f.label, P, f.caption).Hidden().Disabled());
        add(Txt(f.box, P, f.text).Hidden().Disabled());
        add(Spn(f.spin, P));
    }
    add(Lbl("lblSMAPeriod", P, "GAM SMA Period"));
    add(Txt("txtSMAPeriod", P, "3"));
    // The key has a small "p" in "period" while the box has "txtSMAPeriod". Deriving one key from
    // the other by swapping the prefix would miss, because lookups respect case.
    add(Spn("spnSMAperiod", P));
    // Stands where txtSMAPeriod stands; the strategy list shows it for the alpha strategy.
    add(Txt("txtAlphaIndex", P).Hidden());

    add(Lbl("lblDayone", P, "Start date"));
    add(Txt("txtDayone", P).Max(10));
    add(Spn("spnDayone", P));
    add(Txt("txtDayone2", P).Hidden());
    add(Lbl("lblDayend", P, "End date"));
    add(Txt("txtDayend", P).Max(10));
    add(Spn("spnDayend", P));
    // This key begins with a capital "T", unlike the other text boxes, and has to be typed that
    // way to be found.
    add(Txt("TxtDayend2", P).Hidden());

    add(Lbl("lblMany", P, "# funds"));
    add(Txt("txtMany", P, "1"));
    add(Spn("spnMany", P));
    add(Lbl("lblTopholdpcent", P, "Top %"));
    add(Txt("txtTopholdpcent", P, "50"));
    add(Lbl("lblDelay", P, "Delay"));
    add(Txt("txtDelay", P, "0"));
    add(Spn("spnDelay", P));
    add(Lbl("lblMinhold", P, "STRF Min hold"));
    add(Txt("txtMinhold", P, "30"));
    add(Lbl("lblUMinHold", P, "User Min Hold"));
    add(Txt("txtUMinHold", P, "30"));
    add(Lbl("lblShortsaleloss", P, "Short loss"));
    add(Txt("txtShortsaleloss", P, ".75"));

    add(Fra("fraBuySlope", P, " Buy Slope Type "));
    // All three buy slope buttons start disabled, while the sell slope buttons below start
    // enabled. The tick on element 1 is recorded regardless, so a choice exists as soon as the
    // group is enabled.
    add(Opt("optBuySlope(0)", P, "Linear").Disabled().In("fraBuySlope"));
    add(Opt("optBuySlope(1)", P, "Non-linear ").Ticked().Disabled().In("fraBuySlope"));
    add(Opt("optBuySlope(2)", P, "Quadratic").Disabled().In("fraBuySlope"));
    add(Fra("fraSellSlope", P, " Sell Slope Type "));
    add(Opt("optSellSlope(0)", P, "Linear").In("fraSellSlope"));
    add(Opt("optSellSlope(1)", P, "Non-linear").Ticked().In("fraSellSlope"));
    add(Opt("optSellSlope(2)", P, "Quadratic").In("fraSellSlope"));
    add(Fra("fraTradingDays", P, "Trading Days"));
    add(Opt("optTradingDays(0)", P, "Daily").Ticked().In("fraTradingDays"));
    add(Opt("optTradingDays(1)", P, "Weekly").In("fraTradingDays"));
    add(Opt("optTradingDays(2)", P, "User Defined").In("fraTradingDays"));
    add(Lbl("lblTradingDays", P, "Days").In("fraTradingDays"));
    // Starts disabled although its label is not; the ticked button of this group is "Daily", not
    // "User Defined".
    add(Txt("txtTradingDays", P, "30").Disabled().In("fraTradingDays"));

    add(Lbl("lblBandPeriod", P, "Period"));
    add(Lbl("lblBandStdDev", P, "StdDev"));
    add(Lbl("lblBandMin", P, "Min"));
    add(Chk("chkBO", P, "BOOM"));
    add(Txt("txtBOperiod", P, "30"));
    add(Txt("txtBOstddev", P, "4"));
    add(Txt("txtBOmin", P, "1"));
    add(Chk("chkBat", P, "BAT"));
    add(Txt("txtBatPeriod", P, "30"));
    add(Txt("txtBatstddev", P, "4"));
    add(Txt("txtBatmin", P, "1"));
    add(Chk("chkBRats", P, "RAT with BAT"));
    add(Chk("chkRATS", P, "RAT except BAT"));
    add(Chk("chkTrend", P, "Use POP"));
    add(Txt("txtTrend", P, "1"));
    add(Chk("chkShorttrading", P, "Use Short Trading"));
    add(Chk("chkLogTL", P, "Use Log Trendline"));
    // Shown by the start-up.
    add(Chk("chkUseDravenhold", P, "Use Dravenhold Option").Hidden());

    add(Fra("fraAdjust", P, "Adjust by Index"));
    add(Chk("chkAdjust", P, "Adjust ").In("fraAdjust"));
    const Field sets[] = {
        {"lblAdjustIndex", "Adjust Index", "txtAdjustIndex", "SP-CP", nullptr},
        {"lblAdjustPct", "Adjust Strategy Parm1", "txtAdjustPct", ".5", nullptr},
        {"lblAdjustDays", "Adjust EMA Days", "txtAdjustDays", "100", nullptr},
        {"lblAdjustIndex2", "Adjust Index", "txtAdjustIndex2", "SP-CP", nullptr},
        {"lblAdjustPct2", "Adjust Strategy Parm2", "txtAdjustPct2", ".5", nullptr},
        {"lblAdjustdays2", "Adjust EMA Days", "txtAdjustdays2", "100", nullptr},
        {"lblAdjustIndex3", "Adjust Index", "txtAdjustIndex3", "SP-CP", nullptr},
        {"lblAdjustpct3", "Adjust Top % Pct", "txtAdjustpct3", ".5", nullptr},
        {"lblAdjustdays3", "Adjust EMA Days", "txtAdjustdays3", "100", nullptr},
    };
    // The entries have a null spin key, and this loop must not pass it to Spn: building a
    // std::string from a null pointer is undefined behaviour. The factor box of each set stands
    // between its index and its days.
    for (const Field& f : sets) {
        add(Lbl(f.label, P, f.caption).In("fraAdjust"));
        add(Txt(f.box, P, f.text).In("fraAdjust"));
    }

    add(Fra("fraSignal", P, "Signal Files"));
    add(Chk("chkUseSigFile", P, "Use Signal File").In("fraSignal"));
    add(Txt("txtSigfile", P).Locked().Hidden().In("fraSignal"));
    // The one check box that the design starts ticked; the other ticks belong to option buttons.
    add(Chk("chkBalanceFunds", P, "Balance Multiple Funds").Ticked().In("fraSignal"));
    add(Lbl("lblMarketRisk", P, "Market Risk").Hidden().In("fraSignal"));
    add(Txt("txtMarketRisk", P, "0").Hidden().In("fraSignal"));
    add(Spn("spnMarketRisk", P).Hidden().In("fraSignal"));
    // Shown by the start-up.
    add(Chk("chkUseTradeSig", P, "Use Trade Signal").Hidden().In("fraSignal"));
    add(Txt("txtUseTradesig", P).Locked().Hidden().In("fraSignal"));
}

// Expands the slots of one tab into controls. StopLossTab selects the stops, and any other value
// selects the buy filters, so call it with one of those two tabs. For each slot the order is check
// boxes, day bounds, parameters, adjustment, then extras.
void AddSlots(std::vector<ControlDesign>& t, int tab) {
    auto add = [&](const Row& r) { t.push_back(r.d); };
    if (tab == StopLossTab) {
        // These two labels belong to the tab as a whole and are added once, before the loop over
        // the slots.
        add(Lbl("lblSL1to(0)", tab, "  to"));
        add(Lbl("lblSL1to(1)", tab, "  to"));
    }
    // The two order arrays differ in length and therefore in type, so both are copied into a
    // vector to give the conditional one common type. Binding the temporary to a const reference
    // keeps it alive until the function returns.
    const auto& order =
        tab == StopLossTab ? std::vector<int>(StopLossTabOrder.begin(), StopLossTabOrder.end())
                           : std::vector<int>(BuyFiltersTabOrder.begin(), BuyFiltersTabOrder.end());
    for (int n : order) {
        // The slot number doubles as the vector index. It is the position in the slot table, not
        // on the tab: the sixth stop shown is slot 7, and its check box is "chkStopLoss(7)".
        const SlotDesign& s = FrmTabSlots()[static_cast<std::size_t>(n)];
        // Adds a day or parameter box in the state the slot asks for. The row comes in by value,
        // so disabling it changes this copy and nothing else.
        auto box = [&](Row r) {
            if (!s.boxesEnabledAtDesign) r.Disabled();
            add(r);
        };
        add(Chk(El("chkStopLoss", n), tab, s.caption));
        if (s.sellStop) {
            add(Chk(El("chkStopLoss2", n), tab, ""));
            // Starting bounds of the two day ranges, from and to in turn: 1 to 30, then 31 to
            // 9999. The second begins the day after the first ends. For slot 0 they go into
            // "txtSL0day(0)" to "txtSL0day(3)".
            const char* bounds[] = {"1", "30", "31", "9999"};
            for (int i = 0; i < 4; ++i) box(Txt(El(s.dayBoxes, i), tab, bounds[i]));
        }
        for (const SlotParameter& p : s.params) {
            add(Lbl(p.label, tab, p.caption));
            // With no elements listed, the name itself is the key and the loop below runs zero
            // times. With {0, 1} this line is skipped and the loop adds two boxes with the same
            // text, such as "txtRSIPeriod(0)" and "txtRSIPeriod(1)", both "14".
            if (p.elements.empty()) box(Txt(p.box, tab, p.text));
            for (int e : p.elements) box(Txt(El(p.box, e), tab, p.text));
        }
        // Minus one means the slot has no adjustment; otherwise the number is the array element
        // for all seven controls and the index into AdjustCaptions, so it must stay within 0 to 3.
        // These boxes go through add, not box, and so start enabled even in slot 0, whose own
        // boxes are disabled.
        if (s.adjustment >= 0) {
            const int k = s.adjustment;
            add(Chk(El("chkAdj", k), tab, AdjustCaptions[static_cast<std::size_t>(k)]));
            add(Lbl(El("lblAdjIndex", k), tab, "Index"));
            add(Txt(El("txtAdjIndex", k), tab, "SP-CP"));
            add(Lbl(El("lblAdjFac", k), tab, "Factor"));
            add(Txt(El("txtAdjFac", k), tab, ".5"));
            add(Lbl(El("lblAdjDays", k), tab, "EMA Days"));
            add(Txt(El("txtAdjDays", k), tab, "200"));
        }
        // The Beta filter has a choice that the slot table has no field for, so its option buttons
        // are added here. They sit directly on the tab, without a frame.
        if (n == 13) {
            add(Opt("optBetaBuyCorr(0)", tab, "With Correlation").Ticked());
            add(Opt("optBetaBuyCorr(1)", tab, "Without Correlation"));
        }
    }
}

// Puts the filter slots first and the frame for combining systems after them. Calling AddSlots for
// this tab from BuildDesign as well would add every filter control twice.
void AddBuyFiltersTab(std::vector<ControlDesign>& t) {
    const int P = BuyFiltersTab;
    auto add = [&](const Row& r) { t.push_back(r.d); };
    AddSlots(t, P);
    add(Fra("fraCombine", P, "Combine System With"));
    add(Lbl("lblSysName", P, "System Name").In("fraCombine"));
    add(Lbl("lblSysWeight", P, "Weight%").In("fraCombine"));
    add(Chk("chkSys1", P, "").In("fraCombine"));
    add(Txt("txtSys1Name", P).In("fraCombine"));
    add(Txt("txtSys1Weight", P, "0").In("fraCombine"));
    add(Chk("chkSys2", P, "").In("fraCombine"));
    add(Txt("txtSys2Name", P).In("fraCombine"));
    add(Txt("txtSys2Weight", P, "0").In("fraCombine"));
}

void AddOutputFilesTab(std::vector<ControlDesign>& t) {
    const int P = OutputFilesTab;
    auto add = [&](const Row& r) { t.push_back(r.d); };
    add(Make(K::CommandButton, "cmdSummary", P, "Output Files"));
    add(Txt("txtSummaryFile", P).Locked());
    add(Chk("chkPrintDetail", P, "Create Detail File"));
    add(Txt("txtPrintdetail", P).Locked().Hidden());
    add(Chk("chkMakeSig", P, "Make Signal File"));
    add(Txt("txtMakeSig", P).Hidden());
    // Label and box are hidden as a pair, so whatever shows one has to show the other too.
    add(Lbl("lblMakeSigDesc", P, "Signal Description:").Hidden());
    add(Txt("txtMakeSigDesc", P).Hidden());
    add(Chk("chkMakeFNU", P, "Make FNU File"));
    add(Txt("txtFnufile", P).Locked().Hidden());
    add(Lbl("lblFnutitle", P, "FNU Title:"));
    // Starts with a single blank, not with empty text, so a test for an empty title would not
    // match the untouched box.
    add(Txt("txtFnutitle", P, " ").Locked().Hidden().Max(40));
    add(Lbl("lblFnuSymbol", P, "FNU Symbol:"));
    add(Txt("txtFnuSymbol", P, " ").Locked().Hidden().Max(5));
}

// Collects the window's own controls first and then the tabs in tab number order. The two grid
// tabs have so few controls that they are added right here.
std::vector<ControlDesign> BuildDesign() {
    std::vector<ControlDesign> t;
    auto add = [&](const Row& r) { t.push_back(r.d); };
    add(Make(K::TabStrip, "tabMain", WindowLevel));
    add(Lbl("lblDefault", WindowLevel, ""));
    add(Make(K::CommonDialog, "CMDialog1", WindowLevel).Hidden());
    // For this control the value holds a file pattern, neither a caption nor typed text.
    add(Make(K::FileListBox, "File1", WindowLevel, "*.FAM").Hidden());
    AddFundsIndexTab(t);
    AddStrategyTab(t);
    AddSlots(t, StopLossTab);
    AddBuyFiltersTab(t);
    AddOutputFilesTab(t);
    add(Make(K::Grid, "grdSummary", SummaryGridTab));
    add(Lbl("lblCancel", SummaryGridTab, "Press CANCEL to stop execution").Hidden());
    add(Make(K::CommandButton, "cmdCancel", SummaryGridTab, "Cancel").Hidden());
    add(Make(K::Grid, "grdDetail", DetailGridTab));
    return t;
}

} // namespace

// The table is built at the first call, and C++ guarantees that this happens once even with
// several threads. BuildSlots must not call this function, directly or through the control list,
// because re-entering the initialisation of a static is undefined behaviour.
const std::vector<SlotDesign>& FrmTabSlots() {
    static const std::vector<SlotDesign> slots = BuildSlots();
    return slots;
}

// Built once like the slots. The first call also builds the slot table, since AddSlots reads it;
// the dependency must run in that direction alone.
const std::vector<ControlDesign>& FrmTabDesign() {
    static const std::vector<ControlDesign> design = BuildDesign();
    return design;
}

std::string_view FrmTabRowTitle(std::string_view key) {
    // The BOOM and BAT boxes stand under the headings "Period", "StdDev" and "Min" in the
    // row of their check box; the merged systems' under "System Name" and "Weight%" in rows
    // whose check boxes have no caption; each adjustment set is a row whose index and EMA
    // days stand beside its factor.
    static const std::pair<std::string_view, std::string_view> kTitles[] = {
        {"txtBOperiod", "\"Period\" of \"BOOM\""},
        {"txtBOstddev", "\"StdDev\" of \"BOOM\""},
        {"txtBOmin", "\"Min\" of \"BOOM\""},
        {"txtBatPeriod", "\"Period\" of \"BAT\""},
        {"txtBatstddev", "\"StdDev\" of \"BAT\""},
        {"txtBatmin", "\"Min\" of \"BAT\""},
        {"txtSys1Name", "\"System Name\" of the first system of \"Combine System With\""},
        {"txtSys1Weight", "\"Weight%\" of the first system of \"Combine System With\""},
        {"txtSys2Name", "\"System Name\" of the second system of \"Combine System With\""},
        {"txtSys2Weight", "\"Weight%\" of the second system of \"Combine System With\""},
        {"txtAdjustIndex", "\"Adjust Index\" beside \"Adjust Strategy Parm1\""},
        {"txtAdjustDays", "\"Adjust EMA Days\" beside \"Adjust Strategy Parm1\""},
        {"txtAdjustIndex2", "\"Adjust Index\" beside \"Adjust Strategy Parm2\""},
        {"txtAdjustdays2", "\"Adjust EMA Days\" beside \"Adjust Strategy Parm2\""},
        {"txtAdjustIndex3", "\"Adjust Index\" beside \"Adjust Top % Pct\""},
        {"txtAdjustdays3", "\"Adjust EMA Days\" beside \"Adjust Top % Pct\""},
    };
    // A linear search is enough for 16 entries. The returned view points at a string literal, so
    // it stays valid for the whole run. "txtBOmin" gives "Min" of "BOOM", quotes included.
    for (const auto& [k, title] : kTitles)
        if (k == key) return title;
    // An empty title is a normal answer, not an error: "txtBuymin", for example, has a caption of
    // its own and is not in the table.
    return {};
}

const ControlDesign* FindFrmTabDesign(std::string_view key) {
    // Built at the first lookup and kept. If a key occurred twice, emplace would keep the first
    // control and silently ignore the later one.
    static const std::unordered_map<std::string, const ControlDesign*> byKey = [] {
        std::unordered_map<std::string, const ControlDesign*> m;
        // The loop variable has to be a reference: the map stores its address, which must be that
        // of the element in the static list and not of a copy that dies with each pass.
        for (const ControlDesign& d : FrmTabDesign()) m.emplace(d.key, &d);
        return m;
    }();
    // The map is keyed by std::string and its default hash takes no string_view, so a temporary
    // string is made for the search. The match is exact, with case and element number.
    auto it = byKey.find(std::string(key));
    // An unknown key gives null, so callers must test the result before using it. A pointer that
    // is returned belongs to the static list and must not be deleted.
    return it == byKey.end() ? nullptr : it->second;
}

} // namespace kv
