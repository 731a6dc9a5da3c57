/*
 * Derives a run's buy-filter and stop flags from the screen's ticks and the day windows in
 * RunParameters, which ReadStopDays must have filled first; the other values are copied unchanged.
 */
#include "engine/run_screen_values.h"

#include "engine/run_parameters.h"

namespace kv {

RunScreenValues TestCaseValues(const RunScreenValues& screen, const RunParameters& p) {
    RunScreenValues v = screen;
    BuyFilterSettings& s = v.Filters;
    const auto ticked = [&](int slot) { return screen.StopFirst[static_cast<std::size_t>(slot)]; };
    // A ticked stop with a first window of 5 to 30 gives false. Filter slots such as 5 use the
    // tick alone: their StopDays entry stays 0 and could never equal 1.
    const auto fromDayOne = [&](int slot) {
        return ticked(slot) && p.StopDays[static_cast<std::size_t>(slot)].FirstFrom == 1;
    };
    s.ParabolicStop = fromDayOne(1);
    s.DynamicStop = fromDayOne(3);
    s.EmaStop = fromDayOne(4);
    s.MinRorBuy = ticked(5);
    s.MinRorSell = fromDayOne(6);
    s.RsiStop = fromDayOne(8);
    s.EmaBuy = ticked(9);
    s.ParabolicBuy = ticked(10);
    s.RsiBuy = ticked(11);
    s.CorrelationBuy = ticked(12);
    s.BetaBuy = ticked(13);
    s.EmaCrossoverStop = fromDayOne(14);
    s.EmaCrossoverBuy = ticked(15);
    s.TrendlineBuy = ticked(16);
    s.TrendlineStop = fromDayOne(17);
    // Must follow the flags it combines; a ticked stop whose first window starts later does not
    // count.
    s.AnyActive = s.ParabolicStop || s.DynamicStop || s.EmaStop || s.MinRorBuy || s.MinRorSell ||
                  s.RsiStop || s.EmaBuy || s.ParabolicBuy || s.RsiBuy || s.CorrelationBuy ||
                  s.BetaBuy || s.EmaCrossoverStop || s.EmaCrossoverBuy || s.TrendlineBuy ||
                  s.TrendlineStop;
    // Unlike DynamicStop, this keeps the tick whatever day the window starts.
    s.DynFirstTicked = ticked(3);
    s.DynSecondTicked = screen.StopSecond[3];
    s.AdjEmaStop = screen.Adjust[1];
    s.AdjEmaBuy = screen.Adjust[2];
    s.AdjBeta = screen.Adjust[3];
    return v;
}

} // namespace kv
