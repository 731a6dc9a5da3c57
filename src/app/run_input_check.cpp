#include "app/run_input_check.h"

#include "strategy/run_parameter_rules.h"

#include "app/start_day_check.h"

#include "forms/frm_tab/frm_tab.h"
#include "indicators/beta_corr_alpha.h"
#include "marketdata/day_index.h"
#include "marketdata/fast_track_error.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/upper_case.h"
#include "strategy/min_start_day.h"

#include <algorithm>

namespace kv {

namespace {

constexpr int AlphaStrategy = 11;
const char* const Again = ", then press execute again";
const char* const UsualIndex = "SP-CP";

std::string DateOf(const MarketData& md, long day) {
    if (day < 1 || day > md.NumDays) return "day " + std::to_string(day);
    return DayIndexDateText(md, static_cast<Integer>(day));
}

// One box of the screen: its caption and where it stands.
struct ScreenBox {
    const char* caption;
    const char* tab;
    const TextBox& box;

    std::string Where() const {
        return std::string("the ") + caption + " box on the " + tab + " tab";
    }
};

// "an index in the data", with the usual one as an example where the data holds it.
std::string AnIndex(DataServiceApi& service, const std::string& symbol) {
    std::string text = "the symbol of an index in the data";
    if (symbol != UsualIndex && service.FTisFTIssue(UsualIndex) != 0)
        text += std::string(" (") + UsualIndex + ", for example)";
    return text;
}

// Why the box's index cannot be fetched with a price on the start day ("" when it can).
std::string IndexProblem(const ScreenBox& index, const MarketData& md, DataServiceApi& service,
                         long startDay, long endDay, bool betaCorr) {
    const std::string symbol = UpperCase(TrimBlanks(index.box.Text()));
    const std::string where = index.Where();
    if (symbol.empty())
        return (betaCorr ? "The beta, correlation and alpha of every test case are measured "
                           "against an index, but "
                         : "The Alpha method ranks the funds against an index, but ") +
               where + " is empty.  Please type " + AnIndex(service, symbol) + " there" + Again;
    if (service.FTisFTIssue(symbol) == 0)
        return "Unable to get prices for " + symbol + ": no issue of the data has that symbol.  " +
               "Please type " + AnIndex(service, symbol) + " in " + where + Again;
    const long first = service.FTgetStartDateBySym(symbol);
    if (first < 1) {
        std::string text = PriceFetchFailureText(service, symbol);
        text += "\r" + GetFastTrackErrorText(first) + ".  Please correct its price file, or type " +
                AnIndex(service, symbol) + " in " + where + Again;
        return text;
    }
    if (betaCorr && first > startDay) {
        std::string text = std::string(NoBetaCorrIndexOnStartDayMessage) +
                           ".  The Beta/Corr Index " + symbol + " has prices from " +
                           DateOf(md, first) + " on, after the start date " + DateOf(md, startDay) +
                           ".  Please type an index with a price on the start date in " + where;
        // The index's first day is offered only as a start the end date leaves enough days.
        if (first + MinimumRunDays - 1 <= endDay)
            text += ", or move the start date on the Strategy tab to " + DateOf(md, first) +
                    " or later";
        return text + Again;
    }
    return {};
}

// Why the dates leave too few days for the yearly figures ("" when they do not). A date it
// suggests is one the screen keeps and the run takes: a start date no earlier than the
// earliest start day of the strategy, its stops and buy filters, an end date in the data.
std::string WindowProblem(const FrmTab& tab, const MarketData& md, long start, long end) {
    const long days = end - start + 1;
    if (days >= MinimumRunDays) return {};
    std::string text = "The start date " + DateOf(md, start) + " and the end date " +
                       DateOf(md, end) + " leave " + std::to_string(days) +
                       (days == 1 ? " market day" : " market days") +
                       " to test; figures per year (annual %, S/Y, UPI) from fewer than " +
                       std::to_string(MinimumRunDays) + " market days mean nothing." +
                       StartDateMovedByBox(tab, md) + "  ";
    text += DatesThatRun(tab, md, start, end);
    return text + Again;
}

} // namespace

std::string RunInputProblem(const FrmTab& tab, const MarketData& md, DataServiceApi& service) {
    const long start = static_cast<long>(Val(tab.txtDayone2.Text()));
    const long end = static_cast<long>(Val(tab.TxtDayend2.Text()));
    if (tab.cboStrategy.ListIndex() == AlphaStrategy) {
        const ScreenBox alpha{"Alpha index", "Strategy", tab.txtAlphaIndex};
        if (std::string p = IndexProblem(alpha, md, service, start, end, false); !p.empty())
            return p;
    }
    const ScreenBox betaCorr{"Beta/Corr Index", "Funds/Index", tab.txtStratIndex};
    if (std::string p = IndexProblem(betaCorr, md, service, start, end, true); !p.empty()) return p;
    if (std::string p = RatHoldProblem(tab); !p.empty()) return p;
    return WindowProblem(tab, md, start, end);
}

} // namespace kv
