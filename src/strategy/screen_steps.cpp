#include "strategy/screen_steps.h"

#include "marketdata/market_data.h"
#include "platform/controls/list_box.h"
#include "platform/controls/text_box.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace kv {

namespace {

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

} // namespace

// Keeps a hidden day-index box and its visible date box in step: the index clamped to
// 1..NumDays, the date shown as mm/dd/yyyy.
void ShowDayIndex(TextBox& dateBox, TextBox& indexBox, const MarketData& market) {
    const Integer last = market.NumDays;
    Long index = CLng(Val(indexBox.Text()));
    if (index > last) index = last;
    if (index < 1) index = 1;
    indexBox.SetText(std::to_string(index));
    if (std::size_t(index) < market.DateTable.size())
        dateBox.SetText(FormatDate(market.DateTable[std::size_t(index)], "mm/dd/yyyy"));
}

// Selects every line whose first `length` characters are the code (ignoring case); the
// last match becomes the current line, every other line is deselected.
void SelectLinesByCode(ListBox& list, const std::string& code, int length) {
    for (int i = 0; i < list.ListCount(); ++i) {
        list.SetSelected(i, false);
        if (EqualIgnoringCase(list.List(i).substr(0, std::size_t(length)), code)) {
            list.SetListIndex(i);
            list.SetSelected(i, true);
        }
    }
}

} // namespace kv
