/*
 * Settles what becomes of a box when the person may not be there to see it. Input boxes and file
 * dialogs are cancelled when unseen; otherwise they go to the installed answerer, or to the
 * platform's Show method, and the text that comes back passes through OneLine.
 * LeastCommittingAnswer picks the button for message boxes answered in the person's place.
 */
#include "platform/ui/user_interface.h"

#include "platform/runtime/one_line.h"

namespace kv {

MessageAnswer LeastCommittingAnswer(const MessageBoxRequest& request) {
    const std::optional<MessageAnswer> chosen = request.defaultAnswer;
    // A default of Yes or Retry falls through to the rule by buttons: a YesNo box defaulting to
    // Yes gets No.
    if (chosen && *chosen != MessageAnswer::Yes && *chosen != MessageAnswer::Retry) {
        // Only a button the box offers.
        const bool offered = [&] {
            switch (request.buttons) {
            case MessageButtons::Ok:
                return *chosen == MessageAnswer::Ok;
            case MessageButtons::OkCancel:
                return *chosen == MessageAnswer::Ok || *chosen == MessageAnswer::Cancel;
            case MessageButtons::YesNo:
                return *chosen == MessageAnswer::No;
            case MessageButtons::YesNoCancel:
                return *chosen == MessageAnswer::No || *chosen == MessageAnswer::Cancel;
            case MessageButtons::RetryCancel:
                return *chosen == MessageAnswer::Cancel;
            }
            return false;
        }();
        if (offered) return *chosen;
    }
    // Also reached when the default is not among the buttons: YesNo with a default of Cancel gives
    // No.
    switch (request.buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    case MessageButtons::OkCancel:
    case MessageButtons::YesNoCancel:
    case MessageButtons::RetryCancel:
        break;
    }
    return MessageAnswer::Cancel;
}

std::optional<std::string> UserInterface::InputBox(const InputBoxRequest& request) {
    // Checked before the answerer, so an unseen box leaves no note in an unattended run.
    if (Unseen()) return std::nullopt;
    std::optional<std::string> answer =
        answerer_ ? answerer_->AnswerInput(request) : ShowInputBox(request);
    if (answer) answer = OneLine(*answer);
    return answer;
}

FileDialogResult UserInterface::FileDialog(const FileDialogRequest& request, bool save) {
    if (Unseen()) return FileDialogResult::Cancelled();
    FileDialogResult result = answerer_ ? answerer_->AnswerFileDialog(request, save)
                              : save    ? ShowSaveFileDialog(request)
                                        : ShowOpenFileDialog(request);
    for (std::string& name : result.fileNames) name = OneLine(name);
    return result;
}

bool GoOnWithoutAFile(UserInterface& ui, const std::string& question) {
    MessageBoxRequest request;
    request.text = question;
    request.buttons = MessageButtons::OkCancel;
    // Left unset, LeastCommittingAnswer would give Cancel for these buttons and the result would
    // be false.
    request.defaultAnswer = MessageAnswer::Ok;
    return ui.MessageBox(request) == MessageAnswer::Ok;
}

std::vector<FileFilter> ParseFileFilter(const std::string& filter) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : filter) {
        if (c == '|') {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    // The last part has no bar after it. An empty filter gives one empty part here and so no
    // filters; "A|*.a|B" gives {A, *.a} and then {B, B}.
    parts.push_back(part);
    std::vector<FileFilter> filters;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        filters.push_back({parts[i], parts[i + 1]});
    // A lone description with no pattern is its own pattern.
    if (parts.size() % 2 == 1 && !parts.back().empty())
        filters.push_back({parts.back(), parts.back()});
    return filters;
}

} // namespace kv
