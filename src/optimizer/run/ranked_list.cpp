/*
 * Keeps a sorted list box as the source of the ranking and rebuilds the visible one from it after
 * every insertion, so the shown order rests on that list's own sorting.
 */
#include "optimizer/run/ranked_list.h"

#include "platform/controls/list_box.h"

namespace kv {

void ShowBestFirst(const ListBox& sorted, ListBox& shown, FitnessCriterion criterion) {
    shown.Clear();
    const int n = sorted.ListCount();
    if (HigherIsBetter(criterion)) {
        for (int i = n - 1; i >= 0; --i) shown.AddItem(sorted.List(i));
    } else {
        for (int i = 0; i < n; ++i) shown.AddItem(sorted.List(i));
    }
}

void AddRankedRow(ListBox& lstResult2, ListBox& lstResults, const std::string& row,
                  FitnessCriterion criterion) {
    lstResult2.AddItem(row);
    ShowBestFirst(lstResult2, lstResults, criterion);
}

} // namespace kv
