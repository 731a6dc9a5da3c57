/*
 * Runs each best-list row through the caller's runRow and condenses the successful runs into one
 * fixed-width text line. TestRowsOutOfSample fills one OutOfSampleTotals in list order, through
 * Add for a row with statistics and Skip for one without; BuildOsLine then divides the sums by the
 * counted rows. The totals are local to one test, so nothing carries over to the next.
 */
#include "optimizer/run/out_of_sample.h"

#include "optimizer/run/result_lines.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/number_text.h"

#include <cmath>

namespace kv {

namespace {

// Adds in double but rounds back to Single at each step, so the last digits can depend on the
// order of the rows.
Single AddSingle(Single sum, Single x) {
    return static_cast<Single>(double(sum) + x);
}

Single Average(Single sum, int n) {
    return static_cast<Single>(double(sum) / n);
}

std::string Field(Single value, const char* mask, int width) {
    return ColumnText(FormatMask(value, mask), width);
}

std::string RowNumber(int row) {
    return "(" + FormatMask(Long(row), "#0") + ")";
}

} // namespace

void OutOfSampleTotals::Add(Single inSampleAnn, const EvaluationStatistics& os) {
    // The averages divide by rows, while listRow is the place in the list: with the second of
    // three rows skipped, the third counts as 2 but is numbered 3.
    ++rows;
    ++listRow;
    const Single x = os.Ann;
    // The strict comparison keeps the first of equal rows.
    if (x < lowest) {
        lowest = x;
        lowestRow = listRow;
    }
    if (x > highest) {
        highest = x;
        highestRow = listRow;
    }
    sumInSampleAnn = AddSingle(sumInSampleAnn, inSampleAnn);
    sumAnn = AddSingle(sumAnn, os.Ann);
    sumUpi = AddSingle(sumUpi, os.Upi);
    sumMdd = AddSingle(sumMdd, os.Mdd);
    sumSy = AddSingle(sumSy, os.Sy);
    sumBeta = AddSingle(sumBeta, os.Beta);
    sumCorr = AddSingle(sumCorr, os.Corr);
    sumAlpha = AddSingle(sumAlpha, os.Alpha);
    sumX += x;
    sumX2 += double(x) * double(x);
}

std::string BuildOsLine(const std::string& generation, const OutOfSampleTotals& t) {
    const int n = t.rows;
    // One row leaves no spread to measure: its deviation is shown as 0.
    double sd = 0;
    if (n > 1) {
        // Sample variance: returns 1 and 3 give (2 * 10 - 4 * 4) / (2 * 1) = 2, shown as a
        // deviation of 1.41.
        const double v = (n * t.sumX2 - t.sumX * t.sumX) / (double(n) * (n - 1));
        // Rounding can leave equal returns a tiny negative variance, whose root would be NaN.
        if (v > 0) sd = std::sqrt(v);
    }
    std::string line = FormatMask(Val(generation), "##00");
    line += Field(Average(t.sumInSampleAnn, n), "###0.00", 7);
    line += Field(Average(t.sumAnn, n), "###0.00", 7);
    line += Field(Average(t.sumUpi, n), "##0.00", 7);
    line += Field(Average(t.sumMdd, n), "###0.00", 7);
    line += Field(Average(t.sumSy, n), "##0.0", 6);
    line += Field(Average(t.sumBeta, n), "#0.00;-0.00", 6);
    line += Field(Average(t.sumCorr, n), "#0.00;-0.00", 6);
    line += Field(Average(t.sumAlpha, n), "###0.0;-##0.0", 7);
    line += ColumnText(FormatMask(sd, "##0.00"), 7);
    line += Field(t.highest, "###0.00", 7) + RowNumber(t.highestRow);
    line += Field(t.lowest, "###0.00", 7) + RowNumber(t.lowestRow);
    return line + std::string(20, ' ');
}

std::optional<std::string> TestRowsOutOfSample(
    const ListBox& lstBest, const std::string& generation,
    const std::function<std::optional<EvaluationStatistics>(const std::string& chromosome)>&
        runRow) {
    OutOfSampleTotals totals;
    for (int i = 0; i < lstBest.ListCount(); ++i) {
        const std::string& row = lstBest.List(i);
        const std::optional<EvaluationStatistics> os = runRow(RowChromosome(row));
        if (!os) {
            totals.Skip();
            continue;
        }
        // The length test keeps substr from throwing on a row shorter than 7 characters.
        const Single inSample = static_cast<Single>(Val(row.size() > 7 ? row.substr(7, 6) : ""));
        totals.Add(inSample, *os);
    }
    if (totals.rows == 0) return std::nullopt;
    return BuildOsLine(generation, totals);
}

} // namespace kv
