// The chart windows frmAnn, frmUPI, frmMDD and frmRobust: separate fixed windows, centred
// on the screen when loaded, each a chart of one ProgressChart with a "Close" button in
// its upper right corner. Closing hides a window; it stays loaded with its chart.
#pragma once

#include "optimizer/run/optimizer_state.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <string>

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QTimer;

namespace kv {

struct ProgressChartWindow;

/// What an empty chart window says.
inline constexpr const char* ProgressChartNoRunText =
    "No optimizer run has charted yet.\nA run (Pro Functions > Execute DI Vud) fills this "
    "chart generation by generation.";

/// One chart window.
class ProgressChartView : public QWidget {
public:
    /// Window width and height in pixels.
    static constexpr int Width = 640;
    static constexpr int Height = 420;
    /// Pixels each chart window stands below and right of the one before it.
    static constexpr int CascadeStep = 32;

    /// A window showing `chart`, named and captioned after `window`; not shown yet.
    ProgressChartView(const ProgressChart& chart, const ProgressChartWindow& window,
                      QWidget* parent = nullptr);
    ~ProgressChartView() override;

    /// Redraws the chart from the chart's points when they changed since the last draw.
    void Refresh();
    /// Hides the window; it keeps its chart.
    void cmdClose_Click();
    /// Centres the window on its screen, moved down and right by its chart's number of
    /// cascade steps.
    void CentreOnScreen();

    /// The drawn chart (for tests).
    QChart* Chart() const;
    /// The "Close" button.
    QPushButton* CloseButton() const { return cmdClose_; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Redraw();
    void PlaceCloseButton();

    const ProgressChart& chart_;
    ProgressChart drawn_; // what the chart shows now
    bool everDrawn_ = false;
    bool shownOnce_ = false;
    int cascade_ = 0; // steps from the screen's centre
    QLabel* noRun_ = nullptr;
    QChartView* MSChart1_ = nullptr;
    QPushButton* cmdClose_ = nullptr;
    QTimer* follow_ = nullptr; // picks up the run's new points while the window is shown
};

/// The four chart windows, loaded when first referred to.
class ProgressChartWindows {
public:
    /// Windows over the run's charts; `parent` (the main window) keeps them above it.
    explicit ProgressChartWindows(const std::array<ProgressChart, 4>& charts,
                                  QWidget* parent = nullptr);
    ~ProgressChartWindows();
    ProgressChartWindows(const ProgressChartWindows&) = delete;
    ProgressChartWindows& operator=(const ProgressChartWindows&) = delete;

    /// True for "frmAnn", "frmUPI", "frmMDD" and "frmRobust".
    static bool Has(const std::string& name);
    /// The window of this name, loaded (and centred) if it is not yet; not shown. Null for
    /// a name that is no chart window.
    ProgressChartView* Load(const std::string& name);
    /// The window of this name if it is loaded, else null.
    ProgressChartView* Window(const std::string& name) const;
    /// Loads the window if needed, redraws its chart and shows it in front; false for a
    /// name that is no chart window.
    bool RefreshAndShow(const std::string& name);
    /// Unloads every loaded window (the program's end).
    void UnloadAll();

private:
    const std::array<ProgressChart, 4>& charts_;
    QPointer<QWidget> parent_;
    std::array<QPointer<ProgressChartView>, 4> windows_;
};

} // namespace kv
