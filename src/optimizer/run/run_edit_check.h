// Whether a run under way can follow a person's edit of the option screens: the screens as
// the edit leaves them must lay the genes out as the run's own layout does, and pass the
// check of the numbers Start makes.
#pragma once

#include <optional>
#include <string>

namespace kv {

class Control;
class OptionScreens;
struct ChromosomeState;

/// Why a run cannot follow the option screens as they stand.
struct RunEditRefusal {
    bool genes = false; ///< they lay out genes other than the run's
    std::string reason; ///< else Start's refusal of a number, without its advice
};

/// Why the run laid out as `run` cannot follow the option screens as they now stand; none
/// when it can.
std::optional<RunEditRefusal> RunEditRefused(OptionScreens& screens, const ChromosomeState& run);

/// The message that refuses the person's edit of `edited` for `why`, once the control is
/// back as the run uses it: it names the control, what it keeps and when it can be changed.
/// `paused`: the run waits for Continue or Stop.
std::string RunEditRefusalMessage(OptionScreens& screens, const RunEditRefusal& why,
                                  const Control& edited, bool paused);

} // namespace kv
