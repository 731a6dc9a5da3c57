/*
 * Shows the run's progress charts as bar charts, each in its own window that follows the data
 * while visible. ProgressChartWindows creates a window on first demand and finds it again by name;
 * closing only hides it. A visible ProgressChartView polls on a timer, and Refresh redraws only
 * when chart_ differs from drawn_, the state last put on screen. Showing starts the timer and
 * hiding stops it, so a hidden window does no work and catches up when shown again.
 */
#include "optimizer/run/progress_chart_view.h"

#include "optimizer/run/progress_charts.h"
#include "platform/qtview/keep_above_view.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QValueAxis>

#include <algorithm>

namespace kv {

namespace {

// How often a shown window looks for the run's new points (the run lets the event loop
// run after every individual).
constexpr int FollowMilliseconds = 250;

bool SameChart(const ProgressChart& a, const ProgressChart& b) {
    return a.SeriesLabels == b.SeriesLabels && a.PointLabels == b.PointLabels &&
           a.Values == b.Values;
}

} // namespace

// Builds the window with a title but no close box of its own, which is why it carries a Close
// button. The timer is only prepared here; showEvent starts it.
ProgressChartView::ProgressChartView(const ProgressChart& chart, const ProgressChartWindow& window,
                                     QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), chart_(chart),
      cascade_(static_cast<int>(window.Chart)) {
    setObjectName(window.Name);
    setWindowTitle(window.Caption);
    setFixedSize(Width, Height);

    auto* drawing = new QChart;
    drawing->setTitle(window.Caption);
    drawing->legend()->setAlignment(Qt::AlignBottom);
    MSChart1_ = new QChartView(drawing, this);
    MSChart1_->setObjectName("MSChart1");
    MSChart1_->setRenderHint(QPainter::Antialiasing);
    // Qt holds resize events back while a window is hidden, so the first layout is set by hand.
    MSChart1_->setGeometry(rect());

    // Until a run has charted, the empty chart says what fills it.
    noRun_ = new QLabel(QString::fromLatin1(ProgressChartNoRunText), this);
    noRun_->setObjectName("lblNoRun");
    noRun_->setAlignment(Qt::AlignCenter);
    noRun_->setWordWrap(true);
    // Mouse events pass through the label to the chart beneath it.
    noRun_->setAttribute(Qt::WA_TransparentForMouseEvents);
    noRun_->setGeometry(rect().adjusted(40, 0, -40, 0));

    cmdClose_ = new QPushButton("Close", this);
    cmdClose_->setObjectName("cmdClose");
    connect(cmdClose_, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    PlaceCloseButton();

    follow_ = new QTimer(this);
    follow_->setInterval(FollowMilliseconds);
    connect(follow_, &QTimer::timeout, this, [this] { Refresh(); });

    CentreOnScreen();
    Redraw();
}

ProgressChartView::~ProgressChartView() = default;

QChart* ProgressChartView::Chart() const {
    return MSChart1_->chart();
}

// Centres the frame on the screen, then shifts it by the chart's number: the chart numbered 2
// moves two steps right and down. Without a screen the position stays as it is.
void ProgressChartView::CentreOnScreen() {
    const QScreen* s = screen();
    if (!s) return;
    const QRect area = s->geometry();
    // Each chart stands a step below and right of the one before, so that none hides another.
    const int step = cascade_ * CascadeStep;
    move(area.left() + (area.width() - frameGeometry().width()) / 2 + step,
         area.top() + (area.height() - frameGeometry().height()) / 2 + step);
}

void ProgressChartView::Refresh() {
    // everDrawn_ forces the first drawing, since an empty chart would otherwise equal the initial
    // drawn_ and never be drawn.
    if (everDrawn_ && SameChart(drawn_, chart_)) return;
    Redraw();
}

void ProgressChartView::cmdClose_Click() {
    // The window and its place in windows_ survive, so the next Load returns the same one.
    hide();
}

void ProgressChartView::Redraw() {
    drawn_ = chart_;
    everDrawn_ = true;
    QChart* drawing = MSChart1_->chart();
    drawing->removeAllSeries();
    for (QAbstractAxis* axis : drawing->axes()) {
        // removeAxis hands the axis back to the caller, so it must be deleted here. Left in place,
        // the old axes would pile up with each redraw.
        drawing->removeAxis(axis);
        delete axis;
    }
    noRun_->setVisible(drawn_.SeriesLabels.empty());
    if (drawn_.SeriesLabels.empty()) return; // no run has charted yet

    auto* series = new QBarSeries;
    // Starting both at 0 keeps the base line of the bars within the scale, even when all values
    // share one sign.
    double low = 0, high = 0;
    // Each point holds two values, so a third label must not be used as an index into it.
    for (std::size_t s = 0; s < drawn_.SeriesLabels.size() && s < 2; ++s) {
        auto* set = new QBarSet(QString::fromStdString(drawn_.SeriesLabels[s]));
        for (const std::array<double, 2>& point : drawn_.Values) {
            set->append(point[s]);
            low = std::min(low, point[s]);
            high = std::max(high, point[s]);
        }
        series->append(set);
    }
    // The series must belong to the chart before an axis can be attached to it, and so must each
    // axis.
    drawing->addSeries(series);

    auto* points = new QBarCategoryAxis;
    for (const std::string& label : drawn_.PointLabels)
        points->append(QString::fromStdString(label));
    drawing->addAxis(points, Qt::AlignBottom);
    series->attachAxis(points);

    auto* values = new QValueAxis;
    // Room above the tallest bar; a chart of zeros still gets a scale.
    const double span = high - low > 0 ? high - low : 1.0;
    // Values from 0 to 200 give a top of 210, and all zeros give 0.05; applyNiceNumbers then
    // rounds the ends to even steps.
    values->setRange(low, high + span * 0.05);
    values->applyNiceNumbers();
    drawing->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
}

void ProgressChartView::PlaceCloseButton() {
    const QSize size = cmdClose_->sizeHint();
    cmdClose_->setGeometry(width() - size.width() - 8, 8, size.width(), size.height());
    // Raised because the chart view fills the whole window and could otherwise cover the button.
    cmdClose_->raise();
}

void ProgressChartView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The frame is known only once the window is on screen: centre it again then.
    if (!shownOnce_) CentreOnScreen();
    shownOnce_ = true;
    // Refreshing before the timer starts spares the person an outdated chart for the first
    // interval.
    Refresh();
    follow_->start();
}

void ProgressChartView::hideEvent(QHideEvent* event) {
    follow_->stop();
    QWidget::hideEvent(event);
}

void ProgressChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    MSChart1_->setGeometry(rect());
    noRun_->setGeometry(rect().adjusted(40, 0, -40, 0));
    PlaceCloseButton();
}

ProgressChartWindows::ProgressChartWindows(const std::array<ProgressChart, 4>& charts,
                                           QWidget* parent)
    : charts_(charts), parent_(parent) {}

ProgressChartWindows::~ProgressChartWindows() {
    UnloadAll();
}

bool ProgressChartWindows::Has(const std::string& name) {
    return FindProgressChartWindow(name) != nullptr;
}

// Only looks up: null for an unknown name and for a window not loaded yet. Load is the one that
// creates.
ProgressChartView* ProgressChartWindows::Window(const std::string& name) const {
    const ProgressChartWindow* w = FindProgressChartWindow(name);
    return w ? windows_[std::size_t(w->Chart)].data() : nullptr;
}

ProgressChartView* ProgressChartWindows::Load(const std::string& name) {
    const ProgressChartWindow* w = FindProgressChartWindow(name);
    if (!w) return nullptr;
    QPointer<ProgressChartView>& slot = windows_[std::size_t(w->Chart)];
    // The QPointer turns null when its window is deleted, by its parent or otherwise, so a new one
    // is made instead of a dangling pointer being used.
    if (!slot) slot = new ProgressChartView(charts_[std::size_t(w->Chart)], *w, parent_.data());
    return slot.data();
}

// Brings the chart up to date before it appears. An unknown name gives false and shows nothing.
bool ProgressChartWindows::RefreshAndShow(const std::string& name) {
    ProgressChartView* view = Load(name);
    if (!view) return false;
    view->Refresh();
    KeepAboveParent(view);
    view->show();
    view->raise();
    view->activateWindow();
    return true;
}

// Deleting null does nothing and the pointers clear themselves, so this can run twice, and Load
// can create the windows anew afterwards.
void ProgressChartWindows::UnloadAll() {
    // A window already taken down with its parent is null here.
    for (QPointer<ProgressChartView>& w : windows_) delete w.data();
}

} // namespace kv
