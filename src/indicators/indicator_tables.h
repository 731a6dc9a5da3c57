// Every indicator table and index series a run prepares, and their "no value" marks.
#pragma once

#include "indicators/indicator_table.h"
#include "platform/runtime/types.h"

#include <array>

namespace kv {

/// EMA and parabolic SAR: a day before the fund's first price.
constexpr Single NoEmaValue = -0.5f;
/// Parabolic SAR: a day before the fund's first price.
constexpr Single NoSarValue = -0.5f;
/// RSI: before the fund's first day and on the first period days of its data.
constexpr Single NoRsiValue = 0.0f;
/// Kase Dev, BOOM and BAT bands: before the first price, or data too short for a band.
constexpr Single NoBandValue = -2.0f;
/// Fund volatility of the alpha ranking: not enough data.
constexpr Single NoFundVolValue = -99.0f;
/// Index volatility of the alpha ranking: not enough data.
constexpr Single NoIndexVolValue = 1.0f;
/// Mean of the dynamic volatility on a day on which no fund has a value.
constexpr Single NoMeanVolValue = 1.0f;
/// The least deviation of an index's daily ratios a fund's is set against: an index that
/// never moves has none, and a fund's risk measured against it would be unbounded.
constexpr double IndexDeviationFloor = 0.01;
/// Rolling correlation: no data or too few days.
constexpr Single NoCorrelationValue = 99.0f;
/// Rolling correlation: the variances leave no correlation.
constexpr Single FlatCorrelationValue = 1.0f;
/// Rolling beta: a volatility is missing.
constexpr Single NoBetaValue = 999.0f;

/// The indicator tables of a run. Fund tables are indexed (fund 0..NumLoadedFunds, day
/// 0..NumDays) unless noted, day arrays by day 0..NumDays; fund 0 and day 0 are never
/// written. A table of an option that is switched off is neither sized nor read.
struct IndicatorTables {
    IndicatorTable StopSarTable;          ///< parabolic stop, first window
    IndicatorTable StopSarTable2;         ///< parabolic stop, second window
    IndicatorTable BuySarTable;           ///< parabolic buy filter
    IndicatorTable KaseBandTable;         ///< Kase Dev stop, first window
    IndicatorTable KaseBandTable2;        ///< Kase Dev stop, second window
    IndicatorTable BoomTable;             ///< BOOM anchoring band
    IndicatorTable BatTable;              ///< BAT anchoring band
    IndicatorTable DynamicVolTable;       ///< dynamic stop, first window (days 0..EndDay)
    IndicatorTable DynamicVolTable2;      ///< dynamic stop, second window (days 0..EndDay)
    DayArray DynamicMeanVol;              ///< mean fund volatility per day, first window
    DayArray DynamicMeanVol2;             ///< mean fund volatility per day, second window
    IndicatorTable StopEmaTable;          ///< EMA stop, first window
    IndicatorTable StopEmaTable2;         ///< EMA stop, second window
    IndicatorTable StopEmaAdjTable;       ///< EMA stop on adjusted days, first window
    IndicatorTable StopEmaAdjTable2;      ///< EMA stop on adjusted days, second window
    IndicatorTable StopRsiTable;          ///< RSI stop, first window
    IndicatorTable StopRsiTable2;         ///< RSI stop, second window
    IndicatorTable BuyEmaTable;           ///< EMA buy filter
    IndicatorTable BuyEmaAdjTable;        ///< EMA buy filter on adjusted days
    IndicatorTable BuyRsiTable;           ///< RSI buy filter
    IndicatorTable RollingCorrTable;      ///< correlation with the Beta/Corr index
    IndicatorTable RollingBetaTable;      ///< beta against the Beta/Corr index
    IndicatorTable CrossShortEmaTable;    ///< EMA crossover stop, short EMA, first window
    IndicatorTable CrossLongEmaTable;     ///< EMA crossover stop, long EMA, first window
    IndicatorTable CrossShortEmaTable2;   ///< EMA crossover stop, short EMA, second window
    IndicatorTable CrossLongEmaTable2;    ///< EMA crossover stop, long EMA, second window
    IndicatorTable BuyCrossShortEmaTable; ///< EMA crossover buy filter, short EMA
    IndicatorTable BuyCrossLongEmaTable;  ///< EMA crossover buy filter, long EMA
    IndicatorTable ShortEMATable;         ///< EMA ratio ranking, sell-period EMA
    IndicatorTable LongEMATable;          ///< EMA ratio ranking, buy-period EMA
    IndicatorTable MomentumEMATable;      ///< anchored momentum rankings' average
    IndicatorTable BuyFundVolTable;       ///< alpha ranking, fund volatility, buy period
    IndicatorTable SellFundVolTable;      ///< alpha ranking, fund volatility, sell period
    DayArray BuyIndexVol;                 ///< alpha ranking, index volatility, buy period
    DayArray SellIndexVol;                ///< alpha ranking, index volatility, sell period
    DayArray AlphaIndexPrices;            ///< the alpha index's prices; -1 before its first day
    DayArray BetaCorrIndexPrices;         ///< the Beta/Corr index's prices; -1 before its first day
    DayArray AdjustIndexEMA1;             ///< "Adjust" set 1: the index's EMA
    DayArray AdjustIndexPrices1;          ///< "Adjust" set 1: the index's prices
    DayArray AdjustIndexEMA2;             ///< "Adjust" set 2: the index's EMA
    DayArray AdjustIndexPrices2;          ///< "Adjust" set 2: the index's prices
    DayArray AdjustIndexEMA3;             ///< "Adjust" set 3: the index's EMA
    DayArray AdjustIndexPrices3;          ///< "Adjust" set 3: the index's prices
    std::array<DayArray, 4> AdjIndexEMA;  ///< stop and filter adjustments 0..3: index EMA
    std::array<DayArray, 4> AdjIndexPrices; ///< stop and filter adjustments 0..3: prices
    DayArray MergeSeries1;                  ///< merged system 1's daily values
    DayArray MergeSeries2;                  ///< merged system 2's daily values
    Integer BoomPeriod = 0;                 ///< period of the BOOM band last built
    Integer BatPeriod = 0;                  ///< period of the BAT band last built
};

} // namespace kv
