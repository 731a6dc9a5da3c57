// A scripted UserInterface for tests: answers come from queues the test fills, every call
// is recorded, and a dialog the test did not script fails loudly instead of blocking.
#pragma once

#include "platform/ui/user_interface.h"

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

namespace kv {

/// Thrown by FakeUserInterface for a dialog with no scripted answer. Not derived from
/// std::exception, so a handler that catches run-time errors or std::exception cannot
/// swallow it: the test fails with the dialog's text.
struct UnexpectedDialog {
    std::string message; ///< "unexpected message box: <text>"
};

/// What kind of call the fake recorded.
enum class UiCallKind {
    MessageBox,
    InputBox,
    OpenFile,
    SaveFile,
    Beep,
    GetSetting,
    SaveSetting,
    DeleteSetting,
    ShellOpen,
    ProcessEvents,
    EndProgram
};

/// One recorded call.
struct UiCall {
    UiCallKind kind = UiCallKind::MessageBox; ///< which seam
    std::string text;                         ///< message, prompt, setting key path or opened path
    std::string title;                        ///< title of a dialog
    MessageButtons buttons = MessageButtons::Ok; ///< message box buttons
    MessageIcon icon = MessageIcon::None;        ///< message box icon
    std::string value;                           ///< setting written, input default, dialog filter
    std::string answer; ///< answer given ("Ok", "Cancel", a file name, typed text)
    std::optional<MessageAnswer> defaultAnswer; ///< message box: the button Enter presses
};

/// The printer side of the fake: pages of printed lines.
class FakePrinter : public Printer {
public:
    void SetFont(const std::string& name, double size) override;
    void PrintLine(const std::string& text) override;
    void NewPage() override;
    void EndDoc() override;
    void KillDoc() override;

    /// Makes the next SetFont, PrintLine or NewPage raise run-time error `number` (0: none).
    void FailNextWith(int number) { failWith_ = number; }

    /// Pages of the document being printed (the last one may be empty).
    const std::vector<std::vector<std::string>>& CurrentPages() const { return current_; }
    /// Documents ended with EndDoc, each a list of pages of lines.
    const std::vector<std::vector<std::vector<std::string>>>& Documents() const {
        return documents_;
    }
    /// Documents discarded with KillDoc.
    int KilledDocuments() const { return killed_; }
    /// Last font set.
    const std::string& FontName() const { return fontName_; }
    /// Last font size set.
    double FontSize() const { return fontSize_; }

private:
    void MaybeFail();

    int failWith_ = 0;
    std::vector<std::vector<std::string>> current_;
    std::vector<std::vector<std::vector<std::string>>> documents_;
    int killed_ = 0;
    std::string fontName_;
    double fontSize_ = 0;
};

/// The scripted fake of the seams.
class FakeUserInterface : public UserInterface {
public:
    // --- scripting ---------------------------------------------------------------------
    /// Queues the answer of the next message box.
    void QueueMessageAnswer(MessageAnswer answer) { messageAnswers_.push_back(answer); }
    /// Answers every message box without a queued answer with `answer` (instead of failing).
    void SetDefaultMessageAnswer(MessageAnswer answer) { defaultMessageAnswer_ = answer; }
    /// Queues the text typed into the next input box (nullopt: Cancel).
    void QueueInput(std::optional<std::string> text) { inputs_.push_back(std::move(text)); }
    /// Queues the outcome of the next open-file dialog.
    void QueueOpenFile(FileDialogResult result) { openFiles_.push_back(std::move(result)); }
    /// Queues the outcome of the next save-file dialog.
    void QueueSaveFile(FileDialogResult result) { saveFiles_.push_back(std::move(result)); }
    /// Runs `hook` on every ProcessEvents (a test presses Cancel during a long run this way),
    /// and on every ProcessEventsWithoutInput (where only a window's close comes through).
    void SetEventPumpHook(std::function<void()> hook) { pumpHook_ = std::move(hook); }
    /// Puts a setting in the store without recording a call (the state a test starts from).
    void PresetSetting(const std::string& application, const std::string& section,
                       const std::string& key, const std::string& value) {
        settings_[{application, section, key}] = value;
    }
    /// Makes ShellOpen report failure.
    void SetShellOpenFails(bool fails) { shellOpenFails_ = fails; }

    // --- what happened -----------------------------------------------------------------
    /// Every call in order.
    const std::vector<UiCall>& Calls() const { return calls_; }
    /// The recorded calls of one kind.
    std::vector<UiCall> CallsOf(UiCallKind kind) const;
    /// Texts of the message boxes shown, in order.
    std::vector<std::string> MessageTexts() const;
    /// Number of beeps.
    int Beeps() const { return beeps_; }
    /// Number of event-loop passes.
    int EventPumps() const { return pumps_; }
    /// Number of event-loop passes that left the person's input waiting.
    int InputlessPumps() const { return inputlessPumps_; }
    /// Paths given to ShellOpen.
    std::vector<std::string> OpenedPaths() const;
    /// Exit code passed to EndProgram, if it was called.
    std::optional<int> EndCode() const { return endCode_; }
    /// The fake printer.
    FakePrinter& PrinterFake() { return printer_; }
    /// The settings store: (application, section, key) -> value.
    const std::map<std::tuple<std::string, std::string, std::string>, std::string>&
    Settings() const {
        return settings_;
    }
    /// Answers queued but never used (a test expecting a dialog that never came).
    std::size_t UnusedAnswers() const {
        return messageAnswers_.size() + inputs_.size() + openFiles_.size() + saveFiles_.size();
    }

    // --- UserInterface -----------------------------------------------------------------
    MessageAnswer ShowMessageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> ShowInputBox(const InputBoxRequest& request) override;
    FileDialogResult ShowOpenFileDialog(const FileDialogRequest& request) override;
    FileDialogResult ShowSaveFileDialog(const FileDialogRequest& request) override;
    void SoundBeep() override;
    Printer& GetPrinter() override { return printer_; }
    std::string GetSetting(const std::string& application, const std::string& section,
                           const std::string& key) override;
    void SaveSetting(const std::string& application, const std::string& section,
                     const std::string& key, const std::string& value) override;
    void DeleteSetting(const std::string& application, const std::string& section,
                       const std::string& key) override;
    bool OpenWithShell(const std::string& path) override;
    void RunEvents() override;
    void RunEventsWithoutInput() override;
    void EndTheProgram(int exitCode) override;
    bool ProgramEnding() const override { return endCode_.has_value(); }

private:
    FileDialogResult TakeFile(std::deque<FileDialogResult>& queue, UiCallKind kind,
                              const FileDialogRequest& request, const char* what);

    std::vector<UiCall> calls_;
    std::deque<MessageAnswer> messageAnswers_;
    std::optional<MessageAnswer> defaultMessageAnswer_;
    std::deque<std::optional<std::string>> inputs_;
    std::deque<FileDialogResult> openFiles_;
    std::deque<FileDialogResult> saveFiles_;
    std::function<void()> pumpHook_;
    bool shellOpenFails_ = false;
    int beeps_ = 0;
    int pumps_ = 0;
    int inputlessPumps_ = 0;
    std::optional<int> endCode_;
    FakePrinter printer_;
    std::map<std::tuple<std::string, std::string, std::string>, std::string> settings_;
};

/// Name of an answer ("Ok", "Cancel", "Yes", "No", "Retry") for records and messages.
const char* AnswerName(MessageAnswer answer);

} // namespace kv
