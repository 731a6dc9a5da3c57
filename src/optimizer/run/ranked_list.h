// The ranked list of the best-results window: every accepted individual of the generation
// being evaluated, kept in a hidden sorted list and shown best first.
#pragma once

#include "platform/runtime/types.h"

#include <string>

namespace kv {

class ListBox;

/// The fitness criteria of the genetic-algorithm screen.
enum class FitnessCriterion : Integer {
    AnnualPct = 0, ///< "Annual %": higher is better
    Upi = 1,       ///< "UPI": higher is better
    Mdd = 2,       ///< "MDD": lower is better
};

/// True when a higher fitness is better under `criterion`.
inline bool HigherIsBetter(FitnessCriterion criterion) {
    return criterion != FitnessCriterion::Mdd;
}

/// Empties `shown` and copies every row of the sorted `sorted` into it, best first: from
/// the last row to the first under "Annual %" and "UPI", in sorted order under "MDD".
void ShowBestFirst(const ListBox& sorted, ListBox& shown, FitnessCriterion criterion);

/// Files `row` in the sorted `lstResult2` and rebuilds `lstResults` best first.
void AddRankedRow(ListBox& lstResult2, ListBox& lstResults, const std::string& row,
                  FitnessCriterion criterion);

} // namespace kv
