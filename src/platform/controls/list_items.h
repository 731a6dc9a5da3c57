// The item list shared by list boxes and combo boxes: texts with their ItemData, kept in
// upper-case text order when Sorted.
#pragma once

#include "platform/runtime/types.h"

#include <string>
#include <vector>

namespace kv {

/// One line of a list.
struct ListItem {
    std::string text;      ///< shown text
    Long itemData = 0;     ///< the program's number for the line
    bool selected = false; ///< selection flag of a several-line list

    bool operator==(const ListItem&) const = default;
};

/// Items of a list or combo box.
class ListItems {
public:
    /// Inserts `text` at `index` (-1: the end, or its sorted place when sorted). Returns
    /// the index it got. An index beyond the count raises error 5.
    int Add(const std::string& text, int index, bool sorted);
    /// Removes line i (error 5 when out of range).
    void Remove(int i);
    /// Removes every line.
    void Clear() { items_.clear(); }
    /// Number of lines.
    int Count() const { return static_cast<int>(items_.size()); }
    /// Line i (error 381 when out of range).
    ListItem& At(int i);
    /// Line i (error 381 when out of range).
    const ListItem& At(int i) const;
    /// Index of the first line whose text equals `text` ignoring case, or -1.
    int FindExact(const std::string& text) const;

    /// The order a sorted list keeps: byte order of the upper-cased texts.
    static bool SortsBefore(const std::string& a, const std::string& b);

    bool operator==(const ListItems&) const = default;

private:
    std::vector<ListItem> items_;
};

} // namespace kv
