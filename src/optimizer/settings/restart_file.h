// The restart file (.GRF): the settings record, then the run's lists as they stood after
// the last completed generation: the best rows, the ranked rows, the out-of-sample lines,
// ten history rows per completed generation and one diversity item per generation.
#pragma once

#include "optimizer/settings/optimizer_settings.h"

#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace kv {

/// Characters of a result row beyond the chromosome.
inline constexpr int ResultRowColumns = 151;
/// Bytes of an out-of-sample line.
inline constexpr int OsLineBytes = 85;
/// Bytes of a diversity item: type code, length, 15 characters.
inline constexpr int DiversityItemBytes = 19;
/// Characters of a diversity item's text.
inline constexpr int DiversityTextChars = 15;
/// History rows kept per completed generation.
inline constexpr int HistoryRowsPerGeneration = 10;
/// The most generations a run completes: it keeps the history rows of each under a 16-bit
/// count, and breeding after generation g counts 10 × g of them. A restart file of more could
/// not breed its next generation.
inline constexpr Long MaxKeptGenerations =
    std::numeric_limits<Integer>::max() / HistoryRowsPerGeneration;

/// The run's lists as a restart file holds them.
struct RestartBlocks {
    Integer generationsDone = 0;          ///< G: completed generations (read back)
    std::vector<std::string> bestRows;    ///< the best list at the last breeding
    std::vector<std::string> rankedRows;  ///< the last completed generation, ranked
    std::vector<std::string> osLines;     ///< frmOS.lstOS, one line per generation
    std::vector<std::string> historyRows; ///< ten best rows of every completed generation
    std::vector<std::string> diversity;   ///< frmResults.lstDiversity items
};

/// Width W of a row: the chromosome's characters plus the 151 columns before it.
int RestartRowWidth(Integer savedChromLen);

/// Where each block of a restart file starts, and the file's length as written.
struct RestartLayout {
    std::int64_t best = 0;      ///< block 1
    std::int64_t ranked = 0;    ///< block 2
    std::int64_t os = 0;        ///< block 3
    std::int64_t history = 0;   ///< block 4
    std::int64_t diversity = 0; ///< block 5
    std::int64_t written = 0;   ///< the whole file: G + 1 diversity items
    std::int64_t needed = 0;    ///< what a reader needs: G diversity items
};

/// The block offsets that the record's counters call for.
RestartLayout RestartLayoutOf(const OptimizerSettings& settings);

/// The whole file. The blocks take their entry counts from the record (BestLast + 1 best
/// rows, ResultsCount + 1 ranked rows, OsLast + 1 lines, 10 × GenerationsDone history rows,
/// GenerationsDone + 1 diversity items); a missing entry is written blank, every entry cut
/// or blank-padded to its width.
Bytes EncodeRestartFile(const OptimizerSettings& settings, const RestartBlocks& blocks);

/// A restart file read back.
struct RestartFileContents {
    OptimizerSettings settings; ///< the record at its head
    RestartBlocks blocks;       ///< its lists
};

/// Reads a restart file's bytes. False with `problem` set when the counters make no sense
/// or the file is shorter than they call for; rows come back whole, at their width.
bool DecodeRestartFile(std::span<const std::uint8_t> bytes, RestartFileContents& contents,
                       std::string& problem);

} // namespace kv
