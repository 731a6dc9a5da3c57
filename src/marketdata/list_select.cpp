/*
 * Finds list lines by their leading characters, either selecting or collecting the lines that
 * carry a code, or moving the current line towards a typed prefix. Both code functions share
 * HasCode and so agree on what matches. The prefix walk starts at the current line and relies on
 * the list being in ascending order to know when to give up.
 */
#include "marketdata/list_select.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/upper_case.h"

#include <algorithm>
#include <cctype>

namespace kv {

namespace {

std::string Left(const std::string& text, std::size_t n) {
    return text.substr(0, std::min(n, text.size()));
}

// The line's first characters as the walk compares them: upper case, "~" read as "A".
std::string SortKey(const std::string& line, std::size_t n) {
    std::string key = UpperCase(Left(line, n));
    // Affects ordering only, not the match test. As "~" sorts after the letters, a raw "~XY" would
    // end a forward walk for "B" at once; read as "A" it is passed over.
    if (!key.empty() && key[0] == '~') key[0] = 'A';
    return key;
}

template <class List> void MoveToPrefix(List& list, const std::string& text, Integer direction) {
    const int count = list.ListCount();
    if (text.empty()) {
        if (count > 0) list.SetListIndex(0);
        return;
    }
    const std::string wanted = UpperCase(text);
    const std::size_t n = text.size();
    if (direction == 1) {
        // The current line is tested first, so one that already matches stays. For "C" in AAA,
        // BBB, DDD from the top, DDD sorts past and the walk settles on BBB; running off the end
        // moves nothing.
        for (int i = std::max(list.ListIndex(), 0); i < count; ++i) {
            if (UpperCase(Left(list.List(i), n)) == wanted) {
                list.SetListIndex(i);
                return;
            }
            if (SortKey(list.List(i), n) > wanted) {
                list.SetListIndex(std::max(i - 1, 0));
                return;
            }
        }
        return;
    }
    // Mirror of the forward walk: from DDD, "C" meets BBB and settles one line after it, on DDD.
    // With no current line (-1) nothing happens.
    for (int i = list.ListIndex(); i >= 0; --i) {
        if (UpperCase(Left(list.List(i), n)) == wanted) {
            list.SetListIndex(i);
            return;
        }
        if (SortKey(list.List(i), n) < wanted) {
            list.SetListIndex(std::min(i + 1, count - 1));
            return;
        }
    }
}

} // namespace

namespace {

// Whether the first `n` characters of `line` are `wanted` (upper case), ignoring case:
// compared in place, as the optimizer shows a strategy for every evaluation and the fund
// list is long.
bool HasCode(const std::string& line, const std::string& wanted, std::size_t n) {
    const std::size_t k = std::min(n, line.size());
    // The code must fill the whole compared width: "ABC" with length 5 misses "ABC  Fund" but
    // matches a line that is just "ABC". An empty code with length 0 matches every line.
    if (k != wanted.size()) return false;
    for (std::size_t j = 0; j < k; ++j)
        if (std::toupper(static_cast<unsigned char>(line[j])) !=
            static_cast<unsigned char>(wanted[j]))
            return false;
    return true;
}

} // namespace

void SelectListItemByCode(ListBox& list, const std::string& code, Integer length) {
    const std::string wanted = UpperCase(code);
    const std::size_t n = std::size_t(std::max<Integer>(length, 0));
    for (int i = 0; i < list.ListCount(); ++i) {
        list.SetSelected(i, false);
        if (HasCode(list.List(i), wanted, n)) {
            list.SetListIndex(i);
            list.SetSelected(i, true);
        }
    }
}

std::vector<std::string> LinesWithCode(const ListBox& list, const std::string& code,
                                       Integer length) {
    const std::string wanted = UpperCase(code);
    const std::size_t n = std::size_t(std::max<Integer>(length, 0));
    std::vector<std::string> lines;
    for (int i = 0; i < list.ListCount(); ++i)
        if (HasCode(list.List(i), wanted, n)) lines.push_back(list.List(i));
    return lines;
}

void SelectListItemByPrefix(Control& list, const std::string& text, Integer direction) {
    // The two controls are told apart at run time, and the template gives both the same walk.
    if (auto* box = dynamic_cast<ListBox*>(&list))
        MoveToPrefix(*box, text, direction);
    else if (auto* combo = dynamic_cast<ComboBox*>(&list))
        MoveToPrefix(*combo, text, direction);
}

} // namespace kv
