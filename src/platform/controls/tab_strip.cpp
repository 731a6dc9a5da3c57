/*
 * Keeps a row of tabs and the index of the current one. Both choosing by the person and setting by
 * code end in SetTab, which notifies and then raises Click with the tab left behind. Access by
 * index goes through At, which raises error 380 outside the range.
 */
#include "platform/controls/tab_strip.h"

namespace kv {

const TabStrip::TabInfo& TabStrip::At(int i) const {
    if (i < 0 || i >= Tabs()) throw ControlError(380, "Invalid property value");
    return tabs_[static_cast<std::size_t>(i)];
}

TabStrip::TabInfo& TabStrip::At(int i) {
    if (i < 0 || i >= Tabs()) throw ControlError(380, "Invalid property value");
    return tabs_[static_cast<std::size_t>(i)];
}

void TabStrip::SetTabs(int n) {
    if (n < 1) throw ControlError(380, "Invalid property value");
    tabs_.resize(static_cast<std::size_t>(n));
    // Cutting 5 tabs to 3 while tab 4 is current makes tab 2 current, without Click.
    if (tab_ >= n) tab_ = n - 1;
    Notify(Aspect::Items);
}

void TabStrip::SetTab(int i) {
    // Called only for its range check.
    At(i);
    if (i == tab_) return;
    int previous = tab_;
    tab_ = i;
    Notify(Aspect::Value);
    Raise(Click, previous);
}

void TabStrip::PersonChoose(int i) {
    if (!At(i).enabled || !At(i).visible || i == Tab() || !PersonMayPress()) return;
    SetTab(i);
}

void TabStrip::SetTabCaption(int i, const std::string& c) {
    At(i).caption = c;
    Notify(Aspect::Items);
}

void TabStrip::SetTabEnabled(int i, bool e) {
    if (At(i).enabled == e) return;
    At(i).enabled = e;
    Notify(Aspect::Items);
}

void TabStrip::SetTabVisible(int i, bool v) {
    if (At(i).visible == v) return;
    At(i).visible = v;
    Notify(Aspect::Items);
}

} // namespace kv
