// What the person is told when leaving an option box moves a begin date of the first option
// screen: the dates are taken before the look-back guard runs, and one message names the box
// whose look-back moved them and each date, from and to, as the date boxes show them.
// Switches move the dates without a word, and so does a file's load, which leaves no box.
#pragma once

#include "optimizer/settings/lookback_guard.h"
#include "platform/runtime/types.h"

#include <map>
#include <optional>
#include <string>

namespace kv {

class FrmOpt;
class OptionScreens;
class TextBox;

/// The In Sample and Out of Sample begin dates as their date boxes show them: a move the
/// person sees is one of these texts.
struct BeginDates {
    std::string inSample;
    std::string outOfSample;
};

/// The begin dates of `opt` as they stand.
BeginDates TakeBeginDates(const FrmOpt& opt);

/// `<box> holds 400, a look-back that moved the In Sample begin date from 01/03/2000 to
/// 08/07/2001.`: what the move of the begin dates since `before` says, naming `box` (the
/// one whose look-back of `days` moved them; 0: the box's own number is the look-back).
/// "" when neither date moved.
std::string BeginDayMoveMessage(OptionScreens& screens, const BeginDates& before,
                                const TextBox& box, Integer days = 0);

/// Shows BeginDayMoveMessage when a date moved.
void SayBeginDayMove(OptionScreens& screens, const BeginDates& before, const TextBox& box,
                     Integer days = 0);
/// The same for the look-back `reach` a guard raised the dates past as `left` was left,
/// naming the box that gives it (`left` when none does).
void SayBeginDayMove(OptionScreens& screens, const BeginDates& before, const LookbackReach& reach,
                     const TextBox& left);

/// The full look-back guard (GuardLookbackStart) as the person's edits run it: a box holding
/// a value no run can use counts no look-back, so it moves no begin date. The look-back it
/// raised the dates past.
LookbackReach GuardUsableLookbacks(OptionScreens& screens);
/// The strategy guard (GuardStrategyLookbackStart) so, on the first option screen.
LookbackReach GuardUsableStrategyLookbacks(OptionScreens& screens);
/// The local check (CheckLocalLookback) so: a value no run can use in `field`, or whose move
/// would leave the in-sample dates no run, moves nothing.
void CheckUsableLocalLookback(OptionScreens& screens, bool switchOn, const TextBox& field);

/// The full look-back guard as `left` is left (GuardUsableLookbacks), saying a move.
void GuardLookbackStartLeaving(OptionScreens& screens, const TextBox& left);
/// The local check as `field` is left (CheckUsableLocalLookback), saying a move.
void CheckLocalLookbackLeaving(OptionScreens& screens, bool switchOn, const TextBox& field);
/// The strategy guard as `left` is left (GuardUsableStrategyLookbacks), saying a move.
void GuardStrategyLookbackStartLeaving(OptionScreens& screens, const TextBox& left);

/// For the boxes whose every change runs the look-back guard: the begin dates as they stood
/// when the person began typing in one, so the whole move is told once, when it is left,
/// and never keystroke by keystroke.
class TypedBeginDayMoves {
public:
    /// Before a change's guard: notes the dates when the person is typing in `box` and none
    /// are noted for it yet. A change made by code to a box the person is not typing in (a
    /// file's load) notes nothing.
    void BeforeChange(const FrmOpt& opt, const TextBox& box);
    /// The box was left: the dates noted when the person began typing there, forgotten.
    std::optional<BeginDates> TakeOnLeave(const TextBox& box);

    /// `box` was left: says the move of the begin dates since the person began typing
    /// there, naming the box of the longest look-back (LongestLookback).
    void SayOnLeave(OptionScreens& screens, const TextBox& box);

private:
    std::map<const TextBox*, BeginDates> typing_;
};

} // namespace kv
