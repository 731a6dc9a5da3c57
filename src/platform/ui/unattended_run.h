// A run that nobody watches (a batch list): no box or dialog waits for the person. Each is
// answered with the answer that commits to least, as a box nobody sees is, and noted so
// that the run can report what it would have said.
#pragma once

#include "platform/ui/user_interface.h"

#include <string>
#include <vector>

namespace kv {

/// One box or dialog put up during an unattended run, and the answer it was given.
struct UnattendedNote {
    /// What was put up.
    enum class Kind { Message, Input, FileDialog };
    Kind kind = Kind::Message; ///< message box, input box or file dialog
    std::string text;          ///< the message, the input box's prompt or the dialog's title
    /// The answer given: a button's name ("OK", "Cancel", "Yes"...) or the text typed into
    /// an input box; empty for a message whose only button is OK.
    std::string answer;
};

/// A button's name as the box shows it ("OK", "Cancel", "Yes", "No", "Retry").
const char* ButtonName(MessageAnswer answer);

/// While one lives, the boxes and dialogs of `ui` are answered in the person's place: a
/// message box with LeastCommittingAnswer, an input box with the text it offers, a file dialog
/// with Cancel; each is noted. Boxes the person would not see (a look-ahead, a program
/// that is closing) are answered as before and not noted.
class UnattendedRun : private BoxAnswerer {
public:
    explicit UnattendedRun(UserInterface& ui);
    ~UnattendedRun() override;
    UnattendedRun(const UnattendedRun&) = delete;
    UnattendedRun& operator=(const UnattendedRun&) = delete;

    /// The notes since the last call, in order; they are forgotten here.
    std::vector<UnattendedNote> TakeNotes();

private:
    MessageAnswer AnswerMessage(const MessageBoxRequest& request) override;
    std::optional<std::string> AnswerInput(const InputBoxRequest& request) override;
    FileDialogResult AnswerFileDialog(const FileDialogRequest& request, bool save) override;

    UserInterface& ui_;
    BoxAnswerer* previous_;
    std::vector<UnattendedNote> notes_;
};

} // namespace kv
