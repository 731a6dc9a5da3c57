/*
 * Turns what the last run left into two text lists and serves the window over them. BuildLists
 * clears the controls, reads the end date and walks the rank orders once to add the numbered
 * lines; the menu handler calls it and then shows the window through a hook. Searching and naming
 * have no fund number to go by: they read the symbol back out of the line with RankLineSymbol, so
 * they depend on the layout FundRankLine gives it. A RuntimeError raised while building or
 * printing ends in a message box.
 */
#include "results/frm_order_handlers.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fast_track_error.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "results/frm_order.h"
#include "results/fund_rank_report.h"
#include "results/report_page_layout.h"

#include <algorithm>
#include <cctype>

namespace kv {

namespace {

// The strategy whose two lists are both the sell-side order.
constexpr int PairwiseStrategy = 4;

// Element i of a run's array; a run that left less behind is an error, not a crash.
template <class T> const T& Element(const std::vector<T>& v, int i) {
    if (i < 0 || i >= static_cast<int>(v.size())) RaiseError(err::SubscriptOutOfRange);
    return v[static_cast<std::size_t>(i)];
}

// Compares without regard to case. Texts of different length are unequal, as std::equal gets both
// ends; the casts are needed because toupper is undefined for negative char values.
bool SameText(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

std::string CatchAllMessage(const RuntimeError& e) {
    return "An error has occurred.  Error is: " + std::to_string(e.Number()) + " " +
           e.Description();
}

} // namespace

std::vector<std::string> ListLines(const ListBox& list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list.ListCount(); ++i) lines.push_back(list.List(i));
    return lines;
}

FrmOrderHandlers::FrmOrderHandlers(FrmOrder& form, FundRankContext ctx, FrmOrderHooks hooks)
    : f_(form), ctx_(ctx), hooks_(std::move(hooks)) {
    f_.cmdBuySearch.Click = [this] { cmdBuySearch_Click(); };
    f_.cmdSellSearch.Click = [this] { cmdSellSearch_Click(); };
    f_.lstBuy.DblClick = [this] { lstBuy_DblClick(); };
    f_.lstSell.DblClick = [this] { lstSell_DblClick(); };
    f_.cmdPrint.Click = [this] { cmdPrint_Click(); };
    f_.cmdOK.Click = [this] { cmdOK_Click(); };
}

void FrmOrderHandlers::BuildLists() {
    // The window holds nothing between openings.
    f_.lstBuy.Clear();
    f_.lstSell.Clear();
    f_.txtBuySearch.SetText("");
    f_.txtSellSearch.SetText("");
    const MarketData& md = ctx_.Market;
    const FundRankSource& s = ctx_.Source;

    // The box holds an index into DateTable, not a date; an index outside the table raises
    // SubscriptOutOfRange.
    const int endDay = CInt(Val(ctx_.frmTab.TxtDayend2.Text()));
    f_.lblDate.SetCaption(FormatDate(Element(md.DateTable, endDay), "mm/dd/yyyy"));

    auto symbol = [&md](int fund) -> const std::string& {
        return Element(md.PriceTable, fund).Symbol;
    };
    const bool pairwise = ctx_.frmTab.cboStrategy.ListIndex() == PairwiseStrategy;
    const int funds = md.NumLoadedFunds;
    // Each list numbers only the funds the run used.
    int leftPlace = 0;
    int rightPlace = 0;
    // The rank orders are read from element 1 on. BuyRankOrder is also read for the held mark
    // under the pairwise strategy, so both arrays need NumLoadedFunds + 1 elements whatever the
    // strategy.
    for (int k = 1; k <= funds; ++k) {
        const Integer sellFund = Element(s.SellRankOrder, k);
        const Integer buyFund = pairwise ? sellFund : Element(s.BuyRankOrder, k);
        std::string leftMark = " ";
        std::string rightMark = " ";
        for (int j = 1; j <= s.NumHoldingSlots; ++j) {
            const Integer held = Element(s.Holdings, j);
            if (sellFund == held) leftMark = HeldMark;
            if (Element(s.BuyRankOrder, k) == held) rightMark = HeldMark;
        }
        if (pairwise) rightMark = leftMark;
        auto suffix = [&s](int place) {
            // Just the line at place TopCount gets the suffix. Places skip the funds the run went
            // without: with TopCount 5 and only rank 2 skipped, the suffix lands on the fund of
            // rank 6.
            return place == s.TopCount ? TopPercentSuffix(s.TopHoldFraction) : std::string();
        };
        if (!RunWentWithout(md, sellFund)) {
            ++leftPlace;
            f_.lstBuy.AddItem(
                FundRankLine(leftPlace, symbol(sellFund), leftMark, suffix(leftPlace)));
        }
        if (!RunWentWithout(md, buyFund)) {
            ++rightPlace;
            f_.lstSell.AddItem(
                FundRankLine(rightPlace, symbol(buyFund), rightMark, suffix(rightPlace)));
        }
    }
}

void FrmOrderHandlers::mnuFunctionRank_Click() {
    try {
        BuildLists();
    } catch (const RuntimeError& e) {
        // The lists may be half filled at this point, so the window is not shown.
        ctx_.Ui.MsgBox(CatchAllMessage(e));
        return;
    }
    if (hooks_.ShowModal) hooks_.ShowModal();
}

// Without a match the selection stays as it was and no message appears.
void FrmOrderHandlers::Search(ListBox& list, const TextBox& box) {
    const std::string wanted = TrimBlanks(box.Text());
    for (int i = 0; i < list.ListCount(); ++i) {
        if (SameText(RankLineSymbol(list.List(i)), wanted)) {
            list.SetListIndex(i);
            return;
        }
    }
}

void FrmOrderHandlers::cmdBuySearch_Click() {
    Search(f_.lstBuy, f_.txtBuySearch);
}

void FrmOrderHandlers::cmdSellSearch_Click() {
    Search(f_.lstSell, f_.txtSellSearch);
}

void FrmOrderHandlers::ShowName(const ListBox& list) {
    // Without a selected line there is no fund to name.
    if (list.ListIndex() < 0) return;
    const std::string symbol = RankLineSymbol(list.List(list.ListIndex()));
    const Long size = ctx_.Service.FTgetNameSize();
    // The buffer is sized before the call; a negative size becomes 0, since the cast to size_t
    // would turn it into a huge length.
    std::string name(static_cast<std::size_t>(std::max<Long>(size, 0)), ' ');
    ctx_.Market.FTStatus = ctx_.Service.FTgetIssueName(symbol, name);
    ShowFastTrackError(ctx_.Ui, ctx_.Market.FTStatus, "Unable to get name for " + symbol, false);
    if (!name.empty()) ctx_.Ui.MsgBox("Fund " + symbol + " is " + name);
}

void FrmOrderHandlers::lstBuy_DblClick() {
    ShowName(f_.lstBuy);
}

void FrmOrderHandlers::lstSell_DblClick() {
    ShowName(f_.lstSell);
}

void FrmOrderHandlers::cmdPrint_Click() {
    Printer& printer = ctx_.Ui.GetPrinter();
    try {
        // The lines are taken from the list boxes themselves, so the printout gets the order,
        // marks and suffixes the window shows.
        PrintFundRank(printer, f_.lblDate.Caption(), ListLines(f_.lstBuy), ListLines(f_.lstSell));
    } catch (const RuntimeError& e) {
        // A printer that fails part-way gets its half-printed document discarded.
        ReportPageLayout(printer).DiscardAfterFailure();
        ctx_.Ui.MsgBox(CatchAllMessage(e));
    }
}

void FrmOrderHandlers::cmdOK_Click() {
    // An unset hook is skipped, because calling an empty std::function throws.
    if (hooks_.Close) hooks_.Close();
    if (hooks_.ShowMainWindow) hooks_.ShowMainWindow();
}

} // namespace kv
