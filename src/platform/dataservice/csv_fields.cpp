/*
 * Reads and writes comma-separated text. SplitLines cuts a file's text into lines, SplitCsvLine
 * cuts one line into fields, and CsvField writes a field by rules that share the reader's set of
 * blanks.
 */
#include "platform/dataservice/csv_fields.h"

#include "platform/runtime/written_items.h"

namespace kv {

namespace {

// Blanks around a field, as the reader drops them.
constexpr std::string_view FieldBlanks = " \t\r\n";

// A field the reader would not read back bare goes in double quotes.
constexpr ItemRules CsvItemRules{FieldBlanks, true, true};

bool IsBlank(char c) {
    return FieldBlanks.find(c) != std::string_view::npos;
}

} // namespace

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

// Only a to z change; other bytes, including those of UTF-8 letters, stay as they are.
std::string UpperAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// On False, `fields` still holds the fields read before the bad one.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields) {
    fields.clear();
    std::size_t i = 0;
    const std::size_t n = line.size();
    while (true) {
        while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::string field;
        if (i < n && line[i] == '"') {
            ++i;
            const bool closed = ReadQuotedText(line, i, field);
            if (!closed) return false;
            while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
            // Only blanks may stand between the closing quote and the next comma: "a"b fails the
            // line.
            if (i < n && line[i] != ',') return false;
        } else {
            const std::size_t start = i;
            while (i < n && line[i] != ',') ++i;
            field = std::string(TrimBlanks(line.substr(start, i - start)));
        }
        fields.push_back(std::move(field));
        // The end is tested after the push, so an empty line gives one empty field and "a," gives
        // two, the second empty.
        if (i >= n) break;
        ++i; // the comma
    }
    return true;
}

std::string CsvField(std::string_view text) {
    return ItemText(text, CsvItemRules);
}

// The lines are views into `text`, whose storage must outlive them.
std::vector<std::string_view> SplitLines(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        // Steps over the LF; "a\n" ends the loop here and gives one line, not a second empty one.
        start = end + 1;
    }
    return lines;
}

} // namespace kv
