// One holding slot on one day, with the stop tables sized and every window from day 1 to
// 30 and 31 to 9999, for calling the sell stops directly.
#pragma once

#include "engine/run_parameters.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"
#include "engine/sell_stops.h"
#include "engine/simulation_run.h"
#include "engine/simulation_state.h"
#include "engine/stop_slot.h"
#include "indicators/indicator_tables.h"
#include "indicators/trendline_tables.h"
#include "simulation_fixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kv::test {

/// Funds AAA, BBB, CCC and the money market MMF over 40 days; slot 1 holds AAA on day 30,
/// held 10 days, its peak 10 and today's price 10.
struct SellStopsBench {
    static constexpr int Days = 40;
    static constexpr Integer Day = 30;

    SimulationFixture f;
    std::unique_ptr<SimulationRun> run;

    explicit SellStopsBench(Integer slots = 1) {
        f.Load({"AAA", "BBB", "CCC", "MMF"},
               {Growing(Days, 10, 1.0), Growing(Days, 10, 1.0), Growing(Days, 10, 1.0),
                Growing(Days, 1, 1.0)},
               Days);
        f.params.NumHoldingSlots = slots;
        f.params.StartDay = 10;
        f.Prepare();
        for (int s : SellStopSlots)
            f.params.StopDays[static_cast<std::size_t>(s)] = {1, 30, 31, 9999};
        const Integer n = f.md.NumLoadedFunds;
        IndicatorTables& t = f.tables;
        for (IndicatorTable* table :
             {&t.StopSarTable, &t.StopSarTable2, &t.StopEmaTable, &t.StopEmaTable2,
              &t.StopEmaAdjTable, &t.StopEmaAdjTable2, &t.KaseBandTable, &t.KaseBandTable2,
              &t.DynamicVolTable, &t.DynamicVolTable2, &t.StopRsiTable, &t.StopRsiTable2,
              &t.CrossShortEmaTable, &t.CrossLongEmaTable, &t.CrossShortEmaTable2,
              &t.CrossLongEmaTable2, &t.BuySarTable}) {
            table->Size(n, Days);
        }
        // A Kase band of 0 would put the level at the peak itself: keep it 1 below.
        for (int d = 0; d <= Days; ++d) {
            t.KaseBandTable(1, d) = 1.0f;
            t.KaseBandTable2(1, d) = 1.0f;
            t.StopRsiTable(1, d) = 60.0f; // 0 is the RSI's own "no value" mark
            t.StopRsiTable2(1, d) = 60.0f;
        }
        SizeDayArray(t.DynamicMeanVol, Days);
        SizeDayArray(t.DynamicMeanVol2, Days);
        std::fill(t.DynamicMeanVol.begin(), t.DynamicMeanVol.end(), 1.0f);
        std::fill(t.DynamicMeanVol2.begin(), t.DynamicMeanVol2.end(), 1.0f);
        for (int k = 0; k < 4; ++k) {
            SizeDayArray(t.AdjIndexPrices[static_cast<std::size_t>(k)], Days);
            SizeDayArray(t.AdjIndexEMA[static_cast<std::size_t>(k)], Days);
        }
        f.trendlines.TrendlineTable.Size(n, 5, Days);
        f.trendlines.LogTrendlineTable.Size(n, 5, Days);
        f.frmTab.txtTLSize[0].SetText("3");
        f.frmTab.txtTLSize[1].SetText("3");
        run = std::make_unique<SimulationRun>(
            f.ctx, *f.rankingContext,
            TestCaseValues(TakeRunSetUpValues(f.frmTab).TestCases, f.params));

        SimulationState& st = f.sim;
        st.CurrentBuyPeriod = 5;
        st.CurrentSellPeriod = 5;
        st.CurrentDay = Day;
        st.SlotIndex = 1;
        st.Holdings[1] = 1;
        st.FundHeld[1] = 1;
        st.BuyDay[1] = 20;
        st.SlotPeakPrice[1] = 10.0f;
        st.DaysHeld = 10;
        st.PriceToPeak = 1.0f;
        st.SwitchFlag = 0;
        st.StopSwitch = 0;
        st.CurrentSellReason = RankSwitch;
    }

    /// Checks the sell stops with the screen as the test has set it: a run takes the
    /// screen's values when its test cases start.
    void CheckStops() {
        run->screen = TestCaseValues(TakeRunSetUpValues(f.frmTab).TestCases, f.params);
        CheckSellStops(*run);
    }

    /// Ticks the slot's first box, and its second when asked.
    void Tick(StopSlot slot, bool second = false) {
        const int i = SlotIndexOf(slot);
        f.frmTab.chkStopLoss[i].SetValue(1);
        if (second) f.frmTab.chkStopLoss2[i].SetValue(1);
    }

    /// Sets fund f's price on day d.
    void Price(int fund, int d, Single value) {
        f.md.PriceTable[static_cast<std::size_t>(fund)].Price[static_cast<std::size_t>(d)] = value;
    }
};

} // namespace kv::test
