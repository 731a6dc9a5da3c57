/*
 * Turns a batch list into the text that is saved and reads such a text back item by item.
 * BatchListText builds the whole text in memory before WriteBatchListFile hands its bytes to
 * ReplaceFileSafely. Writing and reading share BatchItemRules, so a value quoted on the way out
 * comes back as one item.
 */
#include "ui/batch/batch_list_file.h"

#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"

#include <cstdint>

namespace kv {

namespace {

constexpr const char* kLineEnd = "\r\n";

// A value the reader would not read back bare goes in double quotes. Blanks alone name no
// file however they are read, and keep their bytes.
std::string ValueText(const std::string& value) {
    if (value.find_first_not_of(' ') == std::string::npos) return value;
    return ItemText(value, BatchItemRules);
}

} // namespace

std::string BatchListText(const BatchList& list) {
    std::string text = ValueText(list.ResultsLine) + kLineEnd;
    // The flags skip ValueText and go out as they stand, so a comma among them would split the
    // line into two items.
    text += list.Flags + kLineEnd;
    text += " " + std::to_string(list.Entries.size()) + " " + kLineEnd;
    for (const std::string& entry : list.Entries) text += ValueText(entry) + kLineEnd;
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
    // Flags "10" asked for Rank (3) stop here as not set, which also keeps substr within the text.
    if (flags.size() < n) return false;
    return Val(flags.substr(n - 1, 1)) == 1;
}

std::string BatchFlagsText(bool summary, bool detail, bool rank) {
    std::string flags;
    // The order must follow the numbers of BatchSection, since BatchFlagSet finds a flag by
    // position alone.
    for (bool on : {summary, detail, rank}) flags += on ? '1' : '0';
    return flags;
}

std::optional<std::string> BatchListReader::ReadItem() {
    return items_.Next();
}

std::string BatchListReader::ReadRequiredItem() {
    std::optional<std::string> item = ReadItem();
    // Only the end of the file raises; an empty line is an item and is returned as empty text.
    if (!item) RaiseError(err::InputPastEndOfFile);
    return *item;
}

Integer BatchListReader::ReadCount() {
    return CInt(Val(ReadRequiredItem()));
}

} // namespace kv
