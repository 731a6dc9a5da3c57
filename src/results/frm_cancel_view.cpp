/*
 * Builds a small fixed-size Qt dialog over the cancel box model and keeps the two in step. The
 * label follows the model's text through a listener, a click on the button is passed to the model
 * as a press, and a change of the model's loaded state shows or hides the dialog.
 */
#include "results/frm_cancel_view.h"

#include "platform/qtview/form_view.h"
#include "platform/qtview/place_view.h"
#include "platform/ui/title_width_view.h"
#include "results/cancel_box.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

namespace kv {

FrmCancelView::FrmCancelView(FrmCancel& model, QWidget* parent)
    : model_(model), dialog_(std::make_unique<QDialog>(parent)) {
    QDialog* d = dialog_.get();
    d->setObjectName(QStringLiteral("frmCancel"));
    // No close box: only the button ends the wait, and the loop's owner unloads the box.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    d->setModal(false);
    SetTwipsFixedSize(d, 2820, 1440);
    d->move(TwipsToPixels(3000), TwipsToPixels(2415));

    auto* label = Place<QLabel>(d, "lblCancel", 240, 240, 2415, 375);
    label->setWordWrap(true);
    auto* button = Place<QPushButton>(d, "cmdCancel", 840, 840, 1215, 375);

    d->setWindowTitle(QString::fromStdString(model_.Caption()));
    // Wide enough for the whole title; the text and the button stay centred.
    const int width = std::max(d->width(), TitleWidth(d, d->windowTitle()));
    if (width > d->width()) {
        d->setFixedWidth(width);
        // The label keeps its left margin on the right too, hence twice its x is taken off.
        label->setGeometry(label->x(), label->y(), width - 2 * label->x(), label->height());
        button->move((width - button->width()) / 2, button->y());
    }
    label->setText(QString::fromStdString(model_.lblCancel.Caption()));
    button->setText(QString::fromStdString(model_.cmdCancel.Caption()));
    model_.lblCancel.SetListener([this, label](Aspect, int, int) {
        label->setText(QString::fromStdString(model_.lblCancel.Caption()));
    });
    QObject::connect(button, &QPushButton::clicked, d, [this] { model_.cmdCancel.PersonPress(); });
    model_.LoadedChanged = [this] { dialog_->setVisible(model_.Loaded()); };
    // LoadedChanged has only just been set, so a box loaded before the view was built is shown
    // here.
    d->setVisible(model_.Loaded());
}

FrmCancelView::~FrmCancelView() {
    // The model outlives the view, and both callbacks reach into the dialog, so they are taken off
    // before it is destroyed.
    model_.LoadedChanged = nullptr;
    model_.lblCancel.SetListener(nullptr);
}

} // namespace kv
