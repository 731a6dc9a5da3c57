#include "ui/batch/frm_pref_view.h"

#include "platform/qtview/form_view.h"
#include "platform/qtview/modal_view.h"
#include "platform/qtview/place_view.h"
#include "ui/batch/frm_pref.h"

#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace kv {

namespace {

// The dialog's own close (its title-bar button, Escape) only closes it, storing nothing:
// ending the program is the Cancel button's question alone.
class PrefDialog : public QDialog {
public:
    explicit PrefDialog(QWidget* parent) : QDialog(parent) {}
};

void WhiteBox(QLineEdit* e) {
    e->setStyleSheet("QLineEdit { background: white; }");
}

// Pixels below the top of a frame that clear its title.
int BelowTitle(const QWidget* frame) {
    return frame->fontMetrics().height() + TwipsToPixels(120);
}

void Build(QDialog* d, const FrmPref& form) {
    SetTwipsFixedSize(d, 8625, 6555);
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);

    auto* frame1 = Place<QGroupBox>(d, "Frame1", 1305, 480, 5700, 3345);
    // The instruction wraps below the frame's title, as tall as its lines need.
    auto* lbl = Place<QLabel>(frame1, "lbldrive", 360, 240, 5055, 255);
    lbl->setWordWrap(true);
    lbl->setText(QString::fromStdString(form.lbldrive.Caption()));
    lbl->setGeometry(lbl->x(), std::max(lbl->y(), BelowTitle(frame1)), lbl->width(),
                     std::max(lbl->height(), lbl->heightForWidth(lbl->width())));
    const int driveTop =
        std::max(TwipsToPixels(690), lbl->geometry().bottom() + 1 + TwipsToPixels(90));

    // The drive's caption is a caption in a locked box: drawn as a label, wide enough for
    // its text, never taking the focus; the drive box sits right beside it.
    auto* caption = Place<QLineEdit>(frame1, "txtDrive", 1080, 690, 1425, 315);
    caption->setFrame(false);
    caption->setFocusPolicy(Qt::NoFocus);
    caption->setStyleSheet("QLineEdit { background: transparent; }");
    const QString captionText = QString::fromStdString(form.txtDrive.Text());
    const QMargins m = caption->textMargins();
    const int captionWidth =
        std::max(caption->width(), caption->fontMetrics().horizontalAdvance(captionText) +
                                       m.left() + m.right() + TwipsToPixels(120));
    caption->setGeometry(caption->x(), driveTop, captionWidth, caption->height());
    auto* drive = Place<QLineEdit>(frame1, "txtDefaultDrive", 2520, 690, 1100, 315);
    WhiteBox(drive);
    drive->setGeometry(caption->geometry().right() + 1 + TwipsToPixels(60), driveTop,
                       drive->width(), drive->height());

    auto* choose = Place<QPushButton>(frame1, "cmdDirectory", 1065, 1260, 3165, 420);
    choose->move(choose->x(),
                 std::max(choose->y(), drive->geometry().bottom() + 1 + TwipsToPixels(180)));
    WhiteBox(Place<QLineEdit>(frame1, "txtDirectory", 1065, 2805, 4400, 285));

    auto* frame2 = Place<QGroupBox>(d, "Frame2", 1320, 4350, 5670, 1995);
    WhiteBox(Place<QLineEdit>(frame2, "txtDefaultFile", 795, 840, 3300, 300));
    Place<QPushButton>(frame2, "cmdParameter", 4200, 855, 450, 315);

    Place<QPushButton>(d, "cmdOK", 7455, 1110, 1050, 795)->setAutoDefault(false);
    auto* cancel = Place<QPushButton>(d, "cmdCancel", 7455, 2460, 1050, 795);
    cancel->setDefault(true); // Enter asks the Cancel question
}

} // namespace

FrmPrefWindow::FrmPrefWindow(FrmPref& form, QWidget* parent) : form_(form), parent_(parent) {}

FrmPrefHooks FrmPrefWindow::Hooks() {
    FrmPrefHooks h;
    h.ShowModal = [this] { ShowModal(); };
    h.Close = [this] { CloseShown(dialog_); };
    h.ChooseFolder = [this](const std::string& start) -> std::optional<std::string> {
        QWidget* owner = dialog_ ? static_cast<QWidget*>(dialog_) : parent_;
        const QString folder = QFileDialog::getExistingDirectory(
            owner, QStringLiteral("Select the FastTrack data folder"),
            QString::fromStdString(start));
        if (folder.isEmpty()) return std::nullopt;
        return folder.toStdString();
    };
    return h;
}

void FrmPrefWindow::ShowModal() {
    PrefDialog dialog(parent_);
    Build(&dialog, form_);
    ExecBound(dialog, form_, dialog_);
}

} // namespace kv
