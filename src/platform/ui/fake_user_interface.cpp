/*
 * Stands in for the user interface and the printer in tests, showing nothing on screen. Dialogs
 * take their answers from queues filled beforehand, and one with no answer to give throws
 * UnexpectedDialog instead of waiting. Dialogs, beeps, settings, shell opens and the program's end
 * go into one call log in the order they happened, while event pumps are only counted. The printer
 * gathers lines into pages and pages into documents, and can be made to fail once.
 */
#include "platform/ui/fake_user_interface.h"

#include "platform/runtime/runtime_error.h"

namespace kv {
namespace {

// Used only for the log's text. The settings map is keyed by the three parts separately, so a
// slash inside a name can't make two settings collide there.
std::string SettingPath(const std::string& a, const std::string& s, const std::string& k) {
    return a + "/" + s + "/" + k;
}

} // namespace

const char* AnswerName(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return "Ok";
    case MessageAnswer::Cancel:
        return "Cancel";
    case MessageAnswer::Yes:
        return "Yes";
    case MessageAnswer::No:
        return "No";
    case MessageAnswer::Retry:
        return "Retry";
    }
    // Reached only by a value outside the cases above. With no default label, compilers can warn
    // when a new answer is not handled.
    return "?";
}

// Raises a pending failure once: the number is cleared before the throw, so a retry after the
// error succeeds. The callers run this before changing anything, so a failed call leaves the font
// and the pages as they were.
void FakePrinter::MaybeFail() {
    if (failWith_ == 0) return;
    const int number = failWith_;
    failWith_ = 0;
    RaiseError(number);
}

void FakePrinter::SetFont(const std::string& name, double size) {
    MaybeFail();
    fontName_ = name;
    fontSize_ = size;
}

void FakePrinter::PrintLine(const std::string& text) {
    MaybeFail();
    // An empty current_ means no document has been started; the first line opens its first page.
    if (current_.empty()) current_.emplace_back();
    current_.back().push_back(text);
}

void FakePrinter::NewPage() {
    MaybeFail();
    // A new page asked for before any line still leaves a blank first page, so the document then
    // has two pages and printing goes on to the second.
    if (current_.empty()) current_.emplace_back();
    current_.emplace_back();
}

void FakePrinter::EndDoc() {
    // Ending with nothing printed adds no document. The clear below is still needed, since a
    // moved-from vector has no guaranteed content. A pending failure is not raised here but stays
    // for the next call that checks for it.
    if (!current_.empty()) documents_.push_back(std::move(current_));
    current_.clear();
}

void FakePrinter::KillDoc() {
    // Counted even when no document was open; finished documents are kept.
    ++killed_;
    current_.clear();
}

std::vector<UiCall> FakeUserInterface::CallsOf(UiCallKind kind) const {
    std::vector<UiCall> out;
    for (const auto& c : calls_)
        if (c.kind == kind) out.push_back(c);
    return out;
}

std::vector<std::string> FakeUserInterface::MessageTexts() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.kind == UiCallKind::MessageBox) out.push_back(c.text);
    return out;
}

std::vector<std::string> FakeUserInterface::OpenedPaths() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.kind == UiCallKind::ShellOpen) out.push_back(c.text);
    return out;
}

MessageAnswer FakeUserInterface::ShowMessageBox(const MessageBoxRequest& request) {
    UiCall call{
        UiCallKind::MessageBox, request.text, request.title, request.buttons, request.icon, {}, {},
        request.defaultAnswer};
    MessageAnswer answer;
    // Scripted answers are used up first, in order; the default, if set, serves every message box
    // after them and is not used up.
    if (!messageAnswers_.empty()) {
        answer = messageAnswers_.front();
        messageAnswers_.pop_front();
    } else if (defaultMessageAnswer_) {
        answer = *defaultMessageAnswer_;
    } else {
        call.answer = "<none scripted>";
        // The call is logged before the throw, so a test that catches the exception still finds
        // the unanswered message box in the log.
        calls_.push_back(call);
        throw UnexpectedDialog{"unexpected message box: \"" + request.text + "\" (title \"" +
                               request.title + "\")"};
    }
    call.answer = AnswerName(answer);
    calls_.push_back(call);
    return answer;
}

std::optional<std::string> FakeUserInterface::ShowInputBox(const InputBoxRequest& request) {
    UiCall call{UiCallKind::InputBox,
                request.prompt,
                request.title,
                MessageButtons::OkCancel,
                MessageIcon::None,
                request.defaultText,
                {},
                {}};
    if (inputs_.empty()) {
        call.answer = "<none scripted>";
        calls_.push_back(call);
        throw UnexpectedDialog{"unexpected input box: \"" + request.prompt + "\""};
    }
    // Taken by copy, because pop_front destroys the queue's element. An answer without a value
    // stands for Cancel and differs from an empty text, which is an answer given.
    auto answer = inputs_.front();
    inputs_.pop_front();
    call.answer = answer ? *answer : "<Cancel>";
    calls_.push_back(call);
    return answer;
}

// Shared by the open and save dialogs, each passing its own queue, so an answer meant for one is
// never taken by the other. The log keeps the proposed file name as the text, and `what` only
// words the exception.
FileDialogResult FakeUserInterface::TakeFile(std::deque<FileDialogResult>& queue, UiCallKind kind,
                                             const FileDialogRequest& request, const char* what) {
    UiCall call{kind,
                request.fileName,
                request.title,
                MessageButtons::OkCancel,
                MessageIcon::None,
                request.filter,
                {},
                {}};
    if (queue.empty()) {
        call.answer = "<none scripted>";
        calls_.push_back(call);
        throw UnexpectedDialog{std::string("unexpected ") + what + " dialog: \"" + request.title +
                               "\""};
    }
    FileDialogResult result = queue.front();
    queue.pop_front();
    call.answer = result.cancelled ? "<Cancel>" : result.FileName();
    calls_.push_back(call);
    return result;
}

FileDialogResult FakeUserInterface::ShowOpenFileDialog(const FileDialogRequest& request) {
    return TakeFile(openFiles_, UiCallKind::OpenFile, request, "open-file");
}

FileDialogResult FakeUserInterface::ShowSaveFileDialog(const FileDialogRequest& request) {
    return TakeFile(saveFiles_, UiCallKind::SaveFile, request, "save-file");
}

void FakeUserInterface::SoundBeep() {
    ++beeps_;
    calls_.push_back(UiCall{UiCallKind::Beep, {}, {}, {}, {}, {}, {}, {}});
}

std::string FakeUserInterface::GetSetting(const std::string& application,
                                          const std::string& section, const std::string& key) {
    // Looked up with find so that reading a missing setting doesn't create it. The caller gets ""
    // both for a missing setting and for one stored empty.
    const auto it = settings_.find({application, section, key});
    const std::string value = it == settings_.end() ? std::string() : it->second;
    calls_.push_back(UiCall{
        UiCallKind::GetSetting, SettingPath(application, section, key), {}, {}, {}, {}, value, {}});
    return value;
}

void FakeUserInterface::SaveSetting(const std::string& application, const std::string& section,
                                    const std::string& key, const std::string& value) {
    settings_[{application, section, key}] = value;
    calls_.push_back(UiCall{UiCallKind::SaveSetting,
                            SettingPath(application, section, key),
                            {},
                            {},
                            {},
                            value,
                            {},
                            {}});
}

void FakeUserInterface::DeleteSetting(const std::string& application, const std::string& section,
                                      const std::string& key) {
    // An empty key removes the whole section, otherwise just the one entry goes. The loop advances
    // by hand because erase already returns the next entry; a further step would skip one.
    // Deleting what isn't there changes nothing but is still logged.
    for (auto it = settings_.begin(); it != settings_.end();) {
        const auto& [a, s, k] = it->first;
        if (a == application && s == section && (key.empty() || k == key))
            it = settings_.erase(it);
        else
            ++it;
    }
    calls_.push_back(UiCall{
        UiCallKind::DeleteSetting, SettingPath(application, section, key), {}, {}, {}, {}, {}, {}});
}

bool FakeUserInterface::OpenWithShell(const std::string& path) {
    // The attempt is logged whether or not it is set to fail, so OpenedPaths also lists the paths
    // whose opening failed.
    calls_.push_back(UiCall{
        UiCallKind::ShellOpen, path, {}, {}, {}, {}, shellOpenFails_ ? "failed" : "opened", {}});
    return !shellOpenFails_;
}

void FakeUserInterface::RunEvents() {
    ++pumps_;
    // Not recorded as a call: a run pumps thousands of times.
    if (pumpHook_) pumpHook_();
}

void FakeUserInterface::RunEventsWithoutInput() {
    // Counted apart from RunEvents, so a test can tell the two kinds of pump apart, though both
    // run the same hook.
    ++inputlessPumps_;
    if (pumpHook_) pumpHook_();
}

void FakeUserInterface::EndTheProgram(int exitCode) {
    // Only records the exit code and returns: the process goes on, and so does the calling code
    // after this call.
    endCode_ = exitCode;
    calls_.push_back(
        UiCall{UiCallKind::EndProgram, std::to_string(exitCode), {}, {}, {}, {}, {}, {}});
}

} // namespace kv
