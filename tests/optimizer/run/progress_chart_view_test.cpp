#include "optimizer/run/progress_chart_view.h"

#include "optimizer/run/progress_charts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include <cstdlib>
#include <string>

namespace kv {
namespace {

QApplication& App() {
    static int argc = 1;
    static char name[] = "test_optimizer_run";
    static char* argv[] = {name, nullptr};
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Three generations of the four charts, with different numbers per chart.
std::array<ProgressChart, 4> ThreeGenerations() {
    std::array<ProgressChart, 4> charts;
    for (std::size_t c = 0; c < charts.size(); ++c) {
        ProgressChart& chart = charts[c];
        chart.SeriesLabels = {"1st", "10th"};
        chart.PointLabels = {"1", "2", "3"};
        const double k = double(c + 1);
        chart.Values = {{10 * k, 5 * k}, {12 * k, 6 * k}, {15 * k, 8 * k}};
    }
    return charts;
}

QBarSeries* Bars(ProgressChartView& view) {
    const auto series = view.Chart()->series();
    return series.size() == 1 ? qobject_cast<QBarSeries*>(series.front()) : nullptr;
}

QStringList Categories(ProgressChartView& view) {
    for (QAbstractAxis* axis : view.Chart()->axes(Qt::Horizontal)) {
        if (auto* c = qobject_cast<QBarCategoryAxis*>(axis)) return c->categories();
    }
    return {};
}

std::vector<double> SetValues(const QBarSet* set) {
    std::vector<double> v;
    for (int i = 0; i < set->count(); ++i) v.push_back(set->at(i));
    return v;
}

TEST(ProgressChartView, EachWindowLoadsCentredAndShowsItsPoints) {
    App();
    auto charts = ThreeGenerations();
    ProgressChartWindows windows(charts);
    for (const ProgressChartWindow& w : ProgressChartTable()) {
        SCOPED_TRACE(w.Name);
        EXPECT_EQ(windows.Window(w.Name), nullptr);
        ASSERT_TRUE(windows.RefreshAndShow(w.Name));
        ProgressChartView* view = windows.Window(w.Name);
        ASSERT_NE(view, nullptr);
        EXPECT_TRUE(view->isVisible());
        EXPECT_TRUE(view->isWindow());
        EXPECT_EQ(view->objectName().toStdString(), w.Name);
        EXPECT_EQ(view->windowTitle().toStdString(), w.Caption);
        // A fixed window without minimise, maximise or close box.
        EXPECT_EQ(view->minimumSize(), view->maximumSize());
        const Qt::WindowFlags flags = view->windowFlags();
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
        // Centred on the screen, each chart a step below and right of the one before.
        const QRect screen = view->screen()->geometry();
        const int step = w.Chart * ProgressChartView::CascadeStep;
        EXPECT_EQ(view->frameGeometry().left(),
                  screen.left() + (screen.width() - view->frameGeometry().width()) / 2 + step);
        EXPECT_EQ(view->frameGeometry().top(),
                  screen.top() + (screen.height() - view->frameGeometry().height()) / 2 + step);
        EXPECT_FALSE(view->findChild<QLabel*>("lblNoRun")->isVisible());

        QBarSeries* bars = Bars(*view);
        ASSERT_NE(bars, nullptr);
        ASSERT_EQ(bars->count(), 2);
        EXPECT_EQ(bars->barSets()[0]->label(), "1st");
        EXPECT_EQ(bars->barSets()[1]->label(), "10th");
        const double k = double(w.Chart + 1);
        EXPECT_EQ(SetValues(bars->barSets()[0]), (std::vector<double>{10 * k, 12 * k, 15 * k}));
        EXPECT_EQ(SetValues(bars->barSets()[1]), (std::vector<double>{5 * k, 6 * k, 8 * k}));
        EXPECT_EQ(Categories(*view), (QStringList{"1", "2", "3"}));

        // "Close" sits in the upper right corner.
        QPushButton* close = view->CloseButton();
        EXPECT_EQ(close->objectName(), "cmdClose");
        EXPECT_EQ(close->text(), "Close");
        EXPECT_TRUE(close->isVisible());
        EXPECT_GT(close->geometry().left(), view->width() / 2);
        EXPECT_LT(close->geometry().bottom(), view->height() / 4);
    }
    // No two windows stand on the same place.
    for (const ProgressChartWindow& a : ProgressChartTable())
        for (const ProgressChartWindow& b : ProgressChartTable())
            if (a.Chart < b.Chart) {
                EXPECT_NE(windows.Window(a.Name)->pos(), windows.Window(b.Name)->pos())
                    << a.Name << " " << b.Name;
            }
    EXPECT_FALSE(windows.RefreshAndShow("frmOS"));
    EXPECT_EQ(windows.Load("frmOS"), nullptr);
    EXPECT_TRUE(ProgressChartWindows::Has("frmRobust"));
    EXPECT_FALSE(ProgressChartWindows::Has("frmResults"));
}

TEST(ProgressChartView, CloseHidesAndReopeningShowsThePointsAddedMeanwhile) {
    App();
    auto charts = ThreeGenerations();
    ProgressChartWindows windows(charts);
    ASSERT_TRUE(windows.RefreshAndShow("frmUPI"));
    ProgressChartView* view = windows.Window("frmUPI");
    view->CloseButton()->click();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(windows.Window("frmUPI"), view); // still loaded

    charts[ChartUpi].PointLabels.push_back("4");
    charts[ChartUpi].Values.push_back({30, 20});
    ASSERT_TRUE(windows.RefreshAndShow("frmUPI"));
    EXPECT_EQ(windows.Window("frmUPI"), view);
    EXPECT_TRUE(view->isVisible());
    EXPECT_EQ(Categories(*view), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(SetValues(Bars(*view)->barSets()[0]), (std::vector<double>{20, 24, 30, 30}));
}

TEST(ProgressChartView, AShownWindowFollowsTheRunsNewPoints) {
    App();
    auto charts = ThreeGenerations();
    ProgressChartWindows windows(charts);
    ASSERT_TRUE(windows.RefreshAndShow("frmMDD"));
    ProgressChartView* view = windows.Window("frmMDD");
    charts[ChartMdd].PointLabels.push_back("4");
    charts[ChartMdd].Values.push_back({1, 2});
    QElapsedTimer clock;
    clock.start();
    while (Categories(*view).size() < 4 && clock.elapsed() < 3000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    EXPECT_EQ(Categories(*view), (QStringList{"1", "2", "3", "4"}));
    EXPECT_EQ(SetValues(Bars(*view)->barSets()[1]), (std::vector<double>{15, 18, 24, 2}));
}

TEST(ProgressChartView, AChartNoRunHasFilledShowsNoSeriesAndSaysWhatFillsIt) {
    App();
    std::array<ProgressChart, 4> charts;
    ProgressChartWindows windows(charts);
    ASSERT_TRUE(windows.RefreshAndShow("frmAnn"));
    EXPECT_TRUE(windows.Window("frmAnn")->Chart()->series().isEmpty());
    // The empty chart says what fills it, and gives way to the first points.
    auto* note = windows.Window("frmAnn")->findChild<QLabel*>("lblNoRun");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(note->text().toStdString(), ProgressChartNoRunText);
    if (const char* path = std::getenv("KV_CHART_SCREENSHOT"))
        windows.Window("frmAnn")->grab().save(path);
    EXPECT_TRUE(note->text().contains("A run (Pro Functions > Execute DI Vud) fills this chart"));
    charts = ThreeGenerations();
    windows.Window("frmAnn")->Refresh();
    EXPECT_FALSE(note->isVisible());
    EXPECT_FALSE(windows.Window("frmAnn")->Chart()->series().isEmpty());
    windows.UnloadAll();
    EXPECT_EQ(windows.Window("frmAnn"), nullptr);
}

TEST(ProgressChartView, TheDrawnChartHasBarsOfBothSeries) {
    App();
    auto charts = ThreeGenerations();
    ProgressChartWindows windows(charts);
    ASSERT_TRUE(windows.RefreshAndShow("frmAnn"));
    ProgressChartView* view = windows.Window("frmAnn");
    QApplication::processEvents();
    const QImage image = view->grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The two series are drawn in two different colours, neither white.
    const QColor first = Bars(*view)->barSets()[0]->color();
    const QColor tenth = Bars(*view)->barSets()[1]->color();
    EXPECT_NE(first, tenth);
    int firstPixels = 0, tenthPixels = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            firstPixels += c == first;
            tenthPixels += c == tenth;
        }
    }
    EXPECT_GT(firstPixels, 100);
    EXPECT_GT(tenthPixels, 100);
    if (const char* dir = std::getenv("KV_CHART_SHOTS")) {
        image.save(QString(dir) + "/chart-" + view->objectName() + ".png");
    }
}

} // namespace
} // namespace kv
