/*
 * Copies the output and merge choices from the strategy screen's controls into a plain value, so
 * later edits on the screen do not reach a run that holds the copy.
 */
#include "engine/run_output_choices.h"

#include "ui/strategy_screen/form/frm_tab.h"

namespace kv {

RunOutputChoices TakeRunOutputChoices(const FrmTab& t) {
    RunOutputChoices c;
    // Only the value 1 counts as checked, here and for the boxes below.
    c.MakeSignalFile = t.chkMakeSig.Value() == 1;
    c.SignalFile = t.txtMakeSig.Text();
    c.SignalDescription = t.txtMakeSigDesc.Text();
    c.FnuFile = t.txtFnufile.Text();
    c.FnuSymbol = t.txtFnuSymbol.Text();
    c.FnuTitle = t.txtFnutitle.Text();
    c.DetailFile = t.txtPrintdetail.Text();
    c.SummaryFile = t.txtSummaryFile.Text();
    c.BetaCorrIndex = t.txtStratIndex.Text();
    c.SellEqualsBuy = t.chkBuysel.Value() == 1;
    c.System1 = t.chkSys1.Value() == 1;
    c.System2 = t.chkSys2.Value() == 1;
    c.System1Symbol = t.txtSys1Name.Text();
    c.System2Symbol = t.txtSys2Name.Text();
    return c;
}

} // namespace kv
