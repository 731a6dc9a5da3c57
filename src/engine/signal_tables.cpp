/*
 * Fills two per-day letter tables, the market signal and the trade-day marks, from files or from
 * the screen's choices. Both builders first make sure the table reaches numDays, then read the
 * file into items, refuse a list that ends inside a pair, and hand the rest to a fill function
 * that matches dates against the calendar. Trade days can also come from a weekly or a
 * fixed-interval rule. Days are counted from 1, which leaves 0 free to mean that no day matched. A
 * failure shows a message and returns Stopped.
 */
#include "engine/signal_tables.h"

#include "engine/signal_choices.h"
#include "engine/signal_items.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"

#include <cmath>

namespace kv {

namespace {

enum class SignalKind { Signal, TradeSignal };

std::string OpenMessage(SignalKind kind, const RuntimeError& e) {
    const bool signal = kind == SignalKind::Signal;
    switch (e.Number()) {
    case err::FileNotFound:
        return signal ? "Signal file not found.  Please check signal file name and path to make "
                        "sure it exists."
                      : "Trade signal file not found.  Please check trade signal file name and "
                        "path to make sure it exists.";
    case err::PermissionDenied:
        return std::string(signal ? "Signal" : "Trade signal") +
               " file in use, please close other application or choose another file name, "
               "then press execute again";
    case err::PathNotFound:
        return signal ? "Signal path not found.  Please check signal file name path to make sure "
                        "it is a valid directory and name."
                      : "Trade signal path not found.  Please check trade signal file name path "
                        "to make sure it is a valid directory and name.";
    default:
        return "Execute error has occurred.  Error is: " + std::to_string(e.Number()) + " " +
               e.Description();
    }
}

// The items of a signal or trade-signal file, or nothing after a message.
bool ReadItems(SignalKind kind, const std::string& path, UserInterface& ui,
               std::vector<std::string>& items) {
    Bytes bytes;
    try {
        // Only run-time errors become a message here; an exception of another type passes through
        // to the caller.
        bytes = ReadFileBytes(path);
    } catch (const RuntimeError& e) {
        ui.MsgBox(OpenMessage(kind, e));
        return false;
    }
    items = SplitSignalItems(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return true;
}

char FirstLetter(const std::string& item) {
    // An empty item has no front character, so a blank stands in for its letter.
    return item.empty() ? ' ' : item.front();
}

// Month, day and the last two digits of the year of a date item; false when the item is
// not a date (it then matches no trading day).
struct ShortDate {
    int month = 0;
    int day = 0;
    int year2 = 0;
};

bool ReadShortDate(const std::string& item, ShortDate& out) {
    Long serial = 0;
    if (!ParseDateText(item, &serial)) return false;
    const Ymd d = SerialToYmd(serial);
    // Dropping the century lets years written with two or four digits compare equal: 2004 and 04
    // both become 4.
    out = {d.month, d.day, d.year % 100};
    return true;
}

bool SameShortDate(const ShortDate& a, Long serial) {
    const Ymd d = SerialToYmd(serial);
    return a.month == d.month && a.day == d.day && a.year2 == d.year % 100;
}

// The first day from `start` on whose date the item names, or 0.
int FindDay(const std::string& item, const std::vector<Long>& dateTable, int start, int last) {
    ShortDate date;
    if (!ReadShortDate(item, date)) return 0;
    // The search runs forward only, so a date that lies before `start` is not found and its pair
    // counts as unmatched.
    for (int d = start; d <= last; ++d)
        if (SameShortDate(date, dateTable[static_cast<std::size_t>(d)])) return d;
    return 0;
}

void Refuse(UserInterface& ui, SignalKind kind, const std::string& path) {
    ui.MsgBox(std::string(kind == SignalKind::Signal ? "Signal" : "Trade signal") + " file " +
              path +
              " ends in the middle of a letter and date pair.  Please correct it, then "
              "press execute again");
}

} // namespace

void SignalTables::Size(Integer numDays) {
    // One entry more than the day count, because day numbers index the string directly; a negative
    // count is taken as 0 and leaves just entry 0.
    const auto days = static_cast<std::size_t>(numDays < 0 ? 0 : numDays) + 1;
    SignalTable.assign(days, '\0');
    TradeDayTable.assign(days, '\0');
}

bool SignalDateMatches(const std::string& item, Long daySerial) {
    ShortDate date;
    if (!ReadShortDate(item, date)) {
        // An item that is no date is compared as it stands.
        return item == FormatDate(daySerial, "mm/dd/yy") ||
               item == FormatDate(daySerial, "mm/dd/yyyy");
    }
    return SameShortDate(date, daySerial);
}

void FillSignalDays(const std::vector<std::string>& items, const std::vector<Long>& dateTable,
                    Integer numDays, std::string& table) {
    // Item 0 is the header; item 1 the starting letter; item 2 its unused date.
    char current = items.size() > 1 ? FirstLetter(items[1]) : 'B';
    int start = 1;
    // Items 3 and 4 form the first letter and date pair after the starting pair.
    std::size_t next = 3;
    // With no further pair the loop below would not run at all, so the starting letter is spread
    // over every day here.
    if (next >= items.size()) {
        for (int d = 1; d <= numDays; ++d) table[static_cast<std::size_t>(d)] = current;
        return;
    }
    while (next < items.size()) {
        const char letter = FirstLetter(items[next]);
        // A last letter without a date gets an empty item, which keeps the read inside the list.
        const std::string& date = next + 1 < items.size() ? items[next + 1] : std::string();
        next += 2;
        const int match = FindDay(date, dateTable, start, numDays);
        // The letter in force fills the days up to the one before the match, or up to the end
        // without a match. With 10 days, starting letter B, then S on day 4 and B on day 8: days 1
        // to 3 get B, day 4 gets S, days 4 to 7 get S, day 8 gets B, and the closing carry gives B
        // to days 9 and 10.
        const int stop = match ? match - 1 : numDays;
        for (int d = start; d <= stop; ++d) table[static_cast<std::size_t>(d)] = current;
        if (match) {
            table[static_cast<std::size_t>(match)] = letter;
            current = letter;
            // Starting again on the matched day itself, not the day after, lets a second pair with
            // the same date replace the letter. An unmatched pair leaves both `start` and
            // `current` alone, so the next match overwrites what was filled too far.
            start = match;
        }
        // After the last pair each day copies the one before it, which carries the final letter to
        // the end of the table.
        if (next >= items.size())
            for (int d = start + 1; d <= numDays; ++d)
                table[static_cast<std::size_t>(d)] = table[static_cast<std::size_t>(d - 1)];
    }
}

void FillTradeSignalDays(const std::vector<std::string>& items, const std::vector<Long>& dateTable,
                         Integer numDays, std::string& table) {
    int start = 1;
    // Pairs begin right after the header, as there is no starting pair here. Only the named days
    // are written and nothing is carried forward; IsTradeDay counts just the letter T as a mark.
    for (std::size_t i = 1; i + 1 < items.size(); i += 2) {
        const int match = FindDay(items[i + 1], dateTable, start, numDays);
        if (!match) continue;
        table[static_cast<std::size_t>(match)] = FirstLetter(items[i]);
        start = match;
    }
}

void MarkWeeklyTradeDays(const std::vector<Long>& dateTable, Integer numDays, std::string& table) {
    constexpr int Thursday = weekday::Friday - 1;
    auto weekdayOf = [&](int d) { return Weekday(dateTable[static_cast<std::size_t>(d)]); };
    // Stops one day short of the end because a Thursday is judged by the day after it: followed by
    // a Monday it is marked, followed by a Friday it is not.
    for (int d = 1; d <= numDays - 1; ++d) {
        const int w = weekdayOf(d);
        if (w == weekday::Friday || (w == Thursday && weekdayOf(d + 1) != weekday::Friday))
            table[static_cast<std::size_t>(d)] = 'T';
    }
    // The last day has no successor to look at, so it is marked only when it is itself a Friday.
    if (numDays >= 1 && weekdayOf(numDays) == weekday::Friday)
        table[static_cast<std::size_t>(numDays)] = 'T';
}

void MarkUserDefinedTradeDays(const std::vector<Long>& dateTable, Integer numDays, Integer startDay,
                              Integer interval, std::string& table) {
    if (numDays < 1 || interval < 1) return;
    auto date = [&](int d) { return dateTable[static_cast<std::size_t>(d)]; };
    // A start day outside the calendar is moved to its nearest end.
    int n = startDay < 1 ? 1 : (startDay > numDays ? numDays : startDay);
    Long target = date(n);
    // While the last date reaches the target there is a day to mark, so the step forward below
    // cannot run past numDays.
    while (target <= date(numDays)) {
        while (n != 1 && date(n) > target) --n;
        if (date(n) < target) ++n;
        table[static_cast<std::size_t>(n)] = 'T';
        target = date(n) + interval;
        // Jumping `interval` table days covers at least that many calendar days when the dates
        // rise, so the walk back from there finds the target. With an interval of 7 and day 1 a
        // Monday in full five-day weeks, the jump lands on day 8, a Wednesday, and walks back to
        // day 6, the next Monday.
        n += interval;
        if (n > numDays) {
            // The jump went past the table, but a day on or after the target may still exist, so
            // the search resumes from the last day.
            if (date(numDays) >= target)
                n = numDays;
            else
                break;
        }
    }
}

SignalBuild BuildSignalTable(SignalTables& tables, const SignalChoices& choices,
                             const std::vector<Long>& dateTable, Integer numDays,
                             UserInterface& ui) {
    std::string& table = tables.SignalTable;
    if (table.size() < static_cast<std::size_t>(numDays) + 1)
        table.resize(static_cast<std::size_t>(numDays) + 1, '\0');
    if (!choices.UseSignalFile) {
        for (int d = 1; d <= numDays; ++d) table[static_cast<std::size_t>(d)] = 'B';
        return SignalBuild::Built;
    }
    const std::string path = choices.SignalFile;
    std::vector<std::string> items;
    if (!ReadItems(SignalKind::Signal, path, ui, items)) return SignalBuild::Stopped;
    // A header and complete pairs: an odd count of items after the header is a cut pair.
    if (items.size() >= 2 && items.size() % 2 == 0) {
        // Five items are a header and two pairs; four leave a letter without its date. A header
        // alone or an empty file passes, and then every day gets B.
        Refuse(ui, SignalKind::Signal, path);
        return SignalBuild::Stopped;
    }
    FillSignalDays(items, dateTable, numDays, table);
    return SignalBuild::Built;
}

SignalBuild BuildTradeDayTable(SignalTables& tables, const SignalChoices& choices,
                               const std::vector<Long>& dateTable, Integer numDays,
                               UserInterface& ui) {
    std::string& table = tables.TradeDayTable;
    if (table.size() < static_cast<std::size_t>(numDays) + 1)
        table.resize(static_cast<std::size_t>(numDays) + 1, '\0');
    // The fill functions only add marks, so marks from an earlier build must be cleared first.
    for (int d = 1; d <= numDays; ++d) table[static_cast<std::size_t>(d)] = ' ';
    tables.UseTradeSignal = choices.UseTradeSignalFile ? 1 : 0;

    if (choices.UseTradeSignalFile) {
        const std::string path = choices.TradeSignalFile;
        std::vector<std::string> items;
        if (!ReadItems(SignalKind::TradeSignal, path, ui, items)) return SignalBuild::Stopped;
        if (items.size() >= 2 && items.size() % 2 == 0) {
            Refuse(ui, SignalKind::TradeSignal, path);
            return SignalBuild::Stopped;
        }
        FillTradeSignalDays(items, dateTable, numDays, table);
        return SignalBuild::Built;
    }

    if (choices.Days == TradingDays::Daily) {
        // With 0 IsTradeDay lets every day trade without looking at the marks; when no option is
        // chosen the value is 0 as well.
        tables.UseTradeSignal = 0;
    } else if (choices.Days == TradingDays::Weekly) {
        tables.UseTradeSignal = 1;
        MarkWeeklyTradeDays(dateTable, numDays, table);
    } else if (choices.Days == TradingDays::UserDefined) {
        const Integer start = static_cast<Integer>(choices.StartDay);
        // Keeps start plus step within 32767: a start of 1 or less allows steps up to 32766, a
        // start of 100 up to 32667.
        const int limit = 32767 - (start < 1 ? 1 : start);
        const double interval = choices.TradingDaysInterval;
        // A step of 0 would never end; a fraction or a step past the day range means
        // nothing on a calendar of trading days.
        if (interval < 1 || interval != std::floor(interval) || interval > limit) {
            ui.MsgBox("User Defined trading days must be a whole number from 1 to " +
                      std::to_string(limit) + ".  Please correct it, then press execute again");
            return SignalBuild::Stopped;
        }
        tables.UseTradeSignal = 1;
        MarkUserDefinedTradeDays(dateTable, numDays, start, static_cast<Integer>(interval), table);
    }
    return SignalBuild::Built;
}

} // namespace kv
