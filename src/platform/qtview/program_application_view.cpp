/*
 * Delivers events inside a catch, so that an exception from a handler ends as a message and the
 * event loop goes on. The text goes to the installed report or a message box, and to the error
 * stream when showing it fails or another message is still up.
 */
#include "platform/qtview/program_application_view.h"

#include "platform/qtview/held_input_view.h"

#include <QMessageBox>

#include <exception>
#include <iostream>

namespace kv {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {
    held_ = new HeldInput(this);
}

void ProgramApplication::SetErrorReport(std::function<void(const std::string&)> report) {
    report_ = std::move(report);
}

bool ProgramApplication::notify(QObject* receiver, QEvent* event) {
    try {
        // Lives inside the try so that it has ended before Report opens a message box, whose own
        // event loop hands over further key presses.
        const HeldInput::Delivery delivery(held_, event);
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Report(e.what());
    } catch (...) {
        Report("An unexpected error has occurred.");
    }
    return false;
}

void ProgramApplication::Report(const std::string& text) {
    // An error raised while the last one is being shown is only logged: one message each.
    if (reporting_) {
        std::cerr << text << "\n";
        return;
    }
    // The message's event loop can run handlers that raise again and re-enter Report through
    // notify.
    reporting_ = true;
    try {
        if (report_)
            report_(text);
        else
            QMessageBox::critical(activeWindow(), applicationName(), QString::fromStdString(text));
    } catch (const std::exception& e) {
        std::cerr << text << "\n" << e.what() << "\n";
    } catch (...) {
        std::cerr << text << "\n";
    }
    reporting_ = false;
}

ProgramApplication* RunningProgramApplication() {
    return dynamic_cast<ProgramApplication*>(QCoreApplication::instance());
}

} // namespace kv
