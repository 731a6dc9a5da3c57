// The one QApplication of this folder's offscreen view tests, made by whichever test needs
// it first.
#pragma once

#include "platform/qtview/program_application_view.h"

namespace kv::test {

/// Creates the program's application unless one already runs; it is never destroyed.
inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "test_ui_strategy_screen";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new ProgramApplication(argc, argv);
}

} // namespace kv::test
