#include "engine/output_files.h"

#include "platform/runtime/date_serial.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/one_line.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/written_items.h"
#include "results/detail_records.h"
#include "results/summary_record.h"

#include <cerrno>
#include <charconv>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace kv {

namespace {

const char* const CrLf = "\r\n";

// A failed write as the sort reports it (61 "Disk full"...), naming the file; errno holds the
// failed system call's reason.
[[noreturn]] void RaiseWriteError(const OutputFile& file, int number) {
    if (file.Path.empty()) RaiseError(number);
    throw RuntimeError(number, ErrorText(number) + " (writing " + file.Path.string() + ")");
}

void CheckWritten(OutputFile& file) {
    if (file) return;
    RaiseWriteError(file, errno != 0 ? ErrorNumberForErrno(errno) : err::DeviceIoError);
}

void Flush(OutputFile& file) {
    errno = 0;
    file.flush();
    CheckWritten(file);
}

void WriteBytes(OutputFile& file, const char* bytes, std::size_t size) {
    errno = 0;
    file.write(bytes, static_cast<std::streamsize>(size));
    file.flush();
    CheckWritten(file);
}

void WriteBytes(OutputFile& file, const Bytes& bytes) {
    WriteBytes(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Keeps a write in the test case's capture; false when there is none (it goes to the file).
bool Captured(RunFiles& files, RunCapture::Kind what, std::string_view bytes = {}, char letter = 0,
              Long serial = 0) {
    RunCapture* c = files.Capture;
    if (!c) return false;
    if (c->Failure && c->Writes.size() == c->FailAt) throw *c->Failure;
    c->Writes.push_back({what, letter, serial, c->Bytes.size(), bytes.size()});
    c->Bytes.append(bytes);
    return true;
}

std::string_view AsText(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Appends a detail record to a test case's capture, or writes it to the file.
void AppendDetail(RunFiles& files, const Bytes& bytes) {
    if (Captured(files, RunCapture::Kind::Detail, AsText(bytes))) return;
    WriteBytes(files.Detail, bytes);
}

void WriteLine(OutputFile& file, std::string_view line) {
    errno = 0;
    file << line << CrLf;
    CheckWritten(file);
}

} // namespace

void RunFiles::CloseAll() {
    // Lines still in a stream's buffer reach the disk only now: a write that fails here is
    // reported like any other, after every file is closed.
    std::optional<RuntimeError> failure;
    // Files written whole whose flush failed, each named: a shared folder's flush fails for
    // every file in it.
    std::optional<RuntimeError> notFlushed;
    std::vector<std::string> notFlushedPaths;
    for (OutputFile* f : All()) {
        if (!f->is_open()) continue;
        // A stream that failed before was reported when it failed.
        const bool written = static_cast<bool>(*f);
        try {
            if (written) Flush(*f);
            f->close();
            // Once per file, at its end: a run reported done survives a crash.
            if (written) {
                try {
                    FlushWrittenFile(f->Path);
                } catch (const RuntimeError& e) {
                    if (!notFlushed) notFlushed = e;
                    notFlushedPaths.push_back(f->Path.string());
                }
            }
        } catch (const RuntimeError& e) {
            if (!failure) failure = e;
        }
        if (f->is_open()) f->close();
    }
    if (failure) throw *failure;
    if (!notFlushed) return;
    // Written whole, but perhaps not on the disk: said so, naming every such file.
    std::string paths;
    for (std::size_t k = 0; k < notFlushedPaths.size(); ++k) {
        if (k > 0) paths += k + 1 == notFlushedPaths.size() ? " and " : ", ";
        paths += notFlushedPaths[k];
    }
    RuntimeError said(notFlushed->Number(),
                      ErrorText(notFlushed->Number()) + " (flushing " + paths + ")");
    said.MarkFileWritten();
    throw said;
}

void OpenOutputFile(std::ofstream& file, const std::filesystem::path& text) {
    const std::filesystem::path path = FileNamed(text);
    if (file.is_open()) file.close();
    std::error_code ec;
    const auto folder = path.parent_path();
    if (path.empty()) RaiseError(err::BadFileNameOrNumber);
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        RaiseError(err::PathNotFound);
    if (std::filesystem::is_directory(path, ec)) RaiseError(err::PathFileAccessError);
    errno = 0;
    file.open(path, std::ios::binary | std::ios::out | std::ios::trunc);
    if (!file.is_open()) {
        const int number = errno == EACCES || errno == EPERM || errno == EROFS
                               ? err::PermissionDenied
                               : ErrorNumberForErrno(errno == 0 ? EIO : errno);
        RaiseError(number);
    }
}

void OpenOutputFile(OutputFile& file, const std::filesystem::path& path) {
    file.Path = FileNamed(path);
    OpenOutputFile(static_cast<std::ofstream&>(file), path);
}

void WriteSignalHeader(RunFiles& files, const std::string& description) {
    // One quoted item, whatever the description holds: the reader takes the items after it
    // where they were.
    WriteLine(files.Signal, QuotedItem("314" + description));
    WriteLine(files.Signal, "B,09/01/1988");
    Flush(files.Signal);
    files.LastSignalLetter = 'B';
}

bool WriteSignalChange(RunFiles& files, char letter, Long daySerial) {
    // Whether it changes the letter depends on the test cases before this one.
    if (Captured(files, RunCapture::Kind::Signal, {}, letter, daySerial)) return true;
    if (letter == files.LastSignalLetter) return false;
    WriteLine(files.Signal, std::string(1, letter) + "," + FormatDate(daySerial, "mm/dd/yyyy"));
    Flush(files.Signal);
    files.LastSignalLetter = letter;
    return true;
}

void WriteFnuHeader(RunFiles& files, const std::string& symbol, const std::string& title) {
    // Each is one printed line.
    files.FnuSymbol = OneLine(symbol);
    files.FnuTitle = OneLine(title);
    WriteLine(files.Fnu, files.FnuSymbol);
    WriteLine(files.Fnu, files.FnuTitle);
    Flush(files.Fnu);
}

std::string FnuNumberText(Single value) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    std::string text(buf, res.ptr);
    return text;
}

void WriteFnuDayLine(RunFiles& files, Long daySerial, Single equity) {
    std::string line =
        QuotedItem(FormatDate(daySerial, "mm/dd/yyyy")) + "," + FnuNumberText(equity) + ",0";
    if (Captured(files, RunCapture::Kind::FnuLine, line)) return;
    WriteLine(files.Fnu, line);
}

void RestartFnuFile(RunFiles& files) {
    if (Captured(files, RunCapture::Kind::FnuRestart)) return;
    OpenOutputFile(files.Fnu, files.FnuPath);
    WriteLine(files.Fnu, files.FnuSymbol);
    WriteLine(files.Fnu, files.FnuTitle);
}

void WriteCapture(RunFiles& files, const RunCapture& capture, std::size_t& made) {
    using Kind = RunCapture::Kind;
    for (made = 0; made < capture.Writes.size(); ++made) {
        const RunCapture::Write& w = capture.Writes[made];
        const char* bytes = capture.Bytes.data() + w.Begin;
        switch (w.What) {
        case Kind::Detail:
            WriteBytes(files.Detail, bytes, w.Size);
            break;
        case Kind::Signal:
            WriteSignalChange(files, w.Letter, w.Serial);
            break;
        case Kind::FnuLine:
            WriteLine(files.Fnu, std::string_view(bytes, w.Size));
            break;
        case Kind::FnuRestart:
            RestartFnuFile(files);
            break;
        case Kind::Summary:
            WriteBytes(files.Summary, bytes, w.Size);
            break;
        }
    }
}

void AppendSummaryRecord(RunFiles& files, const SummaryRecord& record) {
    const Bytes bytes = EncodeSummaryRecord(record);
    if (Captured(files, RunCapture::Kind::Summary, AsText(bytes))) return;
    WriteBytes(files.Summary, bytes);
}

void AppendDetailTradeRecord(RunFiles& files, const DetailTradeRecord& record) {
    AppendDetail(files, EncodeDetailTradeRecord(record));
}

void AppendDetailFundRecord(RunFiles& files, const DetailFundRecord& record) {
    AppendDetail(files, EncodeDetailFundRecord(record));
}

} // namespace kv
