/*
 * Builds the table of starting captions, texts and states for the controls of `frmOpt4`, each row
 * keyed by a control's name. `Build` appends the rows through two small lambdas, one for a
 * finished row and one that expands a three-way choice into its buttons. `FrmOpt4Design` runs
 * `Build` on the first call and hands out that same table afterwards. The code here holds data and
 * touches no control itself.
 */
#include "optimizer/settings/frm_opt4.h"

namespace kv {

namespace {

using K = ControlKind;

// The names mix capitals freely, as in `txtBOperiodmin` beside `txtboperiodmax`. The view looks
// its widgets up by the same spellings, so a renamed control has to change in both places.
ScreenDesign Build() {
    ScreenDesign t;
    // Copies the row's `d` into the table, so a temporary, or the result of a chained call such as
    // `Hidden()`, can be passed straight in.
    auto add = [&](const DesignRow& r) { t.push_back(r.d); };
    // A three-way choice with button `selected` selected (-1: none).
    auto three = [&](const std::string& name, int selected) {
        for (int i = 0; i < 3; ++i) {
            // The button index picks both the element key and the caption, so the order of
            // `ThreeWayCaptions` decides what `selected` means: 0 is "Yes", 1 is "No", 2 is
            // "Optimize".
            DesignRow r = DesignOf(K::OptionButton, ElementKey(name, i),
                                   ThreeWayCaptions[static_cast<std::size_t>(i)]);
            // At most one button of a choice is ticked. With -1 the test fails for 0, 1 and 2, and
            // the choice starts with no button selected.
            if (i == selected) r.Ticked();
            add(r);
        }
    };

    add(CheckBoxRow("chkCorr", "Correlation"));
    add(LabelRow("lblMaxcorr", "Max Corr"));
    // Defaults are given as text, not numbers, so ".8" and "2.0" keep their spelling in the table.
    add(TextBoxRow("txtMaxcorrmin", ".8"));
    add(TextBoxRow("txtMaxcorrmax", "1"));
    add(LabelRow("lblPercorr", "Period"));
    add(TextBoxRow("txtpercorrmin", "50"));
    add(TextBoxRow("txtpercorrmax", "70"));

    add(LabelRow("lblEXmmkt", "Exclude MMKT from Rank"));
    three("optEXmmkt", -1);
    add(LabelRow("lblMMKTHold", "MMKT Min Holding Period"));
    add(TextBoxRow("txtMMKTHoldmin", "5"));
    add(TextBoxRow("txtMMKTholdMax", "35"));

    add(CheckBoxRow("chkPOP", "Use POP"));
    add(TextBoxRow("txtpopmin", "1.2"));
    add(TextBoxRow("txtpopmax", "4"));
    add(CheckBoxRow("chkDraven", "Use Dravenhold"));
    // Starts hidden, although the view still gives it a cell beside `chkDraven`.
    add(CheckBoxRow("chkToppct", "Top % by Vesk").Hidden());

    add(LabelRow("lblBO", "Use BOOM Option"));
    // Passing 2 ticks "Optimize"; `optBat` below starts the same way.
    three("OptBO", 2);
    add(LabelRow("lblBOperiod", "Parameter 1"));
    add(TextBoxRow("txtBOperiodmin", "20"));
    add(TextBoxRow("txtboperiodmax", "40"));
    add(LabelRow("lblBOstddev", "Parameter 2"));
    add(TextBoxRow("txtBOstddevmin", "1"));
    add(TextBoxRow("txtbostddevmax", "8"));
    add(LabelRow("lblBOmin", "Parameter 3"));
    add(TextBoxRow("txtBOminmin", "1"));
    add(TextBoxRow("txtBOminmax", "30"));

    add(LabelRow("lblBat", "Use BAT Option"));
    three("optBat", 2);
    add(LabelRow("lblBatPeriod", "Parameter 1"));
    add(TextBoxRow("txtBatPeriodMin", "20"));
    add(TextBoxRow("txtBatPeriodMax", "40"));
    add(LabelRow("lblBatstddev", "Parameter 2"));
    add(TextBoxRow("txtBatstddevmin", "1"));
    add(TextBoxRow("txtBatstddevmax", "8"));
    add(LabelRow("lblBatmin", "Parameter 3"));
    add(TextBoxRow("txtBatminmin", "1"));
    add(TextBoxRow("txtBatminMax", "30"));

    add(LabelRow("lblLogTL", "Use Log Trend Line"));
    three("optLogTL", -1);
    add(LabelRow("lblRATS", "Use RAT except BAT"));
    three("optRATS", -1);
    add(LabelRow("lblBRATS", "Use RAT with BAT"));
    three("optBRATS", -1);

    add(LabelRow("lblAdjust", "Adjust :"));
    // Passing 1 ticks "No", so with these design values `AdjustOn` in the handlers is false until
    // another button is picked.
    three("optAdjust", 1);
    // Three sets follow with equal defaults: index SP-CP, factor .25 to 2.0, EMA days 25 to 200.
    // The names of the second and third set end in 2 and 3.
    add(LabelRow("lblAdjIndex", "Adjust Index"));
    add(TextBoxRow("txtAdjIndex", "SP-CP"));
    add(LabelRow("lblAdjPct", "Adjust Strategy Parm1"));
    add(TextBoxRow("txtAdjPctmin", ".25"));
    add(TextBoxRow("txtadjpctmax", "2.0"));
    add(LabelRow("lblAdjEma", "Adjust EMA Days"));
    add(TextBoxRow("txtAdjEmamin", "25"));
    add(TextBoxRow("txtadjemamax", "200"));
    add(LabelRow("lblAdjIndex2", "Adjust Index"));
    add(TextBoxRow("txtAdjIndex2", "SP-CP"));
    add(LabelRow("lblAdjPct2", "Adjust Strategy Parm2"));
    add(TextBoxRow("txtAdjPctmin2", ".25"));
    add(TextBoxRow("txtAdjPctmax2", "2.0"));
    add(LabelRow("lblAdjEma2", "Adjust EMA Days"));
    add(TextBoxRow("txtAdjemamin2", "25"));
    add(TextBoxRow("txtAdjemamax2", "200"));
    add(LabelRow("lblAdjIndex3", "Adjust Index"));
    add(TextBoxRow("txtAdjIndex3", "SP-CP"));
    add(LabelRow("lblAdjPct3", "Adjust Top % Pct"));
    add(TextBoxRow("txtAdjPctmin3", ".25"));
    add(TextBoxRow("txtAdjPctMax3", "2.0"));
    add(LabelRow("lblAdjEma3", "Adjust EMA Days"));
    add(TextBoxRow("txtAdjemamin3", "25"));
    add(TextBoxRow("txtAdjemamax3", "200"));

    add(LabelRow("lblSignal", "Signal File"));
    add(DesignOf(K::CommandButton, "cmdSignal"));
    // No text is given here: `cmdSignal_Click` fills this box from the file dialog or empties it.
    add(TextBoxRow("txtSignal").Locked());
    add(LabelRow("lblRisk", "Market Risk"));
    add(TextBoxRow("txtRiskMin", "0"));
    add(TextBoxRow("txtRiskMax", "100"));

    add(LabelRow("lblShortLoss", "Short Loss"));
    add(TextBoxRow("txtShortLoss", ".75"));
    add(LabelRow("lblDelay", "Delay"));
    add(TextBoxRow("txtDelay", "1"));
    add(LabelRow("lblNumFunds", "# of Funds"));
    add(TextBoxRow("TxtNumFundsMin", "1"));
    add(TextBoxRow("txtNumFundsMax", "3"));
    add(LabelRow("lblToppct", "Top %"));
    add(TextBoxRow("txttoppctmin", "0"));
    add(TextBoxRow("txttoppctmax", "50"));
    add(LabelRow("lblMinhold", "STRF min hold"));
    add(TextBoxRow("txtMinhold", "30"));
    add(LabelRow("lblUminhold", "User Min Hold"));
    add(TextBoxRow("txtUminholdmin", "15"));
    add(TextBoxRow("txtUminholdmax", "45"));
    return t;
}

} // namespace

const ScreenDesign& FrmOpt4Design() {
    // A function-local static is built once, on first use, even when threads race for it, and the
    // returned reference stays valid until the program shuts down.
    static const ScreenDesign design = Build();
    return design;
}

} // namespace kv
