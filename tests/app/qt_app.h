// One QApplication for the offscreen window tests of this folder.
#pragma once

#include "platform/qtview/program_application_view.h"

namespace kv::test {

/// Creates the program's application on first use. It is never destroyed: Qt's own globals
/// may already be gone when static objects are destroyed at exit.
inline ProgramApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static ProgramApplication* app = new ProgramApplication(argc, argv);
    return *app;
}

} // namespace kv::test
