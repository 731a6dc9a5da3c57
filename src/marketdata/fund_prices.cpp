#include "marketdata/fund_prices.h"

#include "marketdata/calendar.h"
#include "marketdata/fast_track_error.h"
#include "marketdata/price_rows.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <limits>

namespace kv {

namespace {

// A run never reads past the days a price record holds.
void CheckDayLimit(const MarketData& market) {
    if (market.NumDays > MaxPriceDays)
        throw RuntimeError(err::SubscriptOutOfRange, CalendarTooLongText(market.NumDays));
}

std::size_t DaySlots(const MarketData& market) {
    return std::size_t(std::max<Integer>(market.NumDays, 0)) + 1;
}

} // namespace

std::string TrimBlanks(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void BeginFundLoad(MarketData& market) {
    market.IssueBuffer.assign(DaySlots(market), 0.0f);
    market.FundsPerDay.assign(DaySlots(market), 0);
    market.NumLoadedFunds = 0;
}

void ReleaseIssueBuffer(MarketData& market) {
    market.IssueBuffer.clear();
    market.IssueBuffer.shrink_to_fit();
}

void ResizePriceTable(MarketData& market, int lastIndex, bool keep) {
    const std::size_t size = std::size_t(std::max(lastIndex, 0)) + 1;
    if (!keep) {
        // The old prices go before the new rows take their room.
        market.PriceTable.clear();
        market.Rows = PriceRows{};
    }
    market.PriceTable.resize(size);
    LayOutPriceRows(market);
}

void AddFundPrices(MarketData& market, DataServiceApi& service, UserInterface& ui,
                   std::string& symbol) {
    FundPriceLoad load(market);
    load.Add(service, ui, symbol);
    load.Finish();
}

FundPriceLoad::~FundPriceLoad() {
    // Reached by an error leaving the load: the rows are the market's own by then, so that
    // writing them asks for no memory.
    try {
        Finish();
    } catch (...) {
    }
}

void FundPriceLoad::Add(DataServiceApi& service, UserInterface& ui, std::string& symbol) {
    MarketData& market = market_;
    CheckDayLimit(market);
    const Integer numDays = std::max<Integer>(market.NumDays, 0);
    if (market.IssueBuffer.size() < DaySlots(market)) market.IssueBuffer.resize(DaySlots(market));
    if (market.FundsPerDay.size() < DaySlots(market)) market.FundsPerDay.resize(DaySlots(market));

    const Integer n = IntAdd(market.NumLoadedFunds, 1);
    // Rows for every entry on every day of the calendar, the market's own to write.
    const int lastIndex = std::max<int>(n, static_cast<int>(market.PriceTable.size()) - 1);
    if (!InPriceRows(market, n)) {
        Finish();
        ResizePriceTable(market, lastIndex, true);
    }
    OwnPriceRows(market);
    market.NumLoadedFunds = n;
    FundPriceRecord& fund = market.PriceTable[std::size_t(n)];

    symbol = TrimBlanks(symbol);
    fund.Symbol = FieldText(symbol, 5);

    market.FTStatus = service.FTgetIssue(symbol, market.IssueBuffer);
    const std::string failure = PriceFetchFailureText(service, symbol);
    // The person sees a message with every fund added before it in place. A price file the
    // service refused is named once a session: every later run goes without it the same way.
    if (market.FTStatus < 0) Finish();
    const bool refusedFile = market.FTStatus < 0 && !service.IssueProblem(symbol).empty();
    if (!refusedFile || market.Told.First(FundsTold::About::RefusedFile, symbol))
        ShowFastTrackError(ui, market.FTStatus, failure, false);
    // A failed fetch leaves no price at all: whatever the buffer held belongs to no fund.
    market.PriceTable[std::size_t(n)].NoPrices = market.FTStatus < 0;
    Long start = market.FTStatus < 0 ? numDays + 1 : service.FTgetStartDateBySym(symbol);
    if (start < 1) start = numDays;
    Single* price = pending_.Begin(market, n);
    // Days 1..unpriced read -1 and days start..numDays the fetched prices; a first day
    // beyond the calendar leaves no price inside it.
    const Long unpriced = std::min<Long>(start, numDays);
    const Long first = std::min<Long>(start, 1);
    const Long last = start <= numDays ? numDays : unpriced;
    std::fill(price + 1, price + std::max<Long>(unpriced, 0) + 1, -1.0f);
    const Single* fetched = market.IssueBuffer.data();
    Integer* counts = market.FundsPerDay.data();
    for (Long d = start; d <= numDays; ++d) {
        if (counts[d] == std::numeric_limits<Integer>::max()) {
            // The count's overflow is raised with the prices up to its day in place.
            std::copy(fetched + start, fetched + d + 1, price + start);
            pending_.Hold(market, n, first, std::max(unpriced, d));
            Finish();
            counts[d] = IntAdd(counts[d], 1);
        }
        ++counts[d];
    }
    if (start <= numDays) std::copy(fetched + start, fetched + numDays + 1, price + start);
    pending_.Hold(market, n, first, last);
}

Integer FindFirstPriceDay(const MarketData& market, Integer fund) {
    if (fund < 0 || std::size_t(fund) >= market.PriceTable.size())
        RaiseError(err::SubscriptOutOfRange);
    const auto& price = market.PriceTable[std::size_t(fund)].Price;
    const Integer last = std::min<Integer>(market.NumDays, Integer(Long(price.size()) - 1));
    for (Integer d = 1; d <= last; ++d)
        if (price[std::size_t(d)] > 0) return d;
    return 0;
}

} // namespace kv
