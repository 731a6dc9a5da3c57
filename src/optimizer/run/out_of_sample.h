// The out-of-sample test: at the end of every generation each best-list strategy is run
// again over the out-of-sample days, and one line of averages, spread and extremes is
// added to the out-of-sample window.
#pragma once

#include "optimizer/run/evaluate_individual.h"
#include "platform/runtime/types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class ListBox;
struct OptimizerContext;

/// The running totals of one test.
struct OutOfSampleTotals {
    int rows = 0;              ///< best rows whose run gave statistics
    int listRow = 0;           ///< best rows passed so far, counted or not
    Single sumInSampleAnn = 0; ///< in-sample annual returns (columns 8 to 13)
    Single sumAnn = 0;         ///< out-of-sample annual returns
    Single sumUpi = 0;         ///< Ulcer performance indexes
    Single sumMdd = 0;         ///< maximum draw-downs
    Single sumSy = 0;          ///< switches per year
    Single sumBeta = 0;        ///< betas
    Single sumCorr = 0;        ///< correlations
    Single sumAlpha = 0;       ///< alphas
    double sumX = 0;           ///< annual returns, double precision
    double sumX2 = 0;          ///< their squares
    Single lowest = 9999;      ///< lowest annual return
    int lowestRow = 0;         ///< its row, from 1
    Single highest = -9999;    ///< highest annual return
    int highestRow = 0;        ///< its row, from 1

    /// Adds one row's out-of-sample statistics and its in-sample annual return.
    void Add(Single inSampleAnn, const EvaluationStatistics& os);
    /// Passes over a row whose run failed: it counts in no average, and the rows after it
    /// keep their numbers in the list.
    void Skip() { ++listRow; }
};

/// The line for generation text `generation` ("##00"): the averages, the standard
/// deviation, the highest and lowest annual return with their rows, then 20 blanks.
/// A value wider than its field is kept whole. Needs at least one row.
std::string BuildOsLine(const std::string& generation, const OutOfSampleTotals& totals);

/// Runs `runRow` (out-of-sample statistics of a chromosome, none when its run failed) for
/// every row of `lstBest` in list order and builds the line from the rows that gave
/// statistics; nullopt when none did.
std::optional<std::string> TestRowsOutOfSample(
    const ListBox& lstBest, const std::string& generation,
    const std::function<std::optional<EvaluationStatistics>(const std::string& chromosome)>&
        runRow);

/// TestBestOutOfSample: each best row is decoded, put on the strategy screen over the
/// out-of-sample days of frmOpt and run through the tool-bar Execute as an optimizer run
/// (not counted as an evaluation); the line goes to frmOS.lstOS. An empty best list adds
/// no line. Declared with the run's other end-of-generation steps.
void TestBestOutOfSample(OptimizerContext& ctx);

} // namespace kv
