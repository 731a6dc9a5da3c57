/*
 * Shows the out-of-sample form as a child of the main window's MDI area. FrmOsView builds widgets
 * named after the form's controls and then binds them to it; FrmOsWindow makes that view on the
 * first Show and reuses it afterwards.
 */
#include "optimizer/run/frm_os_view.h"

#include "optimizer/run/frm_os.h"
#include "platform/qtview/form_view.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

namespace kv {

namespace {

QFont FixedPitch() {
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

template <class W> W* Named(QWidget* parent, const char* name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

} // namespace

FrmOsView::FrmOsView(FrmOS& form, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmOS"));
    auto* layout = new QVBoxLayout(this);
    auto* title = Named<QLabel>(this, "lblOS2");
    title->setAlignment(Qt::AlignHCenter);
    layout->addWidget(title);
    for (const char* name : {"lblOS1", "lblOS"}) {
        auto* heading = Named<QLabel>(this, name);
        heading->setFont(FixedPitch());
        // Plain text keeps a heading from being taken for rich text, which would collapse the runs
        // of spaces that line up its columns.
        heading->setTextFormat(Qt::PlainText);
        layout->addWidget(heading);
    }
    auto* list = Named<QListWidget>(this, "lstOS");
    list->setFont(FixedPitch());
    layout->addWidget(list, 1);
    // Comes last because the binding pairs controls with widgets by name, so the widgets must
    // already exist.
    binding_ = std::make_unique<FormView>(form, this);
}

FrmOsView::~FrmOsView() = default;

FrmOsWindow::FrmOsWindow(FrmOS& form, QMdiArea* area, QObject* parent)
    : QObject(parent), form_(form), area_(area) {}

// Gives null without an area. The guarded pointer turns null if the subwindow is destroyed, and
// the next call then builds a new one.
QMdiSubWindow* FrmOsWindow::Show() {
    if (!area_) return nullptr;
    if (!sub_) {
        sub_ = area_->addSubWindow(new FrmOsView(form_));
        // Closing hides the window; its lines stay with the run.
        sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    // Closing the window with its X closed its contents too: they come back with it.
    if (sub_->widget()) sub_->widget()->show();
    sub_->showMaximized();
    area_->setActiveSubWindow(sub_);
    return sub_;
}

} // namespace kv
