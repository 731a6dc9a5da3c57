// Keeping a visible date box ("mm/dd/yyyy") and its hidden day-index box in step. Works
// on any pair of text boxes: the strategy screen's and the optimizer screens' dates.
#pragma once

#include "marketdata/market_data.h"

#include <string>

namespace kv {

class TextBox;

/// The date of a day index as "mm/dd/yyyy".
std::string DayIndexDateText(const MarketData& market, Integer dayIndex);

/// Adds `delta` to the day index in `indexBox` (0 only re-checks it), clamps it to
/// 1..NumDays, writes it back and shows its date in `dateBox`.
void StepDayIndex(const MarketData& market, TextBox& dateBox, TextBox& indexBox, Integer delta);

/// Turns the date typed in `dateBox` into a day index in `indexBox`. A text shorter than
/// 10 characters, or one that is not a date, changes nothing. A date before the calendar
/// or after NumDays takes the first or last day; a day without trading takes the next
/// trading day. The date box is rewritten unless the typed date is a trading day.
void ConvertDateTextToDayIndex(const MarketData& market, TextBox& dateBox, TextBox& indexBox);

/// What TakeDateText does with a complete date ("mm/dd/yyyy", as a key release converts it).
enum class CompleteDate {
    Convert, ///< converts it as a key release would
    Rewrite, ///< writes it out afresh, then converts it
    Keep,    ///< leaves it to the key release that converted it
};

/// Takes the text of `dateBox` as its day, as leaving the box or a command reading it does:
/// a date in a shorter form ("6/1/2020") is written out as "mm/dd/yyyy" and converted
/// (ConvertDateTextToDayIndex); a complete one as `complete` says; a text that is no date
/// shows the date of the day `indexBox` holds again. The box then shows the day used.
void TakeDateText(const MarketData& market, TextBox& dateBox, TextBox& indexBox,
                  CompleteDate complete);

} // namespace kv
