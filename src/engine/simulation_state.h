// The state the day loop's steps share: loop counters, the holding slots, the per-fund
// trade statistics, the flags of the slot under test and the test case's running figures.
#pragma once

#include "indicators/indicator_table.h"
#include "platform/runtime/types.h"

#include <cstdint>
#include <vector>

namespace kv {

/// Sell-reason letter of a ranking switch (also a market-signal switch).
constexpr char RankSwitch = 'M';
/// Sell-reason letter of a Dravenhold rotation.
constexpr char DravenholdSwitch = 'H';

/// Everything the test-case loop, the switch decisions, the stops, the picker, the trade and
/// the valuation share. Per-slot arrays are indexed 1..NumHoldingSlots and per-fund arrays
/// 1..NumLoadedFunds (element 0 unused); the run's set-up sizes them with Dimension.
/// Integer fields are 16-bit, Long 32-bit and Single single precision, as stored.
struct SimulationState {
    // Loop state.
    Integer CurrentBuyPeriod = 0;   ///< buy period of the running test case
    Integer CurrentSellPeriod = 0;  ///< sell period of the running test case
    Integer LastBuyPeriod = 0;      ///< buy period copied at each test case's start
    Integer CurrentDay = 0;         ///< day index of the day loop
    Integer SlotIndex = 0;          ///< the slot under test
    Integer LoopIndex = 0;          ///< shared fund loop counter
    Integer FundsAvailable = 0;     ///< funds with a price at the look-back start
    Integer TopCount = 0;           ///< size of the day's Top % group
    Integer TradeSignalStarted = 0; ///< -1 from the day after the first trade-signal day
    Integer FirstTradeDayDone = 0;  ///< -1 once a slot passed its first day under trade signals
    Single MeanValue = 0;           ///< target slot value of the balancing
    Integer CorrelationOK = -1;     ///< correlation verdict of the last buy candidate

    // Per slot (1..NumHoldingSlots).
    std::vector<Integer> Holdings;      ///< fund held; 0 before the slot's first purchase
    std::vector<Integer> SlotRefill;    ///< 1 = the slot is (re)filled at the end of its day
    std::vector<Integer> BuyDay;        ///< signal day of the current purchase
    std::vector<Integer> HoldStartDay;  ///< day from which the minimum hold counts
    std::vector<Integer> BuyPriceDay;   ///< day whose price the purchase used
    std::vector<Single> SlotValue;      ///< amount at the fund's price on BuyPriceDay
    std::vector<Single> SlotGainRatio;  ///< price on the trade day over price on BuyPriceDay
    std::vector<Single> SlotPeakPrice;  ///< highest price since the purchase
    std::vector<Integer> TradeDay;      ///< price day of the last market-risk trade
    std::vector<Single> SaleValue;      ///< value counted while a delayed trade is pending
    std::vector<Single> CashAddedShare; ///< share that came from cash at a market buy signal
    std::vector<Integer> CashAddedDay;  ///< day index of that cash

    // Per fund (1..NumLoadedFunds).
    std::vector<Integer> FundHeld;      ///< 1 while a slot holds the fund
    std::vector<Long> FundTradeCount;   ///< trades recorded for the fund
    std::vector<Long> FundWinnerCount;  ///< of these, gains of 0 % or more
    std::vector<Single> FundSumGainPct; ///< sum of the gains %
    std::vector<Single> FundMinGainPct; ///< smallest gain %
    std::vector<Single> FundMaxGainPct; ///< largest gain %
    /// Calendar days held over the recorded trades. 64-bit: a market-risk move counts the days
    /// since the buy again each time, and many slots may hold the money-market fund at once.
    std::vector<std::int64_t> FundDaysHeld;
    std::vector<Integer> DravenholdSellOrder; ///< Dravenhold's sell-side order, best first

    // The slot under test and the day.
    Integer SwitchFlag = 0;              ///< 1 = the slot under test switches today
    Integer KeptSameFund = 0;            ///< 1 = a trial pick chose the fund already held
    Integer SoldFund = 0;                ///< fund leaving the slot under test
    Integer SlotMinHold = 0;             ///< minimum hold of the slot under test, calendar days
    Integer DaysHeld = 0;                ///< calendar days held, counted to the next trading day
    Integer DaysSinceCashAdded = 0;      ///< calendar days since CashAddedDay; 9999 when none
    char CurrentSellReason = RankSwitch; ///< sell-reason letter of the slot under test
    char SaleTerm = 'L';                 ///< 'L', or 'S' inside the short-term minimum hold
    Single StrfFactor = 1.0f;            ///< share of the sale value the sale yields
    char NoticeMark = ' ';               ///< '*' when a real switch falls on the last day
    Single PriceToPeak = 0;              ///< today's price over the slot's peak price
    Integer StopSwitch = 0;              ///< -1 = a sell stop ordered today's switch
    Integer SellRankingDone = 0;         ///< the day's sell-side ranking is made
    Integer BuyRankingDone = 0;          ///< the day's buy-side purchase ranking is made
    Integer DravenholdRankingDone = 0;   ///< the day's Dravenhold ranking is made
    Integer PairwiseRankingDone = 0;     ///< the day's pairwise ranking is made
    Integer MarketBuySignal = 0;         ///< -1 = signal turned to "B" today under market risk
    Integer MarketSellSignal = 0;        ///< -1 = signal turned to "S" today under market risk
    Integer StartInCash = 0;             ///< -1 = the first trading day's signal is "S"
    Integer MarketExit = 0;              ///< -1 = signal turned to "S" today without market risk

    // Trade of the slot under test.
    Integer TradePriceDay = 0; ///< day whose prices the trade uses
    Single CashAtPriceDay = 0; ///< cash carried to TradePriceDay
    Single TradeValue = 0;     ///< value left in the slot by the trade
    Single BalanceTopUp = 0;   ///< amount moved from cash into the slot by balancing
    Single SaleGainPct = 0;    ///< gain % of the trade being recorded

    // Statistics of the test case. The trade counts are Long: many funds held with short
    // periods over a long market trade past 32767 times in one test case.
    Long SaleCount = 0;             ///< trades recorded
    Long WinnerCount = 0;           ///< trades with a gain of 0 % or more
    Long LoserCount = 0;            ///< trades with a negative gain
    Single SumGainPct = 0;          ///< sum of the gains %
    Single SumWinnerGainPct = 0;    ///< sum of the winners' gains %
    Single SumLoserLossPct = 0;     ///< sum of the losers' gains % (negative)
    Long StrfSaleCount = 0;         ///< short-term trades
    Long SwitchCount = 0;           ///< purchases, closes and market-risk trades
    Single Equity = 0;              ///< equity at the day's end (at the price day in a trade)
    Single PrevCashValue = 0;       ///< CashValue at the end of the previous simulated day
    Single PeakEquity = 0;          ///< highest Equity so far
    Single MinEquityRatio = 1.0f;   ///< lowest Equity / PeakEquity so far
    Long MaxDrawDownDateSerial = 0; ///< date of the day MinEquityRatio was last lowered
    double DrawDownSquareSum = 0;   ///< sum of the squared percent draw-downs
    Single CashValue = 0;           ///< money-market cash at the MM price of CashDay
    Integer CashDay = 0;            ///< reference day of CashValue
    DayArray EquityCurve;           ///< Equity of every simulated day, days 0..EndDay

    // Results of the test case.
    Single CaseAnnualPct = 0; ///< annual return %
    /// Switches per year, rounded half to even; Long, as a short run with many funds held
    /// counts past 32767 a year.
    Long CaseSwitchesPerYear = 0;
    Single CaseUlcerIndex = 0;     ///< Ulcer index
    Single CaseUlcerPerfIndex = 0; ///< Ulcer performance index
    Single CaseStrfPerYear = 0;    ///< short-term sells per year
    Single CaseAlpha = 0;          ///< alpha against the Beta/Corr index
    Single CaseBeta = 0;           ///< largest window beta
    Single CaseCorrelation = 0;    ///< largest window correlation

    /// Sizes the per-slot arrays to 1..numHoldingSlots and the per-fund arrays to
    /// 1..numLoadedFunds, all zero (once per run; reuses the blocks it has).
    void Dimension(Integer numHoldingSlots, Integer numLoadedFunds);
};

} // namespace kv
