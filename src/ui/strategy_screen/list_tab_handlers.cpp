/*
 * Keeps the fund lists and result tabs of the strategy screen in step with what is clicked or
 * typed. The option buttons refill the upper list, either from the family list or from the lines
 * of lstIndex, and both search boxes share one prefix search. A tab change loads the grid it shows
 * from its file, and a double-click on a symbol cell asks the data service for the fund's name.
 * The closures share one handler object, which holds the services.
 */
#include "ui/strategy_screen/list_tab_handlers.h"

#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fast_track_error.h"
#include "marketdata/fund_lists.h"
#include "marketdata/fund_prices.h"
#include "marketdata/list_select.h"
#include "marketdata/market_context.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/runtime/upper_case.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/user_interface.h"
#include "results/detail_grid.h"
#include "results/summary_grid.h"
#include "ui/strategy_screen/guarded_handler.h"

#include <cctype>
#include <memory>

namespace kv {

namespace {

// Must follow the column layout of the detail grid; double-clicks in other columns are ignored.
bool IsSymbolColumn(int col) {
    return col == 6 || col == 7 || col == 14;
}

} // namespace

ListTabHandlers::ListTabHandlers(FrmTab& tab, ScreenServices services)
    : t_(tab), s_(std::move(services)) {}

void ListTabHandlers::optSelect_Click(int) {
    t_.txtNames.SetText("");
    // The state of the first button decides, not the index passed in, so a click on either button
    // leads to the matching list.
    if (t_.optSelect[0].Value()) {
        MarketContext lists{s_.market,
                            s_.service,
                            s_.ui,
                            t_,
                            s_.frmMain.pnlAction,
                            s_.frmMain.pnlMeter,
                            s_.run,
                            s_.settings.DataDirectory};
        LoadFamilyList(lists, false);
        return;
    }
    t_.lblNames.SetCaption("Funds available for selection: ");
    t_.lstNames.Clear();
    for (int i = 0; i < t_.lstIndex.ListCount(); ++i) t_.lstNames.AddItem(t_.lstIndex.List(i));
}

void ListTabHandlers::Search(const TextBox& box, ListBox& list) {
    const std::string text = UpperCase(TrimBlanks(box.Text()));
    // With no line selected this is empty, so any typed text sorts after it and the search gets 1.
    // If "FMAGX" is selected, typing "FA" sorts before it and gives -1.
    const std::string current = list.ListIndex() >= 0 ? UpperCase(list.List(list.ListIndex())) : "";
    SelectListItemByPrefix(list, text, text > current ? 1 : -1);
}

void ListTabHandlers::txtNames_Change() {
    Search(t_.txtNames, t_.lstNames);
}

void ListTabHandlers::txtIndex_Change() {
    Search(t_.txtIndex, t_.lstIndex);
}

void ListTabHandlers::tabMain_Click(int) {
    // The sort is switched off before anything loads and comes back only after the summary has
    // loaded, so a load that throws leaves it off.
    s_.frmMain.cmdSort.SetEnabled(false);
    s_.frmMain.mnuFunctionSort.SetEnabled(false);
    if (t_.tabMain.Tab() == SummaryGridTab) {
        if (s_.summaryGrid) LoadSummaryFile(*s_.summaryGrid);
        s_.frmMain.cmdSort.SetEnabled(true);
        s_.frmMain.mnuFunctionSort.SetEnabled(true);
    } else if (t_.tabMain.Tab() == DetailGridTab) {
        if (s_.detailGrid) LoadDetailFile(*s_.detailGrid);
    }
}

void ListTabHandlers::grdDetail_DblClick() {
    Grid& grid = t_.grdDetail;
    if (!IsSymbolColumn(grid.SelStartCol())) return;
    std::string text = TrimBlanks(grid.Text());
    // One leading star is a mark and not part of the symbol: "*ABC" is looked up as "ABC".
    if (!text.empty() && text[0] == '*') text.erase(0, 1);
    if (!(text > " ")) return;
    const std::string symbol = TrimBlanks(text);
    const Long size = s_.service.FTgetNameSize();
    // The name buffer is blank-filled to the length the service reports; a negative length counts
    // as zero and gives an empty buffer, which shows no message.
    std::string name(std::size_t(size > 0 ? size : 0), ' ');
    const Long status = s_.service.FTgetIssueName(symbol, name);
    s_.market.FTStatus = status;
    ShowFastTrackError(s_.ui, status, "Unable to get name for " + symbol, false);
    if (!name.empty()) s_.ui.MsgBox("Fund " + text + " is " + name);
}

void WireListTabHandlers(FrmTab& tab, ScreenServices services) {
    // Taken before `services` is moved into the handlers, since the parameter is not read after
    // that.
    UserInterface& ui = services.ui;
    auto h = std::make_shared<ListTabHandlers>(tab, std::move(services));
    tab.optSelect.ForEach([&](int i, OptionButton& o) {
        o.Click = GuardedHandler(ui, [h, i] { h->optSelect_Click(i); });
    });
    tab.txtNames.Change = GuardedHandler(ui, [h] { h->txtNames_Change(); });
    tab.txtIndex.Change = GuardedHandler(ui, [h] { h->txtIndex_Change(); });
    tab.tabMain.Click = GuardedHandler(ui, [h](int previous) { h->tabMain_Click(previous); });
    tab.grdDetail.DblClick = GuardedHandler(ui, [h] { h->grdDetail_DblClick(); });
}

} // namespace kv
