/*
 * Adapts the Top % tried for each strategy code through a straight line fitted to sample slots.
 * Mode 1 must run first to fill the tables; mode 2 draws from the current code's line into
 * TopHoldPct, and mode 3 files TopHoldPct in a slot and refits, which shifts later draws.
 */
#include "optimizer/run/adaptive_top.h"

#include "optimizer/chromosome/chromosome.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "optimizer/settings/top_pct_line.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime_error.h"

namespace kv {

namespace {

// Gene 6, the strategy code, of the individual being decoded or listed.
int CurrentCode(const ChromosomeState& chromosome) {
    const double code = GeneCode(chromosome, 6);
    if (code < 0 || code >= TopPctCodes) RaiseError(err::SubscriptOutOfRange);
    return static_cast<int>(code);
}

} // namespace

void InitialiseTopPctModel(TopPctModel& model, double lo, double hi) {
    // Nine steps span slots 1 to 10, so slots 11 and 12 lie beyond hi: a range of 10 to 100 puts
    // 120 in slot 12.
    const double step = (hi - lo) / 9;
    const TopPctLine line = FirstTopPctLine(lo, hi);
    for (int k = 0; k < TopPctCodes; ++k) {
        for (int j = 1; j < TopPctSlots; ++j)
            model.TopPctSample[k][j] = static_cast<Single>(lo + step * (j - 1));
        model.TopPctSlope[k] = line.slope;
        model.TopPctIntercept[k] = line.intercept;
    }
}

Integer DrawTopPct(const TopPctModel& model, int k, Single rnd) {
    return DrawFromTopPctLine({model.TopPctSlope[k], model.TopPctIntercept[k]}, rnd);
}

void RecordTopPct(TopPctModel& model, int k, Integer topHoldPct, Single rnd) {
    // Draws from 0 to just under 1 round to slots 1 to 11, so slot 12 keeps its starting point.
    const Integer d = CInt(static_cast<Single>(double(rnd) * 10 + 1));
    model.TopPctSample[k][d] = topHoldPct;
    Single sy = 0;
    Single sxy = 0;
    for (int j = 1; j < TopPctSlots; ++j) {
        sy = static_cast<Single>(double(sy) + model.TopPctSample[k][j]);
        sxy = static_cast<Single>(double(sxy) + double(j) * model.TopPctSample[k][j]);
    }
    // For x = 1 to 12 the sum of x is 78 and 12 × 650 − 78² = 1716. Slots holding 10, 20 up to 120
    // give sy 780, sxy 6500 and slope 10.
    const Single slope = static_cast<Single>((12.0 * sxy - 78.0 * sy) / 1716.0);
    model.TopPctSlope[k] = slope;
    model.TopPctIntercept[k] = static_cast<Single>(double(sy) / 12.0 - 6.5 * slope);
}

void RunTopPctModel(Integer mode, TopPctModelContext& ctx) {
    if (mode == 1) {
        const double lo = ctx.frmOpt4.txttoppctmin.Number();
        const double hi = ctx.frmOpt4.txttoppctmax.Number();
        InitialiseTopPctModel(ctx.model, lo, hi);
        return;
    }
    const int k = CurrentCode(ctx.chromosome);
    if (mode == 2)
        ctx.TopHoldPct = DrawTopPct(ctx.model, k, ctx.random.Next());
    else
        RecordTopPct(ctx.model, k, ctx.TopHoldPct, ctx.random.Next());
}

} // namespace kv
