// The best list of the best-results window: the ten best distinct individuals of the run,
// and the listing of one accepted individual in the ranked list, the saved-strategies file
// and the best list.
#pragma once

#include "optimizer/run/ranked_list.h"
#include "optimizer/run/result_lines.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "platform/runtime/types.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace kv {

class FrmOpt3;

class ListBox;
class SavedStrategiesFile;

/// Rows the best list keeps.
inline constexpr int BestListRows = 10;
/// Leading characters of a row that tell two individuals apart in the best list.
inline constexpr int DuplicateKeyChars = 31;

/// The four lists of `frmResults` that the listing fills; the two hidden ones are sorted.
struct ResultListBoxes {
    ListBox& lstResult2; ///< the ranked list, sorted (hidden)
    ListBox& lstResults; ///< the ranked list, best first ("Current Population")
    ListBox& lstBest2;   ///< the best list, sorted (hidden)
    ListBox& lstBest;    ///< the best list, best first ("Best Results")
};

/// True when a row of `lstBest2` has the same first 31 characters as `row`.
bool IsBestDuplicate(const ListBox& lstBest2, const std::string& row);

/// True when `fitness` beats the last row shown in `lstBest` (0 when it is empty): greater
/// under "Annual %" and "UPI", smaller under "MDD".
bool BestAdmits(const ListBox& lstBest, Single fitness, FitnessCriterion criterion);

/// Files `row` in `lstBest2`, drops the worst row beyond ten (the first under "Annual %"
/// and "UPI", the last under "MDD") and rebuilds `lstBest` best first.
void AddBestRow(ListBox& lstBest2, ListBox& lstBest, const std::string& row,
                FitnessCriterion criterion);

/// The robustness of an admitted individual from its annual return `a` and those of the
/// two moved runs: "Average" (A+ + A− + A) / 3 / A, else the smaller of A+/A and A−/A;
/// a negative result (or none) is 0.
Single BestRobustness(Single a, Single aPlus, Single aMinus, bool average);

/// What the listing reads and writes besides the lists.
struct ListingContext {
    ResultListBoxes lists;  ///< the best-results window's lists
    Integer& AcceptedCount; ///< accepted individuals of the run
    /// chkSaveStrat, chkMaxRobust, txtRobust, optRobtype.
    ScreenValues<FrmOpt3Values, FrmOpt3> frmOpt3;
    SavedStrategiesFile& savedStrategies; ///< the run's saved-strategies file
    /// The adaptive Top % model; the listing calls it with mode 3.
    std::function<void(Integer mode)> RunTopPctModel;
    /// Decodes the individual's chromosome with `factor`, evaluates it and gives the
    /// leading number of the summary's annual return; nothing when that run failed.
    std::function<std::optional<Single>(Single factor)> AnnualReturnAt;
    /// Each best row's Top % as it ran (none kept when null).
    std::map<std::string, Integer>* BestRowTopPct = nullptr;
};

/// Lists an accepted individual: counts it, files it in the ranked list, writes its
/// saved-strategies line, and unless it repeats a best row, files it in the best list
/// (feeding the Top % model and measuring its robustness first when it beats the worst
/// row shown).
void ListAcceptedIndividual(FitnessCriterion criterion, const ListingValues& values,
                            ListingContext& ctx);

} // namespace kv
