// The option screens' common view part and their windows in the main window.
#include "optimizer/settings/opt_screen_view.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/option_screens.h"
#include "platform/qtview/form_view.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace kv {

OptScreenView::OptScreenView(Form& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QString::fromStdString(form.Name()));
}

OptScreenView::~OptScreenView() = default;

void OptScreenView::Bind() {
    binding_ = std::make_unique<FormView>(form_, this);
}

// Gives an empty string when neither list has a key to name. Otherwise the two lists are joined by
// a semicolon: keys a and b missing and c of the wrong kind read "missing: a, b; wrong kind: c".
std::string OptScreenView::Problems() const {
    if (!binding_) return "not bound";
    std::string s;
    auto list = [&](const char* what, const std::vector<std::string>& keys) {
        std::string part;
        for (const std::string& k : keys) {
            // The common dialog is settings for the ui seam, with no widget.
            if (dynamic_cast<const CommonDialog*>(form_.Find(k))) continue;
            part += (part.empty() ? " " : ", ") + k;
        }
        if (!part.empty()) s += (s.empty() ? "" : "; ") + std::string(what) + part;
    };
    list("missing:", binding_->Missing());
    list("wrong kind:", binding_->WrongKind());
    return s;
}

// Asking for the screen's form creates the screen and runs its load when it is not there yet. The
// view is given no parent here, so the caller must place or delete it; a number outside 1 to 5
// gives null.
OptScreenView* MakeOptionScreenView(OptionScreens& screens, int n) {
    switch (n) {
    case 1:
        return new FrmOptView(screens.frmOpt());
    case 2:
        return new FrmOpt2View(screens.frmOpt2());
    case 3:
        return new FrmOpt3View(screens.frmOpt3());
    case 4:
        return new FrmOpt4View(screens.frmOpt4());
    case 5:
        return new FrmOpt5View(screens.frmOpt5());
    default:
        return nullptr;
    }
}

OptionScreenWindows::OptionScreenWindows(OptionScreens& screens, QMdiArea* area, QObject* parent)
    : QObject(parent), screens_(screens), area_(area) {
    // Brings forward only a window that is already open; it never opens one.
    screens_.Activate = [this](int n) {
        QMdiSubWindow* sub = Window(n);
        if (sub && area_ && area_->activeSubWindow() != sub) area_->setActiveSubWindow(sub);
    };
}

OptionScreenWindows::~OptionScreenWindows() {
    // The callback holds this object's address, and the screens may outlive it.
    screens_.Activate = nullptr;
}

QMdiSubWindow* OptionScreenWindows::Window(int n) const {
    return n >= 1 && n <= 5 ? windows_[std::size_t(n)].data() : nullptr;
}

bool OptionScreenWindows::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Close || !CloseRefused) return false;
    for (int n = 1; n <= 5; ++n)
        if (windows_[std::size_t(n)] == watched && CloseRefused(n)) {
            // Ignoring the event and stopping it here keeps the window, so WA_DeleteOnClose does
            // not act and the screen keeps what was entered.
            event->ignore();
            return true;
        }
    return false;
}

QMdiSubWindow* OptionScreenWindows::Show(int n) {
    if (n < 1 || n > 5 || !area_) return nullptr;
    QMdiSubWindow* sub = Window(n);
    if (!sub) {
        OptScreenView* view = MakeOptionScreenView(screens_, n);
        sub = area_->addSubWindow(view);
        // The subwindow becomes the view's parent, so closing deletes both, and the view's end
        // unloads the screen.
        sub->setAttribute(Qt::WA_DeleteOnClose, true);
        // The view's binding is gone once it is destroyed: then the screen goes too, so
        // the next reference starts with the design values again.
        connect(view, &QObject::destroyed, this, [this, n] { screens_.Unload(n); });
        sub->installEventFilter(this);
        windows_[std::size_t(n)] = sub;
        if (n <= 3)
            sub->showMaximized();
        else
            sub->showNormal();
    }
    // Reached for a window already open too, so a second call brings that one forward instead of
    // building another view on the same form.
    area_->setActiveSubWindow(sub);
    sub->widget()->setFocus();
    return sub;
}

} // namespace kv
