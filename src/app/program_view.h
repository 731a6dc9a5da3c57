// The running program: its state, its seams and its main window, put together once.
#pragma once

#include "app/form/frm_main_form.h"
#include "app/form/run_control.h"
#include "app/frm_main.h"
#include "app/frm_main_view.h"
#include "platform/dataservice/data_service.h"
#include "platform/ui/qt_user_interface.h"
#include "ui/strategy_screen/form/frm_tab.h"

#include <functional>
#include <map>
#include <string>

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

    /// The seams to the person.
    UserInterface& Ui() { return ui_; }
    /// The market-data service (opened by the strategy screen's start-up).
    DataService& Data() { return dataService_; }
    /// The run words.
    RunControl& Run() { return run_; }
    /// The strategy screen's controls.
    FrmTab& StrategyScreen() { return frmTab_; }

private:
    FrmMainHooks Hooks();
    /// The child window `name`, loaded first when it is not; null for an unknown name.
    QMdiSubWindow* LoadWindow(const std::string& name);

    QtUserInterface ui_;
    DataService dataService_;
    RunControl run_;
    FrmTab frmTab_;
    FrmMainForm form_;
    /// How each child window that the program has is made, by name.
    std::map<std::string, std::function<QMdiSubWindow*()>> windowMakers_;
    std::unique_ptr<FrmMainView> view_;
    std::unique_ptr<FrmMain> handlers_;
};

/// Runs Kelvidore: the application, the main window and the event loop.
int RunProgram(int argc, char** argv);

} // namespace kv
