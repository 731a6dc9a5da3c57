#include "platform/controls/control.h"

#include "platform/controls/form.h"

namespace kv {

Control::Control(Form* owner, std::string name, int index)
    : owner_(owner), name_(std::move(name)), index_(index) {
    if (owner_) owner_->Register(*this);
}

std::string Control::Key() const {
    if (index_ < 0) return name_;
    return name_ + "(" + std::to_string(index_) + ")";
}

void Control::SetVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    Notify(Aspect::Visible);
}

void Control::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    Notify(Aspect::Enabled);
}

void Control::SetFocus() {
    Notify(Aspect::Focus);
}

void Control::Notify(Aspect a, int row, int col) const {
    if (listener_) listener_(a, row, col);
}

Control::Guard::Guard(Control& control) : c(control) {
    // A refusal that sets a box back re-enters its handler once or twice; a handler that
    // keeps re-entering itself is a fault, reported as the run time's stack overflow.
    if (c.depth_ >= MaxNesting) throw ControlError(28, "Out of stack space");
    ++c.depth_;
}

Control::Guard::~Guard() {
    --c.depth_;
}

} // namespace kv
