/*
 * Converts between a day index and a date shown in two text boxes, using the market's DateTable.
 * Stepping goes from index to date, and typed text goes from date to index. TakeDateText brings
 * short forms to full length before handing them to ConvertDateTextToDayIndex, which ignores
 * shorter text.
 */
#include "marketdata/day_index.h"

#include "platform/controls/text_box.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

namespace kv {

namespace {

// Slot 0 is not a day, so it is refused like an index past the end of the table.
bool HasDate(const MarketData& market, Long dayIndex) {
    return dayIndex >= 1 && std::size_t(dayIndex) < market.DateTable.size();
}

// Writes the index, then the date of that day.
void ShowDay(const MarketData& market, TextBox& dateBox, TextBox& indexBox, Long dayIndex) {
    indexBox.SetText(std::to_string(dayIndex));
    // Without a date for the index, the date box keeps its text although the index was written.
    if (HasDate(market, dayIndex)) dateBox.SetText(DayIndexDateText(market, Integer(dayIndex)));
}

} // namespace

std::string DayIndexDateText(const MarketData& market, Integer dayIndex) {
    if (dayIndex < 0 || std::size_t(dayIndex) >= market.DateTable.size())
        RaiseError(err::SubscriptOutOfRange);
    return FormatDate(market.DateTable[std::size_t(dayIndex)], "mm/dd/yyyy");
}

void StepDayIndex(const MarketData& market, TextBox& dateBox, TextBox& indexBox, Integer delta) {
    // The sum stays a double until it is clamped, so a huge typed number never reaches CLng. With
    // 5000 days, "4999" plus 5 gives 5004 and becomes 5000.
    const double wanted = Val(indexBox.Text()) + delta;
    Long dayIndex;
    if (wanted < 1)
        dayIndex = 1;
    else if (wanted > market.NumDays)
        dayIndex = market.NumDays;
    else
        dayIndex = CLng(wanted);
    ShowDay(market, dateBox, indexBox, dayIndex);
}

void ConvertDateTextToDayIndex(const MarketData& market, TextBox& dateBox, TextBox& indexBox) {
    if (dateBox.Text().size() < 10) return;
    Long typed = 0;
    // A full-length text that is no date keeps both boxes as they are.
    if (!ParseDateText(dateBox.Text(), &typed)) return;
    const Long last = market.NumDays;
    // Both ends must exist before they are indexed below; an empty calendar changes nothing.
    if (!HasDate(market, 1) || !HasDate(market, last)) return;

    const auto& dates = market.DateTable;
    if (typed < dates[1]) {
        ShowDay(market, dateBox, indexBox, 1);
        return;
    }
    if (typed > dates[std::size_t(last)]) {
        ShowDay(market, dateBox, indexBox, last);
        return;
    }
    // Relies on dates in ascending order: the first one equal to or after the typed date decides.
    // With days at serials 100 and 103, a typed 101 takes the day at 103. The two checks above
    // ensure that the scan finds one.
    for (Long d = 1; d <= last; ++d) {
        if (dates[std::size_t(d)] == typed) {
            indexBox.SetText(std::to_string(d));
            return;
        }
        if (dates[std::size_t(d)] > typed) {
            ShowDay(market, dateBox, indexBox, d);
            return;
        }
    }
}

void TakeDateText(const MarketData& market, TextBox& dateBox, TextBox& indexBox,
                  CompleteDate complete) {
    const std::string text = dateBox.Text();
    if (text.size() == 10 && complete != CompleteDate::Rewrite && IsDateText(text)) {
        if (complete == CompleteDate::Convert) ConvertDateTextToDayIndex(market, dateBox, indexBox);
        return;
    }
    Long serial = 0;
    if (!ParseDateText(text, &serial)) {
        const double kept = Val(indexBox.Text());
        // The range is tested on the double before it is narrowed to Integer. If the index box
        // holds no usable day either, the text stays.
        if (kept >= 1 && kept < double(market.DateTable.size()))
            dateBox.SetText(DayIndexDateText(market, Integer(kept)));
        return;
    }
    // Must come before the conversion: "6/1/2020" has 8 characters and would be ignored, while
    // "06/01/2020" has the 10 it needs.
    dateBox.SetText(FormatDate(serial, "mm/dd/yyyy"));
    ConvertDateTextToDayIndex(market, dateBox, indexBox);
}

} // namespace kv
