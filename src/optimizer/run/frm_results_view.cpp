#include "optimizer/run/frm_results_view.h"

#include "optimizer/run/frm_results.h"
#include "platform/qtview/form_view.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

namespace kv {

namespace {

QFont FixedPitch() {
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

template <class W>
W* Place(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* w = new W(parent);
    w->setObjectName(name);
    w->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                   TwipsToPixels(height));
    return w;
}

} // namespace

FrmResultsView::FrmResultsView(FrmResults& form, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmResults"));
    setMinimumSize(TwipsToPixels(9600), TwipsToPixels(7200));
    Place<QLabel>(this, "Label2", 4440, 0, 1575, 255);
    auto* heading = Place<QLabel>(this, "lblResults", 15, 360, 9555, 135);
    heading->setFont(FixedPitch());
    heading->setTextFormat(Qt::PlainText);
    heading->setMinimumHeight(heading->fontMetrics().height());
    Place<QListWidget>(this, "lstBest", 5, 480, 9550, 2160)->setFont(FixedPitch());
    Place<QLabel>(this, "Label1", 4200, 2640, 1695, 255);
    Place<QListWidget>(this, "lstResults", 5, 2880, 9550, 2370)->setFont(FixedPitch());
    Place<QLabel>(this, "Label3", 0, 5400, 735, 375);
    Place<QListWidget>(this, "lstDiversity", 360, 5280, 1215, 645);
    Place<QPushButton>(this, "cmdCont", 1680, 5400, 855, 255);
    Place<QPushButton>(this, "cmdStop", 3240, 5400, 855, 255);
    Place<QLabel>(this, "lblCurrGen", 4680, 5400, 1455, 255);
    Place<QLineEdit>(this, "txtCurrGen", 6120, 5400, 735, 285);
    Place<QLabel>(this, "lblCurrPop", 7320, 5400, 1455, 255);
    Place<QLineEdit>(this, "txtCurrPop", 8760, 5400, 735, 285);
    Place<QListWidget>(this, "lstBest2", 2880, 6000, 2295, 645);
    Place<QListWidget>(this, "lstResult2", 240, 6000, 2535, 645);
    binding_ = std::make_unique<FormView>(form, this);
}

FrmResultsView::~FrmResultsView() = default;

FrmResultsWindow::FrmResultsWindow(FrmResults& form, QMdiArea* area, QObject* parent)
    : QObject(parent), form_(form), area_(area) {}

QMdiSubWindow* FrmResultsWindow::Show() {
    if (!area_) return nullptr;
    if (!sub_) {
        sub_ = area_->addSubWindow(new FrmResultsView(form_));
        // Closing hides the window; its lists are the run's memory and stay.
        sub_->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    sub_->showMaximized();
    area_->setActiveSubWindow(sub_);
    return sub_;
}

} // namespace kv
