/*
 * Writes texts as comma-separated items and reads them back. ItemText decides whether a text can
 * stand bare, and QuotedItem wraps it when it can't. On the way back, ItemReader loads one line at
 * a time and cuts items from it, its position and its due_ flag carrying over between calls of
 * Next; ReadQuotedText undoes the quoting.
 */
#include "platform/runtime/written_items.h"

#include <sstream>

namespace kv {

namespace {

bool IsLineBreak(char c) {
    return c == '\r' || c == '\n';
}

bool OneOf(std::string_view set, char c) {
    return set.find(c) != std::string_view::npos;
}

} // namespace

std::string QuotedItem(std::string_view text) {
    std::string item = "\"";
    for (const char c : text) {
        if (IsLineBreak(c)) continue;
        if (c == '"') item += '"';
        item += c;
    }
    return item + '"';
}

std::string ItemText(std::string_view text, const ItemRules& rules) {
    // A leading blank needs quotes because the reader skips it, a trailing one only when TrimBare
    // would strip it. With blanks " ", " a" is quoted, while "a " stays bare unless TrimBare is
    // set.
    const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                       (text.empty() ? !rules.EmptyLineIsItem
                                     : OneOf(rules.Blanks, text.front()) ||
                                           (rules.TrimBare && OneOf(rules.Blanks, text.back())));
    return quote ? QuotedItem(text) : std::string(text);
}

bool ReadQuotedText(std::string_view line, std::size_t& at, std::string& text) {
    while (at < line.size()) {
        const char c = line[at++];
        if (c != '"') {
            text += c;
        } else if (at < line.size() && line[at] == '"') {
            text += '"';
            ++at;
        } else {
            return true;
        }
    }
    return false;
}

bool ItemReader::NextLine() {
    line_.clear();
    at_ = 0;
    bool any = false;
    for (char c; in_.get(c);) {
        any = true;
        // CR LF is taken as one break; otherwise "a\r\nb" would show an empty line between its
        // items.
        if (c == '\r' && in_.peek() == '\n') in_.get();
        if (IsLineBreak(c)) {
            broken_ = true;
            return true;
        }
        line_ += c;
    }
    broken_ = false;
    return any;
}

std::optional<std::string> ItemReader::Next() {
    for (;;) {
        if (!due_) {
            if (!NextLine()) return std::nullopt;
            due_ = true;
        }
        while (at_ < line_.size() && IsBlank(line_[at_])) ++at_;
        if (at_ < line_.size()) break;
        // Nothing is left on this line. After "a," and a line break, the comma left an item due,
        // so an empty item is returned if EmptyLineIsItem is set; otherwise the loop goes on to
        // the next line.
        due_ = false;
        // The file's last characters, blanks alone, hold no item.
        if (rules_.EmptyLineIsItem && broken_) return std::string();
    }
    std::string item;
    if (line_[at_] == '"') {
        ++at_;
        ReadQuotedText(line_, at_, item);
        // Skips whatever follows the closing quote: "x"yz,b gives x, then b.
        at_ = line_.find(',', at_);
    } else {
        const std::size_t end = line_.find(',', at_);
        item = line_.substr(at_, end == std::string::npos ? std::string::npos : end - at_);
        at_ = end;
        if (rules_.TrimBare)
            while (!item.empty() && IsBlank(item.back())) item.pop_back();
    }
    if (at_ == std::string::npos)
        due_ = false;
    else
        ++at_; // the comma: another item follows on this line
    return item;
}

std::vector<std::string> SplitItems(std::string_view text, const ItemRules& rules) {
    std::istringstream in{std::string(text), std::ios::binary};
    ItemReader reader(in, rules);
    std::vector<std::string> items;
    while (std::optional<std::string> item = reader.Next()) items.push_back(std::move(*item));
    return items;
}

} // namespace kv
