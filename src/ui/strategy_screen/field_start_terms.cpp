/*
 * Reads look-back boxes and answers with start-day numbers or refusal messages, without changing a
 * control. The field terms work from the text as it stands, so a caller must correct a box first
 * if the correction is to count. For a step up, the refusal tests the plain look-back and the
 * start term covers the longer reach of the anchored strategies.
 */
#include "ui/strategy_screen/field_start_terms.h"

#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/screen_values.h"

#include <algorithm>

namespace kv {

namespace {

// Begins with a space because the field's name is put directly before it.
constexpr const char* BeforeStart =
    " can not be greater than the number of days from the beginning of the FastTrack data to "
    "the Start day";

} // namespace

// The largest reach wins. With a Buy max of 20 the plain term is 21; under most anchored momentum
// the doubled one, 2 x 20 + 1 = 41, replaces it.
Integer BuyMaxFieldTerm(const FrmTab& t) {
    const double b = BoxValue(t.txtBuymax);
    const int strategy = t.cboStrategy.ListIndex();
    // The alpha ranking reaches two days past its period.
    Integer term = WholeTerm(PeriodReach(b, strategy == AlphaMeasureIndex ? 3 : 1));
    if (strategy == GeneralAnchoredMomentumIndex)
        term = std::max(term, WholeTerm(PeriodReach(b, AnchorHalf(BoxValue(t.txtSMAPeriod)) + 1)));
    if (strategy == MostAnchoredMomentumIndex) term = std::max(term, DoubledPeriodTerm(b));
    return term;
}

Integer SellMaxFieldTerm(const FrmTab& t) {
    const double sm = BoxValue(t.txtSelmax);
    const int strategy = t.cboStrategy.ListIndex();
    Integer term = WholeTerm(PeriodReach(sm, strategy == AlphaMeasureIndex ? 3 : 1));
    if (strategy == MostAnchoredMomentumIndex) term = std::max(term, DoubledPeriodTerm(sm));
    return term;
}

Integer SmaPeriodFieldTerm(const FrmTab& t) {
    return WholeTerm(
        PeriodReach(BoxValue(t.txtBuymax), AnchorHalfUp(BoxValue(t.txtSMAPeriod)) + 1));
}

Integer PeriodFieldTerm(const TextBox& box) {
    return WholeTerm(PeriodReach(BoxValue(box), 1));
}

Integer DevPeriodFieldTerm(const TextBox& box) {
    return WholeTerm(PeriodReach(BoxValue(box), 2));
}

Integer AdjustPctFieldTerm(const FrmTab& t, int set) {
    // The periods the factor scales, as the run scales them for this ranking; none for a
    // ranking that never reads the factors.
    const RankingBox factor = set == 1 ? RankingBox::Factor1 : RankingBox::Factor2;
    // The choice above takes any set but 1 for the second factor, so this test keeps set 3 from
    // being answered as set 2.
    if (set != 1 && set != 2) return 0;
    double days = 0;
    for (const RankingTerm& term : RankingReachOf(RankingValuesOf(t)).further)
        if (term.box == factor) days = std::max(days, term.days);
    return WholeTerm(days);
}

std::string SpinUpRefusal(const FrmTab& t, SpinUpField field) {
    const TextBox* box = nullptr;
    const char* name = "";
    // Each enumerator needs a case here: the box starts as null and is dereferenced after the
    // switch.
    switch (field) {
    case SpinUpField::BuyMax:
        box = &t.txtBuymax, name = "Buy max";
        break;
    case SpinUpField::SellMax:
        box = &t.txtSelmax, name = "Sell max";
        break;
    case SpinUpField::CorrPeriod:
        box = &t.txtCorrPeriod, name = "Correlation Period";
        break;
    case SpinUpField::MaxTS1:
        box = &t.txtMaxTS1, name = "Max TS 1";
        break;
    case SpinUpField::MaxTS2:
        box = &t.txtMaxTS2, name = "Max TS 2";
        break;
    }
    const double start = BoxValue(t.txtDayone2);
    // Tests the value after the step. With 20 in the box, a start day of 22 allows the step to 21
    // (21 < 21 fails), while a start day of 21 refuses it.
    if (start - 1 < BoxValue(*box) + 1) return std::string(name) + BeforeStart;
    return {};
}

Integer SpinUpStartTerm(const FrmTab& t, SpinUpField field) {
    const int strategy = t.cboStrategy.ListIndex();
    // The box still holds the value before the step, so the 1 is added here: 20 under most
    // anchored momentum gives 2 x 21 + 1 = 43.
    if (field == SpinUpField::BuyMax) {
        const double next = BoxValue(t.txtBuymax) + 1;
        if (strategy == GeneralAnchoredMomentumIndex)
            return WholeTerm(PeriodReach(next, AnchorHalfUp(BoxValue(t.txtSMAPeriod)) + 1));
        if (strategy == MostAnchoredMomentumIndex) return DoubledPeriodTerm(next);
    }
    if (field == SpinUpField::SellMax && strategy == MostAnchoredMomentumIndex)
        return DoubledPeriodTerm(BoxValue(t.txtSelmax) + 1);
    return 0;
}

std::string SmaPeriodSpinUpRefusal(const FrmTab& t) {
    const double period = BoxValue(t.txtSMAPeriod);
    // With a Buy max of 20 and an anchor half of 3, the start day must be at least 25. This test
    // comes first, so its message is the one returned when both fail.
    if (BoxValue(t.txtDayone2) - 1 < BoxValue(t.txtBuymax) + AnchorHalfUp(period) + 1)
        return std::string("Max Period + (GAM SMA Period - 1) / 2") + BeforeStart;
    if (WholeTerm(period / 2 + 0.01) > BoxValue(t.txtBuymin))
        return "(GAM SMA Period - 1) / 2 can not be greater than the Min Period";
    return {};
}

} // namespace kv
