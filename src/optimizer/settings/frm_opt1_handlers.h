// Handlers of the first option screen `frmOpt`: its load rebuilds the calendar and sets
// the default days, the date boxes keep their day indexes in step, the strategy rows
// drive their slope boxes and the look-back guard, symbols are looked up in the data
// service and the family file is chosen through a dialog.
#pragma once

namespace kv {

class FrmOpt;
class OptionScreens;
struct MarketData;
class TextBox;

/// Each in-sample and out-of-sample date box takes its text as leaving it does (TakeDateText):
/// a short date becomes the day used, a text that is no date shows that day again.
void TakeOptimizerDates(FrmOpt& form, const MarketData& market);

/// Handlers of `frmOpt`, named after their controls. The constructor wires them.
class FrmOptHandlers {
public:
    /// Wires the handlers to `form`'s controls; `screens` gives the other screens, the
    /// calendar, the data service and the person.
    FrmOptHandlers(OptionScreens& screens, FrmOpt& form);
    FrmOptHandlers(const FrmOptHandlers&) = delete;
    FrmOptHandlers& operator=(const FrmOptHandlers&) = delete;

    /// Load: data directory from the settings store, calendar from the data service, the
    /// in-sample days 51..last and the out-of-sample days 85..last.
    void Form_Load();
    /// Family file dialog; Cancel asks whether to choose again.
    void cmdFamily_Click();
    /// Money-market symbol check.
    void txtMMKT_LostFocus();
    /// Alpha index symbol check.
    void txtAlphaIndex_LostFocus();
    /// A typed in-sample begin date of 10 characters sets its day index.
    void txtBegDate_KeyUp();
    /// A typed in-sample end date sets its day index.
    void txtEndDate_KeyUp();
    /// A typed out-of-sample begin date sets its day index.
    void txtOSbegdate_KeyUp();
    /// A typed out-of-sample end date sets its day index.
    void txtOSenddate_KeyUp();
    /// Takes its date, then the full look-back guard (saying where it put the date typed),
    /// then this screen takes the focus.
    void txtBegDate_LostFocus();
    /// Leaving a date box takes its text (TakeDateText).
    void DateBox_LostFocus(TextBox& dateBox, TextBox& indexBox);
    /// Row `index` ticked or cleared: its slope boxes follow, then the strategy guard.
    void chkStrategy_Click(int index);
    /// Every strategy row takes the all-strategies box's state.
    void chkAllStrat_Click();
    /// Parm1 minimum of row `index` left: the strategy guard, a move of the date said.
    void txtBuyMin_LostFocus(int index);
    /// Parm1 maximum of row `index` left: the strategy guard, a move of the date said.
    void txtBuyMax_LostFocus(int index);
    /// Parm2 minimum of row `index` left: the strategy guard, a move of the date said.
    void txtSellMin_LostFocus(int index);
    /// Parm2 maximum of row `index` left: the strategy guard, a move of the date said.
    void txtSellMAx_LostFocus(int index);
    /// GAM SMA minimum: floor of 1.
    void txtSMAMin_LostFocus();
    /// GAM SMA maximum: floor of 1.
    void txtSMAMax_LostFocus();
    /// MAM EMA minimum: floor of 1.
    void txtEMAMin_LostFocus();
    /// MAM EMA maximum: floor of 1.
    void txtemamax_LostFocus();

private:
    void Wire();
    void RebuildCalendar();

    OptionScreens& screens_;
    FrmOpt& f_;
};

} // namespace kv
