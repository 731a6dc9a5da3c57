/*
 * Copies the signal-file and trading-day controls of the strategy screen into a plain value that
 * the table builders can use.
 */
#include "engine/signal_choices.h"

#include "ui/strategy_screen/form/frm_tab.h"

namespace kv {

SignalChoices TakeSignalChoices(const FrmTab& t) {
    SignalChoices c;
    c.UseSignalFile = t.chkUseSigFile.Value() == 1;
    c.SignalFile = t.txtSigfile.Text();
    c.UseTradeSignalFile = t.chkUseTradeSig.Value() == 1;
    c.TradeSignalFile = t.txtUseTradesig.Text();
    // The first option set wins; with none set, Days keeps its default of None.
    if (t.optTradingDays[0].Value())
        c.Days = TradingDays::Daily;
    else if (t.optTradingDays[1].Value())
        c.Days = TradingDays::Weekly;
    else if (t.optTradingDays[2].Value())
        c.Days = TradingDays::UserDefined;
    c.StartDayText = t.txtDayone2.Text();
    c.TradingDaysText = t.txtTradingDays.Text();
    return c;
}

} // namespace kv
