// The per-day market signal and trade-day tables the Execute driver builds before every
// run, and their builders from the signal file, the trade-signal file or the trading-days
// option.
#pragma once

#include "platform/runtime/types.h"

#include <string>
#include <vector>

namespace kv {

struct SignalChoices;
class UserInterface;

/// The tables read by the run; rebuilt by every Execute, read-only for the run.
struct SignalTables {
    /// Market letter per day 1..NumDays ("B" invested, "S" out); index 0 unused. '\0' is a
    /// day without a letter.
    std::string SignalTable;
    /// Trade mark per day 1..NumDays ("T" = trade day); index 0 unused.
    std::string TradeDayTable;
    /// 1: only days marked "T" may trade; anything else: every day may trade.
    Integer UseTradeSignal = 0;
    /// The Execute driver's own mark: the price table holds a complete load (a load that
    /// stopped half-way is never reused).
    bool MarketLoaded = false;

    /// Sizes both tables to days 0..numDays with no letter or mark.
    void Size(Integer numDays);
    /// The market letter of `day`.
    char Signal(int day) const { return SignalTable[static_cast<std::size_t>(day)]; }
    /// True when `day` may trade: UseTradeSignal is not 1 or the day is marked "T".
    bool IsTradeDay(int day) const {
        return UseTradeSignal != 1 || TradeDayTable[static_cast<std::size_t>(day)] == 'T';
    }
};

/// Why a signal or trade-signal table could not be built.
enum class SignalBuild {
    Built,   ///< the table is complete
    Stopped, ///< a message was shown; the Execute stops without a run
};

/// Builds SignalTable: every day "B" without "Use Signal File", else from the signal file.
SignalBuild BuildSignalTable(SignalTables& tables, const SignalChoices& choices,
                             const std::vector<Long>& dateTable, Integer numDays,
                             UserInterface& ui);

/// Builds TradeDayTable and UseTradeSignal from the trade-signal file or the trading-days
/// option (Daily, Weekly, User Defined).
SignalBuild BuildTradeDayTable(SignalTables& tables, const SignalChoices& choices,
                               const std::vector<Long>& dateTable, Integer numDays,
                               UserInterface& ui);

/// The signal file's letters over days 1..numDays from its items (header first); the
/// starting letter holds until the first matched date. An empty list after the first pair
/// leaves every day on the starting letter.
void FillSignalDays(const std::vector<std::string>& items, const std::vector<Long>& dateTable,
                    Integer numDays, std::string& signalTable);

/// The trade-signal file's marks over days 1..numDays from its items (header first).
void FillTradeSignalDays(const std::vector<std::string>& items, const std::vector<Long>& dateTable,
                         Integer numDays, std::string& tradeDayTable);

/// Marks the Fridays (or the Thursday of a week whose Friday does not trade) with "T".
void MarkWeeklyTradeDays(const std::vector<Long>& dateTable, Integer numDays,
                         std::string& tradeDayTable);

/// Marks the start day and then the first trading day at least `interval` calendar days
/// after the previous mark, while such a day lies in the calendar. interval >= 1.
void MarkUserDefinedTradeDays(const std::vector<Long>& dateTable, Integer numDays, Integer startDay,
                              Integer interval, std::string& tradeDayTable);

/// True when a date item of a signal file names the day serial: both written "mm/dd/yy"
/// are equal, or both written "mm/dd/yyyy".
bool SignalDateMatches(const std::string& item, Long daySerial);

} // namespace kv
