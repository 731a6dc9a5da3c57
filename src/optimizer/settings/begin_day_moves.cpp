/*
 * Runs the look-back guards with unusable box values held out, and words a message when the run
 * changed a begin date's text. The functions called on leaving a box keep one order: copy both
 * date texts, run the guard, then compare the copies with the boxes. A copy taken after the guard
 * would already hold the moved dates and nothing would be said. TypedBeginDayMoves spreads the
 * same comparison over a spell of typing, with the copies kept per box.
 */
#include "optimizer/settings/begin_day_moves.h"

#include "marketdata/fund_prices.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/held_text.h"
#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/option_screens.h"
#include "platform/runtime/integer_math.h"
#include "platform/ui/user_interface.h"

#include <cctype>
#include <memory>
#include <set>
#include <vector>

namespace kv {

namespace {

// "the In Sample begin date from 01/03/2000 to 08/07/2001", or "" when it stayed.
std::string DateMove(const char* name, const std::string& before, const TextBox& date) {
    if (date.Text() == before) return {};
    return std::string("the ") + name + " begin date from " + before + " to " + date.Text();
}

// While it lives, every box holding a value no run can use stands empty, its own rule waiting:
// such a value is refused at Start, so its look-back moves no begin date, and the values Start
// offers there are counted from the dates as they were.
class UnusableHeldOut {
public:
    explicit UnusableHeldOut(OptionScreens& screens) {
        // A box may carry several refusals; the set lets it be held once, so no second hold is
        // laid over a box already emptied. Refusals without a box or an offer are passed over.
        std::set<const TextBox*> seen;
        for (const OptionRefusal& r : LookBackBoxRefusals(screens))
            if (r.box && r.offer && seen.insert(r.box).second)
                held_.push_back(std::make_unique<HeldText>(const_cast<TextBox&>(*r.box), ""));
    }

private:
    // Owns the holds, so they end with this object and not before.
    std::vector<std::unique_ptr<HeldText>> held_;
};

} // namespace

LookbackReach GuardUsableLookbacks(OptionScreens& screens) {
    // The named local lasts until the guard has returned. An unnamed temporary would end at this
    // semicolon, and the guard would count the unusable values again.
    const UnusableHeldOut out(screens);
    return GuardLookbackStart(screens);
}

LookbackReach GuardUsableStrategyLookbacks(OptionScreens& screens) {
    const UnusableHeldOut out(screens);
    return GuardStrategyLookbackStart(screens);
}

void CheckUsableLocalLookback(OptionScreens& screens, bool switchOn, const TextBox& field) {
    // A look-back Start does not count moves the date only as far as the offers there reach.
    if (OptionBoxOffersItsValue(screens, field))
        CheckLocalLookback(screens.frmOpt(), screens.Market(), switchOn, field);
}

// The texts are copied into strings, so a later change of the boxes leaves them as they were.
BeginDates TakeBeginDates(const FrmOpt& opt) {
    return {opt.txtBegDate.Text(), opt.txtOSbegdate.Text()};
}

std::string BeginDayMoveMessage(OptionScreens& screens, const BeginDates& before,
                                const TextBox& box, Integer days) {
    const FrmOpt& opt = screens.frmOpt();
    const std::string in = DateMove("In Sample", before.inSample, opt.txtBegDate);
    const std::string out = DateMove("Out of Sample", before.outOfSample, opt.txtOSbegdate);
    if (in.empty() && out.empty()) return {};
    std::string name = OptionBoxName(screens, box);
    // The cast matters because toupper is undefined for a negative char.
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    // A factor, or a period a filter lengthens, reaches further back than its own number.
    const bool ownNumber = days <= 0 || RoundHalfEven(BoxNumber(box)) == double(days);
    // With 40 in the box and days 40 or 0, the short wording is used. With 2 in the box and days
    // 80, it says the 2 makes a look-back of 80 days.
    const std::string reach =
        ownNumber ? ", a look-back that moved "
                  : ", which makes a look-back of " + std::to_string(days) + " days that moved ";
    return name + " holds " + TrimBlanks(box.Text()) + reach + in +
           (in.empty() || out.empty() ? "" : " and ") + out + ".";
}

void SayBeginDayMove(OptionScreens& screens, const BeginDates& before, const TextBox& box,
                     Integer days) {
    const std::string message = BeginDayMoveMessage(screens, before, box, days);
    if (!message.empty()) screens.Ui().MsgBox(message);
}

void SayBeginDayMove(OptionScreens& screens, const BeginDates& before, const LookbackReach& reach,
                     const TextBox& left) {
    SayBeginDayMove(screens, before, reach.box ? *reach.box : left, reach.days);
}

void GuardLookbackStartLeaving(OptionScreens& screens, const TextBox& left) {
    const BeginDates before = TakeBeginDates(screens.frmOpt());
    // The guard runs while the arguments are evaluated, so the dates have moved before the message
    // compares them.
    SayBeginDayMove(screens, before, GuardUsableLookbacks(screens), left);
}

void CheckLocalLookbackLeaving(OptionScreens& screens, bool switchOn, const TextBox& field) {
    const BeginDates before = TakeBeginDates(screens.frmOpt());
    CheckUsableLocalLookback(screens, switchOn, field);
    // No days are passed, so the default 0 words the field's own number as the look-back.
    SayBeginDayMove(screens, before, field);
}

void GuardStrategyLookbackStartLeaving(OptionScreens& screens, const TextBox& left) {
    const BeginDates before = TakeBeginDates(screens.frmOpt());
    SayBeginDayMove(screens, before, GuardUsableStrategyLookbacks(screens), left);
}

void TypedBeginDayMoves::BeforeChange(const FrmOpt& opt, const TextBox& box) {
    if (!box.EditedSinceLeft()) return;
    // try_emplace keeps the first entry: typing 4, 40, 400 notes the dates before the 4 and leaves
    // them alone afterwards.
    typing_.try_emplace(&box, TakeBeginDates(opt));
}

std::optional<BeginDates> TypedBeginDayMoves::TakeOnLeave(const TextBox& box) {
    const auto it = typing_.find(&box);
    if (it == typing_.end()) return std::nullopt;
    // Copied before the erase, which destroys the entry.
    BeginDates before = it->second;
    typing_.erase(it);
    return before;
}

// Runs no guard itself; the longest look-back is asked for only to name a box and its days.
void TypedBeginDayMoves::SayOnLeave(OptionScreens& screens, const TextBox& box) {
    const std::optional<BeginDates> before = TakeOnLeave(box);
    if (!before) return;
    const LookbackReach reach =
        LongestLookback(screens.frmOpt(), screens.frmOpt2(), screens.frmOpt4(), screens.frmOpt5());
    SayBeginDayMove(screens, *before, reach, box);
}

} // namespace kv
