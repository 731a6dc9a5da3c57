// The service's symbol index, symbols.csv: one "Symbol,Name" line per issue.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// Longest symbol the service holds; also the length of its symbol buffer.
constexpr int MaxSymbolLength = 8;

/// The symbol a text names: trimmed and in upper case; empty when it is not a valid symbol
/// (1 to MaxSymbolLength letters, digits or one of - . _ ^ & $).
std::string NormalizeSymbol(std::string_view text);

/// Symbol (upper case) to name, in symbol order.
using SymbolNames = std::map<std::string, std::string>;

/// What reading symbols.csv gave.
enum class SymbolIndexRead {
    Whole,      ///< every line is good
    Flawed,     ///< an unreadable line, an invalid or a repeated symbol
    Missing,    ///< there is no such file
    Unreadable, ///< the file exists but cannot be read (permissions, a folder, an I/O error)
};

/// One line of symbols.csv other than its header and blank lines, as the person wrote it.
struct SymbolIndexLine {
    std::size_t lineNo = 0;     ///< 1-based
    std::string text;           ///< the line, without its line end
    std::string symbol;         ///< the symbol it names; empty when it names none
    std::size_t firstLine = 0;  ///< for a symbol named before: that line; else 0
    bool unclosedQuote = false; ///< the line cannot be read: a quote is not closed
};

/// Reads symbols.csv: an optional "Symbol,Name" header, then one line per issue (a missing
/// or blank name reads as the symbol). A flawed index still gives every good line in
/// `names` (the first of a repeated symbol), so that a rebuild keeps what names it can.
/// For an unreadable file, `why` (when given) gets the reason ("Permission denied").
/// `lines` (when given) gets every line that names an issue or fails to.
SymbolIndexRead ReadSymbolIndex(const std::filesystem::path& file, SymbolNames& names,
                                std::string* why = nullptr,
                                std::vector<SymbolIndexLine>* lines = nullptr);

/// What a rebuild of the index drops of the lines it had, each named with why ("symbols.csv
/// line 4: XYZ,Xylo Fund (there is no issues/XYZ.csv)"): lines of symbols without a price
/// file, repeated symbols and lines naming no symbol. Empty when it drops none.
std::string DroppedSymbolLines(const std::vector<SymbolIndexLine>& lines,
                               const SymbolNames& rebuilt);

/// Writes symbols.csv with its header, one line per issue in symbol order; false on failure,
/// which leaves the old index as it was and nothing beside it. `notFlushed`, when given,
/// becomes true when the index was replaced but may not have reached the disk.
bool WriteSymbolIndex(const std::filesystem::path& file, const SymbolNames& names,
                      bool* notFlushed = nullptr);

} // namespace kv
