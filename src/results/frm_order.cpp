/*
 * Gives the fund-rank form its fixed captions and turns on sorting in both lists, so their lines
 * stand in text order whatever the order of adding.
 */
#include "results/frm_order.h"

namespace kv {

FrmOrder::FrmOrder() : Form("frmOrder") {
    SetCaption("Kelvidore Rank");
    lblOrder.SetCaption("Last test case Buy and Sell ending rank");
    lblOrder2.SetCaption("End Date:");
    lblBuy.SetCaption("Buy Rank:");
    Label3.SetCaption("Sell Rank:");
    lstBuy.SetSorted(true);
    lstSell.SetSorted(true);
    cmdBuySearch.SetCaption("Search");
    cmdSellSearch.SetCaption("Search");
    cmdOK.SetCaption("OK");
    cmdPrint.SetCaption("Print");
}

} // namespace kv
