/*
 * Puts the generation window on screen for one modal call. Build makes the widgets under the model
 * controls' names, ExecBound runs the dialog with the model, and OK reaches the dialog through the
 * model's Hide.
 */
#include "optimizer/run/frm_gen_view.h"

#include "optimizer/run/frm_gen.h"
#include "platform/qtview/modal_view.h"
#include "platform/qtview/place_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace kv {

namespace {

void Build(QDialog* d) {
    d->setObjectName(QStringLiteral("frmGen"));
    // No control box, no minimise or maximise button.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::MSWindowsFixedSizeDialogHint);
    SetTwipsFixedSize(d, 4800, 2520);
    auto* label = Place<QLabel>(d, "lblGen", 240, 120, 4320, 615);
    label->setWordWrap(true);
    Place<QComboBox>(d, "cboGen", 240, 840, 2655, 315);
    Place<QCheckBox>(d, "chkCreateGenFNU", 240, 1320, 1695, 255);
    Place<QCheckBox>(d, "chkCreateGenDetail", 2160, 1320, 1695, 255);
    Place<QPushButton>(d, "cmdGen", 1800, 1800, 1215, 465)->setDefault(true);
}

} // namespace

void ShowFrmGenModal(FrmGen& form, QWidget* parent) {
    QDialog dialog(parent);
    Build(&dialog);
    QPointer<QDialog> shown;
    form.Hide = [&shown] { CloseShown(shown); };
    ExecBound(dialog, form, shown);
    // The callback holds a reference to the local `shown`, so it must be cleared before this
    // function returns, or a later click would use a dead variable.
    form.Hide = nullptr;
}

} // namespace kv
