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

/// `f`, a check of `box`, run under a report naming the box of any run-time error it raises.
template <class F>
auto GuardedBoxHandler(UserInterface& ui, const FrmTab& tab, const MarketData& market, TextBox& box,
                       F f) {
    return [&ui, &tab, &market, &box, f = std::move(f)](auto&&... args) {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (const RuntimeError&) {
            ui.MsgBox(UnreadableBoxText(tab, market, box));
        }
    };
}

} // namespace kv
