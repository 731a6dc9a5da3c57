#include "optimizer/run/frm_gen_view.h"

#include "optimizer/run/frm_gen.h"
#include "platform/qtview/form_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace kv {

namespace {

template <class W>
W* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                   TwipsToPixels(height));
    return w;
}

void Build(QDialog* d) {
    d->setObjectName(QStringLiteral("frmGen"));
    // No control box, no minimise or maximise button.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                      Qt::MSWindowsFixedSizeDialogHint);
    d->setFixedSize(TwipsToPixels(4800), TwipsToPixels(2520));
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
    FormView binding(form, &dialog);
    form.Hide = [&dialog] { dialog.accept(); };
    dialog.exec();
    form.Hide = nullptr;
}

} // namespace kv
