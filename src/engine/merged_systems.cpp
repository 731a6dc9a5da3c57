#include "engine/merged_systems.h"

#include "engine/engine_context.h"
#include "engine/output_files.h"
#include "engine/run_parameters.h"
#include "engine/run_screen_values.h"
#include "engine/sim_prices.h"
#include "engine/simulation_state.h"
#include "engine/valuation.h"
#include "indicators/indicator_tables.h"
#include "marketdata/fund_prices.h"
#include "marketdata/market_data.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/upper_case.h"
#include "platform/ui/user_interface.h"

#include <algorithm>
#include <cctype>

namespace kv {

namespace {

// One share of the blend: the strategy's curve or a system's series. A share that has
// reached 0 is wiped out, the money it held gone: it stays at 0 whatever its series shows
// later, so from then on each day's return of it is 1 (nothing of it moves) instead of a
// division from 0.
struct BlendShare {
    const DayArray& Series;
    bool WipedOut = false;

    // Day i's return of the share as a ratio, in double.
    double DayRatio(int i) {
        WipedOut = WipedOut || DayValue(Series, i - 1) == 0;
        if (WipedOut) return 1;
        return SafeDivide(DayValue(Series, i), DayValue(Series, i - 1));
    }
};

} // namespace

MergeWeights TakeMergeWeights(bool system1, bool system2, double weight1Pct, double weight2Pct) {
    MergeWeights w;
    w.System1 = system1;
    w.System2 = system2;
    w.W1 = system1 ? StoreSingle(weight1Pct / 100.0) : 0.0f;
    w.W2 = system2 ? StoreSingle(weight2Pct / 100.0) : 0.0f;
    w.Ws = StoreSingle(1.0 - (static_cast<double>(w.W2) + w.W1));
    return w;
}

Integer BlendMergedCurve(const DayArray& equity, const DayArray& series1, const DayArray& series2,
                         const MergeWeights& w, Integer first, Integer last, DayArray& blend) {
    SizeDayArray(blend, last);
    Integer start = first;
    while (start <= last && DayValue(equity, start) == 0) ++start;
    if (start > last) return 0;
    blend[static_cast<std::size_t>(start)] = 1.0f;
    BlendShare strategy{equity}, system1{series1}, system2{series2};
    for (int i = start + 1; i <= last; ++i) {
        const Single before = blend[static_cast<std::size_t>(i - 1)];
        if (before == 0) {
            // A blend wiped out has nothing left to move.
            blend[static_cast<std::size_t>(i)] = before;
            continue;
        }
        const double re = strategy.DayRatio(i);
        double factor;
        if (w.System1 && w.System2) {
            factor = (system1.DayRatio(i) - 1) * w.W1 + 1 + (system2.DayRatio(i) - 1) * w.W2 +
                     (re - 1) * w.Ws;
        } else if (w.System1) {
            factor = (re - 1) * w.Ws + (system1.DayRatio(i) - 1) * w.W1 + 1;
        } else {
            factor = (system2.DayRatio(i) - 1) * w.W2 + 1 + (re - 1) * w.Ws;
        }
        // Shares above 100 % can take more than the blend holds: below 0 it is wiped out,
        // worth 0, as a test case's own equity.
        const Single after = StoreHeldSingle(static_cast<double>(before) * factor);
        blend[static_cast<std::size_t>(i)] = after < 0 ? 0.0f : after;
    }
    return start;
}

CurveStatistics MeasureBlendedCurve(const DayArray& curve, const std::vector<Long>& dates,
                                    Integer first, Integer from, Integer last, Single years) {
    CurveStatistics s;
    double sum = 0;
    for (int i = from; i <= last; ++i) {
        if (RecordDrawDown(DayValue(curve, i), s.PeakEquity, s.MinEquityRatio, sum)) {
            if (static_cast<std::size_t>(i) >= dates.size()) RaiseError(err::SubscriptOutOfRange);
            s.MinRatioDate = dates[static_cast<std::size_t>(i)];
        }
    }
    // A run of one date has no yearly figures, as its own test case has none.
    s.AnnualPct = years == 0 ? 0.0f : AnnualPctOf(DayValue(curve, last), years);
    s.UlcerIndex = UlcerIndexOf(sum, static_cast<double>(last) - first + 1);
    s.UlcerPerfIndex = UlcerPerfIndexOf(s.AnnualPct, s.UlcerIndex);
    return s;
}

bool MergeSeriesUsable(Long fetchStatus, const DayArray& series, Integer startDay) {
    if (fetchStatus < 0) return false;
    return DayValue(series, startDay) != -1.0f;
}

void LoadMergeSeries(EngineContext& ctx, const std::string& name, DayArray& series, Integer& ok) {
    MarketData& md = ctx.Market;
    const std::string symbol = UpperCase(TrimBlanks(name));
    ctx.Loaders.LoadIndexSeries(symbol, series);
    const Long status = md.FTStatus;
    if (status < 0) {
        // The data service's own box has named the failure; the buffer holds no prices.
        ctx.Ui.MsgBox(symbol + " has no prices.  Pick a new merge system");
        ok = 0;
    } else if (!MergeSeriesUsable(status, series, ctx.Params.StartDay)) {
        ctx.Ui.MsgBox(symbol + " does not exist on start date.  Pick a new merge system or change "
                               "start date to later value");
        ok = 0;
    }
}

bool LoadMergeSystems(EngineContext& ctx) {
    const RunOutputChoices& out = ctx.Params.Output;
    IndicatorTables& x = ctx.Tables;
    const Integer days = ctx.Market.NumDays;
    Integer ok = -1;
    SizeDayArray(x.MergeSeries1, days);
    if (out.System1) LoadMergeSeries(ctx, out.System1Symbol, x.MergeSeries1, ok);
    if (ok == 0) return false;
    SizeDayArray(x.MergeSeries2, days);
    if (out.System2) LoadMergeSeries(ctx, out.System2Symbol, x.MergeSeries2, ok);
    return ok != 0;
}

void MergeSystemsAndCalcStats(EngineContext& ctx, const RunScreenValues& screen) {
    const RunParameters& p = ctx.Params;
    SimulationState& st = ctx.Simulation;
    const MergeWeights w = TakeMergeWeights(screen.System1, screen.System2, screen.System1Weight,
                                            screen.System2Weight);
    DayArray blend;
    const Integer start = BlendMergedCurve(st.EquityCurve, ctx.Tables.MergeSeries1,
                                           ctx.Tables.MergeSeries2, w, p.StartDay, p.EndDay, blend);
    if (start == 0) return;
    for (int i = start; i <= p.EndDay; ++i) {
        st.EquityCurve[static_cast<std::size_t>(i)] = blend[static_cast<std::size_t>(i)];
    }
    const CurveStatistics s = MeasureBlendedCurve(st.EquityCurve, ctx.Market.DateTable, p.StartDay,
                                                  start, p.EndDay, p.Years);
    st.PeakEquity = s.PeakEquity;
    st.MinEquityRatio = s.MinEquityRatio;
    st.MaxDrawDownDateSerial = s.MinRatioDate;
    st.CaseAnnualPct = s.AnnualPct;
    st.CaseUlcerIndex = s.UlcerIndex;
    st.CaseUlcerPerfIndex = s.UlcerPerfIndex;

    if (p.MakeFnu == 1) {
        RestartFnuFile(ctx.Files);
        for (int i = start; i <= p.EndDay; ++i) {
            WriteFnuDayLine(ctx.Files, ctx.Market.DateTable[static_cast<std::size_t>(i)],
                            st.EquityCurve[static_cast<std::size_t>(i)]);
        }
    }
}

} // namespace kv
