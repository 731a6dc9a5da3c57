// Texts kept as the items of a text file and read back item by item: items are separated by
// commas and line ends, and a text that would not read back bare stands in double quotes
// with each quote in it doubled ("a ""b"", c" is the one text a "b", c). Every reader of
// such a file reads with one ItemReader; files differ only in the blanks they skip and in
// what an empty line is.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// How a file's reader takes the blanks and the lines around its items.
struct ItemRules {
    std::string_view Blanks = " "; ///< skipped before an item
    bool TrimBare = false;         ///< a bare item also loses these blanks at its end
    /// An empty line, or blanks after a line's last comma, is an empty item; else no item.
    bool EmptyLineIsItem = true;
};

/// The text in double quotes, each quote in it doubled and its line breaks left out: an
/// item lies on one line.
std::string QuotedItem(std::string_view text);

/// The text as an item that reads back as itself under `rules`: bare when it can be, so a
/// plain text keeps its bytes, else quoted.
std::string ItemText(std::string_view text, const ItemRules& rules);

/// Reads a quoted text from `line`, `at` standing just past its opening quote, up to its
/// closing quote; two quotes in a row stand for one. `at` ends past the closing quote, or
/// at the line's end when none came: false then.
bool ReadQuotedText(std::string_view line, std::size_t& at, std::string& text);

/// Reads a file's items one at a time, a line at a time, as the file's program reads them:
/// blanks before an item are skipped; a bare item runs to a comma or its line's end; a
/// quoted item runs to its closing quote or its line's end, and what stands between its
/// closing quote and the next comma or line end is not part of it. A line ends at LF, CR
/// or CR LF.
class ItemReader {
public:
    /// A reader over `in`, which must outlive it.
    ItemReader(std::istream& in, ItemRules rules) : in_(in), rules_(rules) {}

    /// The next item; nullopt when the file has ended.
    std::optional<std::string> Next();

private:
    bool NextLine();
    bool IsBlank(char c) const { return rules_.Blanks.find(c) != std::string_view::npos; }

    std::istream& in_;
    ItemRules rules_;
    std::string line_;
    std::size_t at_ = 0;
    bool due_ = false;    ///< an item stands at at_: the line's start or after a comma
    bool broken_ = false; ///< the line ended with a line break, not with the file
};

/// Every item of `text`, in order.
std::vector<std::string> SplitItems(std::string_view text, const ItemRules& rules);

} // namespace kv
