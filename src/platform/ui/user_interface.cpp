#include "platform/ui/user_interface.h"

namespace kv {

std::vector<FileFilter> ParseFileFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    std::vector<FileFilter> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        filters.push_back({parts[i], parts[i + 1]});
    // A lone description with no pattern is its own pattern.
    if (parts.size() % 2 == 1 && !parts.back().empty())
        filters.push_back({parts.back(), parts.back()});
    return filters;
}

} // namespace kv
