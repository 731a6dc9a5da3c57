// A box's own check that cannot read the number a person typed (one too large for any,
// "1e400") names the box and the values that work instead of reporting a run-time error; the
// box keeps its text for Execute's check to name again.
#pragma once

#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"

#include <string>
#include <utility>

namespace kv {

class FrmTab;
class TextBox;
struct MarketData;

/// The words for a box whose text its own check could not read: Execute's refusal of it,
/// offering the values Execute's check takes with the market's days and the screen as they
/// stand.
std::string UnreadableBoxText(const FrmTab& tab, const MarketData& market, const TextBox& box);

/// The box of the screen whose text no number holds ("1e400"): `box` when its own text is
/// one, else the first such box in the screen's layout; null when every box reads.
const TextBox* UnreadableBox(const FrmTab& tab, const TextBox* box = nullptr);

/// `f`, a check of `box`, run under a report naming the box of any run-time error it raises:
/// the box whose text could not be read, `box` itself when every text reads.
template <class F>
auto GuardedBoxHandler(UserInterface& ui, const FrmTab& tab, const MarketData& market, TextBox& box,
                       F f) {
    return [&ui, &tab, &market, &box, f = std::move(f)](auto&&... args) {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (const RuntimeError&) {
            const TextBox* unread = UnreadableBox(tab, &box);
            ui.MsgBox(UnreadableBoxText(tab, market, unread ? *unread : std::as_const(box)));
        }
    };
}

/// `f`, a switch's click, a spin or a date's check, run under a report of any run-time error
/// it raises: a box whose text could not be read (`box` first) is named as its own check
/// names it; any other error is reported as it is.
template <class F>
auto GuardedScreenHandler(UserInterface& ui, const FrmTab& tab, const MarketData& market,
                          const TextBox* box, F f) {
    return [&ui, &tab, &market, box, f = std::move(f)](auto&&... args) {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (const RuntimeError& e) {
            const TextBox* unread = UnreadableBox(tab, box);
            ui.MsgBox(unread ? UnreadableBoxText(tab, market, *unread) : std::string(e.what()));
        }
    };
}

} // namespace kv
