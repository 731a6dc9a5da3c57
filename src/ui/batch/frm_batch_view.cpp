#include "ui/batch/frm_batch_view.h"

#include "platform/qtview/form_view.h"
#include "platform/qtview/place_view.h"
#include "ui/batch/frm_batch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kv {

namespace {

// The frame's close button is the editor's Cancel; a close asked for by code just closes.
class BatchWidget : public QWidget {
public:
    BatchWidget(FrmBatch& form, QWidget* parent)
        : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                              Qt::CustomizeWindowHint),
          form_(form) {}
    bool closingByCode = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (!closingByCode) {
            closingByCode = true;
            form_.cmdCancel.Press();
        }
        e->accept();
    }

private:
    FrmBatch& form_;
};

void Build(QWidget* w) {
    w->setObjectName("frmBatch");
    SetTwipsFixedSize(w, 6885, 5340);
    Place<QComboBox>(w, "drvBatch", 120, 360, 1095, 315);
    Place<QListWidget>(w, "DirBatch", 120, 720, 3015, 990);
    Place<QListWidget>(w, "fileBatch", 120, 1800, 3015, 2235);
    Place<QPushButton>(w, "cmdAdd", 3240, 2400, 855, 375);
    Place<QPushButton>(w, "cmdRemove", 3240, 3120, 855, 375);
    Place<QListWidget>(w, "lstBatch", 4200, 1800, 2535, 2205);
    Place<QPushButton>(w, "cmdSave", 4560, 600, 615, 495);
    Place<QPushButton>(w, "cmdCancel", 5880, 600, 615, 495);
    Place<QCheckBox>(w, "chkBatch", 600, 4200, 1695, 255);
    Place<QLineEdit>(w, "TxtBatch", 2400, 4200, 3495, 285)->setReadOnly(true);
    Place<QCheckBox>(w, "ChkSummary", 600, 4560, 1935, 255);
    Place<QCheckBox>(w, "chkDetail", 2640, 4560, 1815, 255);
    Place<QCheckBox>(w, "chkRank", 4560, 4560, 1815, 255);
    Place<QLabel>(w, "lblDetail", 2640, 4800, 1575, 495)->setWordWrap(true);
}

} // namespace

FrmBatchWindow::FrmBatchWindow(FrmBatch& form, QWidget* parent) : form_(form), parent_(parent) {}

FrmBatchWindow::~FrmBatchWindow() {
    binding_.reset();
    if (window_) {
        static_cast<BatchWidget*>(window_.data())->closingByCode = true;
        delete window_.data();
    }
}

FrmBatchHooks FrmBatchWindow::Hooks() {
    FrmBatchHooks h;
    h.Show = [this] { Show(); };
    h.Close = [this] { Close(); };
    return h;
}

void FrmBatchWindow::Show() {
    if (!window_) {
        auto* w = new BatchWidget(form_, parent_);
        w->setAttribute(Qt::WA_DeleteOnClose);
        Build(w);
        binding_ = std::make_unique<FormView>(form_, w);
        window_ = w;
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
}

void FrmBatchWindow::Close() {
    binding_.reset();
    if (!window_) return;
    auto* w = static_cast<BatchWidget*>(window_.data());
    window_ = nullptr;
    if (w->closingByCode) return;
    w->closingByCode = true;
    w->close();
}

} // namespace kv
