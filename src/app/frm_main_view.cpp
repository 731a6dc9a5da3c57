#include "app/frm_main_view.h"

#include "app/tool_icons_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>
#include <QToolBar>

namespace kv {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The status panels' design width (2895 twips).
constexpr int kStatusPanelTwips = 2895;

void AddItems(QMenu* menu, const std::vector<MenuNode>& items) {
    for (const MenuNode& node : items) {
        if (!node.children.empty()) {
            QMenu* sub = menu->addMenu(Q(node.item->Caption()));
            sub->setObjectName(Q(node.item->Key()));
            AddItems(sub, node.children);
            continue;
        }
        QAction* a = node.item->Caption() == "-" ? menu->addSeparator()
                                                 : menu->addAction(Q(node.item->Caption()));
        a->setObjectName(Q(node.item->Key()));
    }
}

} // namespace

FrmMainView::FrmMainView(FrmMainForm& form, QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmMain");
    setWindowIcon(ProgramIcon());
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    BuildMenus(form);
    BuildToolBar(form);
    BuildStatusBar();
    binding_ = std::make_unique<FormView>(form, this);
    // The window is maximised; its layouts fit the controls to any screen.
    setWindowState(windowState() | Qt::WindowMaximized);
}

FrmMainView::~FrmMainView() = default;

void FrmMainView::BuildMenus(FrmMainForm& form) {
    for (const MenuNode& top : form.MenuBar()) {
        QMenu* menu = menuBar()->addMenu(Q(top.item->Caption()));
        menu->setObjectName(Q(top.item->Key()));
        AddItems(menu, top.children);
        if (top.item == &form.mnuWindow) {
            windowMenu_ = menu;
            // The list of open child windows follows the arrange commands.
            connect(menu, &QMenu::aboutToShow, this, [this] { FillWindowList(); });
        }
    }
}

void FrmMainView::FillWindowList() {
    for (QAction* a : windowMenu_->actions())
        if (a->property("kvWindowList").toBool()) {
            windowMenu_->removeAction(a);
            a->deleteLater();
        }
    const auto children = mdi_->subWindowList();
    if (children.isEmpty()) return;
    QAction* sep = windowMenu_->addSeparator();
    sep->setProperty("kvWindowList", true);
    int n = 0;
    for (QMdiSubWindow* w : children) {
        ++n;
        QAction* a = windowMenu_->addAction(QString("&%1 %2").arg(n).arg(w->windowTitle()));
        a->setProperty("kvWindowList", true);
        a->setCheckable(true);
        a->setChecked(w == mdi_->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, w] {
            if (w->isMinimized()) w->showNormal();
            mdi_->setActiveSubWindow(w);
        });
    }
}

void FrmMainView::BuildToolBar(FrmMainForm& form) {
    QToolBar* bar = addToolBar("pnlTool");
    bar->setObjectName("pnlTool");
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    int position = 0;
    for (ToolButton* b : form.ToolBar()) {
        ++position;
        QAction* a = bar->addAction(ToolIcon(position), Q(b->ToolTipText()));
        a->setObjectName(Q(b->Key()));
        a->setToolTip(Q(b->ToolTipText()));
    }
}

void FrmMainView::BuildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("pnlStatus");
    bar->setSizeGripEnabled(false);
    auto* action = new QLabel(bar);
    action->setObjectName("pnlAction");
    action->setFixedWidth(TwipsToPixels(kStatusPanelTwips));
    action->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addWidget(action);
    auto* meter = new QProgressBar(bar);
    meter->setObjectName("pnlMeter");
    meter->setRange(0, 100);
    meter->setFixedWidth(TwipsToPixels(kStatusPanelTwips));
    bar->addWidget(meter);
    // Outside the two panels: a note of what waits for the person (a paused optimizer).
    note_ = new QLabel(bar);
    note_->setObjectName("pnlNote");
    bar->addPermanentWidget(note_);
}

void FrmMainView::ShowNote(const std::string& text) {
    note_->setText(QString::fromStdString(text));
}

std::string FrmMainView::Note() const {
    return note_->text().toStdString();
}

QMdiSubWindow* FrmMainView::AddChild(QWidget* child, const std::string& name) {
    QMdiSubWindow* sub = mdi_->addSubWindow(child);
    sub->setObjectName(Q(name));
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    return sub;
}

QMdiSubWindow* FrmMainView::Child(const std::string& name) const {
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (w->objectName() == Q(name) || (w->widget() && w->widget()->objectName() == Q(name)))
            return w;
    return nullptr;
}

void FrmMainView::Arrange(WindowArrangement how) {
    switch (how) {
    case WindowArrangement::Cascade:
        mdi_->cascadeSubWindows();
        break;
    case WindowArrangement::TileHorizontal: {
        // One above the other, each the full width of the area.
        QList<QMdiSubWindow*> shown;
        for (QMdiSubWindow* w : mdi_->subWindowList())
            if (w->isVisible() && !w->isMinimized()) shown.append(w);
        if (shown.isEmpty()) return;
        QRect area = mdi_->viewport()->rect();
        int h = area.height() / static_cast<int>(shown.size());
        int y = 0;
        for (QMdiSubWindow* w : shown) {
            if (w->isMaximized()) w->showNormal();
            w->setGeometry(0, y, area.width(), h);
            y += h;
        }
        break;
    }
    case WindowArrangement::ArrangeIcons: {
        // Line the minimised children up along the bottom of the area.
        QRect area = mdi_->viewport()->rect();
        int x = 0;
        for (QMdiSubWindow* w : mdi_->subWindowList())
            if (w->isMinimized()) {
                QSize s = w->size();
                w->move(x, area.height() - s.height());
                x += s.width();
            }
        break;
    }
    }
}

void FrmMainView::closeEvent(QCloseEvent* event) {
    if (OnClose) OnClose();
    event->accept();
}

} // namespace kv
