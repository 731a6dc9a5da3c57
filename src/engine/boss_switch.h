// The BOSS switch: sell the held fund when another fund ranks clearly better on the
// strategy's buy-side measure today and would pass the buy filters.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

struct SimulationRun;

/// How far the candidate's score s beats the held fund's score h, in the strategy's own
/// units (for gain-type scores: annual percentage points over 252 trading days), formed in
/// double and held as a Single. buyPeriod is the test case's buy period; boom is "BOOM"
/// ticked. Error 5 for a strategy without a BOSS switch (pairwise strength, rank product)
/// or outside the list.
Single BossAdvantage(Integer strategyIndex, bool boom, Single s, Single h, Integer buyPeriod);

/// The scan stops at a candidate whose advantage does not beat the "Value" (value >=
/// advantage); the order is best first, so no later candidate can do better.
bool BossValueEndsScan(Single value, Single advantage);

/// True for the strategies that offer the BOSS switch (all but pairwise strength and rank
/// product).
bool StrategyHasBoss(Integer strategyIndex);

/// The BOSS step of the sell stops for the slot under test: ranks the buy side when today's
/// buy-side scores are not at hand (sets BuyRankingDone), finds the held fund's position,
/// takes the "Value" of the window in force (read strictly: a bad text is error 13) and
/// scans the candidates best first. Returns true when the switch fires; the caller records
/// the sale.
bool CheckBossSwitch(SimulationRun& run);

} // namespace kv
