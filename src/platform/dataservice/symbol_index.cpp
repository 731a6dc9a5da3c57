/*
 * Reads, checks and rewrites the index that maps each symbol to its name. ReadSymbolIndex fills
 * the map and can also record what it made of each line. DroppedSymbolLines sets those records
 * against a rebuilt map and words a notice of what goes. WriteSymbolIndex replaces the file, so
 * the records must be read before it runs if the notice is to quote the old lines.
 */
#include "platform/dataservice/symbol_index.h"

#include "platform/dataservice/csv_fields.h"
#include "platform/runtime/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace kv {

std::string NormalizeSymbol(std::string_view text) {
    const std::string symbol = UpperAscii(TrimBlanks(text));
    // The length is checked after trimming, so blanks around an eight-letter symbol do no harm. An
    // empty result is the only sign of an invalid text.
    if (symbol.empty() || symbol.size() > static_cast<std::size_t>(MaxSymbolLength)) return {};
    for (char c : symbol) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                        c == '_' || c == '^' || c == '&' || c == '$';
        // One bad character rejects the whole text: "AB/C" gives an empty string, not "ABC".
        if (!ok) return {};
    }
    return symbol;
}

SymbolIndexRead ReadSymbolIndex(const std::filesystem::path& file, SymbolNames& names,
                                std::string* why, std::vector<SymbolIndexLine>* lines) {
    names.clear();
    if (lines) lines->clear();
    const auto unreadable = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return SymbolIndexRead::Unreadable;
    };
    std::error_code ec;
    // With `ec` passed, status() reports failure by its return value instead of throwing. An
    // absent file has its own type, which keeps Missing apart from Unreadable.
    const auto kind = std::filesystem::status(file, ec).type();
    if (kind == std::filesystem::file_type::not_found) return SymbolIndexRead::Missing;
    if (kind == std::filesystem::file_type::directory) return unreadable("it is a folder");
    if (kind != std::filesystem::file_type::regular)
        return unreadable(ec ? ec.message() : std::string("it is not a file"));
    // Cleared first so that an error left by some earlier call is not given as the reason.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) return unreadable(errno != 0 ? std::strerror(errno) : "it cannot be opened");
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return unreadable("it cannot be read to its end");
    const std::string text = buffer.str();
    std::vector<std::string> fields;
    bool first = true;
    bool whole = true;
    std::map<std::string, std::size_t> lineOf; // each symbol's first line
    const std::vector<std::string_view> textLines = SplitLines(text);
    for (std::size_t i = 0; i < textLines.size(); ++i) {
        const std::string_view line = textLines[i];
        if (TrimBlanks(line).empty()) continue;
        // Line numbers count the skipped blank lines too, so they match what an editor shows.
        SymbolIndexLine seen{i + 1, std::string(line), {}, 0};
        const bool split = SplitCsvLine(line, fields);
        // "SYMBOL" would itself pass as a valid symbol, so only the first line that splits can be
        // the header. A line with an open quote above it does not use up that chance.
        const bool header = split && first && UpperAscii(fields[0]) == "SYMBOL";
        first = first && !split;
        if (header) continue;
        seen.unclosedQuote = !split;
        if (split) seen.symbol = NormalizeSymbol(fields[0]);
        if (seen.symbol.empty()) {
            whole = false;
        } else {
            std::string name =
                fields.size() > 1 ? std::string(TrimBlanks(fields[1])) : std::string();
            if (name.empty()) name = seen.symbol;
            const auto [at, added] = lineOf.emplace(seen.symbol, seen.lineNo);
            if (added) {
                names.emplace(seen.symbol, std::move(name));
            } else {
                whole = false;
                seen.firstLine = at->second;
            }
        }
        if (lines) lines->push_back(std::move(seen));
    }
    return whole ? SymbolIndexRead::Whole : SymbolIndexRead::Flawed;
}

std::string DroppedSymbolLines(const std::vector<SymbolIndexLine>& lines,
                               const SymbolNames& rebuilt) {
    constexpr std::size_t MaxListed = 20;
    std::string listed;
    std::size_t dropped = 0;
    for (const SymbolIndexLine& line : lines) {
        std::string why;
        // The order of the tests matters: a line with an open quote has an empty symbol as well,
        // and would otherwise get the vaguer reason.
        if (line.unclosedQuote) {
            why = "a quote in it is not closed";
        } else if (line.symbol.empty()) {
            why = "it names no symbol";
        } else if (line.firstLine != 0) {
            why = "its symbol is named on line " + std::to_string(line.firstLine);
        } else if (rebuilt.count(line.symbol) == 0) {
            why = "there is no issues/" + line.symbol + ".csv";
        } else {
            continue;
        }
        // Counting goes on past the limit so that the closing line is right: 23 dropped lines give
        // 20 listed and "... and 3 more lines".
        if (++dropped > MaxListed) continue;
        listed += "\nsymbols.csv line " + std::to_string(line.lineNo) + ": " + line.text + " (" +
                  why + ")";
    }
    if (dropped == 0) return {};
    if (dropped > MaxListed)
        listed += "\n... and " + std::to_string(dropped - MaxListed) + " more lines";
    return "symbols.csv is rebuilt to match the price files in issues/; these lines of it are "
           "dropped, with the names they gave:" +
           listed;
}

bool WriteSymbolIndex(const std::filesystem::path& file, const SymbolNames& names,
                      bool* notFlushed) {
    // An empty map still gives a file with its header, which reads back as Whole with no names.
    std::string text = "Symbol,Name\n";
    for (const auto& [symbol, name] : names) {
        text += CsvField(symbol);
        text += ',';
        text += CsvField(name);
        text += '\n';
    }
    // Written beside and renamed over, so a failed write never leaves half an index.
    return ReplaceWorkingFile(file, text, notFlushed);
}

} // namespace kv
