/*
 * Keeps a window's controls in creation order, by exact key and by lower-case key. Register fills
 * the first two and drops the third, which the next lookup ignoring case builds again. HoldViews
 * gathers changed controls until the views may show them, and the state functions save and restore
 * controls by position.
 */
#include "platform/controls/form.h"

#include "platform/controls/control.h"

#include <cctype>
#include <stdexcept>
#include <utility>

namespace kv {

void Form::NoteWatchedRead(const Control& c) const {
    readWatch_->reads.push_back(c.Key());
}

Form::Form(std::string name) : name_(std::move(name)) {}

void Form::Register(Control& c) {
    if (!byKey_.emplace(c.Key(), &c).second)
        throw std::logic_error("duplicate control " + c.Key() + " on " + name_);
    controls_.push_back(&c);
    byLowerKey_.clear();
}

void Form::HoldViews(bool hold, bool show) {
    viewsHeld_ = hold;
    if (hold || !show) return;
    // The list is taken out first, so a change marked while these controls are being shown goes
    // into a fresh list and cannot disturb this loop.
    const std::vector<const Control*> changed = std::exchange(heldChanges_, {});
    for (const Control* c : changed) c->ShowHeldChanges();
}

Control* Form::Find(std::string_view key) const {
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : it->second;
}

namespace {

std::string Lower(std::string_view text) {
    std::string s(text);
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

} // namespace

Control* Form::FindIgnoringCase(std::string_view key) const {
    // Only the first of several equal lower-case keys is kept, so of two keys differing just in
    // capitals the control created first is found.
    if (byLowerKey_.empty())
        for (Control* c : controls_) byLowerKey_.emplace(Lower(c->Key()), c);
    auto it = byLowerKey_.find(Lower(key));
    return it == byLowerKey_.end() ? nullptr : it->second;
}

void Form::SetCaption(std::string c) {
    if (caption_ == c) return;
    caption_ = std::move(c);
    if (FormChanged) FormChanged();
}

void Form::SetPointer(MousePointer p) {
    if (pointer_ == p) return;
    pointer_ = p;
    if (FormChanged) FormChanged();
}

FormState SaveFormState(const Form& form) {
    FormState state;
    state.reserve(form.Controls().size());
    for (const Control* c : form.Controls()) state.push_back(c->SaveState());
    return state;
}

void PutFormState(Form& form, const FormState& state) {
    const std::vector<Control*>& controls = form.Controls();
    // State i belongs to control i, so the state must come from a form with the same controls in
    // the same order.
    for (std::size_t i = 0; i < controls.size() && i < state.size(); ++i)
        controls[i]->PutState(state[i]);
}

} // namespace kv
