// A long work that says from each of its many steps what only its set-up decides (every
// evaluation of an optimizer run refused for the same want): each message is shown once.
#pragma once

#include "platform/ui/user_interface.h"

#include <set>
#include <string>

namespace kv {

/// While one lives, a message box with OK alone whose text `said` holds is answered OK
/// without reaching the person; any other box goes on as before, a message's text noted in
/// `said`. `said` outlives the guard: one set per run, so the run's later steps say nothing
/// its earlier ones said. The event loop's boxes are the person's doing and always shown.
class SaidOnce : private BoxAnswerer {
public:
    SaidOnce(UserInterface& ui, std::set<std::string>& said);
    ~SaidOnce() override;
    SaidOnce(const SaidOnce&) = delete;
    SaidOnce& operator=(const SaidOnce&) = delete;

private:
    MessageAnswer AnswerMessage(const MessageBoxRequest& request) override;
    std::optional<std::string> AnswerInput(const InputBoxRequest& request) override;
    FileDialogResult AnswerFileDialog(const FileDialogRequest& request, bool save) override;

    UserInterface& ui_;
    std::set<std::string>& said_;
    BoxAnswerer* previous_;
};

} // namespace kv
