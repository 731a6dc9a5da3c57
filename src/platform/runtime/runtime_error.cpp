/*
 * Builds the run-time error exception and turns operating-system failures into its numbers. A
 * failed file operation passes its error code to RaiseFileError, which gets a number through
 * ErrorNumberFor and ErrorNumberForErrno and throws through RaiseError; the one-argument
 * constructor then looks the text up in the table. Unknown numbers and unmapped errno values get a
 * general answer rather than failing.
 */
#include "platform/runtime/runtime_error.h"

#include <cerrno>

namespace kv {

RuntimeError::RuntimeError(int number) : RuntimeError(number, ErrorText(number)) {}

// The parameter is moved into description_, so what_ must be built from the member, not the
// parameter. This relies on description_ being declared before what_ in the class, because members
// are initialised in declaration order.
RuntimeError::RuntimeError(int number, std::string description)
    : number_(number), description_(std::move(description)),
      what_("Run-time error " + std::to_string(number) + ": " + description_) {}

namespace {

struct ErrorEntry {
    int number;
    const char* text;
};

// The run time's standard texts; besides the numbers the program raises itself, the ones
// any catch-all may meet, so a report always shows the usual description.
constexpr ErrorEntry ErrorTexts[] = {
    {3, "Return without GoSub"},
    {err::InvalidProcedureCall, "Invalid procedure call or argument"},
    {err::Overflow, "Overflow"},
    {7, "Out of memory"},
    {err::SubscriptOutOfRange, "Subscript out of range"},
    {10, "This array is fixed or temporarily locked"},
    {err::DivisionByZero, "Division by zero"},
    {err::TypeMismatch, "Type mismatch"},
    {28, "Out of stack space"},
    {35, "Sub or Function not defined"},
    {48, "Error in loading DLL"},
    {err::BadFileNameOrNumber, "Bad file name or number"},
    {err::FileNotFound, "File not found"},
    {54, "Bad file mode"},
    {err::FileAlreadyOpen, "File already open"},
    {err::DeviceIoError, "Device I/O error"},
    {58, "File already exists"},
    {59, "Bad record length"},
    {err::DiskFull, "Disk full"},
    {err::InputPastEndOfFile, "Input past end of file"},
    {63, "Bad record number"},
    {67, "Too many files"},
    {68, "Device unavailable"},
    {err::PermissionDenied, "Permission denied"},
    {71, "Disk not ready"},
    {74, "Can't rename with different drive"},
    {err::PathFileAccessError, "Path/File access error"},
    {err::PathNotFound, "Path not found"},
    {91, "Object variable or With block variable not set"},
    {94, "Invalid use of Null"},
    {340, "Control array element does not exist"},
    {380, "Invalid property value"},
    {381, "Invalid property array index"},
    {383, "Property is read-only"},
    {err::PrinterError, "Printer error"},
};

} // namespace

std::string ErrorText(int number) {
    // The first match wins, so a number entered twice would show only its earlier text.
    for (const auto& entry : ErrorTexts)
        if (entry.number == number) return entry.text;
    return "Application-defined or object-defined error";
}

void RaiseError(int number) {
    throw RuntimeError(number);
}

int ErrorNumberForErrno(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return err::FileNotFound;
    case ENOTDIR:
        return err::PathNotFound;
    // A file another program holds, or one we may not touch, reads as "in use".
    case EACCES:
    case EPERM:
    case EBUSY:
    case ETXTBSY:
        return err::PermissionDenied;
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ELOOP:
        return err::PathFileAccessError;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return err::DiskFull;
    case ENAMETOOLONG:
    case EINVAL:
    case EBADF:
        return err::BadFileNameOrNumber;
    default:
        return err::DeviceIoError;
    }
}

int ErrorNumberFor(const std::error_code& code) {
    // A code holding no error gives 0, which is not an error number; RaiseFileError checks for it
    // before throwing.
    if (!code) return 0;
    // Other categories number their errors in their own way. The stream category's
    // std::io_errc::stream is 1, which as an errno on Linux is EPERM and would wrongly report 70;
    // it gets 57 instead.
    if (code.category() == std::generic_category() || code.category() == std::system_category())
        return ErrorNumberForErrno(code.value());
    return err::DeviceIoError;
}

void RaiseFileError(const std::error_code& code) {
    const int number = ErrorNumberFor(code);
    // The function is declared noreturn, so it has to throw even when the code holds no error; 0
    // becomes 57 here.
    RaiseError(number == 0 ? err::DeviceIoError : number);
}

} // namespace kv
