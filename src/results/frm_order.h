// The fund-rank window's controls: the last test case's two ending rank lists, the end
// date, a symbol search over each list, and the OK and Print buttons.
#pragma once

#include "platform/controls/caption_controls.h"
#include "platform/controls/command_button.h"
#include "platform/controls/form.h"
#include "platform/controls/list_box.h"
#include "platform/controls/text_box.h"

namespace kv {

/// The fund-rank window `frmOrder`: caption "Kelvidore Rank", modal, no minimise or
/// maximise button.
struct FrmOrder : Form {
    /// The window with its design captions; both lists sorted by text.
    FrmOrder();

    Label lblOrder{this, "lblOrder"};                 ///< "Last test case Buy and Sell ending rank"
    Label lblOrder2{this, "lblOrder2"};               ///< "End Date:"
    Label lblDate{this, "lblDate"};                   ///< the run's end date, "mm/dd/yyyy"
    Label lblBuy{this, "lblBuy"};                     ///< "Buy Rank:"
    ListBox lstBuy{this, "lstBuy"};                   ///< the left list
    Label Label3{this, "Label3"};                     ///< "Sell Rank:"
    ListBox lstSell{this, "lstSell"};                 ///< the right list
    TextBox txtBuySearch{this, "txtBuySearch"};       ///< symbol to find in the left list
    CommandButton cmdBuySearch{this, "cmdBuySearch"}; ///< "Search"
    TextBox txtSellSearch{this, "txtSellSearch"};     ///< symbol to find in the right list
    CommandButton cmdSellSearch{this, "cmdSellSearch"}; ///< "Search"
    CommandButton cmdOK{this, "cmdOK"};                 ///< "OK"
    CommandButton cmdPrint{this, "cmdPrint"};           ///< "Print"
};

} // namespace kv
