// The batch list file (.KVB): the results file on line 1, the three section flags on line
// 2, the entry count on line 3 and one strategy file per line after it, each line ended by
// CR LF. It is read item by item as the run needs it.
#pragma once

#include "platform/runtime/types.h"
#include "platform/runtime/written_items.h"
#include "strategy/strategy_file.h"

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <vector>

namespace kv {

/// What the editor saves as a batch list.
struct BatchList {
    std::string ResultsLine; ///< the results file, or three blanks for none
    std::string Flags;       ///< "Include Summary", "Include Detail", "Include Rank List": "101"
    std::vector<std::string> Entries; ///< strategy files in list order
};

/// Line 1 of a list that names no results file.
inline constexpr const char* NoResultsLine = "   ";

/// The section a flag character stands for, counted from 1.
enum class BatchSection { Summary = 1, Detail = 2, Rank = 3 };

/// The list's text as it is saved: each line ended by CR LF, the count printed as a number
/// (" 3 "), every value bare where it reads back bare. A value holding a comma or a quote,
/// or starting with a blank, is written as a quoted item (its quotes doubled), so that it
/// reads back as the one text it is.
std::string BatchListText(const BatchList& list);

/// Saves the list at `path`, replacing an old file only once the new one is written whole;
/// raises the run-time error of a failure, leaving the old file as it was. `writer` writes
/// the new file (the default writes it to disk; tests make it fail).
void WriteBatchListFile(const std::filesystem::path& path, const BatchList& list,
                        const FileWriter& writer = {});

/// Flag character n (from 1) taken as a number equals 1; a missing or other character
/// clears the flag.
bool BatchFlagSet(const std::string& flags, BatchSection section);

/// The three check-box values as the flags line: "1" ticked, "0" not, in section order.
std::string BatchFlagsText(bool summary, bool detail, bool rank);

/// How a batch list is read: blanks before an item are skipped, tabs and the blanks after
/// a bare item are kept, and an empty line is an empty item.
inline constexpr ItemRules BatchItemRules{" ", false, true};

/// Reads a batch list item by item: blanks before an item are skipped, an item ends at a
/// comma or at the end of its line, and an item that begins with a double quote runs to
/// its closing quote, two quotes standing for one (what follows it up to the comma or line
/// end is dropped).
class BatchListReader {
public:
    /// A reader over `in`, which must outlive it.
    explicit BatchListReader(std::istream& in) : items_(in, BatchItemRules) {}

    /// The next item; nullopt when the file has ended.
    std::optional<std::string> ReadItem();
    /// The next item read as a whole number (the count); raises error 62 at the end of the
    /// file and error 6 past the 16-bit range.
    Integer ReadCount();
    /// The next item; raises error 62 at the end of the file.
    std::string ReadRequiredItem();

private:
    ItemReader items_;
};

} // namespace kv
