#include "platform/controls/list_items.h"

#include "platform/controls/control.h"

#include <cctype>

namespace kv {

namespace {
std::string Upper(const std::string& s) {
    std::string r = s;
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}
} // namespace

bool ListItems::SortsBefore(const std::string& a, const std::string& b) {
    return Upper(a) < Upper(b);
}

int ListItems::Add(const std::string& text, int index, bool sorted) {
    int n = Count();
    if (index < -1 || index > n) throw ControlError(5, "Invalid procedure call or argument");
    if (index == -1) {
        index = n;
        if (sorted) {
            // After every line that does not sort after the new one: equal texts keep
            // the order they were added in.
            index = 0;
            while (index < n && !SortsBefore(text, items_[static_cast<std::size_t>(index)].text))
                ++index;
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

int ListItems::FindExact(const std::string& text) const {
    std::string u = Upper(text);
    for (int i = 0; i < Count(); ++i)
        if (Upper(items_[static_cast<std::size_t>(i)].text) == u) return i;
    return -1;
}

} // namespace kv
