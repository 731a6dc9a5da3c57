// The fund-rank window's handlers: Function > Fund Rank builds the last test case's two
// ending rank lists and shows them; the window finds a symbol in either list, shows a
// fund's full name and prints both lists side by side.
#pragma once

#include "results/fund_rank.h"

#include <functional>
#include <string>
#include <vector>

namespace kv {

class DataServiceApi;
class FrmTab;
class ListBox;
class TextBox;
class UserInterface;
struct FrmOrder;
struct MarketData;

/// What the fund-rank window reads and reports to.
struct FundRankContext {
    FrmTab& frmTab;          ///< cboStrategy, TxtDayend2
    MarketData& Market;      ///< NumLoadedFunds, PriceTable, DateTable, FTStatus
    DataServiceApi& Service; ///< fund names
    UserInterface& Ui;       ///< messages and the printer
    FundRankSource Source;   ///< the last run's rank orders, holdings and Top % cutoff
};

/// What the handlers reach beyond the window's controls.
struct FrmOrderHooks {
    std::function<void()> ShowModal;      ///< shows the window; returns when it has closed
    std::function<void()> Close;          ///< closes (unloads) the window
    std::function<void()> ShowMainWindow; ///< brings the main window to the front
};

/// Handlers of `frmOrder`, named after their controls; the constructor wires them.
class FrmOrderHandlers {
public:
    /// Handlers over the window, what it reads and the hooks; all must outlive them.
    FrmOrderHandlers(FrmOrder& form, FundRankContext ctx, FrmOrderHooks hooks);
    FrmOrderHandlers(const FrmOrderHandlers&) = delete;
    FrmOrderHandlers& operator=(const FrmOrderHandlers&) = delete;

    /// Function > Fund Rank (and the tool bar's Fund Rank): builds both lists, shows the
    /// end date and shows the window modally.
    void mnuFunctionRank_Click();
    /// Selects the first line of the left list whose symbol is txtBuySearch's text.
    void cmdBuySearch_Click();
    /// Selects the first line of the right list whose symbol is txtSellSearch's text.
    void cmdSellSearch_Click();
    /// Shows the full name of the fund on the left list's selected line.
    void lstBuy_DblClick();
    /// Shows the full name of the fund on the right list's selected line.
    void lstSell_DblClick();
    /// Prints both lists.
    void cmdPrint_Click();
    /// Closes the window and brings the main window to the front.
    void cmdOK_Click();

    /// Fills both lists and the end date from what the last run left (no window shown).
    void BuildLists();

private:
    void Search(ListBox& list, const TextBox& box);
    void ShowName(const ListBox& list);

    FrmOrder& f_;
    FundRankContext ctx_;
    FrmOrderHooks hooks_;
};

/// Texts of every line of a list, in order.
std::vector<std::string> ListLines(const ListBox& list);

} // namespace kv
