/*
 * Computes sell-stop levels and tests them against prices or indicator values, without keeping any
 * state. A caller builds a level or need first and hands it to the matching test. The tests differ
 * on a tie: the price-line, Kase Dev and trendline tests fire when both sides are equal, the
 * others do not.
 */
#include "engine/stop_levels.h"

#include "platform/runtime/integer_math.h"

namespace kv {

bool PriceAtOrBelowLine(Single price, Single line) {
    return price <= line;
}

Single KaseDevLevel(Single peakPrice, Single band) {
    return StoreSingle(static_cast<double>(peakPrice) - band);
}

bool KaseDevFires(Single level, Single price) {
    return level >= price;
}

Single TrailingLossPct(Integer lossPct, bool adjustedDay, double adjustFactor) {
    if (!adjustedDay) return StoreSingle(lossPct);
    return StoreSingle(lossPct * adjustFactor);
}

Single TrailingLevel(Single lossPct) {
    return StoreSingle(1.0 - static_cast<double>(lossPct) / 100.0);
}

Single DynamicLevel(Single nominalPct, Single vol, Single meanVol) {
    // A day on which no fund moved, the held one neither: it is as volatile as the others,
    // and the stop keeps its nominal loss.
    if (meanVol == 0 && vol == 0) return StoreSingle(1.0 - static_cast<double>(nominalPct) / 100.0);
    // A nominal loss of 10 with vol 3 and meanVol 2 scales to 15, which gives a level of 0.85.
    const double scaled = SafeDivide(static_cast<double>(nominalPct) * vol, meanVol);
    return StoreSingle(1.0 - scaled / 100.0);
}

bool LevelAbovePriceToPeak(Single level, Single priceToPeak) {
    return level > priceToPeak;
}

Single MinRorNeed(Integer days, Single annualPct) {
    const double asSingle = static_cast<Single>(days);
    // 63 days at 20 percent give 63 x 20 / 25200 + 1 = 1.05, so a price of 104 against a past
    // price of 100 fires the stop.
    return StoreSingle(asSingle * annualPct / 25200.0 + 1.0);
}

bool MinRorFires(Single need, Single price, Single pastPrice) {
    if (pastPrice <= 0) return false;
    const Single ratio = StoreSingle(SafeDivide(price, pastPrice));
    return need > ratio;
}

bool RsiFires(Single trigger, Single rsi) {
    return trigger > rsi;
}

bool CrossoverFires(Single shortEma, Single longEma) {
    return shortEma < longEma;
}

bool TrendlineFires(Single price, Single cell, bool logTable) {
    if (!logTable) return price <= cell;
    if (cell == 0) return false;
    const Single level = StoreSingle(SafeExp(cell));
    return level >= price;
}

} // namespace kv
