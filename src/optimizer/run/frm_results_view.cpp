#include "optimizer/run/frm_results_view.h"

#include "optimizer/run/frm_results.h"
#include "platform/qtview/form_view.h"
#include "platform/qtview/place_view.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QResizeEvent>

#include <algorithm>

namespace kv {

namespace {

QFont FixedPitch() {
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(8.25);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

constexpr int DesignWidth = 9600;
constexpr int DesignHeight = 7200;

} // namespace

template <class W>
W* FrmResultsView::Place(const char* name, int left, int top, int width, int height) {
    auto* w = kv::Place<W>(this, name, left, top, width, height);
    design_.emplace_back(w, QRect(left, top, width, height));
    return w;
}

void FrmResultsView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The controls scale from the design to the window, which the main window maximises
    // to its screen: at the design's own size the captions and lines are cut short.
    const double fx = double(width()) / TwipsToPixels(DesignWidth);
    const double fy = double(height()) / TwipsToPixels(DesignHeight);
    for (const auto& [w, r] : design_) {
        const int left = int(TwipsToPixels(r.left()) * fx);
        const int top = int(TwipsToPixels(r.top()) * fy);
        const int right = int(TwipsToPixels(r.left() + r.width()) * fx);
        const int bottom = int(TwipsToPixels(r.top() + r.height()) * fy);
        w->setGeometry(left, top, right - left, std::max(bottom - top, w->minimumHeight()));
    }
    // A wider font than the design's must not cut the "Diversity" caption: the list beside
    // it gives way.
    auto* caption = findChild<QLabel*>(QStringLiteral("Label3"));
    auto* list = findChild<QListWidget*>(QStringLiteral("lstDiversity"));
    const int need = caption->sizeHint().width();
    if (caption->width() < need) {
        caption->resize(need, caption->height());
        const int listRight = list->geometry().right();
        const int listLeft = std::max(list->x(), caption->x() + need + 1);
        list->setGeometry(listLeft, list->y(), std::max(listRight - listLeft + 1, 0),
                          list->height());
    }
}

FrmResultsView::FrmResultsView(FrmResults& form, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmResults"));
    setMinimumSize(TwipsToPixels(DesignWidth), TwipsToPixels(DesignHeight));
    Place<QLabel>("Label2", 4440, 0, 1575, 255);
    auto* heading = Place<QLabel>("lblResults", 15, 360, 9555, 135);
    heading->setFont(FixedPitch());
    heading->setTextFormat(Qt::PlainText);
    heading->setMinimumHeight(heading->fontMetrics().height());
    Place<QListWidget>("lstBest", 5, 480, 9550, 2160)->setFont(FixedPitch());
    Place<QLabel>("Label1", 4200, 2640, 1695, 255);
    Place<QListWidget>("lstResults", 5, 2880, 9550, 2370)->setFont(FixedPitch());
    // The diversity list and the Continue button sit right of the whole "Diversity" caption.
    Place<QLabel>("Label3", 0, 5400, 900, 375);
    Place<QListWidget>("lstDiversity", 915, 5280, 1215, 645);
    Place<QPushButton>("cmdCont", 2235, 5400, 855, 255);
    Place<QPushButton>("cmdStop", 3240, 5400, 855, 255);
    Place<QLabel>("lblCurrGen", 4680, 5400, 1455, 255);
    Place<QLineEdit>("txtCurrGen", 6120, 5400, 735, 285);
    Place<QLabel>("lblCurrPop", 7320, 5400, 1455, 255);
    Place<QLineEdit>("txtCurrPop", 8760, 5400, 735, 285);
    Place<QListWidget>("lstBest2", 2880, 6000, 2295, 645);
    Place<QListWidget>("lstResult2", 240, 6000, 2535, 645);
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
    // Closing the window with its X closed its contents too: they come back with it.
    if (sub_->widget()) sub_->widget()->show();
    sub_->showMaximized();
    area_->setActiveSubWindow(sub_);
    return sub_;
}

} // namespace kv
