// The invariant of a run's lists: every listed row is the strategy that was evaluated.
// A row is rebuilt from its own chromosome alone (decoded, evaluated on freshly loaded
// prices, scored with the screens as they stand) and must read exactly as listed.
#pragma once

#include "optimizer/run/evaluate_individual.h"
#include "optimizer/run/fitness.h"
#include "optimizer/run/result_lines.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "whole_run_fixture.h"

#include <string>
#include <vector>

namespace kv::test {

/// The row `row`'s chromosome gives now, or a text saying why it gives none.
inline std::string ReevaluatedRow(WholeRunFixture& w, const std::string& row) {
    const std::string chromosome = RowChromosome(row);
    w.chromosome.GeneBits.LoadFrom(chromosome);
    w.f.control.EvaluationCount = 0; // the evaluation loads the market afresh
    DecodeCandidate(w.ctx, 1.0f);
    if (w.chromosome.Chromosome != chromosome) return "the decode changed the chromosome";
    StrategyTypeCodeTable codes = InitialStrategyTypeCodes();
    ListingValues v = ListingValuesFromRecord(codes, w.record);
    const Integer rules = w.state.StopRuleCount;
    if (!EvaluateCandidate(w.ctx)) return "the evaluation failed";
    const EvaluationStatistics st = ReadEvaluationStatistics(w.f.records.Summary);
    const FitnessOptions options = ReadFitnessOptions(w.screens.frmOpt3());
    const FitnessResult fit = ScoreFitness(st, rules, options, [&](Single factor) {
        return MovedAnnualReturnOf(w.ctx, chromosome, factor);
    });
    if (!fit.Accepted) return "the individual is rejected";
    v.fitness = fit.Fitness;
    v.annualPct = st.Ann;
    v.upi = st.Upi;
    v.mddPct = st.Mdd;
    v.switchesPerYear = st.Sy;
    v.beta = st.Beta;
    v.correlation = st.Corr;
    v.alpha = st.Alpha;
    v.generation = Long(Val(row.substr(32, 4)));
    v.chromosome = chromosome;
    // Without robustness in the fitness the best list's own robustness test fills the
    // column for admitted rows only; that column is then taken as listed.
    const Single robustness =
        options.maxRobust ? fit.RobustnessRatio : StoreSingle(Val(row.substr(37, 4)));
    return BuildResultLine(v, robustness);
}

/// The statistics of a row: annual return, UPI, MDD and switches per year, then beta,
/// correlation and alpha (the columns no moved run enters).
inline std::string RowStatistics(const std::string& row) {
    if (row.size() < 66) return row;
    return row.substr(7, 24) + "|" + row.substr(48, 18);
}

/// The rows of `list`, top first.
inline std::vector<std::string> ListRows(const ListBox& list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list.ListCount(); ++i) rows.push_back(list.List(i));
    return rows;
}

} // namespace kv::test
