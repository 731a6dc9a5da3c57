/*
 * Fills the market's day counts and date table from the data service, telling the user of problems
 * and carrying on.
 */
#include "marketdata/calendar.h"

#include "marketdata/fast_track_error.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/ui/user_interface.h"

namespace kv {

std::string CalendarTooLongText(Long numDays) {
    return "The data holds " + std::to_string(numDays) + " days with prices, more than the " +
           std::to_string(MaxPriceDays) + " days a fund's price table can hold. Only the first " +
           std::to_string(MaxPriceDays) + " days will be used.";
}

void LoadCalendar(MarketData& market, DataServiceApi& service, UserInterface& ui) {
    market.MaxDays = service.FTgetMaxDays();
    ShowFastTrackError(ui, market.MaxDays, "Unable to get max days", false);
    market.NumDays = service.FTgetMaxNumDays();
    ShowFastTrackError(ui, market.NumDays, "Unable to get max num days", false);

    // A failed or zero count leaves a table with only slot 0, and the loop then asks the service
    // for nothing.
    const Integer last = market.MaxDays > 0 ? market.MaxDays : Integer(0);
    market.DateTable.assign(std::size_t(last) + 1, 0);
    for (Long i = 1; i <= last; ++i) market.DateTable[std::size_t(i)] = service.FTgetJulian(i);

    if (market.NumDays > MaxPriceDays) {
        // The message is built before the cut because it names the full count. Only NumDays is
        // cut; MaxDays and DateTable keep their length.
        ui.MsgBox(CalendarTooLongText(market.NumDays), MessageButtons::Ok,
                  MessageIcon::Exclamation);
        market.NumDays = MaxPriceDays;
    }
}

} // namespace kv
