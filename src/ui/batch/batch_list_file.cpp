#include "ui/batch/batch_list_file.h"

#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <cstdint>

namespace kv {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A value that the reader would cut at its comma goes in double quotes; one that holds a
// double quote itself cannot be quoted and is written bare.
std::string ItemText(const std::string& value) {
    if (value.find(',') == std::string::npos || value.find('"') != std::string::npos) return value;
    return '"' + value + '"';
}

} // namespace

std::string BatchListText(const BatchList& list) {
    std::string text = ItemText(list.ResultsLine) + kLineEnd;
    text += list.Flags + kLineEnd;
    text += " " + std::to_string(list.Entries.size()) + " " + kLineEnd;
    for (const std::string& entry : list.Entries) text += ItemText(entry) + kLineEnd;
    return text;
}

void WriteBatchListFile(const std::filesystem::path& path, const BatchList& list,
                        const FileWriter& writer) {
    const std::string text = BatchListText(list);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    ReplaceFileSafely(path, std::span<const std::uint8_t>(bytes, text.size()), writer);
}

bool BatchFlagSet(const std::string& flags, BatchSection section) {
    const auto n = static_cast<std::size_t>(section);
    if (flags.size() < n) return false;
    return Val(flags.substr(n - 1, 1)) == 1;
}

std::string BatchFlagsText(bool summary, bool detail, bool rank) {
    std::string flags;
    for (bool on : {summary, detail, rank}) flags += on ? '1' : '0';
    return flags;
}

bool BatchListReader::AtLineEnd(int c) {
    if (c == '\n') return true;
    if (c != '\r') return false;
    if (in_.peek() == '\n') in_.get();
    return true;
}

std::optional<std::string> BatchListReader::ReadItem() {
    using Traits = std::istream::traits_type;
    while (in_.peek() == ' ') in_.get();
    if (in_.peek() == Traits::eof()) return std::nullopt;
    std::string item;
    if (in_.peek() == '"') {
        in_.get();
        for (int c = in_.get(); c != Traits::eof() && c != '"'; c = in_.get())
            item += static_cast<char>(c);
        // Whatever stands between the closing quote and the item's end is not part of it.
        for (int c = in_.get(); c != Traits::eof() && c != ',' && !AtLineEnd(c); c = in_.get()) {
        }
        return item;
    }
    for (int c = in_.get(); c != Traits::eof() && c != ',' && !AtLineEnd(c); c = in_.get())
        item += static_cast<char>(c);
    return item;
}

std::string BatchListReader::ReadRequiredItem() {
    std::optional<std::string> item = ReadItem();
    if (!item) RaiseError(err::InputPastEndOfFile);
    return *item;
}

Integer BatchListReader::ReadCount() {
    return CInt(Val(ReadRequiredItem()));
}

} // namespace kv
