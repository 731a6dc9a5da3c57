/*
 * Turns rows of the best-results list or of the kept history into numbered strategy files.
 * BestResultRows supplies the rows; WriteBestStrategyFiles decodes each one into the writer's
 * record, saves that record and, with the family optimized, copies the working family file under
 * the same digit. The record and the family buffers are reused from row to row, so a row's files
 * must be written before the next row is decoded. A decoding error ends the pass, while a file
 * that fails to save is noted in the outcome, which BestFilesOutcomeText joins into one message.
 */
#include "optimizer/run/best_strategy_files.h"

#include "marketdata/family_file.h"
#include "optimizer/run/best_list.h"
#include "optimizer/run/result_lines.h"
#include "platform/controls/check_box.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/strategy_record.h"

#include <fstream>
#include <sstream>

namespace kv {

namespace fs = std::filesystem;

namespace {

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// Strips blanks only, not tabs; a string of nothing but blanks gives an empty one, which is how a
// padded history slot is recognised.
std::string Trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// A file the person made read-only is left alone, as a plain write would fail on it.
bool IsReadOnly(const fs::path& path) {
    std::error_code ec;
    const auto st = fs::status(path, ec);
    // A file that does not exist yet, or whose status cannot be read, counts as writable, so the
    // save itself is tried and reports its own error.
    if (ec || !fs::exists(st)) return false;
    return (st.permissions() & fs::perms::owner_write) == fs::perms::none;
}

} // namespace

void FillGenerationChoices(ComboBox& cboGen, Long generation) {
    cboGen.Clear();
    cboGen.AddItem("Current Generation");
    // Entry i stands for generation i, so the list index can be passed straight to BestResultRows
    // as `g`. With generation 4 being evaluated the entries are 0 to 3; with generation 1 only
    // entry 0 exists.
    for (Long i = 1; i <= generation - 1; ++i) cboGen.AddItem("Generation " + std::to_string(i));
    cboGen.SetListIndex(0);
}

std::string DftBaseName(const std::string& chosen) {
    const auto dot = chosen.rfind('.');
    if (dot == std::string::npos) return {};
    // Walks back from the last dot to the nearest separator of either kind, so "a/b.c.dft" gives
    // "b.c".
    std::size_t start = dot;
    while (start > 0 && !IsSeparator(chosen[start - 1])) --start;
    return chosen.substr(start, dot - start);
}

std::string DftPathStem(const std::string& chosen) {
    // Cuts four characters whatever they are. "C:\opt\best.dft" leaves "C:\opt\best", to which the
    // digit and ".dft" are added; a path of four characters or fewer gives an empty stem.
    return chosen.size() <= 4 ? std::string() : chosen.substr(0, chosen.size() - 4);
}

std::vector<std::string> BestResultRows(const ListBox& lstBest,
                                        const std::vector<std::string>& historyRows, int g) {
    std::vector<std::string> rows;
    if (g == 0) {
        for (int k = 0; k < lstBest.ListCount() && k < BestListRows; ++k)
            rows.push_back(lstBest.List(k));
        return rows;
    }
    for (int k = 0; k < BestListRows; ++k) {
        // Generation 2 starts at slot 10. Slots past the end still add an empty row, so a row's
        // position, and with it the digit of its file, stays its rank.
        const std::size_t at = std::size_t(g - 1) * BestListRows + std::size_t(k);
        rows.push_back(at < historyRows.size() ? historyRows[at] : std::string());
    }
    return rows;
}

void WriteBestFamilyFile(const fs::path& working, const fs::path& target,
                         const std::string& familyName, FamilyFileBuffers& buffers,
                         const FileWriter& writer) {
    std::ifstream in(working, std::ios::binary);
    if (!in) RaiseError(err::FileNotFound);
    ReadFamilyHeader(in, buffers);
    // The member count comes from the working file's header, so the header has to be read first;
    // the stream is then at the first member.
    const Integer count = buffers.FamilyHeader.MemberCount;
    buffers.FamilyHeader.FamilyName = FieldText(familyName, 8);
    buffers.FamilyHeader.FamilyTitle = FieldText(BestFamilyTitle, 72);
    std::ostringstream out(std::ios::binary);
    WriteFamilyHeader(out, buffers);
    for (Integer i = 0; i < count; ++i) {
        // Each member is written before the next is read, as both calls go through the same
        // buffers.
        ReadFamilyMember(in, i, buffers);
        WriteFamilyMember(out, buffers);
    }
    // The whole file is built in memory, so the target is not touched until every read from the
    // working file has succeeded.
    const std::string bytes = out.str();
    ReplaceFileSafely(target,
                      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                      writer);
}

std::string BestFilesErrorText(const RuntimeError& e) {
    return "error: " + std::to_string(e.Number()) + " " + e.Description();
}

BestFilesOutcome WriteBestStrategyFiles(const std::vector<std::string>& rows,
                                        const std::string& chosen, BestFilesWriter& w) {
    BestFilesOutcome outcome;
    const std::string base = DftBaseName(chosen);
    const std::string stem = DftPathStem(chosen);
    for (std::size_t i = 0; i < rows.size() && i < std::size_t(BestListRows); ++i) {
        // The digit follows the row's position, not the number of files written: if row 1 is
        // empty, rows 0 and 2 still give digits 0 and 2.
        const Integer k = Integer(i);
        const std::string digit = std::to_string(k);
        const std::string chromosome = RowChromosome(rows[i]);
        // A history slot its generation left empty holds no strategy to write; read back
        // from a restart file it comes padded with blanks.
        if (Trimmed(chromosome).empty()) {
            ++outcome.skipped;
            continue;
        }
        // Nothing of this row has been saved yet when decoding fails; files of earlier rows stay,
        // and their counts are returned with the error.
        try {
            w.decode(chromosome, k);
            if (w.chkOptFamily.Value() == 1)
                w.record.FamilyCode = FieldText(Trimmed(base + digit), 8);
        } catch (const RuntimeError& e) {
            outcome.endedBy = BestFilesErrorText(e);
            return outcome;
        }

        const fs::path dft = stem + digit + ".dft";
        // A file that cannot be written is named with why; the next one is still written.
        auto notWritten = [&](const RuntimeError& e) {
            ++outcome.skipped;
            outcome.notWritten = SaveFailureText(
                outcome.notWritten ? *outcome.notWritten : BestFilesNotWrittenText, dft, e);
        };
        if (IsReadOnly(dft)) {
            notWritten(RuntimeError(err::PermissionDenied));
        } else {
            try {
                SaveStrategyRecordAs(dft, w.record, w.writer);
                ++outcome.written;
            } catch (const RuntimeError& e) {
                if (!e.FileReplaced()) {
                    notWritten(e);
                } else {
                    // Written, perhaps not yet on the disk: counted, and named apart.
                    ++outcome.written;
                    outcome.notFlushed =
                        outcome.notFlushed
                            ? *outcome.notFlushed + "\n" + dft.string() + ": " + e.Description()
                            : SaveFailureText({}, dft, e);
                }
            }
        }

        // Tried even when this row's strategy file was not written, since the two files fail
        // independently.
        if (w.chkOptFamily.Value() == 1) {
            // Declared outside the try so the handler can name them; both are still empty if
            // workingFamily itself raised the error, and then the bare error text is used.
            fs::path working;
            fs::path family;
            try {
                working = w.workingFamily();
                family = working.parent_path() / (base + digit + ".fam");
                WriteBestFamilyFile(working, family, base + digit, w.buffers, w.writer);
            } catch (const RuntimeError& e) {
                // Named: the working family that could not be read, or the family file that
                // could not be written.
                const fs::path named = e.Number() == err::FileNotFound ? working : family;
                // Only the first family failure is kept, and the loop goes on to the next row.
                if (!outcome.familyError)
                    outcome.familyError = named.empty()
                                              ? BestFilesErrorText(e)
                                              : SaveFailureText(BestFilesErrorText(e), named, e);
            }
        }
    }
    return outcome;
}

std::string BestFilesOutcomeText(const BestFilesOutcome& outcome) {
    std::string text;
    auto add = [&text](const std::optional<std::string>& part) {
        if (!part) return;
        if (!text.empty()) text += "\n\n";
        text += *part;
    };
    // A decoding error takes the place of an earlier family error, so at most one of the two is
    // shown.
    add(outcome.endedBy ? outcome.endedBy : outcome.familyError);
    add(outcome.notWritten);
    add(outcome.notFlushed);
    return text;
}

} // namespace kv
