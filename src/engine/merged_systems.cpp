#include "engine/merged_systems.h"

#include "engine/engine_context.h"
#include "engine/output_files.h"
#include "engine/run_parameters.h"
#include "engine/simulation_state.h"
#include "indicators/indicator_tables.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "ui/strategy_screen/form/frm_tab.h"

namespace kv {

void MergeSystemsAndCalcStats(EngineContext& ctx) {
    const FrmTab& t = ctx.frmTab;
    const RunParameters& p = ctx.Params;
    SimulationState& st = ctx.Simulation;
    const IndicatorTables& x = ctx.Tables;
    const bool sys1 = t.chkSys1.Value() == 1;
    const bool sys2 = t.chkSys2.Value() == 1;
    double w1 = Val(t.txtSys1Weight.Text()) / 100.0;
    double w2 = Val(t.txtSys2Weight.Text()) / 100.0;
    if (sys1 && !sys2) w2 = 0;
    if (sys2 && !sys1) w1 = 0;
    const double ws = 1 - (w2 + w1);
    const int first = p.StartDay;
    const int last = p.EndDay;
    DayArray& equity = st.EquityCurve;

    DayArray blend;
    SizeDayArray(blend, p.EndDay);
    auto at = [](int i) { return static_cast<std::size_t>(i); };
    blend[at(first)] = 1.0f;
    for (int i = first + 1; i <= last; ++i) {
        const double r1 = sys1 ? SafeDivide(x.MergeSeries1[at(i)], x.MergeSeries1[at(i - 1)]) : 1;
        const double r2 = sys2 ? SafeDivide(x.MergeSeries2[at(i)], x.MergeSeries2[at(i - 1)]) : 1;
        const double re = SafeDivide(equity[at(i)], equity[at(i - 1)]);
        double factor;
        if (sys1 && sys2)
            factor = (r1 - 1) * w1 + 1 + (r2 - 1) * w2 + (re - 1) * ws;
        else if (sys1)
            factor = (re - 1) * ws + (r1 - 1) * w1 + 1;
        else
            factor = (r2 - 1) * w2 + 1 + (re - 1) * ws;
        blend[at(i)] = StoreSingle(blend[at(i - 1)] * factor);
    }

    st.PeakEquity = -999.0f;
    st.MinEquityRatio = 999.0f;
    double sum = 0;
    for (int i = first; i <= last; ++i) {
        equity[at(i)] = blend[at(i)];
        const double e = equity[at(i)];
        if (e > st.PeakEquity) st.PeakEquity = equity[at(i)];
        const Single ratio = StoreSingle(SafeDivide(e, st.PeakEquity));
        if (ratio < st.MinEquityRatio) {
            st.MinEquityRatio = ratio;
            st.MaxDrawDownDateSerial = ctx.Market.DateTable[at(i)];
        }
        const double dd = (e - st.PeakEquity) * 100 / st.PeakEquity;
        sum += dd * dd;
    }
    st.CaseAnnualPct = StoreSingle((SafePow(equity[at(last)], SafeDivide(1.0, p.Years)) - 1) * 100);
    st.CaseUlcerIndex = StoreSingle(SafeSqrt(sum / (last - first + 1)));
    st.CaseUlcerPerfIndex = StoreSingle(
        (st.CaseAnnualPct - 5.4) / (st.CaseUlcerIndex == 0 ? 0.001 : double(st.CaseUlcerIndex)));

    if (p.MakeFnu == 1) {
        RestartFnuFile(ctx.Files);
        for (int i = first; i <= last; ++i)
            WriteFnuDayLine(ctx.Files, ctx.Market.DateTable[at(i)], equity[at(i)]);
    }
}

} // namespace kv
