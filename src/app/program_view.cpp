#include "app/program_view.h"

#include "app/tool_icons_view.h"
#include "strategy/defaults_file.h"
#include "ui/strategy_screen/frm_tab_view.h"
#include "ui/strategy_screen/startup.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStandardPaths>

#include <filesystem>

namespace kv {

Program::Program() {
    QApplication::setWindowIcon(ProgramIcon()); // the child windows show it too
    view_ = std::make_unique<FrmMainView>(form_);
    windowMakers_["frmTab"] = [this] {
        QMdiSubWindow* sub = AddFrmTabWindow(view_->MdiArea(), new FrmTabView(frmTab_));
        sub->setObjectName("frmTab");
        return sub;
    };
    ui_.SetParentWidget(view_.get());
    prefWindow_ = std::make_unique<FrmPrefWindow>(frmPref_, view_.get());
    FrmPrefHooks pref = prefWindow_->Hooks();
    pref.CloseDataService = [this] { dataService_.FTclose(); };
    pref.ShowMainWindow = [this] { view_->activateWindow(); };
    prefHandlers_ = std::make_unique<FrmPrefHandlers>(frmPref_, settings_, ui_, pref);
    runs_ =
        std::make_unique<ProgramRuns>(market_, dataService_, ui_, frmTab_, form_, run_, settings_);
    handlers_ = std::make_unique<FrmMain>(form_, run_, ui_, Hooks());
    view_->OnClose = [this] { handlers_->MDIForm_Unload(); };
}

Program::~Program() {
    if (view_) view_->OnClose = nullptr;
}

FrmMainHooks Program::Hooks() {
    FrmMainHooks h;
    h.CloseDataService = [this] { dataService_.FTclose(); };
    h.UnloadWindow = [this](const std::string& name) {
        if (QMdiSubWindow* w = view_->Child(name)) w->close();
    };
    h.Arrange = [this](WindowArrangement a) { view_->Arrange(a); };
    h.ShowWindow = [this](const std::string& name) {
        if (QMdiSubWindow* w = LoadWindow(name)) {
            w->show();
            view_->MdiArea()->setActiveSubWindow(w);
            w->widget()->setFocus();
        }
    };
    h.HasWindow = [this](const std::string& name) { return windowMakers_.count(name) != 0; };
    h.LoadStrategyScreen = [this] { LoadStrategyScreen(); };
    h.Preferences = [this] { prefHandlers_->mnuFilePreferences_Click(); };
    h.ExecuteStrategy = [this] { runs_->ExecuteStrategy(); };
    auto withSession = [this](void (*operation)(StrategyFileSession&)) {
        return [this, operation] {
            StrategyFileSession session{ui_, record_, settings_.CurrentDefaultsFile,
                                        ApplyDefaultsTarget{frmTab_, &form_, market_,
                                                            settings_.DataDirectory,
                                                            settings_.ProgramDirectory}};
            operation(session);
        };
    };
    h.OpenDefaults = withSession(OpenStrategyFile);
    h.SaveDefaults = withSession(SaveStrategyFile);
    h.SaveDefaultsAs = withSession(SaveStrategyFileAs);
    h.tabMain = &frmTab_.tabMain;
    h.chkPrintDetail = &frmTab_.chkPrintDetail;
    return h;
}

QMdiSubWindow* Program::LoadWindow(const std::string& name) {
    if (QMdiSubWindow* w = view_->Child(name)) return w;
    auto maker = windowMakers_.find(name);
    return maker == windowMakers_.end() ? nullptr : maker->second();
}

void Program::LoadStrategyScreen() {
    LoadWindow("frmTab");
    if (!withStartup_) return;
    // What the program writes for itself (the default summary file, working files) goes to
    // the person's own data folder, which the executable's folder need not be.
    const QString own = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    std::error_code ignored;
    std::filesystem::create_directories(own.toStdString(), ignored);
    StartupContext context{frmTab_,
                           form_,
                           market_,
                           run_,
                           settings_,
                           dataService_,
                           ui_,
                           record_,
                           own.toStdString(),
                           [this] {
                               if (QMdiSubWindow* w = LoadWindow("frmTab")) w->showMaximized();
                           }};
    FrmTabFormLoad(context);
}

void Program::Start(bool withStartup) {
    withStartup_ = withStartup;
    view_->showMaximized();
    handlers_->MDIForm_Load();
}

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvidore");
    QApplication::setApplicationVersion(FrmMain::Version);
    Program program;
    program.Start(true);
    return QApplication::exec();
}

} // namespace kv
