/*
 * Supplies the Qt side of the fund-rank window. Hooks hands the handlers two callbacks: one builds
 * a new dialog on the stack, lays out its widgets and runs it bound to the form, the other closes
 * the dialog being shown. The widget names must match the form's control names, since the binding
 * goes by name.
 */
#include "results/frm_order_view.h"

#include "platform/qtview/modal_view.h"
#include "platform/qtview/place_view.h"
#include "results/frm_order.h"

#include <QDialog>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace kv {

namespace {

// The columns of a rank line stay lined up only in a fixed-pitch font; the style hint makes Qt
// look for a similar one where Courier New is missing.
QListWidget* RankList(QWidget* parent, const char* name, int left) {
    auto* list = Place<QListWidget>(parent, name, left, 1080, 2895, 4455);
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    list->setFont(font);
    return list;
}

void Build(QDialog* d) {
    d->setObjectName(QStringLiteral("frmOrder"));
    d->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                      Qt::WindowCloseButtonHint);
    SetTwipsFixedSize(d, 6840, 7320);

    Place<QLabel>(d, "lblOrder", 240, 120, 6360, 255);
    Place<QLabel>(d, "lblOrder2", 240, 420, 1095, 255);
    Place<QLabel>(d, "lblDate", 1380, 420, 1500, 255);
    Place<QLabel>(d, "lblBuy", 240, 780, 2055, 255);
    RankList(d, "lstBuy", 240);
    Place<QLabel>(d, "Label3", 3600, 780, 2055, 255);
    RankList(d, "lstSell", 3600)
        ->setStyleSheet(QStringLiteral("QListWidget { background: #c0c0c0; }"));
    Place<QLineEdit>(d, "txtBuySearch", 240, 5700, 1575, 315);
    // Qt makes dialog buttons auto-default, so a focused one would take Enter; turning that off
    // leaves Enter to OK.
    Place<QPushButton>(d, "cmdBuySearch", 1920, 5685, 1215, 345)->setAutoDefault(false);
    Place<QLineEdit>(d, "txtSellSearch", 3600, 5700, 1575, 315);
    Place<QPushButton>(d, "cmdSellSearch", 5280, 5685, 1215, 345)->setAutoDefault(false);
    auto* ok = Place<QPushButton>(d, "cmdOK", 1680, 6480, 1215, 465);
    ok->setDefault(true);
    Place<QPushButton>(d, "cmdPrint", 3960, 6480, 1215, 465)->setAutoDefault(false);
}

} // namespace

FrmOrderWindow::FrmOrderWindow(FrmOrder& form, QWidget* parent) : form_(form), parent_(parent) {}

FrmOrderHooks FrmOrderWindow::Hooks() {
    FrmOrderHooks h;
    h.ShowModal = [this] { ShowModal(); };
    h.Close = [this] { CloseShown(dialog_); };
    return h;
}

void FrmOrderWindow::ShowModal() {
    QDialog dialog(parent_);
    Build(&dialog);
    // dialog_ is a QPointer and turns null by itself when the stack dialog is destroyed.
    ExecBound(dialog, form_, dialog_);
}

} // namespace kv
