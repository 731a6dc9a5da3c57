#include "results/frm_cancel_view.h"

#include "results/cancel_box.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace kv {

namespace {

// Twips to pixels at the design's 15 twips per pixel.
int TwipsToPixels(int twips) {
    return twips / 15;
}

} // namespace

FrmCancelView::FrmCancelView(FrmCancel& model, QWidget* parent)
    : model_(model), dialog_(std::make_unique<QDialog>(parent)) {
    QDialog* d = dialog_.get();
    d->setObjectName(QStringLiteral("frmCancel"));
    // No close box: only the button ends the wait, and the loop's owner unloads the box.
    d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    d->setModal(false);
    d->setFixedSize(TwipsToPixels(2820), TwipsToPixels(1440));
    d->move(TwipsToPixels(3000), TwipsToPixels(2415));

    auto* label = new QLabel(d);
    label->setObjectName(QStringLiteral("lblCancel"));
    label->setWordWrap(true);
    label->setGeometry(TwipsToPixels(240), TwipsToPixels(240), TwipsToPixels(2415),
                       TwipsToPixels(375));
    auto* button = new QPushButton(d);
    button->setObjectName(QStringLiteral("cmdCancel"));
    button->setGeometry(TwipsToPixels(840), TwipsToPixels(840), TwipsToPixels(1215),
                        TwipsToPixels(375));

    d->setWindowTitle(QString::fromStdString(model_.Caption()));
    label->setText(QString::fromStdString(model_.lblCancel.Caption()));
    button->setText(QString::fromStdString(model_.cmdCancel.Caption()));
    model_.lblCancel.SetListener([this, label](Aspect, int, int) {
        label->setText(QString::fromStdString(model_.lblCancel.Caption()));
    });
    QObject::connect(button, &QPushButton::clicked, d, [this] { model_.cmdCancel.Press(); });
    model_.LoadedChanged = [this] { dialog_->setVisible(model_.Loaded()); };
    d->setVisible(model_.Loaded());
}

FrmCancelView::~FrmCancelView() {
    model_.LoadedChanged = nullptr;
    model_.lblCancel.SetListener(nullptr);
}

} // namespace kv
