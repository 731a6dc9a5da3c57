// Everything a run reaches besides its own locals and the screen's values it is handed: the
// market, the data service, the person, the run's report to the windows, the run words, the
// indicator and trendline tables, the engine's state and the result records and files. The owner of
// the program state (the running program, or a test) builds one and hands it to the engine.
#pragma once

#include "indicators/indicator_table.h"
#include "indicators/trendline_tables.h"
#include "platform/runtime/types.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class DataServiceApi;
struct AlphaLookBacks;
class UserInterface;
struct IndicatorTables;
struct MarketData;
struct PairwiseTables;
struct RankingState;
struct ResultRecords;
struct RunControl;
struct RunFiles;
struct RunParameters;
class RunReport;
struct SignalTables;
struct SimulationState;

/// The market-data loaders the engine calls, bound by the program to the real ones (and
/// by tests to fixtures).
struct MarketLoaders {
    /// Loads the funds of the families whose selected lstNames lines are `lines`.
    std::function<void(const std::vector<std::string>& lines)> LoadSelectedFamilies;
    /// Loads the funds of the selected list lines (lstNames, or lstIndex for the money market).
    std::function<void(const std::vector<std::string>& lines)> LoadSelectedListFunds;
    /// Loads the Alpha strategy's index `symbol` into `target`; gives the earliest day a run
    /// may start on behind it.
    std::function<Integer(const std::string& symbol, const AlphaLookBacks& lookBacks,
                          DayArray& target)>
        LoadAlphaIndex;
    /// Loads `symbol`'s prices and their `days`-day EMA up to `lastDay`.
    std::function<void(std::string_view symbol, Integer days, Integer lastDay, DayArray& ema,
                       DayArray& prices)>
        LoadIndexEMA;
    /// Fetches one index series into IssueBuffer and gives its first day (reports its own
    /// failures); used for the Beta/Corr index.
    std::function<Integer(MarketData& md, const std::string& symbol)> FetchIndexSeries;
    /// Loads index series `symbol` into `series` (days 0..NumDays, -1 up to its first day)
    /// and gives its first day; reports its own failures and leaves the fetch's status in
    /// the market's FTStatus. Used for the merged systems.
    std::function<Integer(const std::string& symbol, DayArray& series)> LoadIndexSeries;
    /// The optimizer screens' trendline sizes (evaluations only); empty: the design values.
    std::function<TrendlineOptimizerSizes()> OptimizerTrendlineSizes;
};

/// The references one run works with; every member outlives the run.
struct EngineContext {
    MarketData& Market;                ///< calendar and price table
    DataServiceApi& Service;           ///< the market-data service
    UserInterface& Ui;                 ///< message boxes, event pump
    RunReport& Report;                 ///< progress, finished test cases, Cancel, event pump
    RunControl& Control;               ///< CancelRequested, NormalRun, EvaluationCount...
    MarketLoaders& Loaders;            ///< the market-data loaders
    IndicatorTables& Tables;           ///< the run's indicator tables
    const TrendlineTables& Trendlines; ///< the trendline tables, kept between loads
    /// Where a market load builds the trendline tables (the tables above); none where the
    /// tables are shared with other threads, which only read them.
    TrendlineTables* TrendlinesToBuild;
    Integer& UseLogTrendline;    ///< -1: the log trendline table is in use
    RankingState& Ranking;       ///< scores and rank orders (final ones kept after a run)
    PairwiseTables& Pairwise;    ///< pairwise strength tables
    RunParameters& Params;       ///< the run's parameter snapshot
    SignalTables& Signals;       ///< market signal and trade-day tables
    SimulationState& Simulation; ///< holdings and statistics of the run
    ResultRecords& Records;      ///< the current summary and detail records
    RunFiles& Files;             ///< the run's open output files
};

} // namespace kv
