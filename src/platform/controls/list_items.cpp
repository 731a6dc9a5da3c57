/*
 * Holds the lines of a list and decides where a new one goes. Add returns the index it used, which
 * the caller needs to correct its own positions, since nothing here tracks a current line. Bad
 * positions raise error 5 in Add and Remove, but 381 in At.
 */
#include "platform/controls/list_items.h"

#include "platform/controls/control.h"
#include "platform/runtime/upper_case.h"

#include <algorithm>
#include <cctype>

namespace kv {

// Compares upper-cased characters as unsigned values; when one text begins the other, the shorter
// comes first. Texts differing only in capitals tie, so neither sorts before the other.
bool ListItems::SortsBefore(const std::string& a, const std::string& b) {
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(a[i])));
        auto cb = static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(b[i])));
        if (ca != cb) return ca < cb;
    }
    return a.size() < b.size();
}

int ListItems::Add(const std::string& text, int index, bool sorted) {
    int n = Count();
    if (index < -1 || index > n) throw ControlError(5, "Invalid procedure call or argument");
    // A position given by the caller wins even in a sorted list; only -1 asks for the sorted
    // place.
    if (index == -1) {
        index = n;
        if (sorted) {
            // After every line that does not sort after the new one: equal texts keep
            // the order they were added in.
            auto at = std::upper_bound(items_.begin(), items_.end(), text,
                                       [](const std::string& t, const ListItem& item) {
                                           return SortsBefore(t, item.text);
                                       });
            // Adding "PEAR" to "Apple", "pear", "Plum" gives 2, the place of the first line that
            // sorts after it.
            index = static_cast<int>(at - items_.begin());
        }
    }
    items_.insert(items_.begin() + index, ListItem{text, 0, false});
    return index;
}

void ListItems::Remove(int i) {
    if (i < 0 || i >= Count()) throw ControlError(5, "Invalid procedure call or argument");
    items_.erase(items_.begin() + i);
}

ListItem& ListItems::At(int i) {
    if (i < 0 || i >= Count()) throw ControlError(381, "Invalid property array index");
    return items_[static_cast<std::size_t>(i)];
}

const ListItem& ListItems::At(int i) const {
    if (i < 0 || i >= Count()) throw ControlError(381, "Invalid property array index");
    return items_[static_cast<std::size_t>(i)];
}

// Compares whole texts ignoring case, line by line, and returns the first match or -1. It does not
// rely on the lines being sorted.
int ListItems::FindExact(const std::string& text) const {
    std::string u = UpperCase(text);
    for (int i = 0; i < Count(); ++i)
        if (UpperCase(items_[static_cast<std::size_t>(i)].text) == u) return i;
    return -1;
}

} // namespace kv
