#include "engine/signal_items.h"

namespace kv {

namespace {

bool IsLineEnd(char c) {
    return c == '\r' || c == '\n';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

} // namespace

std::vector<std::string> SplitSignalItems(std::string_view text) {
    std::vector<std::string> items;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        while (i < n && IsBlank(text[i])) ++i;
        if (i < n && IsLineEnd(text[i])) {
            ++i; // a line end after a complete item, or a blank line
            continue;
        }
        if (i >= n) break;
        std::string item;
        if (text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"') item += text[i++];
            if (i < n) ++i; // closing quote
            while (i < n && text[i] != ',' && !IsLineEnd(text[i])) ++i;
        } else {
            while (i < n && text[i] != ',' && !IsLineEnd(text[i])) item += text[i++];
            while (!item.empty() && IsBlank(item.back())) item.pop_back();
        }
        items.push_back(std::move(item));
        if (i < n && text[i] == ',') ++i;
    }
    return items;
}

} // namespace kv
