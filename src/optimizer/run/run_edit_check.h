// Whether a run under way can follow a person's edit of the option screens: the screens as
// the edit leaves them must lay the genes out as the run's own layout does, and pass the
// check of the numbers Start makes.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace kv {

class Control;
class OptionScreens;
struct ChromosomeState;

/// Why a run cannot follow the option screens as they stand.
struct RunEditRefusal {
    bool genes = false;      ///< they lay out genes other than the run's
    std::string reason;      ///< else Start's refusal of a number, without its advice
    bool noStrategy = false; ///< no strategy would be left to draw
};

/// Why the run laid out as `run` cannot follow the option screens as they now stand; none
/// when it can.
std::optional<RunEditRefusal> RunEditRefused(OptionScreens& screens, const ChromosomeState& run);

/// The message that refuses the person's edit of `edited` for `why`, once the control is
/// back as the run uses it: it names the control, what it keeps and when it can be changed.
/// `paused`: the run waits for Continue or Stop.
std::string RunEditRefusalMessage(OptionScreens& screens, const RunEditRefusal& why,
                                  const Control& edited, bool paused);

/// The first control of `a` whose value (a box's text, a switch's or option's state, a
/// list's choice) differs from its twin in `b`, a shown one before a hidden one; none when
/// the five screens hold the same values.
const Control* FirstDifference(OptionScreens& a, OptionScreens& b);

/// A run under way follows a person's edit of the option screens once it is complete: no box
/// is being typed in (left, Enter, or a text pasted and taken). The screens as the edit
/// leaves them go through Start's whole check (RunEditRefused): taken into the screens'
/// CheckedValues, or refused with one message naming the control, the screens put back as
/// checked. Nothing while an edit is on its way or no run is under way. `edited`: the
/// control the person changed, when known; else the first that differs is named.
void CheckOptionEdits(OptionScreens& screens, const ChromosomeState& run, bool paused,
                      const Control* edited = nullptr);

/// Makes the person's edit `edit` of `edited` while a run is under way, then checks it
/// (CheckOptionEdits). A box's own rules that change the text the person completed (a
/// symbol not in the data emptied, a number set to its limit) do not decide first: the run
/// judges the text as given, as it judges one pasted with no key, and a refusal is the
/// run's one message, whichever way the text came; what those rules said is shown only when
/// the run follows the edit. A switch's own rule that refuses it and tells the person is
/// not told again.
void MakeOptionEdit(OptionScreens& screens, const ChromosomeState& run, bool paused,
                    const Control& edited, const std::function<void()>& edit);

/// Before the run's next individual: takes pasted texts (naming the box of the first in a
/// refusal), checks the edits complete by now (CheckOptionEdits) and puts the checked values into
/// the screens' RunValues. True when the run's values changed.
bool TakeOptionEdits(OptionScreens& screens, const ChromosomeState& run, bool paused);

} // namespace kv
