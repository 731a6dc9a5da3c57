// Whole files of bytes, with failures raised as the run-time errors the program reports.
#pragma once

#include "platform/runtime/fixed_record.h"
#include "platform/runtime/runtime_error.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace kv {

/// The file a text names: trailing blanks are no part of a file name. Path boxes filled
/// from a strategy file keep their stored field's padding ("A.SUM" and 35 blanks), and
/// the program must still mean "A.SUM".
std::filesystem::path FileNamed(const std::filesystem::path& text);

/// The whole file (named as FileNamed reads it); error 53 when it does not exist, 76 when its
/// folder does not, 70 when access is denied, 57 on other read failures.
Bytes ReadFileBytes(const std::filesystem::path& path);

/// Creates or truncates the file and writes `bytes`; errors mapped as for ReadFileBytes
/// (76 for a missing folder, 70 when it cannot be opened for writing, 61 on a full disk).
void WriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

/// Writes `bytes` over the start of the file without shortening it: an older, longer file
/// keeps its tail (writing a record over an existing file in place); creates it if missing.
void OverwriteFileBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                        std::uintmax_t offset = 0);

/// Creates the file empty when nothing stands at its path; an existing file is not touched.
/// Errors as for WriteFileBytes (76 for a missing folder).
void CreateFileIfMissing(const std::filesystem::path& path);

/// Deletes the file if present; true when it is gone afterwards. Never raises.
bool DeleteFileQuietly(const std::filesystem::path& path);

/// Writes a whole file; raises the run-time error of a failure. The default is
/// WriteFileBytes; tests put in one that fails part-way.
using FileWriter = std::function<void(const std::filesystem::path&, std::span<const std::uint8_t>)>;

/// The file that writing `path` really changes: the target of a link, so a link stays one.
std::filesystem::path SaveTarget(const std::filesystem::path& path);

/// True when the file exists and is marked read-only (no write permission for anyone) or
/// cannot be opened for writing. Such a file is never replaced.
bool IsReadOnlyFile(const std::filesystem::path& path);

/// Whose file a replacement is, which decides what a link standing at its path means.
enum class ReplaceKind {
    /// A file the person chose: a link is written through (the file it names is replaced and
    /// the link stays one), and a file marked read-only is refused with error 70.
    PersonsFile,
    /// A working file the program keeps beside the data (price cache, symbol index): the path
    /// itself is replaced, so a link put there is replaced, never followed.
    ProgramsFile,
};

/// How the temporary file of a save is named in the file's folder: this, then 12 lowercase
/// hexadecimal digits. Short whatever the file's name, and recognisable as ours.
inline constexpr const char* SaveTempPrefix = ".kelvidore-save-";

/// Replaces the file at `path` with `bytes` without ever leaving it half-written: the bytes
/// go to a temporary file in its folder (SaveTempPrefix), created new under a name nothing
/// else holds (never through a link or over a file already there), which reaches the disk
/// and is then renamed over it; the folder is flushed after the rename, so a save reported
/// done survives a crash (a failed flush then raises its error marked FileReplaced). Temporary
/// files of the same user's earlier saves that a crash left there (untouched for an hour) are then
/// removed. On failure the old file is left as it was, the temporary file is removed and the
/// run-time error is raised. `writer`, when given, writes the temporary file in place of the
/// program's own write (tests make it fail).
void ReplaceFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       const FileWriter& writer = {}, ReplaceKind kind = ReplaceKind::PersonsFile);

/// Makes a file the program wrote in place (not by replacement) durable once it is written
/// and closed: its bytes, then its folder (which keeps a new file's name), reach the disk, so a
/// file reported written survives a crash. Called once per file, never per line. Raises the
/// run-time error of a failed flush, marked FileWritten; a device or a pipe has nothing to
/// flush.
void FlushWrittenFile(const std::filesystem::path& path);

/// What a save says when it replaced its file but could not flush the folder that keeps it.
inline constexpr const char* FileReplacedText =
    "The file was replaced with the new content, but it may not have reached the disk: its "
    "folder could not be flushed. Save again, or check the disk, to be sure it is kept.";

/// What is said of a file written in place whose flush failed.
inline constexpr const char* FileWrittenText =
    "The file was written, but it may not have reached the disk: it could not be flushed. "
    "Write it again, or check the disk, to be sure it is kept.";

/// A failed save's own message followed by the file and why: "<message>\n\n<file>: <reason>"
/// ("Default file not saved\n\n/home/me/A.DFT: Permission denied (the file is read-only)").
/// When the file could be written but its folder refuses (a read-only folder, or a shared
/// one where only a file's owner may replace it), the folder is named in its place, with why.
/// A save that replaced the file and failed only to flush its folder says FileReplacedText
/// in place of the message, and a file written in place whose flush failed FileWrittenText.
std::string SaveFailureText(std::string_view message, const std::filesystem::path& file,
                            const RuntimeError& error);

/// Why a file that another part (a PDF printer) could not open for writing cannot be
/// written: the run-time error a write of it raises (76 for a missing folder, 75 for a
/// folder standing at its name, 70 when access is denied); 57 when the write would work.
/// Nothing is left behind: a file the check creates is removed again.
RuntimeError WhyNotWritable(const std::filesystem::path& path);

/// Why a file saved by way of a new file in its folder (the settings store) cannot be: as
/// WhyNotWritable, and 70 when the file could be written but its folder refuses.
RuntimeError WhyNotReplaceable(const std::filesystem::path& path);

/// ReplaceFileSafely of a program's working file: true when the file holds `bytes`, false
/// for any failure that left it as it was. `notFlushed`, when given, becomes true when it was
/// replaced but its folder could not be flushed (the new bytes may not have reached the disk).
bool ReplaceWorkingFile(const std::filesystem::path& path, std::string_view bytes,
                        bool* notFlushed = nullptr) noexcept;

} // namespace kv
