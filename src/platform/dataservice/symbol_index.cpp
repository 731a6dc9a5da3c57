#include "platform/dataservice/symbol_index.h"

#include "platform/dataservice/csv_fields.h"
#include "platform/runtime/file_bytes.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace kv {

std::string NormalizeSymbol(std::string_view text) {
    const std::string symbol = UpperAscii(TrimBlanks(text));
    if (symbol.empty() || symbol.size() > static_cast<std::size_t>(MaxSymbolLength)) return {};
    for (char c : symbol) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
                        c == '_' || c == '^' || c == '&' || c == '$';
        if (!ok) return {};
    }
    return symbol;
}

SymbolIndexRead ReadSymbolIndex(const std::filesystem::path& file, SymbolNames& names,
                                std::string* why) {
    names.clear();
    const auto unreadable = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return SymbolIndexRead::Unreadable;
    };
    std::error_code ec;
    const auto kind = std::filesystem::status(file, ec).type();
    if (kind == std::filesystem::file_type::not_found) return SymbolIndexRead::Missing;
    if (kind == std::filesystem::file_type::directory) return unreadable("it is a folder");
    if (kind != std::filesystem::file_type::regular)
        return unreadable(ec ? ec.message() : std::string("it is not a file"));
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
    for (std::string_view line : SplitLines(text)) {
        if (TrimBlanks(line).empty()) continue;
        if (!SplitCsvLine(line, fields)) {
            whole = false;
            continue;
        }
        const bool header = first && UpperAscii(fields[0]) == "SYMBOL";
        first = false;
        if (header) continue;
        const std::string symbol = NormalizeSymbol(fields[0]);
        if (symbol.empty()) {
            whole = false;
            continue;
        }
        std::string name = fields.size() > 1 ? std::string(TrimBlanks(fields[1])) : std::string();
        if (name.empty()) name = symbol;
        if (!names.emplace(symbol, std::move(name)).second) whole = false;
    }
    return whole ? SymbolIndexRead::Whole : SymbolIndexRead::Flawed;
}

bool WriteSymbolIndex(const std::filesystem::path& file, const SymbolNames& names) {
    std::string text = "Symbol,Name\n";
    for (const auto& [symbol, name] : names) {
        text += CsvField(symbol);
        text += ',';
        text += CsvField(name);
        text += '\n';
    }
    // Written beside and renamed over, so a failed write never leaves half an index.
    return ReplaceWorkingFile(file, text);
}

} // namespace kv
