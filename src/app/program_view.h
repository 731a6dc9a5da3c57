// The running program: its state, its seams and its main window, put together once.
#pragma once

#include "app/form/frm_main_form.h"
#include "app/form/run_control.h"
#include "app/frm_main.h"
#include "app/frm_main_view.h"
#include "platform/dataservice/data_service.h"
#include "platform/ui/qt_user_interface.h"

#include <memory>

namespace kv {

/// Owner of the program's state and windows. A QApplication must exist.
class Program {
public:
    /// Builds the main window and its handlers (nothing is shown yet).
    Program();
    ~Program();

    /// Shows the main window maximised and runs its load.
    void Start();
    /// The main window on screen.
    FrmMainView& Window() { return *view_; }
    /// The main window's controls.
    FrmMainForm& MainForm() { return form_; }
    /// The main window's handlers.
    FrmMain& Handlers() { return *handlers_; }

private:
    FrmMainHooks Hooks();

    QtUserInterface ui_;
    DataService dataService_;
    RunControl run_;
    FrmMainForm form_;
    std::unique_ptr<FrmMainView> view_;
    std::unique_ptr<FrmMain> handlers_;
};

/// Runs Kelvidore: the application, the main window and the event loop.
int RunProgram(int argc, char** argv);

} // namespace kv
