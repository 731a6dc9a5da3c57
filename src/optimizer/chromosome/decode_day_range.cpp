/*
 * Fills a two-range sell stop from its genes and boxes. An enabled stop gets its set-1 parameters
 * and all four days even when its on gene gives 0; only the rule count and set 2 wait for the
 * flag.
 */
#include "optimizer/chromosome/decode_day_range.h"

#include "optimizer/chromosome/decode_scaling.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"

namespace kv {

Integer StopBeginDay(const FrmOpt2Values& frmOpt2) {
    try {
        return CInt(frmOpt2.txtStopBegDay.Leading());
    } catch (const RuntimeError& e) {
        throw ChromosomeDecodeError(e, BoxName(frmOpt2.txtStopBegDay), 0);
    }
}

void DecodeDayRangeStop(DecodeContext& ctx, const DayRangeStop& stop, Single factor) {
    if (!stop.enabled) {
        stop.onFlag = 0;
        stop.range2Flag = 0;
        return;
    }
    stop.onFlag = DecodeOnOffGene(ctx, stop.onGene);
    if (stop.set1) stop.set1();
    const Integer lastDay =
        ScaleIntegerGene(ctx, stop.daysGene, stop.daysMinBox, stop.daysMaxBox, factor);
    stop.days[1] = lastDay;
    stop.days[0] = StopBeginDay(ctx.screens.frmOpt2());
    try {
        // An N too large to add 1 to is reported against the maximum box and the day gene. With N
        // = 20, range 2 starts at 21.
        stop.days[2] = IntAdd(lastDay, 1);
    } catch (const RuntimeError& e) {
        throw ChromosomeDecodeError(e, BoxName(stop.daysMaxBox), stop.daysGene);
    }
    stop.days[3] = OpenEndedStopDay;
    // Cleared first, so a stop that is off or has set 2 unticked keeps no flag from an earlier
    // decode.
    stop.range2Flag = 0;
    if (stop.onFlag == 1) {
        ctx.StopRuleCount = IntAdd(ctx.StopRuleCount, 1);
        if (stop.set2Checked) {
            stop.range2Flag = 1;
            if (stop.set2) stop.set2();
        }
    }
}

} // namespace kv
