/*
 * Stands in for the person on a UserInterface: a box that reaches it gets an answer at once and
 * leaves a note until TakeNotes hands the notes over. The answerer it replaces is kept only to be
 * put back, not asked.
 */
#include "platform/ui/unattended_run.h"

#include <utility>

namespace kv {

const char* ButtonName(MessageAnswer answer) {
    switch (answer) {
    case MessageAnswer::Ok:
        return "OK";
    case MessageAnswer::Cancel:
        return "Cancel";
    case MessageAnswer::Yes:
        return "Yes";
    case MessageAnswer::No:
        return "No";
    case MessageAnswer::Retry:
        return "Retry";
    }
    return "";
}

UnattendedRun::UnattendedRun(UserInterface& ui) : ui_(ui), previous_(ui.answerer_) {
    ui_.answerer_ = this;
}

UnattendedRun::~UnattendedRun() {
    ui_.answerer_ = previous_;
}

std::vector<UnattendedNote> UnattendedRun::TakeNotes() {
    // The exchange leaves an empty list, so each note is handed over once.
    return std::exchange(notes_, {});
}

MessageAnswer UnattendedRun::AnswerMessage(const MessageBoxRequest& request) {
    const MessageAnswer answer = LeastCommittingAnswer(request);
    // A box with OK alone asks nothing: only a choice made in the person's place is said.
    notes_.push_back({UnattendedNote::Kind::Message, request.text,
                      request.buttons == MessageButtons::Ok ? std::string() : ButtonName(answer)});
    return answer;
}

std::optional<std::string> UnattendedRun::AnswerInput(const InputBoxRequest& request) {
    notes_.push_back({UnattendedNote::Kind::Input, request.prompt, request.defaultText});
    // An empty default still counts as an answer given with OK; only nullopt would mean Cancel.
    return request.defaultText;
}

FileDialogResult UnattendedRun::AnswerFileDialog(const FileDialogRequest& request, bool) {
    notes_.push_back({UnattendedNote::Kind::FileDialog, request.title, "Cancel"});
    return FileDialogResult::Cancelled();
}

} // namespace kv
