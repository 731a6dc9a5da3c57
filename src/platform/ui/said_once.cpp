/*
 * Sits in front of a UserInterface's current answerer for its lifetime, drops repeated OK-only
 * messages and passes other requests to that answerer, or to the real box when there was none.
 */
#include "platform/ui/said_once.h"

namespace kv {

SaidOnce::SaidOnce(UserInterface& ui, std::set<std::string>& said)
    : ui_(ui), said_(said), previous_(ui.answerer_) {
    ui_.answerer_ = this;
}

SaidOnce::~SaidOnce() {
    // Guards on one UserInterface must end in reverse order of their making, or a dead one could
    // be put back.
    ui_.answerer_ = previous_;
}

MessageAnswer SaidOnce::AnswerMessage(const MessageBoxRequest& request) {
    const bool first = said_.insert(request.text).second;
    // A box that asks is asked each time: its answer may differ.
    if (!first && request.buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    // ShowMessageBox is called directly, since MessageBox would come straight back here.
    return previous_ ? previous_->AnswerMessage(request) : ui_.ShowMessageBox(request);
}

std::optional<std::string> SaidOnce::AnswerInput(const InputBoxRequest& request) {
    return previous_ ? previous_->AnswerInput(request) : ui_.ShowInputBox(request);
}

FileDialogResult SaidOnce::AnswerFileDialog(const FileDialogRequest& request, bool save) {
    if (previous_) return previous_->AnswerFileDialog(request, save);
    return save ? ui_.ShowSaveFileDialog(request) : ui_.ShowOpenFileDialog(request);
}

} // namespace kv
