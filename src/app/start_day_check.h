// The start and end days checked before a run: a start day after the end day, or too early
// for the longest look-back of the strategy, its stops and buy filters, would end the run
// half-way; the person is told which date and why instead.
#pragma once

#include <string>

namespace kv {

class FrmTab;
struct MarketData;

/// Why the screen's start and end days cannot run ("" when they can).
std::string StartDayProblem(const FrmTab& tab, const MarketData& market);

} // namespace kv
