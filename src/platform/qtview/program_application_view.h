// The program's application object: whatever a handler raises is shown as the program's
// message and the program goes on, and held keys and buttons end where a modal window
// comes up (HeldInput).
#pragma once

#include <QApplication>
#include <QPointer>

#include <functional>
#include <string>

namespace kv {

class HeldInput;

/// QApplication that no exception leaves through an event handler.
class ProgramApplication : public QApplication {
public:
    /// As QApplication; `argc` must outlive the application.
    ProgramApplication(int& argc, char** argv);

    /// Shows the text of an error a handler raised; unset, a plain message box does.
    void SetErrorReport(std::function<void(const std::string&)> report);

    /// Hands `event` over as QApplication does, HeldInput told of each key press's hand-over.
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void Report(const std::string& text);
    std::function<void(const std::string&)> report_;
    bool reporting_ = false;
    QPointer<HeldInput> held_;
};

/// The running ProgramApplication; null when the application is another kind.
ProgramApplication* RunningProgramApplication();

} // namespace kv
