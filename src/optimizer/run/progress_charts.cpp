#include "optimizer/run/progress_charts.h"

#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/run_steps.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/number_text.h"

#include <algorithm>

namespace kv {

namespace {

const std::array<ProgressChartWindow, 4> kWindows{{
    {"frmAnn", "Annual Return", 8, ChartAnn},
    {"frmUPI", "Ulcer Performance Index", 15, ChartUpi},
    {"frmMDD", "Maximum Draw Down", 22, ChartMdd},
    {"frmRobust", "Robustness", 38, ChartRobust},
}};

// Starts the chart again: two series, and after a restart a zero point for every
// generation before the restored one.
void StartChart(ProgressChart& chart, Long generation, bool restart) {
    chart.SeriesLabels = {"1st", "10th"};
    chart.PointLabels.clear();
    chart.Values.clear();
    if (!restart) return;
    const Long zeros = std::clamp<Long>(generation - 1, 0, MaxChartPoints);
    for (Long p = 1; p <= zeros; ++p) {
        chart.PointLabels.push_back(std::to_string(p));
        chart.Values.push_back({0.0, 0.0});
    }
}

} // namespace

const std::array<ProgressChartWindow, 4>& ProgressChartTable() {
    return kWindows;
}

const ProgressChartWindow* FindProgressChartWindow(const std::string& name) {
    for (const ProgressChartWindow& w : kWindows) {
        if (name == w.Name) return &w;
    }
    return nullptr;
}

double BestListNumber(const ListBox& list, int row, int column) {
    if (row < 0 || row >= list.ListCount() || column < 1) return 0.0;
    const std::string& text = list.List(row);
    const std::size_t from = std::size_t(column - 1);
    if (from >= text.size()) return 0.0;
    return Val(std::string_view(text).substr(from, 6));
}

void AddGenerationPoint(ProgressChart& chart, Long generation, bool restart, const ListBox& lstBest,
                        int column) {
    if (generation == 1 || restart) StartChart(chart, generation, restart);
    // No point has a place before the first generation or past the chart's reach.
    if (generation < 1 || generation > MaxChartPoints) return;
    // Points missing before this generation (a chart that was not started with the run)
    // are shown as 0, as after a restart, so the point still lands at its generation.
    while (Long(chart.Values.size()) < generation - 1) {
        chart.PointLabels.push_back(std::to_string(chart.Values.size() + 1));
        chart.Values.push_back({0.0, 0.0});
    }
    const std::size_t at = std::size_t(generation - 1);
    const std::array<double, 2> values{BestListNumber(lstBest, 0, column),
                                       BestListNumber(lstBest, lstBest.ListCount() - 1, column)};
    chart.Values.insert(chart.Values.begin() + std::ptrdiff_t(at), values);
    chart.PointLabels.insert(chart.PointLabels.begin() + std::ptrdiff_t(at),
                             std::to_string(generation));
    if (chart.SeriesLabels.empty()) chart.SeriesLabels = {"1st", "10th"};
}

void UpdateProgressCharts(std::array<ProgressChart, 4>& charts, Long generation,
                          Integer restartFlag, const ListBox& lstBest) {
    for (const ProgressChartWindow& w : kWindows) {
        AddGenerationPoint(charts[std::size_t(w.Chart)], generation, restartFlag == -1, lstBest,
                           w.Column);
    }
}

void UpdateGenerationCharts(OptimizerContext& ctx) {
    OptimizerState& s = ctx.state;
    UpdateProgressCharts(s.Charts, s.Generation, s.RestartFlag, s.frmResults.lstBest);
}

} // namespace kv
