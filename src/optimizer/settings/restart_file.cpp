/*
 * Writes and reads the restart file as a settings record followed by five blocks with no index:
 * the record's counters alone decide where each block starts. RestartLayoutOf turns those counters
 * into offsets, EncodeRestartFile writes the blocks in the same order, and DecodeRestartFile
 * checks counters and length before it cuts rows out at those offsets. A change to a width, a
 * count or the order therefore has to be made in all three.
 */
#include "optimizer/settings/restart_file.h"

namespace kv {

int RestartRowWidth(Integer savedChromLen) {
    return savedChromLen + ResultRowColumns;
}

RestartLayout RestartLayoutOf(const OptimizerSettings& s) {
    // Reckoned in 64 bits because the history block alone can pass 32: rows of 32918 characters,
    // ten per generation, over 32767 generations come to about 10.8 billion bytes.
    const std::int64_t w = RestartRowWidth(s.SavedChromLen);
    const std::int64_t g = s.GenerationsDone;
    RestartLayout l;
    l.best = OptimizerSettingsSize;
    // The record keeps the last index, so -1 is an empty list: -1 + 1 gives 0 rows and the next
    // block starts at the same offset.
    l.ranked = l.best + w * (std::int64_t(s.BestLast) + 1);
    l.os = l.ranked + w * (std::int64_t(s.ResultsCount) + 1);
    l.history = l.os + std::int64_t(OsLineBytes) * (std::int64_t(s.OsLast) + 1);
    l.diversity = l.history + w * HistoryRowsPerGeneration * g;
    l.written = l.diversity + std::int64_t(DiversityItemBytes) * (g + 1);
    // One item less than written: with 2 generations, 3 items make 57 bytes and the reader asks
    // for 38.
    l.needed = l.diversity + std::int64_t(DiversityItemBytes) * g;
    return l;
}

namespace {

// Entries 0..count-1 of `rows`, each cut or blank-padded to `width`; missing ones blank.
void PutRows(ByteWriter& w, const std::vector<std::string>& rows, std::int64_t count, int width) {
    for (std::int64_t k = 0; k < count; ++k)
        w.Text(std::size_t(k) < rows.size() ? rows[std::size_t(k)] : std::string(), width);
}

// Checks no bounds itself: count must not be negative and the bytes up to offset + count * width
// must exist, which DecodeRestartFile settles first.
std::vector<std::string> GetRows(std::span<const std::uint8_t> bytes, std::int64_t offset,
                                 std::int64_t count, int width) {
    std::vector<std::string> rows;
    rows.reserve(std::size_t(count));
    for (std::int64_t k = 0; k < count; ++k) {
        const auto* first = bytes.data() + offset + k * width;
        rows.emplace_back(first, first + width);
    }
    return rows;
}

} // namespace

Bytes EncodeRestartFile(const OptimizerSettings& settings, const RestartBlocks& blocks) {
    const int w = RestartRowWidth(settings.SavedChromLen);
    const std::int64_t g = settings.GenerationsDone;
    ByteWriter out;
    out.Raw(EncodeOptimizerSettings(settings));
    PutRows(out, blocks.bestRows, std::int64_t(settings.BestLast) + 1, w);
    PutRows(out, blocks.rankedRows, std::int64_t(settings.ResultsCount) + 1, w);
    PutRows(out, blocks.osLines, std::int64_t(settings.OsLast) + 1, OsLineBytes);
    PutRows(out, blocks.historyRows, HistoryRowsPerGeneration * g, w);
    // Runs to g inclusive, so one item more than the completed generations; 2 + 2 + 15 bytes make
    // up DiversityItemBytes.
    for (std::int64_t k = 0; k <= g; ++k) {
        out.Integer16(8); // a text item
        out.Integer16(DiversityTextChars);
        out.Text(std::size_t(k) < blocks.diversity.size() ? blocks.diversity[std::size_t(k)] : "",
                 DiversityTextChars);
    }
    return out.Take();
}

bool DecodeRestartFile(std::span<const std::uint8_t> bytes, RestartFileContents& contents,
                       std::string& problem) {
    // The counters are inside the record, so its full length must be there before they are
    // decoded.
    if (bytes.size() < std::size_t(OptimizerSettingsSize)) {
        problem = "it holds " + std::to_string(bytes.size()) + " bytes, less than the " +
                  std::to_string(OptimizerSettingsSize) + " of its settings";
        return false;
    }
    const OptimizerSettings s = DecodeOptimizerSettings(bytes);
    if (s.GenerationsDone < 1) {
        problem = "its count of completed generations is " + std::to_string(s.GenerationsDone);
        return false;
    }
    // Lower counts would turn into negative row counts and move later offsets backwards.
    if (s.BestLast < -1 || s.ResultsCount < -1 || s.OsLast < -1 || s.SavedChromLen < 0) {
        problem = "its list counts are out of range";
        return false;
    }
    const RestartLayout l = RestartLayoutOf(s);
    if (std::int64_t(bytes.size()) < l.needed) {
        problem = "it holds " + std::to_string(bytes.size()) + " bytes of the " +
                  std::to_string(l.needed) + " its counters call for";
        return false;
    }
    // Each generation's best rows are counted in 16 bits: a run ends before it completes more
    // than that count holds, and a run resumed from more could not breed.
    if (s.GenerationsDone > MaxKeptGenerations) {
        problem = "its count of completed generations is " + std::to_string(s.GenerationsDone) +
                  ", more than the " + std::to_string(MaxKeptGenerations) + " a run keeps";
        return false;
    }
    const std::int64_t g = s.GenerationsDone;
    for (std::int64_t k = 0; k < g; ++k) {
        const std::size_t at = std::size_t(l.diversity + k * DiversityItemBytes);
        if (GetInteger(bytes, at) != 8 || GetInteger(bytes, at + 2) != DiversityTextChars) {
            problem = "its diversity item " + std::to_string(k) + " is not a text item";
            return false;
        }
    }

    const int w = RestartRowWidth(s.SavedChromLen);
    RestartBlocks b;
    b.generationsDone = s.GenerationsDone;
    b.bestRows = GetRows(bytes, l.best, std::int64_t(s.BestLast) + 1, w);
    b.rankedRows = GetRows(bytes, l.ranked, std::int64_t(s.ResultsCount) + 1, w);
    b.osLines = GetRows(bytes, l.os, std::int64_t(s.OsLast) + 1, OsLineBytes);
    b.historyRows = GetRows(bytes, l.history, HistoryRowsPerGeneration * g, w);
    for (std::int64_t k = 0; k < g; ++k) {
        // The 4 bytes passed over are the type code and length checked above.
        const auto* first = bytes.data() + l.diversity + k * DiversityItemBytes + 4;
        b.diversity.emplace_back(first, first + DiversityTextChars);
    }
    // Set only now, so a refused file leaves contents as it was.
    contents.settings = s;
    contents.blocks = std::move(b);
    return true;
}

} // namespace kv
