// The switch decisions of a slot's day: the Top % group, days held, the ranking switch
// with its keep test and trial pick, the Dravenhold rotation, the market-signal turns, the
// stops' place, the peak price and the short-term mark.
#pragma once

#include "platform/runtime/types.h"

#include <vector>

namespace kv {

struct MarketData;
struct RankingOptions;
struct RankingRunValues;
struct RunParameters;
struct SignalTables;
struct SimulationRun;
struct SimulationState;

/// round(fraction x factor x funds + 0.1), halves to even, formed in double.
Integer TopCountFor(Single topHoldFraction, double factor, Integer fundsAvailable);

/// Calendar days from the trading day after `fromDay` to the weekday after `day`: the
/// date difference plus 3 on a Friday, plus 1 otherwise (error 6 beyond an Integer).
Integer CalendarDaysHeld(const MarketData& md, Integer day, Integer fromDay);

/// The Top % keep test: flag := 0 when holdings[slot] is among order[1..count]; otherwise
/// flag := 1 on a day that may trade (tradeDay), else the flag is left as it is.
void CheckSwitchAllowed(Integer count, const std::vector<Integer>& holdings,
                        const std::vector<Integer>& order, Integer& flag, Integer slot,
                        bool tradeDay);

/// The Dravenhold rotation: switches the slot under test when it holds the worst-ranked
/// fund (by DravenholdSellOrder) among the slots whose minimum hold is over.
void CheckMinHold(SimulationState& st, const RunParameters& params, const MarketData& md,
                  const SignalTables& signals);

/// The same rotation for the slot under test of the day loop, from the day's rankings.
void CheckMinHold(SimulationRun& run);

/// FundsAvailable and TopCount of st.CurrentDay (day steps 3 and 4).
void SizeTopGroup(SimulationRun& run);

/// Ranks the sell side into SellRankOrder (pairwise: at most once a day).
void RankSellSide(SimulationRun& run);
/// Ranks the buy side into BuyRankOrder (pairwise: at most once a day).
void RankBuySide(SimulationRun& run);

/// The trial pick: asks the picker with the slot's fund released. Returns true (and drops
/// the switch) when it would buy the fund already held; otherwise restores the slot.
bool TrialPick(SimulationRun& run);

/// The slot's day after the first: days held, ranking switch, Dravenhold, market-signal turns,
/// stops, peak price, short-term mark and the confirming pick.
void DecideSwitches(SimulationRun& run);

/// The ranking measures' run values from the run's parameters.
RankingRunValues TakeRankingRunValues(const RunParameters& params);

} // namespace kv
