// Execute's one decision whether a run of the screen can go ahead, and the values it hands
// the run: the numbers each box gives the run, converted as the run reads them, the start day its
// look-backs allow, the index series it fetches, the minimum holds a RAT correction divides by and
// the market days between the dates. Execute asks it before a run, and the optimizer for each
// strategy it would run, so the optimizer lists only what Execute then runs.
#pragma once

#include <string>

namespace kv {

struct RunSetUpValues;
class DataServiceApi;
class FrmTab;
struct MarketData;

/// Why Execute refuses a run of the screen as it stands, worded for the person ("" when it
/// runs). Asks the service about the index symbols. When the run can go ahead and `values`
/// is given, the run's values are taken into it.
std::string ExecuteProblem(const FrmTab& tab, const MarketData& market, DataServiceApi& service,
                           RunSetUpValues* values = nullptr);

} // namespace kv
