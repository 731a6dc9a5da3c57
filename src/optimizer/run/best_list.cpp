#include "optimizer/run/best_list.h"

#include "optimizer/run/saved_strategies_file.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/number_text.h"

#include <cmath>
#include <limits>

namespace kv {

bool IsBestDuplicate(const ListBox& lstBest2, const std::string& row) {
    const std::string key = row.substr(0, DuplicateKeyChars);
    for (int i = 0; i < lstBest2.ListCount(); ++i) {
        if (lstBest2.List(i).substr(0, DuplicateKeyChars) == key) return true;
    }
    return false;
}

bool BestAdmits(const ListBox& lstBest, Single fitness, FitnessCriterion criterion) {
    const int n = lstBest.ListCount();
    const Single worst = n == 0 ? Single(0) : RowFitness(lstBest.List(n - 1));
    return HigherIsBetter(criterion) ? worst < fitness : worst > fitness;
}

void AddBestRow(ListBox& lstBest2, ListBox& lstBest, const std::string& row,
                FitnessCriterion criterion) {
    lstBest.Clear();
    lstBest2.AddItem(row);
    if (lstBest2.ListCount() > BestListRows)
        lstBest2.RemoveItem(HigherIsBetter(criterion) ? 0 : lstBest2.ListCount() - 1);
    ShowBestFirst(lstBest2, lstBest, criterion);
}

Single BestRobustness(Single a, Single aPlus, Single aMinus, bool average) {
    Single q;
    if (average) {
        q = static_cast<Single>((double(aPlus) + aMinus + a) / 3 / a);
    } else {
        const Single plus = static_cast<Single>(double(aPlus) / a);
        const Single minus = static_cast<Single>(double(aMinus) / a);
        q = minus > plus ? plus : minus;
    }
    if (std::isnan(q) || q < 0) q = 0;
    return q;
}

namespace {

// The robustness test: the individual decoded and evaluated with its parameters moved up
// and down by the "Robust Factor" percentage. A moved run that fails shows the strategy
// falls apart when its parameters move: no robustness.
Single TestRobustness(const ListingValues& values, ListingContext& ctx) {
    const double r = ctx.frmOpt3->txtRobust.Number();
    const Single up = static_cast<Single>(1 + r / 100);
    const std::optional<Single> aPlus = ctx.AnnualReturnAt(up);
    if (!aPlus) return 0;
    const Single down = static_cast<Single>(1 - r / 100);
    const std::optional<Single> aMinus = ctx.AnnualReturnAt(down);
    if (!aMinus) return 0;
    const bool average = ctx.frmOpt3->optRobtype[0].Value();
    return BestRobustness(values.annualPct, *aPlus, *aMinus, average);
}

} // namespace

void ListAcceptedIndividual(FitnessCriterion criterion, const ListingValues& values,
                            ListingContext& ctx) {
    // The count only tells when the first generation is full: a long run's count stays at
    // the largest it can hold instead of overflowing.
    if (ctx.AcceptedCount < std::numeric_limits<Integer>::max()) ++ctx.AcceptedCount;

    const std::string row = BuildResultLine(values, values.robustness);
    AddRankedRow(ctx.lists.lstResult2, ctx.lists.lstResults, row, criterion);

    if (ctx.frmOpt3->chkSaveStrat.Value() == 1)
        ctx.savedStrategies.WriteLine(BuildSavedStrategyLine(values));

    if (IsBestDuplicate(ctx.lists.lstBest2, row)) return;

    Single robustness = values.robustness;
    if (BestAdmits(ctx.lists.lstBest, values.fitness, criterion)) {
        if (ctx.RunTopPctModel) ctx.RunTopPctModel(3);
        if (ctx.frmOpt3->chkMaxRobust.Value() != 1) robustness = TestRobustness(values, ctx);
    }
    const std::string bestRow =
        robustness == values.robustness ? row : BuildResultLine(values, robustness);
    AddBestRow(ctx.lists.lstBest2, ctx.lists.lstBest, bestRow, criterion);
    // The adaptive Top % draws afresh at every decode: a best file takes the one this run had.
    if (ctx.BestRowTopPct) (*ctx.BestRowTopPct)[bestRow] = values.topHoldPct;
}

} // namespace kv
