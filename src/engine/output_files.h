// The run's four output files: the signal file (.SIG) and the FNU file (.FNU) as text,
// the detail (.DET) and summary (.SUM) files of fixed-width records. Opened by the run's
// set-up, written during the run, closed by its clean-up.
#pragma once

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/types.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv {

struct DetailFundRecord;
struct DetailTradeRecord;
struct SummaryRecord;

/// An output file's stream and the path it was opened at, which a failed write names.
struct OutputFile : std::ofstream {
    std::filesystem::path Path; ///< as given to OpenOutputFile
};

/// One test case's writes, kept in memory in the order it made them while it runs on a
/// thread of its own, and made in test-case order by the run's thread (WriteCapture) one by
/// one, as that thread would have made them: a write that fails fails where it would have.
struct RunCapture {
    /// What a write was.
    enum class Kind : char { Detail, Signal, FnuLine, FnuRestart, Summary };
    struct Write {
        Kind What = Kind::Detail;
        char Letter = 0;       ///< Signal: the letter offered
        Long Serial = 0;       ///< Signal: its day
        std::size_t Begin = 0; ///< where its bytes start in Bytes (records and FNU lines)
        std::size_t Size = 0;  ///< how many
    };
    std::vector<Write> Writes; ///< every write, signal letters offered included
    std::string Bytes;         ///< the bytes of the records and of the FNU lines
    /// Set: the write numbered FailAt raises it instead of being kept (a test case run
    /// again to fail where the delivery of its writes failed).
    std::optional<RuntimeError> Failure;
    std::size_t FailAt = 0;
};

/// The open output files of a run and what their writers keep.
struct RunFiles {
    OutputFile Signal;             ///< the signal file to make
    OutputFile Fnu;                ///< the FNU file
    OutputFile Detail;             ///< the detail file
    OutputFile Summary;            ///< the summary file (interactive runs only)
    char LastSignalLetter = 'B';   ///< letter of the last signal line written
    std::filesystem::path FnuPath; ///< where the FNU file is, for its rewrite
    std::string FnuSymbol;         ///< FNU line 1
    std::string FnuTitle;          ///< FNU line 2
    RunCapture* Capture = nullptr; ///< set: writes go here instead of the files

    /// Every output file a run may write.
    std::array<OutputFile*, 4> All() { return {&Signal, &Fnu, &Detail, &Summary}; }

    /// Closes every file that is open and makes it reach the disk with its folder; raises the
    /// run-time error of the first whose last lines could not be written, else one naming
    /// every file whose flush failed (marked FileWritten).
    void CloseAll();
};

/// Opens (creating or emptying) a text or record file for writing; raises the run-time
/// error of the failure (53, 70, 76...).
void OpenOutputFile(std::ofstream& file, const std::filesystem::path& path);
/// The same, remembering the path for the messages of failed writes.
void OpenOutputFile(OutputFile& file, const std::filesystem::path& path);

// Every write below raises the run-time error of a failure (61 "Disk full" on a full disk,
// 57 for other device faults), its description naming the file.

/// Signal file line 1 (`"314<description>"` as one quoted item: a quote in the description
/// doubled) and line 2 ("B,09/01/1988"); the last letter becomes "B".
void WriteSignalHeader(RunFiles& files, const std::string& description);

/// Writes "B,mm/dd/yyyy" or "S,mm/dd/yyyy" when `letter` differs from the last letter
/// written (only changes are written); returns true when a line was written.
bool WriteSignalChange(RunFiles& files, char letter, Long daySerial);

/// FNU lines 1 and 2: the symbol and the title, each without line breaks, kept for a
/// rewrite.
void WriteFnuHeader(RunFiles& files, const std::string& symbol, const std::string& title);

/// One FNU day line: `"mm/dd/yyyy",<equity>,0`.
void WriteFnuDayLine(RunFiles& files, Long daySerial, Single equity);

/// Empties the FNU file and writes its two header lines again (the merged systems
/// rewrite the whole curve).
void RestartFnuFile(RunFiles& files);

/// The equity as the FNU file writes it: the shortest decimal text of the Single, no
/// leading blank ("1.5", "0.25", "-3").
std::string FnuNumberText(Single value);

/// Makes a test case's captured writes in the files, one after another as they were made.
/// A write that fails raises its run-time error; `made` counts the writes before it.
void WriteCapture(RunFiles& files, const RunCapture& capture, std::size_t& made);

/// Appends the summary record's 119 bytes to the summary file.
void AppendSummaryRecord(RunFiles& files, const SummaryRecord& record);
/// Appends the trade record's (or next-buy notice's) 94 bytes to the detail file.
void AppendDetailTradeRecord(RunFiles& files, const DetailTradeRecord& record);
/// Appends the fund record's 94 bytes to the detail file.
void AppendDetailFundRecord(RunFiles& files, const DetailFundRecord& record);

} // namespace kv
