#include "app/start_day_check.h"

#include "app/run_input_check.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_data.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/number_text.h"
#include "strategy/min_start_day.h"

namespace kv {

namespace {

const char* const Again = ", then press execute again";

std::string DateOf(const MarketData& md, long day) {
    if (day < 1 || day >= static_cast<long>(md.DateTable.size()))
        return "day " + std::to_string(day);
    return FormatDate(md.DateTable[static_cast<std::size_t>(day)], "mm/dd/yyyy");
}

} // namespace

std::string StartDayProblem(const FrmTab& tab, const MarketData& md) {
    const long start = static_cast<long>(Val(tab.txtDayone2.Text()));
    const long end = static_cast<long>(Val(tab.TxtDayend2.Text()));
    const long last = md.NumDays;
    const long minimum = RunMinimumStartDay(tab);
    if (end < 1 || end > last)
        return "The end date " + DateOf(md, end) + " lies outside the data, which runs from " +
               DateOf(md, 1) + " to " + DateOf(md, last) + ".  Please choose an end date in it" +
               Again;
    if (minimum > end)
        return "The look-back periods of the strategy, its stops and buy filters need " +
               std::to_string(minimum - 1) +
               " market days before the start date, but the end date " + DateOf(md, end) +
               " is market day " + std::to_string(end) + ".  Please shorten the look-back periods" +
               Again;
    if (start > end)
        return "The start date " + DateOf(md, start) + " is after the end date " + DateOf(md, end) +
               ".  Please choose a start date before the end date" + Again;
    if (start < minimum) {
        std::string text = "The start date " + DateOf(md, start) + " leaves " +
                           std::to_string(start < 1 ? 0 : start - 1) +
                           " market days before it, but the look-back periods of the strategy, "
                           "its stops and buy filters need " +
                           std::to_string(minimum - 1) + ".  The earliest start date is " +
                           DateOf(md, minimum);
        // The screen keeps a start only before the end date, and the run needs its market days
        // between them: an end date too close to the earliest start moves first.
        const long firstEnd = minimum + MinimumRunDays - 1;
        if (end >= firstEnd) return text + ".  Please move the start date" + Again;
        if (firstEnd <= last)
            return text + ".  Please move the end date to " + DateOf(md, firstEnd) +
                   " or later, then the start date" + Again;
        return text + ", which leaves fewer than " + std::to_string(MinimumRunDays) +
               " market days before the data ends on " + DateOf(md, last) +
               ".  Please shorten the look-back periods" + Again;
    }
    return {};
}

} // namespace kv
