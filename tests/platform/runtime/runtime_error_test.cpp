// Error numbers, their standard texts and the map from file-system failures.
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kv {
namespace {

TEST(RuntimeError, StandardTexts) {
    // The numbers are written out, not taken from the err constants, so a constant whose value
    // changes cannot carry the expectation along with it.
    const std::pair<int, const char*> cases[] = {
        {5, "Invalid procedure call or argument"},
        {6, "Overflow"},
        {9, "Subscript out of range"},
        {11, "Division by zero"},
        {13, "Type mismatch"},
        {52, "Bad file name or number"},
        {53, "File not found"},
        {55, "File already open"},
        {57, "Device I/O error"},
        {61, "Disk full"},
        {62, "Input past end of file"},
        {70, "Permission denied"},
        {75, "Path/File access error"},
        {76, "Path not found"},
    };
    for (const auto& [number, text] : cases) {
        EXPECT_EQ(ErrorText(number), text) << number;
        try {
            RaiseError(number);
        } catch (const RuntimeError& e) {
            EXPECT_EQ(e.Number(), number);
            EXPECT_EQ(e.Description(), text);
            // what() joins number and description, so 11 reads "Run-time error 11: Division by
            // zero".
            EXPECT_EQ(std::string(e.what()),
                      "Run-time error " + std::to_string(number) + ": " + text);
        }
    }
    // A number without a text of its own still gets a general one, not an empty string.
    EXPECT_EQ(ErrorText(12345), "Application-defined or object-defined error");
}

TEST(RuntimeError, OwnDescriptionAndStdException) {
    const RuntimeError e(380, "Invalid property value");
    EXPECT_EQ(e.Number(), 380);
    EXPECT_EQ(e.Description(), "Invalid property value");
    // Caught by the base type, the error must still give its number and text through the virtual
    // what().
    try {
        RaiseError(err::Overflow);
    } catch (const std::exception& ex) {
        EXPECT_STREQ(ex.what(), "Run-time error 6: Overflow");
    }
}

TEST(RuntimeError, FileSystemFailuresMapToNumbers) {
    // Several causes share a number: EACCES, EPERM and EBUSY all give 70, while a read-only file
    // system (EROFS) gives 75.
    const std::pair<int, int> cases[] = {
        {ENOENT, 53}, {ENOTDIR, 76},      {EACCES, 70}, {EPERM, 70},
        {EBUSY, 70},  {EROFS, 75},        {EISDIR, 75}, {ENOSPC, 61},
        {EDQUOT, 61}, {ENAMETOOLONG, 52}, {EIO, 57},    {ECONNRESET, 57},
    };
    for (const auto& [errnoValue, number] : cases) {
        EXPECT_EQ(ErrorNumberForErrno(errnoValue), number) << errnoValue;
        // The same errno wrapped in a generic-category error_code must give the same number as the
        // bare value.
        EXPECT_EQ(ErrorNumberFor(std::error_code(errnoValue, std::generic_category())), number);
    }
    EXPECT_EQ(ErrorNumberFor(std::make_error_code(std::errc::permission_denied)), 70);
    // A default error_code holds 0, meaning success, and maps to 0, which is no error's number.
    EXPECT_EQ(ErrorNumberFor(std::error_code()), 0);
    try {
        RaiseFileError(std::make_error_code(std::errc::no_such_file_or_directory));
        // Reached only if the call returns; without it a silent return would pass the test.
        ADD_FAILURE() << "RaiseFileError must throw";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::FileNotFound);
    }
}

} // namespace
} // namespace kv
