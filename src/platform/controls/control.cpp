#include "platform/controls/control.h"

#include "platform/controls/form.h"

#include <optional>
#include <utility>

namespace kv {

Control::Control(Form* owner, std::string name, int index)
    : owner_(owner), name_(std::move(name)), index_(index) {
    if (owner_) owner_->Register(*this);
}

void Control::NoteRead() const {
    if (owner_) owner_->NoteRead(*this);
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

bool Control::PersonMayPress() const {
    if (!visible_) return false;
    if (owner_ && owner_->PressGate && !owner_->PressGate(*this)) return false;
    return enabled_;
}

void Control::PersonEdit(const std::function<void()>& edit) {
    if (owner_ && owner_->EditGate)
        owner_->EditGate(*this, edit);
    else
        edit();
}

namespace {

unsigned Bit(Aspect a) {
    return 1u << static_cast<unsigned>(a);
}

} // namespace

void Control::Notify(Aspect a, int row, int col) const {
    if (owner_ && owner_->ViewsHeld()) {
        if (a == Aspect::Focus) return;
        // A change of one line or cell is shown later as the whole list or grid.
        if (a == Aspect::ItemAdded || a == Aspect::ItemRemoved || a == Aspect::Cell)
            a = Aspect::Items;
        if (heldAspects_ == 0) owner_->HeldChange(*this);
        heldAspects_ |= Bit(a);
        return;
    }
    if (!listener_) return;
    // A view drawing the control is no read of the window's values.
    const std::optional<ReadWatchArmed> drawing =
        owner_ ? std::make_optional<ReadWatchArmed>(*owner_, false) : std::nullopt;
    listener_(a, row, col);
}

void Control::ShowHeldChanges() const {
    const unsigned held = std::exchange(heldAspects_, 0u);
    if (!listener_) return;
    const std::optional<ReadWatchArmed> drawing =
        owner_ ? std::make_optional<ReadWatchArmed>(*owner_, false) : std::nullopt;
    for (Aspect a : {Aspect::Visible, Aspect::Enabled, Aspect::Caption, Aspect::Items,
                     Aspect::Value, Aspect::Text, Aspect::Layout})
        if (held & Bit(a)) listener_(a, -1, -1);
}

namespace {

struct BaseState {
    bool visible;
    bool enabled;
    std::string tag;
};

} // namespace

std::any Control::SaveState() const {
    return BaseState{visible_, enabled_, Tag};
}

void Control::PutState(const std::any& state) {
    const auto& s = std::any_cast<const BaseState&>(state);
    SetVisible(s.visible);
    SetEnabled(s.enabled);
    Tag = s.tag;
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
