#include "ui/batch/frm_batch_view.h"

#include "platform/qtview/form_view.h"
#include "platform/qtview/keep_above_view.h"
#include "platform/qtview/place_view.h"
#include "ui/batch/frm_batch.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>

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

// The design's places, with a taller folder list (eight lines) and everything below it
// moved down to make room.
void Build(QWidget* w) {
    w->setObjectName("frmBatch");
    SetTwipsFixedSize(w, 6885, 6150);
    Place<QComboBox>(w, "drvBatch", 120, 360, 1095, 315);
    Place<QListWidget>(w, "DirBatch", 120, 720, 3015, 1800);
    Place<QListWidget>(w, "fileBatch", 120, 2610, 3015, 2235);
    Place<QPushButton>(w, "cmdAdd", 3240, 3210, 855, 375);
    Place<QPushButton>(w, "cmdRemove", 3240, 3930, 855, 375);
    auto* entries = Place<QListWidget>(w, "lstBatch", 4200, 2610, 2535, 2205);
    // The entries are full paths that share their folders: what tells them apart, their
    // ends, stays in sight (the folders give way to "..."), and each whole path is the
    // entry's tip.
    entries->setTextElideMode(Qt::ElideLeft);
    entries->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QObject::connect(entries->model(), &QAbstractItemModel::rowsInserted, entries,
                     [entries](const QModelIndex&, int first, int last) {
                         const int room = entries->viewport()->width() - 8;
                         for (int i = first; i <= last; ++i) {
                             QListWidgetItem* item = entries->item(i);
                             if (!item || !item->toolTip().isEmpty()) continue;
                             const QString path = item->text();
                             item->setToolTip(path);
                             item->setText(
                                 entries->fontMetrics().elidedText(path, Qt::ElideLeft, room));
                         }
                     });
    Place<QPushButton>(w, "cmdSave", 4560, 600, 615, 495);
    Place<QPushButton>(w, "cmdCancel", 5880, 600, 615, 495);
    Place<QCheckBox>(w, "chkBatch", 600, 5010, 1695, 255);
    Place<QLineEdit>(w, "TxtBatch", 2400, 5010, 3495, 285)->setReadOnly(true);
    Place<QCheckBox>(w, "ChkSummary", 600, 5370, 1935, 255);
    Place<QCheckBox>(w, "chkDetail", 2640, 5370, 1815, 255);
    Place<QCheckBox>(w, "chkRank", 4560, 5370, 1815, 255);
    Place<QLabel>(w, "lblDetail", 2640, 5640, 1575, 495)->setWordWrap(true);
}

// Once the captions are bound: every caption shows whole at the platform's font. A check
// box grows to its text and pushes what stands right of it; the wrapped note takes the
// lines it needs; the window grows to hold it all.
void FitCaptions(QWidget* w) {
    constexpr int Gap = 8;
    auto* batch = w->findChild<QCheckBox*>("chkBatch");
    auto* file = w->findChild<QLineEdit*>("TxtBatch");
    const int right = file->geometry().right();
    batch->resize(std::max(batch->width(), batch->sizeHint().width()), batch->height());
    const int fileLeft = std::max(file->x(), batch->geometry().right() + Gap);
    file->setGeometry(fileLeft, file->y(), std::max(right - fileLeft, 80), file->height());

    int x = 0;
    for (const char* name : {"ChkSummary", "chkDetail", "chkRank"}) {
        auto* box = w->findChild<QCheckBox*>(name);
        box->setGeometry(std::max(box->x(), x), box->y(),
                         std::max(box->width(), box->sizeHint().width()), box->height());
        x = box->geometry().right() + Gap;
    }
    auto* detail = w->findChild<QCheckBox*>("chkDetail");
    auto* note = w->findChild<QLabel*>("lblDetail");
    const int noteWidth = std::max(note->width(), detail->width());
    note->setGeometry(detail->x(), note->y(), noteWidth,
                      std::max(note->height(), note->heightForWidth(noteWidth)));

    int width = 0;
    int height = 0;
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        width = std::max(width, child->geometry().right() + Gap);
        height = std::max(height, child->geometry().bottom() + Gap);
    }
    w->setFixedSize(std::max(w->width(), width), std::max(w->height(), height));
}

// Centred over the main window, so it never covers the main window's menu bar.
void CentreOver(QWidget* w, const QWidget* parent) {
    if (!parent) return;
    const QRect frame = parent->frameGeometry();
    w->move(frame.x() + std::max(0, (frame.width() - w->width()) / 2),
            frame.y() + std::max(0, (frame.height() - w->height()) / 2));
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
        FitCaptions(w);
        CentreOver(w, parent_);
        KeepAboveParent(w);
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
