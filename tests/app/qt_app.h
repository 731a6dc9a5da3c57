// One QApplication for the offscreen window tests of this folder.
#pragma once

#include <QApplication>

namespace kv::test {

/// Creates the application on first use. It is never destroyed: Qt's own globals may
/// already be gone when static objects are destroyed at exit.
inline QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

} // namespace kv::test
