// One whole strategy: every setting of the strategy screen that a run or a saved strategy
// needs, the image of a strategy (.DFT) file. The file layout is declared once, in
// strategy_fields.h; this struct only holds the values.
#pragma once

#include "platform/runtime/types.h"

#include <array>
#include <string>

namespace kv {

/// Bytes of a current strategy file.
constexpr int StrategyRecordSize = 873;
/// Length of a file of the oldest version (no market risk, no stops beyond the first).
constexpr int OldestStrategyFileSize = 268;
/// Longest file of the middle version (no second day ranges).
constexpr int MiddleStrategyFileMaxSize = 414;

/// The stored day bounds of a sell stop: first range from, first range to, second range
/// from, second range to (the run reads them into its StopDayRange).
using StopDayBoxes = std::array<Integer, 4>;

/// Every strategy parameter. Check-box fields hold 0 or 1, option-button fields -1
/// (selected) or 0; texts hold what the file held up to its first zero byte.
struct StrategyRecord {
    Integer Strategy = 0;                 ///< ranking method, StrategyType order 0..12
    Integer UseFamilies = 0;              ///< -1 rank families, 0 individual funds
    Integer SellEqualsBuy = 0;            ///< "Set sell rank = buy rank"
    Integer BuyRangeMin = 0;              ///< shortest buy period
    Integer BuyRangeMax = 0;              ///< longest buy period
    Integer BuyDelta = 0;                 ///< buy period step
    Integer NumFundsHeld = 0;             ///< funds held at once
    Integer StrfHoldDays = 0;             ///< STRF minimum hold in days
    Integer SellRangeMin = 0;             ///< shortest sell period
    Integer SellRangeMax = 0;             ///< longest sell period
    Integer SellDelta = 0;                ///< sell period step
    Single StrfLossPctX100 = 0;           ///< STRF short-sale loss percent times 100
    Integer TopHoldPct = 0;               ///< Top %: share of the ranking that may be held
    Integer CutLossPct = 0;               ///< trailing loss of the first range
    Integer StartDayIndex = 0;            ///< first simulated day index
    Integer EndDayIndex = 0;              ///< last simulated day index (never applied)
    Integer TradeDelay = 0;               ///< days between signal and trade
    Integer MinTS1 = 0;                   ///< pairwise strength: first period range min
    Integer MaxTS1 = 0;                   ///< pairwise strength: first period range max
    Integer DeltaTS1 = 0;                 ///< pairwise strength: first period step
    Integer MinTS2 = 0;                   ///< pairwise strength: second period range min
    Integer MaxTS2 = 0;                   ///< pairwise strength: second period range max
    Integer DeltaTS2 = 0;                 ///< pairwise strength: second period step
    std::string SummaryPath;              ///< summary file (40)
    Integer CreateDetailFile = 0;         ///< "Create Detail File"
    std::string DetailPath;               ///< detail file (40)
    Integer UseSignalFile = 0;            ///< "Use Signal File"
    std::string SignalPath;               ///< signal file read (40)
    Integer MakeFnuFile = 0;              ///< make an FNU file
    std::string FnuPath;                  ///< FNU file (40)
    std::string FnuTitle;                 ///< FNU title line (40)
    std::string FnuSymbol;                ///< FNU symbol (5)
    Integer BalanceMultipleFunds = 0;     ///< rebalance several holdings
    Integer BuySlopeLinear = 0;           ///< buy slope fit: linear
    Integer BuySlopeNonLinear = 0;        ///< buy slope fit: non-linear
    Integer BuySlopeQuadratic = 0;        ///< buy slope fit: quadratic
    Integer SellSlopeLinear = 0;          ///< sell slope fit: linear
    Integer SellSlopeNonLinear = 0;       ///< sell slope fit: non-linear
    Integer SellSlopeQuadratic = 0;       ///< sell slope fit: quadratic
    std::string FamilyCode;               ///< family ranked (8), blanks for individual funds
    std::string MoneyMarketSymbol;        ///< money-market fund (5)
    Integer MarketRiskPct = 0;            ///< market risk % used with a signal file
    Integer ExcludeMoneyMarketOn = 0;     ///< exclude the money-market fund
    Integer UseTradeSignal = 0;           ///< use a trade-signal file
    std::string TradeSignalPath;          ///< trade-signal file (40)
    Integer DravenholdRuleOn = 0;         ///< "Use Dravenhold Option"
    Integer TrailingStopOn = 0;           ///< trailing stop, first range
    Integer ParabolicStopOn = 0;          ///< parabolic stop, first range
    Single PBAcc = 0;                     ///< parabolic acceleration
    Integer UserMinHoldDays = 0;          ///< user minimum hold in days
    Integer TradingDaysDaily = 0;         ///< trade days: daily
    Integer TradingDaysWeekly = 0;        ///< trade days: weekly
    Integer TradingDaysUser = 0;          ///< trade days: user defined
    Integer TradingDays = 0;              ///< user-defined trading interval
    Integer KaseDevStopOn = 0;            ///< Kase Dev stop, first range
    Integer DevPeriod = 0;                ///< Kase Dev period
    Single StdDev = 0;                    ///< Kase Dev deviations
    Single PBStart = 0;                   ///< parabolic start
    Single PBMax = 0;                     ///< parabolic maximum
    Integer MoneyMarketMinHoldDays = 0;   ///< money-market minimum hold in days
    Integer CorrelationLimitOn = 0;       ///< correlation limit against held funds
    Single MaxCorrelation = 0;            ///< highest correlation allowed
    Integer CorrPeriod = 0;               ///< correlation period
    Integer PopOn = 0;                    ///< "Use POP"
    Single PopTrend = 0;                  ///< POP value
    Integer ShortTrading = 0;             ///< short trading
    Integer DynamicStopOn = 0;            ///< dynamic stop, first range
    Single DynamicPct = 0;                ///< dynamic stop percent
    Integer DynamicPeriod = 0;            ///< dynamic stop period
    Integer EmaAvgStopOn = 0;             ///< EMA stop, first range
    Integer AvgPeriod = 0;                ///< EMA stop period
    Integer MinRorBuyFilterOn = 0;        ///< minimum rate-of-return buy filter
    Single BuyAnnPct = 0;                 ///< its annual percent
    Integer MinRorBuyDays = 0;            ///< its days
    Integer MinRorSellStopOn = 0;         ///< minimum rate-of-return sell stop, first range
    Single SellAnnPct = 0;                ///< its annual percent
    Integer MinRorSellDays = 0;           ///< its days
    Integer TrailingStopRange2On = 0;     ///< trailing stop, second range
    Integer CutLossPct2 = 0;              ///< trailing loss of the second range
    Integer ParabolicStopRange2On = 0;    ///< parabolic stop, second range
    Single PBStart2 = 0;                  ///< parabolic start, second range
    Single PBMax2 = 0;                    ///< parabolic maximum, second range
    Single PBAcc2 = 0;                    ///< parabolic acceleration, second range
    Integer KaseDevStopRange2On = 0;      ///< Kase Dev stop, second range
    Integer DevPeriod2 = 0;               ///< Kase Dev period, second range
    Single StdDev2 = 0;                   ///< Kase Dev deviations, second range
    Integer DynamicStopRange2On = 0;      ///< dynamic stop, second range
    Single DynamicPct2 = 0;               ///< dynamic stop percent, second range
    Integer DynamicPeriod2 = 0;           ///< dynamic stop period, second range
    Integer EmaStopRange2On = 0;          ///< EMA stop, second range
    Integer AvgPeriod2 = 0;               ///< EMA stop period, second range
    Integer SmaPeriod = 0;                ///< smoothing period of the anchored-momentum types
    Integer AmaPeriod = 0;                ///< BOSS value, first range
    Integer AmaPeriod2 = 0;               ///< BOSS value, second range
    Integer Spare1 = 0;                   ///< unused; kept as read
    Integer MinRorSellStopRange2On = 0;   ///< minimum rate-of-return sell stop, second range
    Single SellAnnPct2 = 0;               ///< its annual percent, second range
    Integer MinRorSellDays2 = 0;          ///< its days, second range
    StopDayBoxes TrailingStopDays{};      ///< trailing stop day ranges
    StopDayBoxes ParabolicStopDays{};     ///< parabolic stop day ranges
    StopDayBoxes KaseDevStopDays{};       ///< Kase Dev stop day ranges
    StopDayBoxes DynamicStopDays{};       ///< dynamic stop day ranges
    StopDayBoxes EmaAvgStopDays{};        ///< EMA stop day ranges
    StopDayBoxes BossStopDays{};          ///< BOSS stop day ranges
    StopDayBoxes MinRorSellStopDays{};    ///< minimum rate-of-return sell stop day ranges
    Integer Spare2 = 0;                   ///< unused; kept as read
    Integer Spare3 = 0;                   ///< unused; kept as read
    Integer AdjustByIndexOn = 0;          ///< adjust the strategy by index
    std::string AdjustIndex;              ///< adjust set 1: index symbol (5)
    Single AdjustPct = 0;                 ///< adjust set 1: factor of parameter 1
    Integer AdjustDays = 0;               ///< adjust set 1: EMA days
    Integer BossStopOn = 0;               ///< BOSS stop, first range
    Integer BossStopRange2On = 0;         ///< BOSS stop, second range
    Single AdjustFactor3 = 0;             ///< adjust set 3: factor of the Top %
    std::string AdjustSymbol2;            ///< adjust set 2: index symbol (5)
    Single AdjustFactor2 = 0;             ///< adjust set 2: factor of parameter 2
    Integer AdjustDays2 = 0;              ///< adjust set 2: EMA days
    std::string AdjustSymbol3;            ///< adjust set 3: index symbol (5)
    Integer AdjustDays3 = 0;              ///< adjust set 3: EMA days
    Integer BoomOn = 0;                   ///< "BOOM"
    Integer BoomPeriodDays = 0;           ///< BOOM period
    Integer BoomStdDev = 0;               ///< BOOM deviations
    Integer BoomMin = 0;                  ///< BOOM minimum in days
    std::string AlphaIndexSymbol;         ///< alpha index (5)
    Integer RsiStopOn = 0;                ///< RSI stop, first range
    Integer RsiStopPeriod = 0;            ///< RSI stop period
    Integer RsiStopTrigger = 0;           ///< RSI stop trigger
    Integer RsiStopRange2On = 0;          ///< RSI stop, second range
    Integer RsiStopPeriod2 = 0;           ///< RSI stop period, second range
    Integer RsiStopTrigger2 = 0;          ///< RSI stop trigger, second range
    StopDayBoxes RsiStopDays{};           ///< RSI stop day ranges
    Integer EmaBuyFilterOn = 0;           ///< EMA buy filter
    Integer EmaBuyFilterPeriod = 0;       ///< its period
    Integer ParabolicBuyFilterOn = 0;     ///< parabolic buy filter
    Single ParaBuyFilterStart = 0;        ///< its start
    Single ParaBuyMax = 0;                ///< its maximum
    Single ParaBuyFilterAcc = 0;          ///< its acceleration
    Integer RsiBuyFilterOn = 0;           ///< RSI buy filter
    Integer RsiBuyFilterPeriod = 0;       ///< its period
    Integer RsiBuyFilterTrigger = 0;      ///< its trigger
    std::string BetaCorrSymbol;           ///< beta/correlation index (5)
    Integer CorrelationBuyFilterOn = 0;   ///< correlation buy filter
    Integer CorrBuyFilterPeriod = 0;      ///< its period
    Single CorrBuy = 0;                   ///< its limit
    Integer BetaBuyFilterOn = 0;          ///< beta buy filter
    Integer BetaBuyFilterPeriod = 0;      ///< its period
    Single BetaBuy = 0;                   ///< its limit
    Integer BetaCorrPeriod = 0;           ///< beta/correlation period
    Integer BetaBuyWithCorr = 0;          ///< beta buy filter "With Correlation"
    Integer BetaBuyWithoutCorr = 0;       ///< beta buy filter "Without Correlation"
    Integer MinBetaWithCorr = 0;          ///< statistics beta "With Correlation"
    Integer MinBetaWithoutCorr = 0;       ///< statistics beta "Without Correlation"
    std::array<Integer, 4> AdjOn{};       ///< per-stop adjustment switches
    std::array<std::string, 4> AdjSymbol; ///< per-stop adjustment index symbols (5 each)
    std::array<Single, 4> AdjFactor{};    ///< per-stop adjustment factors
    std::array<Integer, 4> AdjDays{};     ///< per-stop adjustment EMA days
    std::array<Integer, 2> EmaCrossoverStopOn{}; ///< EMA crossover stop, first and second range
    std::array<Integer, 3> ShortEmaPeriod{};     ///< EMA crossover short periods
    std::array<Integer, 3> LongEmaPeriod{};      ///< EMA crossover long periods
    Integer EmaCrossoverBuyFilterOn = 0;         ///< EMA crossover buy filter
    StopDayBoxes EmaCrossoverStopDays{};         ///< EMA crossover stop day ranges
    std::string MakeSignalDesc;                  ///< description of the signal file made (40)
    std::string MakeSignalPath;                  ///< signal file made (40)
    Integer MakeSignalFile = 0;                  ///< "Make Signal File"
    Integer TrendlineBuyFilterOn = 0;            ///< trendline buy filter
    Integer TrendlineBuySize = 0;                ///< its size
    std::array<Integer, 2> TrendlineStopOn{};    ///< trendline stop, first and second range
    Integer TrendlineSize = 0;                   ///< trendline stop size, first range
    StopDayBoxes TrendlineStopDays{};            ///< trendline stop day ranges
    Integer TrendlineSize2 = 0;                  ///< trendline stop size, second range
    Integer LogTrendlineOn = 0;                  ///< trend lines on log prices
    Integer GenFnuRequested = 0;                 ///< optimizer: 1 asks for a generated FNU file
    Integer GenResultIndex = 0;                  ///< optimizer: result number carried by the names
    Integer GenDetailRequested = 0;              ///< optimizer: 1 asks for a generated detail file
    Integer CombineSys1On = 0;                   ///< merge system 1
    std::string Sys1Symbol;                      ///< system 1 symbol (5)
    Integer Sys1WeightPct = 0;                   ///< system 1 weight %
    Integer CombineSys2On = 0;                   ///< merge system 2
    std::string Sys2Symbol;                      ///< system 2 symbol (5)
    Integer Sys2WeightPct = 0;                   ///< system 2 weight %
    Integer RatExceptBat = 0;                    ///< "RAT except BAT"
    Integer BatAnchorOn = 0;                     ///< "BAT"
    Integer BatAnchorPeriod = 0;                 ///< BAT period
    Integer BatAnchorStdDev = 0;                 ///< BAT deviations
    Integer BatAnchorMin = 0;                    ///< BAT minimum in days
    Integer RatWithBat = 0;                      ///< "RAT with BAT"

    /// Field-by-field equality (texts compared as held).
    bool operator==(const StrategyRecord&) const = default;
};

} // namespace kv
