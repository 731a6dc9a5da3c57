/*
 * Turns an arrow click into a read, a test and a write of one box's text. The stepped value is
 * worked out first and tested against its limits, and the box is written only if it passes, so a
 * refused step needs no undoing. Down and Up serve the boxes with plain limits, some taken from a
 * partner box at the moment of the click; StartDayUp serves the look-backs, whose room depends on
 * the start day. No value is kept between clicks, so text typed meanwhile is what the next step
 * starts from.
 */
#include "ui/strategy_screen/spin_buttons.h"

#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/number_text.h"
#include "platform/ui/user_interface.h"
#include "strategy/min_start_day.h"
#include "strategy/screen_values.h"
#include "ui/strategy_screen/field_start_terms.h"
#include "ui/strategy_screen/fund_count_limit.h"
#include "ui/strategy_screen/start_day_rules.h"

#include <string>

namespace kv {

namespace {

// What a refused step up shows.
enum class Refusal { Beep, Message, BeepThenMessage };

// The fields without a ceiling of their own are whole numbers of 16 bits in a strategy
// file: a step past that range is refused like any other ceiling.
constexpr double LargestWhole = 32767;

void Write(TextBox& box, double w) {
    box.SetText(GeneralText(w));
}

// BeepThenMessage passes both tests, so the sound comes before the message; with Beep alone
// `message` goes unused and may stay empty.
void Refuse(UserInterface& ui, Refusal how, const std::string& message) {
    if (how != Refusal::Message) ui.Beep();
    if (how != Refusal::Beep) ui.MsgBox(message);
}

// A step down below `floor`, or below the partner minimum `min`, beeps and changes nothing.
void Down(UserInterface& ui, TextBox& box, double step, double floor,
          const TextBox* min = nullptr) {
    // The stepped value is what gets tested, and equality passes: with a partner minimum of 20, a
    // box at 21 steps to 20, and the next click gives 19 and beeps.
    const double w = BoxValue(box) - step;
    if (w < floor || (min && w < BoxValue(*min))) {
        ui.Beep();
        return;
    }
    Write(box, w);
}

// A step up past `ceiling` is refused as `how` says.
void Up(UserInterface& ui, TextBox& box, double step, double ceiling, Refusal how = Refusal::Beep,
        const char* message = "") {
    // A box may land exactly on its ceiling: 32766 steps to 32767, while 32767 would give 32768
    // and is refused.
    const double w = BoxValue(box) + step;
    if (w > ceiling) {
        Refuse(ui, how, message);
        return;
    }
    Write(box, w);
}

// A look-back may grow only while it still fits before the start day; the anchored
// strategies first move the start day for their longer look-back.
void StartDayUp(FrmTab& t, const MarketData& market, UserInterface& ui, TextBox& box,
                SpinUpField field) {
    // The refusal is asked for before anything changes, so a look-back that does not fit leaves
    // both the box and the start day alone.
    const std::string refusal = SpinUpRefusal(t, field);
    if (!refusal.empty()) {
        Refuse(ui, Refusal::BeepThenMessage, refusal);
        return;
    }
    // A term of 0 or less means this step asks for no move. RaiseStartDay only moves the day
    // later, so a term the start day already meets leaves the date as it stands.
    if (const Integer start = SpinUpStartTerm(t, field); start > 0) RaiseStartDay(t, market, start);
    Write(box, BoxValue(box) + 1);
}

} // namespace

// Keeps references only, so the screen, the market data and the user interface must outlive this
// object.
SpinButtonHandlers::SpinButtonHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui)
    : t_(tab), market_(market), ui_(ui) {}

void SpinButtonHandlers::spnbuyMin_SpinUp() {
    Up(ui_, t_.txtBuymin, 1, BoxValue(t_.txtBuymax));
}
void SpinButtonHandlers::spnbuyMin_SpinDown() {
    const double w = BoxValue(t_.txtBuymin) - 1;
    // Under general anchored momentum the anchor period may not be shorter than half the
    // smoothing window.
    const bool belowAnchor = t_.cboStrategy.ListIndex() == GeneralAnchoredMomentumIndex &&
                             w < AnchorHalfUp(BoxValue(t_.txtSMAPeriod));
    if (w < 1 || belowAnchor)
        ui_.Beep();
    else
        Write(t_.txtBuymin, w);
    // Runs after a refused step too, and may lift Buy min again. The maximum has to be checked
    // after it: were Buy min lifted to 3 with Buy max at 2, Buy max would become 3 and the start
    // day would follow. Without a `ui` argument that second correction shows no message.
    CheckSlopeMinimums(t_, ui_, 1);
    MaximumFollowsMinimum(t_, market_, 1);
}
void SpinButtonHandlers::spnbuymax_SpinUp() {
    StartDayUp(t_, market_, ui_, t_.txtBuymax, SpinUpField::BuyMax);
}
void SpinButtonHandlers::spnbuymax_SpinDown() {
    Down(ui_, t_.txtBuymax, 1, 1, &t_.txtBuymin);
}
void SpinButtonHandlers::spnBuyDelta_SpinUp() {
    Up(ui_, t_.txtBuyDelta, 1, LargestWhole);
}
void SpinButtonHandlers::spnBuyDelta_SpinDown() {
    Down(ui_, t_.txtBuyDelta, 1, 1);
}
void SpinButtonHandlers::spnselmin_SpinUp() {
    Up(ui_, t_.txtSelmin, 1, BoxValue(t_.txtSelmax));
}
void SpinButtonHandlers::spnselmin_SpinDown() {
    Down(ui_, t_.txtSelmin, 1, 1);
    // Same order as for Buy min; side 2 selects the Sell boxes in both calls.
    CheckSlopeMinimums(t_, ui_, 2);
    MaximumFollowsMinimum(t_, market_, 2);
}
void SpinButtonHandlers::spnselmax_SpinUp() {
    StartDayUp(t_, market_, ui_, t_.txtSelmax, SpinUpField::SellMax);
}
void SpinButtonHandlers::spnselmax_SpinDown() {
    Down(ui_, t_.txtSelmax, 1, 1, &t_.txtSelmin);
}
void SpinButtonHandlers::spnSelDelta_SpinUp() {
    Up(ui_, t_.txtSelDelta, 1, LargestWhole);
}
void SpinButtonHandlers::spnSelDelta_SpinDown() {
    Down(ui_, t_.txtSelDelta, 1, 1);
}
void SpinButtonHandlers::spnMinTS1_SpinUp() {
    Up(ui_, t_.txtMinTS1, 1, BoxValue(t_.txtMaxTS1));
}
void SpinButtonHandlers::spnMinTS1_SpinDown() {
    // Unlike Buy min and Sell min, no slope check follows, so nothing here can lift the minimum
    // past its maximum.
    Down(ui_, t_.txtMinTS1, 1, 1);
}
void SpinButtonHandlers::spnMaxTS1_SpinUp() {
    StartDayUp(t_, market_, ui_, t_.txtMaxTS1, SpinUpField::MaxTS1);
}
void SpinButtonHandlers::spnMaxTS1_SpinDown() {
    Down(ui_, t_.txtMaxTS1, 1, 1, &t_.txtMinTS1);
}
void SpinButtonHandlers::spnDeltaTS1_SpinUp() {
    Up(ui_, t_.txtDeltaTS1, 1, LargestWhole);
}
void SpinButtonHandlers::spnDeltaTS1_SpinDown() {
    Down(ui_, t_.txtDeltaTS1, 1, 1);
}
void SpinButtonHandlers::spnMinTS2_SpinUp() {
    Up(ui_, t_.txtMinTS2, 1, BoxValue(t_.txtMaxTS2));
}
void SpinButtonHandlers::spnMinTS2_SpinDown() {
    Down(ui_, t_.txtMinTS2, 1, 1);
}
void SpinButtonHandlers::spnMaxTS2_SpinUp() {
    StartDayUp(t_, market_, ui_, t_.txtMaxTS2, SpinUpField::MaxTS2);
}
void SpinButtonHandlers::spnMaxTS2_SpinDown() {
    Down(ui_, t_.txtMaxTS2, 1, 1, &t_.txtMinTS2);
}
void SpinButtonHandlers::spnDeltaTS2_SpinUp() {
    Up(ui_, t_.txtDeltaTS2, 1, LargestWhole);
}
void SpinButtonHandlers::spnDeltaTS2_SpinDown() {
    Down(ui_, t_.txtDeltaTS2, 1, 1);
}
void SpinButtonHandlers::spnSMAPeriod_SpinUp() {
    // Whatever the strategy: the box is the smoothing period of both anchored strategies.
    const std::string refusal = SmaPeriodSpinUpRefusal(t_);
    if (!refusal.empty()) {
        Refuse(ui_, Refusal::BeepThenMessage, refusal);
        return;
    }
    // The start day is not moved here, unlike in StartDayUp: a period that does not fit has
    // already been refused.
    Write(t_.txtSMAPeriod, BoxValue(t_.txtSMAPeriod) + 1);
}
void SpinButtonHandlers::spnSMAPeriod_SpinDown() {
    Down(ui_, t_.txtSMAPeriod, 1, 1);
}
void SpinButtonHandlers::spnmany_SpinUp() {
    // The message pointer stays valid for the whole call, since a temporary string lives until the
    // full expression ends.
    Up(ui_, t_.txtMany, 1, MostFundsHeld(), Refusal::Message, MostFundsMessage().c_str());
}
void SpinButtonHandlers::spnmany_SpinDown() {
    Down(ui_, t_.txtMany, 1, 1);
}
void SpinButtonHandlers::spndelay_SpinUp() {
    // With a floor of 0 the arrows move between 0 and 1; a step from 1 would give 2 and shows the
    // message without a beep.
    Up(ui_, t_.txtDelay, 1, 1, Refusal::Message, "Delay can not be greater than one");
}
void SpinButtonHandlers::spndelay_SpinDown() {
    Down(ui_, t_.txtDelay, 1, 0);
}
void SpinButtonHandlers::spnMarketRisk_SpinUp() {
    Up(ui_, t_.txtMarketRisk, 1, 100);
}
void SpinButtonHandlers::spnMarketRisk_SpinDown() {
    Down(ui_, t_.txtMarketRisk, 1, 0);
}
void SpinButtonHandlers::spnMaxCorr_SpinUp() {
    Up(ui_, t_.txtMaxCorr, 0.1, 1);
}
void SpinButtonHandlers::spnMaxCorr_SpinDown() {
    // The floor is negative, so the arrow passes through zero: 0 steps to -0.1.
    Down(ui_, t_.txtMaxCorr, 0.1, -1);
}
void SpinButtonHandlers::spnCorrPeriod_SpinUp() {
    StartDayUp(t_, market_, ui_, t_.txtCorrPeriod, SpinUpField::CorrPeriod);
}
void SpinButtonHandlers::spnCorrPeriod_SpinDown() {
    // The floor is 2 because a correlation over a single observation is undefined.
    Down(ui_, t_.txtCorrPeriod, 1, 2);
}
void SpinButtonHandlers::spnMmktminhold_SpinUp() {
    Up(ui_, t_.txtMmktminhold, 1, LargestWhole);
}
void SpinButtonHandlers::spnMmktminhold_SpinDown() {
    Down(ui_, t_.txtMmktminhold, 1, 1);
}

} // namespace kv
