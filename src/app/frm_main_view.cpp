/*
 * Turns the form's menu and tool-bar descriptions into Qt widgets and lays out the child windows
 * inside the main window. The constructor creates the child area, menus, tool bar and status bar
 * first and the FormView last, because the binding finds widgets by the object names given while
 * building. After that, child windows enter through AddChild, are found again by name through
 * Child, and are placed by Arrange. The Window menu's list of children is rebuilt from the area at
 * each opening, so no second list has to be kept in step.
 */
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

// A node with children becomes a submenu and is filled by recursion; any other becomes a separator
// when its caption is "-", or else an action. Separators are named too, so they can be found like
// the other items.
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

// Members go before the base class, so binding_ is destroyed while the widgets it is bound to
// still exist; QMainWindow deletes them afterwards.
FrmMainView::~FrmMainView() = default;

void FrmMainView::BuildMenus(FrmMainForm& form) {
    for (const MenuNode& top : form.MenuBar()) {
        QMenu* menu = menuBar()->addMenu(Q(top.item->Caption()));
        menu->setObjectName(Q(top.item->Key()));
        AddItems(menu, top.children);
        // The Window menu is recognised by the address of its item, so changing its caption does
        // not matter.
        if (top.item == &form.mnuWindow) {
            windowMenu_ = menu;
            // The list of open child windows follows the arrange commands.
            connect(menu, &QMenu::aboutToShow, this, [this] { FillWindowList(); });
        }
    }
}

// Entries added here carry the kvWindowList property, which lets the next opening remove exactly
// those and leave the arrange commands. The loop runs over the copy that actions() returns, so
// removing from the menu does not disturb it.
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
        // The number goes in before the title, so a "%1" within a title is not replaced. The
        // ampersand makes the first digit the key for the entry.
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
        // Pictures are chosen by place, counted from 1: the first button gets ToolIcon(1).
        // Reordering the form's tool bar therefore changes which picture each button shows.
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
    // A permanent widget stands at the right and is not covered by temporary status messages, as
    // those added with addWidget can be.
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
    // addSubWindow makes a frame that is deleted on closing. With that turned off, closing only
    // hides the child, and Child still finds it.
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    return sub;
}

// Matches the frame's name or that of the widget inside it, hidden children included, and returns
// the first match.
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
    case WindowArrangement::TileHorizontal:
        Tile();
        break;
    case WindowArrangement::ArrangeIcons: {
        // Line the minimised children up along the bottom of the area.
        QRect area = mdi_->viewport()->rect();
        int x = 0;
        for (QMdiSubWindow* w : mdi_->subWindowList())
            if (w->isMinimized()) {
                QSize s = w->size();
                // Each child's own height is subtracted, so the bottom edges line up even when
                // heights differ; x moves on by each width.
                w->move(x, area.height() - s.height());
                x += s.width();
            }
        break;
    }
    }
}

QSize FrmMainView::LeastWindowSize(const QMdiSubWindow* window) {
    QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
    // A window whose controls stand at fixed places (no layout) needs room for all of them,
    // and its frame around them.
    if (const QWidget* inside = window->widget(); inside && !inside->layout()) {
        // QRect::right() is the last pixel inside, hence the +1: a control at x 10 and 80 wide has
        // right() 89 and needs 90.
        const QRect controls = inside->childrenRect();
        const QSize frame = window->size() - inside->size();
        least = least.expandedTo(QSize(controls.right() + 1, controls.bottom() + 1) + frame);
    }
    return least;
}

void FrmMainView::Tile() {
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* w : mdi_->subWindowList())
        if (w->isVisible() && !w->isMinimized()) shown.append(w);
    if (shown.isEmpty()) return;
    const QRect area = mdi_->viewport()->rect();
    QSize least(0, 0);
    for (QMdiSubWindow* w : shown) {
        // A maximised child is restored before it is measured, because LeastWindowSize takes the
        // frame from the current sizes.
        if (w->isMaximized()) w->showNormal();
        least = least.expandedTo(LeastWindowSize(w));
    }
    // One above the other, the full width of the area, when they fit so; else in as many
    // columns as it takes.
    const int n = static_cast<int>(shown.size());
    for (int columns = 1; columns <= n; ++columns) {
        // Rounds up so that every child has a cell: 5 children in 2 columns need (5 + 1) / 2 = 3
        // rows. Cells fill downwards, so child 3 goes to column 3 / 3 = 1, row 3 % 3 = 0.
        const int rows = (n + columns - 1) / columns;
        const int w = area.width() / columns;
        const int h = area.height() / rows;
        if (w < least.width() || h < least.height()) continue;
        for (int i = 0; i < n; ++i) shown[i]->setGeometry((i / rows) * w, (i % rows) * h, w, h);
        return;
    }
    // No grid gives every window its room: each is shown whole, a step below and right of
    // the one before, so that every title stays in sight.
    const int step = shown.front()->height() - shown.front()->widget()->height();
    for (int i = 0; i < n; ++i) {
        const QSize size = LeastWindowSize(shown[i]);
        shown[i]->setGeometry(i * step, i * step, size.width(), size.height());
    }
}

// OnClose runs while the window still exists, and the event is accepted whatever it did, so it
// cannot stop the closing.
void FrmMainView::closeEvent(QCloseEvent* event) {
    if (OnClose) OnClose();
    event->accept();
}

} // namespace kv
