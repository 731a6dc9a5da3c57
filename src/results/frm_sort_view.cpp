/*
 * Puts the sort screen in a Qt window that is built once and then shown and hidden. The form stays
 * in charge: its Show calls the Shown listener, which raises the window, and its Unload calls
 * Unloaded, which hides it. Closing by the frame or Escape goes the same way through the handlers,
 * so form and window agree.
 */
#include "results/frm_sort_view.h"

#include "platform/qtview/form_view.h"
#include "platform/qtview/keep_above_view.h"
#include "platform/qtview/place_view.h"
#include "results/frm_sort.h"
#include "results/frm_sort_handlers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace kv {

namespace {

// Closing the window by its frame, or Escape, is the screen's Cancel.
class SortDialog : public QDialog {
public:
    SortDialog(FrmSortHandlers& handlers, QWidget* parent) : QDialog(parent), handlers_(handlers) {}
    void reject() override { handlers_.Form_Unload(); }

protected:
    void closeEvent(QCloseEvent* e) override {
        // The event is refused so that Qt does not close the dialog itself; Form_Unload unloads
        // the form, whose Unloaded listener hides it.
        e->ignore();
        handlers_.Form_Unload();
    }

private:
    FrmSortHandlers& handlers_;
};

} // namespace

FrmSortView::FrmSortView(FrmSort& form, FrmSortHandlers& handlers, QWidget* parent)
    : form_(form), dialog_(std::make_unique<SortDialog>(handlers, parent)) {
    QDialog* d = dialog_.get();
    d->setObjectName(QStringLiteral("frmSort"));
    d->setModal(false);
    d->setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);
    SetTwipsFixedSize(d, 5115, 3060);

    auto* frame = Place<QGroupBox>(d, "fraSort", 480, 1320, 2655, 1215);
    frame->setFocusPolicy(Qt::NoFocus);
    // Both buttons span the frame: this platform's font needs more than the design width
    // for "Descending Order".
    auto* ascending = Place<QRadioButton>(frame, "OptSort(0)", 240, 360, 2295, 255);
    auto* descending = Place<QRadioButton>(frame, "OptSort(1)", 240, 720, 2295, 255);
    auto* keys = Place<QComboBox>(d, "cboSort", 480, 600, 3015, 300);
    Place<QLabel>(d, "lblSort", 480, 240, 1095, 255);
    auto* sort = Place<QPushButton>(d, "cmdSort", 3840, 600, 855, 615);
    auto* cancel = Place<QPushButton>(d, "cmdCancel", 3840, 1920, 855, 615);
    sort->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // Tab runs through the controls in the order FrmSort declares them.
    QWidget::setTabOrder(ascending, descending);
    QWidget::setTabOrder(descending, keys);
    QWidget::setTabOrder(keys, sort);
    QWidget::setTabOrder(sort, cancel);

    binding_ = std::make_unique<FormView>(form_, d);
    form_.Shown = [this, ascending] {
        KeepAboveParent(dialog_.get());
        dialog_->show();
        dialog_->raise();
        dialog_->activateWindow();
        // A freshly loaded form has Ascending selected. When the command is given again with
        // Descending chosen, the focus is not sent to the other option.
        if (form_.OptSort[0].Value()) ascending->setFocus();
    };
    form_.Unloaded = [this] { dialog_->hide(); };
    d->setVisible(false);
}

FrmSortView::~FrmSortView() {
    // The form outlives the view, so its listeners must not keep pointing here; the binding goes
    // while the dialog it was built on still exists.
    form_.Shown = nullptr;
    form_.Unloaded = nullptr;
    binding_.reset();
}

std::string FrmSortView::Problems() const {
    return binding_->Problems();
}

} // namespace kv
