// Best results as strategy files: up to ten best chromosomes of the current or a completed
// generation decoded and written, best first, as strategy files named after the chosen
// file with the digits 0 to 9 appended; with the family optimized, each also gets a copy of
// its optimized family.
#pragma once

#include "platform/runtime/types.h"
#include "strategy/strategy_file.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class CheckBox;
class ComboBox;
class ListBox;
class RuntimeError;
class UserInterface;
struct FamilyFileBuffers;
struct FrmGen;
struct OptimizerContext;
struct StrategyRecord;

/// Title of the family files written beside the best strategies.
inline constexpr const char* BestFamilyTitle = "Optimized Family created by DI Vud";

/// Clears `cboGen`, adds "Current Generation" and "Generation 1" to "Generation G-1" for
/// the generation `generation` being evaluated, and selects entry 0.
void FillGenerationChoices(ComboBox& cboGen, Long generation);

/// The chosen file's base name: the text between its last folder separator and its last
/// dot ("C:\opt\best.dft" gives "best"); empty when it holds no dot.
std::string DftBaseName(const std::string& chosen);

/// The chosen path less its last four characters (the ".DFT" with its dot).
std::string DftPathStem(const std::string& chosen);

/// The rows of generation `g`: 0 takes the best list's rows (at most ten, best first);
/// g > 0 takes history slots (g - 1) x 10 to (g - 1) x 10 + 9, a missing slot empty.
std::vector<std::string> BestResultRows(const ListBox& lstBest,
                                        const std::vector<std::string>& historyRows, int g);

/// Writes the family file `target`: the header of the family file `working` with
/// `familyName` (cut or blank-padded to 8) and the title "Optimized Family created by DI
/// Vud", then its first MemberCount members, through the shared buffers. Replaced whole,
/// so a failed write keeps an old file; a working file that cannot be read raises error 53.
void WriteBestFamilyFile(const std::filesystem::path& working, const std::filesystem::path& target,
                         const std::string& familyName, FamilyFileBuffers& buffers,
                         const FileWriter& writer = {});

/// What writing the files works with.
struct BestFilesWriter {
    StrategyRecord& record;       ///< the strategy each decode fills
    FamilyFileBuffers& buffers;   ///< the shared family-file buffers
    const CheckBox& chkOptFamily; ///< frmOpt's "Optimize Family", read for each result
    /// Puts the chromosome into GeneBits, sets GenBestIndex to `k` and decodes with 1.0.
    std::function<void(const std::string& chromosome, Integer k)> decode;
    /// The working family file the decoder has just written.
    std::function<std::filesystem::path()> workingFamily;
    FileWriter writer; ///< writes a whole file (tests: one that fails)
};

/// What a pass over the results came to.
struct BestFilesOutcome {
    int written = 0;                        ///< strategy files written
    int skipped = 0;                        ///< files that could not be written, or empty slots
    std::optional<std::string> endedBy;     ///< "error: N text" of a failure that ended it
    std::optional<std::string> familyError; ///< "error: N text" of the first family copy failure
    /// BestFilesNotWrittenText followed by each strategy file not written and why.
    std::optional<std::string> notWritten;
    /// The files written whose folder could not be flushed, with why; none when all were.
    std::optional<std::string> notFlushed;
};

/// Heads the list of best strategy files that could not be written.
inline constexpr const char* BestFilesNotWrittenText = "Best strategy files not written";

/// The one message of a pass: what ended it or the first family failure, then the strategy
/// files not written; empty when all went well.
std::string BestFilesOutcomeText(const BestFilesOutcome& outcome);

/// Decodes each row in turn (result k = 0, 1, ...) and writes "<stem>k.dft" and, with the
/// family optimized, "<base>k.fam" beside the working family file. A row without a
/// chromosome is skipped; a strategy file that cannot be replaced (read-only, failed write)
/// is named in `notWritten` and the next one written; an error while decoding ends the pass.
BestFilesOutcome WriteBestStrategyFiles(const std::vector<std::string>& rows,
                                        const std::string& chosen, BestFilesWriter& w);

/// "error: " followed by the error's number, one blank and its description.
std::string BestFilesErrorText(const RuntimeError& e);

/// frmMain.cmdcreateDFT_Click (and mnuVexilSavedft_Click): the generation window (shown
/// through `showGenModal`, which returns once it is hidden), the Save dialog, then the
/// files. Cancel in the dialog asks "No file selected, press OK to continue. Press cancel
/// to select a file": OK ends with nothing written, Cancel shows the dialog again.
void cmdcreateDFT_Click(OptimizerContext& ctx, const std::function<void(FrmGen&)>& showGenModal);

} // namespace kv
