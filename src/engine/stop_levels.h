// The levels and firing tests of the nine price and indicator sell stops, on plain values.
// A level built from several values is formed in double and rounded to a Single once;
// every test compares two Singles.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

/// Parabolic, EMA and linear trendline stops: fire when the price is not above the line.
bool PriceAtOrBelowLine(Single price, Single line);

/// Kase Dev level: the slot's peak price less the band, one rounding.
Single KaseDevLevel(Single peakPrice, Single band);
/// Kase Dev stop: fires when the level reaches the price (level >= price).
bool KaseDevFires(Single level, Single price);

/// Trailing loss percent of a window: the Integer percent, or on days the adjust index lies
/// below its EMA that percent times the adjustment factor, held as a Single.
Single TrailingLossPct(Integer lossPct, bool adjustedDay, double adjustFactor);
/// Trailing level: 1 - loss / 100 (10 % gives 0.9).
Single TrailingLevel(Single lossPct);
/// Dynamic level: 1 - nominal x vol / meanVol / 100, left to right (error 11 on a mean of 0).
Single DynamicLevel(Single nominalPct, Single vol, Single meanVol);
/// Trailing and dynamic stops: fire when the level lies strictly above the price-to-peak.
bool LevelAbovePriceToPeak(Single level, Single priceToPeak);

/// Minimum rate-of-return need over `days` market days: days x annualPct / 25200 + 1, the
/// days taken as a Single (252 trading days a year times 100 percent).
Single MinRorNeed(Integer days, Single annualPct);
/// Minimum rate-of-return stop: fires when the need lies strictly above price / pastPrice.
/// A past price of 0 or below means the fund had no price yet (-1): no rate can be measured,
/// so the stop does not fire.
bool MinRorFires(Single need, Single price, Single pastPrice);

/// RSI stop: fires when the trigger lies strictly above the RSI.
bool RsiFires(Single trigger, Single rsi);

/// EMA crossover stop: fires when the short EMA lies strictly below the long one.
bool CrossoverFires(Single shortEma, Single longEma);

/// Trendline stop. Linear table: fires when the price is not above the cell. Log table:
/// the line is e to the cell, rounded to a Single, and fires when it reaches the price; an
/// empty cell (0, no line found) is no line at all, never a line at e^0 = 1.
bool TrendlineFires(Single price, Single cell, bool logTable);

} // namespace kv
