/*
 * Builds the strategy screen as one widget: a label, a tab control with its pages, and last a
 * FormView that ties the finished widget tree to the form. The builders only create widgets named
 * by control key, so the binding has to wait until each page hangs under the view. Problems turns
 * what the binding could not match into one line of text, and AddFrmTabWindow puts the view in a
 * child window that refuses to close.
 */
#include "ui/strategy_screen/frm_tab_view.h"

#include "forms/frm_tab/frm_tab_design.h"
#include "platform/qtview/form_view.h"
#include "ui/strategy_screen/frm_tab_widgets_view.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kv {

namespace {

// Controls that are settings and lists of the program, with no widget of their own.
bool HasNoWidget(const std::string& key) {
    // A key with no design entry counts as needing a widget, so Problems still lists it.
    const ControlDesign* d = FindFrmTabDesign(key);
    return d && (d->kind == ControlKind::CommonDialog || d->kind == ControlKind::FileListBox);
}

// The strategy screen's window in the main window: it stays open as long as the program.
class FixedSubWindow : public QMdiSubWindow {
public:
    using QMdiSubWindow::QMdiSubWindow;

protected:
    void closeEvent(QCloseEvent* e) override { e->ignore(); }
};

} // namespace

FrmTabView::FrmTabView(FrmTab& form, QWidget* parent) : QWidget(parent), form_(form) {
    setObjectName(QStringLiteral("frmTab"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    v->addWidget(MakeLabel(QStringLiteral("lblDefault")));

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("tabMain"));
    // The order must follow FrmTabTabCaptions, because the loop below pairs page and caption by
    // index.
    const QWidget* pages[FrmTabTabCount] = {
        BuildFundsIndexPage(),
        Scrolled(BuildStrategyPage()),
        Scrolled(BuildStopLossPage()),
        Scrolled(BuildBuyFiltersPage()),
        BuildOutputFilesPage(),
        BuildGridPage(QStringLiteral("grdSummary"), true),
        BuildGridPage(QStringLiteral("grdDetail"), false),
    };
    for (int i = 0; i < FrmTabTabCount; ++i) {
        auto* page = const_cast<QWidget*>(pages[i]);
        pages_.push_back(page);
        tabs_->addTab(page, QString::fromLatin1(FrmTabTabCaptions[static_cast<std::size_t>(i)]));
    }
    v->addWidget(tabs_, 1);

    binding_ = std::make_unique<FormView>(form_, this);
}

// Defined here, where FormView is a complete type, as unique_ptr needs that to delete it. The
// binding goes first; ~QWidget deletes the child widgets afterwards.
FrmTabView::~FrmTabView() = default;

// For a scrolled page this is the scroll area, not the page inside it.
QWidget* FrmTabView::Page(int i) const {
    return i >= 0 && i < static_cast<int>(pages_.size()) ? pages_[static_cast<std::size_t>(i)]
                                                         : nullptr;
}

std::string FrmTabView::Problems() const {
    std::string s;
    // Missing keys a and b with c of the wrong kind give "missing: a, b; wrong kind: c"; an empty
    // part adds nothing, not even its separator.
    auto list = [&](const char* what, const std::vector<std::string>& keys) {
        std::string part;
        for (const std::string& k : keys)
            if (!HasNoWidget(k)) part += (part.empty() ? " " : ", ") + k;
        if (!part.empty()) s += (s.empty() ? "" : "; ") + std::string(what) + part;
    };
    list("missing:", binding_->Missing());
    list("wrong kind:", binding_->WrongKind());
    return s;
}

// The sub-window becomes the view's parent and the area the sub-window's, so deleting the area
// deletes both.
QMdiSubWindow* AddFrmTabWindow(QMdiArea* area, FrmTabView* view) {
    auto* sub = new FixedSubWindow;
    sub->setWidget(view);
    sub->setWindowTitle(QStringLiteral("Kelvidore Main")); // also its Window menu entry
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    // No close button: the screen lives as long as the program.
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowMinMaxButtonsHint);
    area->addSubWindow(sub);
    sub->showMaximized();
    return sub;
}

} // namespace kv
