// The four progress charts of a run: one point per completed generation, with the best
// list's first row ("1st") and last row ("10th") read from the chart's column. The charts
// are kept in the run's state, so a window shows them whether it was open or not.
#pragma once

#include "optimizer/run/optimizer_state.h"
#include "platform/runtime/types.h"

#include <array>
#include <string>

namespace kv {

class ListBox;

/// What one chart window shows and where its numbers come from.
struct ProgressChartWindow {
    const char* Name;    ///< the window's name ("frmAnn"...)
    const char* Caption; ///< the window's caption ("Annual Return"...)
    int Column;          ///< the result-line column the chart reads, counted from 1
    ChartIndex Chart;    ///< the chart in OptimizerState::Charts
};

/// The four chart windows in the order the charts are updated: frmAnn, frmUPI, frmMDD,
/// frmRobust.
const std::array<ProgressChartWindow, 4>& ProgressChartTable();

/// The chart window of this name, or null when there is none.
const ProgressChartWindow* FindProgressChartWindow(const std::string& name);

/// The most points a chart takes; a generation beyond it adds no point.
constexpr Long MaxChartPoints = 32767;

/// The leading number of the six characters of row `row` of `list` that start at
/// `column` (from 1); 0 for a row that does not exist or is too short.
double BestListNumber(const ListBox& list, int row, int column);

/// Adds the point of `generation` to one chart. At generation 1, or after a restart file
/// (`restart`), the chart starts again: two series "1st" and "10th", and after a restart
/// generation - 1 points at 0. The point's values are the first and the last row of
/// `lstBest` read at `column`.
void AddGenerationPoint(ProgressChart& chart, Long generation, bool restart, const ListBox& lstBest,
                        int column);

/// Adds the point of `generation` to the four charts, in window order.
void UpdateProgressCharts(std::array<ProgressChart, 4>& charts, Long generation,
                          Integer restartFlag, const ListBox& lstBest);

} // namespace kv
