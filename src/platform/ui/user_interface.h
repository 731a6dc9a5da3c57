// The seams to the person: every message box, input box, file dialog, beep, printout,
// settings access, shell open, event-loop pass and program end goes through here. The
// program installs the Qt implementation; tests install FakeUserInterface.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kv {

/// The buttons a message box offers.
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };

/// The icon a message box shows.
enum class MessageIcon { None, Critical, Question, Exclamation, Information };

/// The button the person pressed (closing the box counts as Cancel, or as No for Yes/No).
enum class MessageAnswer { Ok, Cancel, Yes, No, Retry };

/// A message box as the program asks for it.
struct MessageBoxRequest {
    std::string text;                            ///< the message
    MessageButtons buttons = MessageButtons::Ok; ///< buttons offered
    MessageIcon icon = MessageIcon::None;        ///< icon shown
    std::string title;                           ///< window title ("" = program name)
    /// The button Enter presses; unset: the first one. A question whose first answer ends
    /// something sets the safe one; a box that asks again on Cancel sets OK, so that a run
    /// nobody watches goes on (see LeastCommittingAnswer).
    std::optional<MessageAnswer> defaultAnswer;
};

/// The answer given in the person's place, by a batch or to a box nobody sees: the one that
/// commits to least. The program's own default when it set one (it sets the safe one), but
/// never Yes, nor Retry, which would only ask again; else OK for a box with OK alone, No for
/// Yes/No, and Cancel for the rest. Yes is never given in the person's place.
MessageAnswer LeastCommittingAnswer(const MessageBoxRequest& request);

/// An input box as the program asks for it.
struct InputBoxRequest {
    std::string prompt;      ///< the question
    std::string title;       ///< window title
    std::string defaultText; ///< text the box starts with
};

/// An open or save file dialog as the program asks for it.
struct FileDialogRequest {
    std::string title;            ///< window title ("Open Strategy File")
    std::string filter;           ///< "Text (*.txt)|*.txt|All (*.*)|*.*" pairs
    int filterIndex = 1;          ///< 1-based filter shown first
    std::string defaultExtension; ///< added to a typed name without one ("DFT")
    std::string initialDirectory; ///< folder shown first ("" = the last one)
    std::string fileName;         ///< name proposed
    bool overwritePrompt = false; ///< save: ask before replacing an existing file
    bool fileMustExist = false;   ///< open: refuse names of missing files
    bool pathMustExist = false;   ///< refuse names in missing folders
    bool multiSelect = false;     ///< open: several files may be chosen
};

/// What a file dialog gave back. Cancel is its own outcome, never an empty name.
struct FileDialogResult {
    bool cancelled = true;              ///< the person pressed Cancel or closed the dialog
    std::vector<std::string> fileNames; ///< chosen files, full paths (one unless multiSelect)

    /// The first chosen file ("" when cancelled).
    std::string FileName() const { return fileNames.empty() ? std::string() : fileNames.front(); }
    /// A chosen file.
    static FileDialogResult Chosen(std::string path) { return {false, {std::move(path)}}; }
    /// Several chosen files.
    static FileDialogResult ChosenMany(std::vector<std::string> paths) {
        return {false, std::move(paths)};
    }
    /// The dialog was cancelled.
    static FileDialogResult Cancelled() { return {}; }
};

/// One filter of a "Description|pattern|Description|pattern" filter string.
struct FileFilter {
    std::string description; ///< "Text (*.txt)"
    std::string patterns;    ///< "*.txt" (several separated by ";")
};

/// Splits a "Text (*.txt)|*.txt|All (*.*)|*.*" filter string into its filters.
std::vector<FileFilter> ParseFileFilter(const std::string& filter);

/// The printer: fixed-font text lines on pages.
class Printer {
public:
    virtual ~Printer() = default;
    /// Font for the following lines ("Courier New", 10).
    virtual void SetFont(const std::string& name, double size) = 0;
    /// Prints one line of text and moves to the next line (starts a document if needed).
    virtual void PrintLine(const std::string& text) = 0;
    /// Ends the page and starts the next one.
    virtual void NewPage() = 0;
    /// Ends the document and sends it to the printer (or the PDF file).
    virtual void EndDoc() = 0;
    /// Discards the document being printed.
    virtual void KillDoc() = 0;
};

class UnattendedRun;
class SaidOnce;

/// Answers boxes and dialogs in the person's place while nobody is there to answer them.
class BoxAnswerer {
public:
    virtual ~BoxAnswerer() = default;
    /// The button pressed for a message box.
    virtual MessageAnswer AnswerMessage(const MessageBoxRequest& request) = 0;
    /// The text given for an input box (nullopt: Cancel).
    virtual std::optional<std::string> AnswerInput(const InputBoxRequest& request) = 0;
    /// The outcome of an open (`save` false) or save file dialog.
    virtual FileDialogResult AnswerFileDialog(const FileDialogRequest& request, bool save) = 0;
};

/// The seams to the person, the settings store and the surrounding platform.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    /// Shows a modal message box and returns the pressed button.
    MessageAnswer MessageBox(const MessageBoxRequest& request) {
        if (Unseen()) return LeastCommittingAnswer(request);
        ++messagesShown_;
        return answerer_ ? answerer_->AnswerMessage(request) : ShowMessageBox(request);
    }
    /// How many message boxes have been shown (or answered in the person's place).
    long MessagesShown() const { return messagesShown_; }
    /// Shorthand: a message box with `text`, `buttons`, `icon` and `title`.
    MessageAnswer MsgBox(const std::string& text, MessageButtons buttons = MessageButtons::Ok,
                         MessageIcon icon = MessageIcon::None, const std::string& title = {}) {
        return MessageBox(MessageBoxRequest{text, buttons, icon, title, {}});
    }

    // An answer is one line whoever gives it (a pasted "Title\r\n" is "Title"): a title, a
    // description or a file name the program writes into a file of lines stays one line.

    /// Shows an input box; the typed text as one line, or nullopt when the person pressed
    /// Cancel.
    std::optional<std::string> InputBox(const InputBoxRequest& request);

    /// Shows the open-file dialog; each chosen name as one line.
    FileDialogResult OpenFileDialog(const FileDialogRequest& request) {
        return FileDialog(request, false);
    }
    /// Shows the save-file dialog; the chosen name as one line.
    FileDialogResult SaveFileDialog(const FileDialogRequest& request) {
        return FileDialog(request, true);
    }

    /// Sounds the system beep.
    void Beep() {
        if (!Unseen()) SoundBeep();
    }

    /// The printer the printed reports go to.
    virtual Printer& GetPrinter() = 0;

    /// A setting of the per-user store; "" when it is missing.
    virtual std::string GetSetting(const std::string& application, const std::string& section,
                                   const std::string& key) = 0;
    /// Writes a setting of the per-user store.
    virtual void SaveSetting(const std::string& application, const std::string& section,
                             const std::string& key, const std::string& value) = 0;
    /// Deletes a setting (a missing one is no error); an empty key deletes the section.
    virtual void DeleteSetting(const std::string& application, const std::string& section,
                               const std::string& key) = 0;

    /// Opens a file with the system's viewer for it; false when that failed.
    bool ShellOpen(const std::string& path) { return !Unseen() && OpenWithShell(path); }

    /// Lets the event loop run once: pending clicks, paints and timers are handled.
    void ProcessEvents() {
        if (away_) return;
        const PersonsTurn turn(*this);
        RunEvents();
    }
    /// A long run's turn for the windows: like ProcessEvents, but the windows may skip a turn
    /// that comes within a frame of the last one, so a run that asks many times a second
    /// is not spent repainting. Clicks still arrive within that frame.
    void ProcessEventsInRun() {
        if (away_) return;
        const PersonsTurn turn(*this);
        RunEventsInRun();
    }
    /// Lets the event loop run once without the person's clicks and keys, which wait for
    /// the next full turn: the windows repaint, nothing starts.
    void ProcessEventsWithoutInput() {
        if (away_) return;
        const PersonsTurn turn(*this);
        RunEventsWithoutInput();
    }

    /// Ends the program: windows close and the event loop stops. The caller returns at once.
    void EndProgram(int exitCode = 0) {
        if (!away_) EndTheProgram(exitCode);
    }
    /// True once EndProgram was called. From then on nothing reaches the person: the
    /// windows are gone, so boxes and dialogs are answered as while the person is away.
    virtual bool ProgramEnding() const = 0;

    /// While one lives, the program works on windows the person does not see (a look-ahead):
    /// nothing reaches the person. A message box is answered with LeastCommittingAnswer, input
    /// boxes and file dialogs are cancelled, beeps, shell opens, the event loop and the
    /// program's end are skipped.
    class PersonAway {
    public:
        explicit PersonAway(UserInterface& ui) : ui_(ui) { ++ui_.away_; }
        ~PersonAway() { --ui_.away_; }
        PersonAway(const PersonAway&) = delete;
        PersonAway& operator=(const PersonAway&) = delete;

    private:
        UserInterface& ui_;
    };

protected:
    virtual MessageAnswer ShowMessageBox(const MessageBoxRequest& request) = 0;
    virtual std::optional<std::string> ShowInputBox(const InputBoxRequest& request) = 0;
    virtual FileDialogResult ShowOpenFileDialog(const FileDialogRequest& request) = 0;
    virtual FileDialogResult ShowSaveFileDialog(const FileDialogRequest& request) = 0;
    virtual void SoundBeep() = 0;
    virtual bool OpenWithShell(const std::string& path) = 0;
    virtual void RunEvents() = 0;
    virtual void RunEventsWithoutInput() = 0;
    virtual void RunEventsInRun() { RunEvents(); }
    virtual void EndTheProgram(int exitCode) = 0;

private:
    bool Unseen() const { return away_ > 0 || ProgramEnding(); }
    FileDialogResult FileDialog(const FileDialogRequest& request, bool save);
    // While the event loop runs, what it handles is the person's doing (a click, a window
    // closed): its boxes reach the person even during an unattended run.
    struct PersonsTurn {
        explicit PersonsTurn(UserInterface& ui) : ui(ui), held(ui.answerer_) {
            ui.answerer_ = nullptr;
        }
        ~PersonsTurn() { ui.answerer_ = held; }
        UserInterface& ui;
        BoxAnswerer* held;
    };
    friend class UnattendedRun;
    friend class SaidOnce;
    int away_ = 0;
    long messagesShown_ = 0;
    BoxAnswerer* answerer_ = nullptr; ///< answers in the person's place, while one is set
};

/// After a file dialog was cancelled: true when the person goes on without a file (OK), false
/// to choose one again (Cancel). OK is the box's default, so that a run nobody watches goes
/// on rather than asking again for ever.
bool GoOnWithoutAFile(UserInterface& ui, const std::string& question);

} // namespace kv
