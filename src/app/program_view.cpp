#include "app/program_view.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace kv {

Program::Program() {
    view_ = std::make_unique<FrmMainView>(form_);
    ui_.SetParentWidget(view_.get());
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
        if (QMdiSubWindow* w = view_->Child(name)) {
            w->show();
            view_->MdiArea()->setActiveSubWindow(w);
            w->widget()->setFocus();
        }
    };
    h.HasWindow = [this](const std::string& name) { return view_->Child(name) != nullptr; };
    return h;
}

void Program::Start() {
    view_->showMaximized();
    handlers_->MDIForm_Load();
}

int RunProgram(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kelvidore");
    QApplication::setApplicationVersion(FrmMain::Version);
    Program program;
    program.Start();
    return QApplication::exec();
}

} // namespace kv
