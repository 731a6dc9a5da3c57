// Run-time errors: one exception type carrying the classic error number and its text.
#pragma once

#include <exception>
#include <string>
#include <system_error>

namespace kv {

/// Error numbers the program raises and reports.
namespace err {
constexpr int InvalidProcedureCall = 5; ///< "Invalid procedure call or argument"
constexpr int Overflow = 6;             ///< "Overflow"
constexpr int SubscriptOutOfRange = 9;  ///< "Subscript out of range"
constexpr int DivisionByZero = 11;      ///< "Division by zero"
constexpr int TypeMismatch = 13;        ///< "Type mismatch"
constexpr int BadFileNameOrNumber = 52; ///< "Bad file name or number"
constexpr int FileNotFound = 53;        ///< "File not found"
constexpr int FileAlreadyOpen = 55;     ///< "File already open"
constexpr int DeviceIoError = 57;       ///< "Device I/O error"
constexpr int DiskFull = 61;            ///< "Disk full"
constexpr int InputPastEndOfFile = 62;  ///< "Input past end of file"
constexpr int PermissionDenied = 70;    ///< "Permission denied"
constexpr int PathFileAccessError = 75; ///< "Path/File access error"
constexpr int PathNotFound = 76;        ///< "Path not found"
constexpr int PrinterError = 482;       ///< "Printer error"
} // namespace err

/// A run-time error: its number and its description, as the reports show them.
class RuntimeError : public std::exception {
public:
    /// An error with the standard text for its number.
    explicit RuntimeError(int number);
    /// An error with a text of its own (for numbers without a standard text).
    RuntimeError(int number, std::string description);

    /// The error number (6 for Overflow, 53 for File not found...).
    int Number() const { return number_; }
    /// The error's text ("Overflow").
    const std::string& Description() const { return description_; }
    /// "Run-time error 6: Overflow" for logs and test failures.
    const char* what() const noexcept override { return what_.c_str(); }

    /// True for a save that failed only after its file was replaced: the file holds the new
    /// bytes, which may not have reached the disk.
    bool FileReplaced() const { return fileReplaced_; }
    /// Marks the error as one raised after the file was replaced.
    void MarkFileReplaced() { fileReplaced_ = true; }
    /// True for a file written in place whose flush failed: it holds what was written, which
    /// may not have reached the disk.
    bool FileWritten() const { return fileWritten_; }
    /// Marks the error as one raised after the file was written.
    void MarkFileWritten() { fileWritten_ = true; }

private:
    int number_;
    std::string description_;
    std::string what_;
    bool fileReplaced_ = false;
    bool fileWritten_ = false;
};

/// The standard text of an error number; "Application-defined or object-defined error"
/// for numbers without one.
std::string ErrorText(int number);

/// Throws RuntimeError(number) with its standard text.
[[noreturn]] void RaiseError(int number);

/// The run-time error number for a failed file-system or stream operation (errno values
/// and std::filesystem error codes); 57 when nothing closer fits.
int ErrorNumberFor(const std::error_code& code);

/// ErrorNumberFor on an errno value.
int ErrorNumberForErrno(int errnoValue);

/// Throws the run-time error that matches a failed file-system operation.
[[noreturn]] void RaiseFileError(const std::error_code& code);

} // namespace kv
