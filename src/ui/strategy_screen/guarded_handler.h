// A handler that meets a run-time error (a box holding a number too large to read, a
// failing seam) reports it and leaves the screen as it stands instead of ending the
// program.
#pragma once

#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"

#include <utility>

namespace kv {

/// `f` run under a report of any run-time error it raises.
template <class F> auto GuardedHandler(UserInterface& ui, F f) {
    return [&ui, f = std::move(f)](auto&&... args) {
        try {
            f(std::forward<decltype(args)>(args)...);
        } catch (const RuntimeError& e) {
            ui.MsgBox(e.what());
        }
    };
}

} // namespace kv
