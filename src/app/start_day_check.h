// The start and end days checked before a run: a start day after the end day, or too early
// for the longest look-back of the strategy, its stops and buy filters, would end the run
// half-way; the person is told which date and why instead.
#pragma once

#include <string>

namespace kv {

class FrmTab;
struct MarketData;

/// The box whose look-back is too long for the data, with the value it holds and the
/// largest that works: "\"Period\" of \"Kase Dev\" on the Stop Loss tab holds 99999, a
/// look-back that leaves no start date with 20 market days to test before the data ends on
/// 12/31/2004.  Please type 280 or less there".
std::string LookBackTooLong(const FrmTab& tab, const MarketData& market);

/// When a box's own look-back rule put the start date where it is, the person has set no
/// date since and can still change the box, though the run needs no start that late: the
/// box, its value and the earliest start the run takes, as a sentence the date refusals add
/// ("  The start date 12/31/2004 was put there on leaving ... "); "" otherwise.
std::string StartDateMovedByBox(const FrmTab& tab, const MarketData& market);

/// The dates a run takes, the start and end days as they stand: "Please move the end date on
/// the Strategy tab to 03/05/2004 or later, or the start date to 01/02/2004 or earlier".
std::string DatesThatRun(const FrmTab& tab, const MarketData& market, long start, long end);

/// Why the screen's start and end days cannot run ("" when they can).
std::string StartDayProblem(const FrmTab& tab, const MarketData& market);

} // namespace kv
