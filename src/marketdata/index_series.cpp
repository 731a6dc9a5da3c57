/*
 * Fetches index prices into vectors owned by the caller and derives from them an earliest start
 * day or an exponential average. LoadAlphaIndex and LoadIndexEMA both go through LoadIndexSeries,
 * which refills the market's IssueBuffer for the fetch and releases it afterwards. The vectors are
 * sized by NumDays, so the calendar has to be set first.
 */
#include "marketdata/index_series.h"

#include "marketdata/calendar.h"
#include "marketdata/fast_track_error.h"
#include "marketdata/fund_prices.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/upper_case.h"
#include "platform/ui/user_interface.h"

#include <algorithm>
#include <cctype>

namespace kv {

namespace {

// A longer series is not cut: its slots past the calendar keep their old values.
void EnsureDays(std::vector<Single>& series, std::size_t slots) {
    if (series.size() < slots) series.resize(slots, 0.0f);
}

} // namespace

Long LoadIndexSeries(SeriesSource context, const std::string& symbol, std::vector<Single>& series) {
    MarketData& market = context.market;
    // Tested before anything is sized, so a calendar that is too long throws with series and
    // IssueBuffer untouched.
    if (market.NumDays > MaxPriceDays)
        throw RuntimeError(err::SubscriptOutOfRange, CalendarTooLongText(market.NumDays));
    const Long numDays = std::max<Integer>(market.NumDays, 0);
    const std::string name = UpperCase(TrimBlanks(symbol));
    const std::size_t slots = std::size_t(numDays) + 1;

    market.IssueBuffer.assign(slots, 0.0f);
    market.FTStatus = context.service.FTgetIssue(name, market.IssueBuffer);
    ShowFastTrackError(context.ui, market.FTStatus, PriceFetchFailureText(context.service, name),
                       false);
    Long start = context.service.FTgetStartDateBySym(name);
    if (start < 1) {
        context.ui.MsgBox("Unable to get start date for " + name + "\rusing 1");
        start = 1;
    }

    EnsureDays(series, slots);
    // Day start gets -1 here and its price in the next loop: with start 4 and 10 days, days 1 to 3
    // stay -1. A start past the calendar leaves every day -1.
    for (Long d = 1; d <= std::min(start, numDays); ++d) series[std::size_t(d)] = -1.0f;
    for (Long d = start; d <= numDays; ++d)
        series[std::size_t(d)] = market.IssueBuffer[std::size_t(d)];
    ReleaseIssueBuffer(market);
    return start;
}

Integer LoadAlphaIndex(SeriesSource context, const std::string& symbol,
                       const AlphaLookBacks& lookBacks, std::vector<Single>& target) {
    const Long start = LoadIndexSeries(context, symbol, target);
    // The longer look-back decides how late the index leaves the run room to start.
    const bool sellLonger = lookBacks.SellMax >= lookBacks.BuyMax && lookBacks.SellRankedOwn;
    // With start 10, BuyMax 20 and SellMax 30 the result is 42, or 32 when SellRankedOwn is false.
    const double lookBack = sellLonger ? lookBacks.SellMax : lookBacks.BuyMax;
    return CInt(double(start) + lookBack + 2);
}

void LoadIndexEMA(SeriesSource context, const std::string& symbol, Integer days, Integer lastDay,
                  std::vector<Single>& averages, std::vector<Single>& prices) {
    LoadIndexSeries(context, symbol, prices);
    const Long numDays = std::max<Integer>(context.market.NumDays, 0);
    EnsureDays(averages, std::size_t(numDays) + 1);
    if (lastDay > numDays) RaiseError(err::SubscriptOutOfRange);

    // For 9 days k is 0.2: an average of 10 followed by a price of 20 becomes 0.8 * 10 + 0.2 * 20
    // = 12.
    const Single k = StoreSingle(SafeDivide(2.0, IntAdd(days, 1)));
    Long first = 0;
    for (Long d = 1; d <= numDays; ++d) {
        if (prices[std::size_t(d)] < 0) {
            averages[std::size_t(d)] = -0.5f;
            continue;
        }
        averages[std::size_t(d)] = prices[std::size_t(d)];
        first = d;
        break;
    }
    if (first == 0) return; // no day with a price: every day stays -0.5
    // Runs upward because each day builds on the average of the day before.
    for (Long d = first + 1; d <= lastDay; ++d)
        averages[std::size_t(d)] = StoreSingle((1.0 - double(k)) * averages[std::size_t(d - 1)] +
                                               double(k) * prices[std::size_t(d)]);
}

} // namespace kv
