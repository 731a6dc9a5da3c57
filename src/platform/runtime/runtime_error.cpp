#include "platform/runtime/runtime_error.h"

#include <cerrno>

namespace kv {

RuntimeError::RuntimeError(int number) : RuntimeError(number, ErrorText(number)) {}

RuntimeError::RuntimeError(int number, std::string description)
    : number_(number), description_(std::move(description)),
      what_("Run-time error " + std::to_string(number) + ": " + description_) {}

std::string ErrorText(int number) {
    switch (number) {
    case err::InvalidProcedureCall:
        return "Invalid procedure call or argument";
    case err::Overflow:
        return "Overflow";
    case err::SubscriptOutOfRange:
        return "Subscript out of range";
    case err::DivisionByZero:
        return "Division by zero";
    case err::TypeMismatch:
        return "Type mismatch";
    case err::BadFileNameOrNumber:
        return "Bad file name or number";
    case err::FileNotFound:
        return "File not found";
    case err::FileAlreadyOpen:
        return "File already open";
    case err::DeviceIoError:
        return "Device I/O error";
    case err::DiskFull:
        return "Disk full";
    case err::InputPastEndOfFile:
        return "Input past end of file";
    case err::PermissionDenied:
        return "Permission denied";
    case err::PathFileAccessError:
        return "Path/File access error";
    case err::PathNotFound:
        return "Path not found";
    default:
        return "Application-defined or object-defined error";
    }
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
    if (!code) return 0;
    if (code.category() == std::generic_category() || code.category() == std::system_category())
        return ErrorNumberForErrno(code.value());
    return err::DeviceIoError;
}

void RaiseFileError(const std::error_code& code) {
    const int number = ErrorNumberFor(code);
    RaiseError(number == 0 ? err::DeviceIoError : number);
}

} // namespace kv
