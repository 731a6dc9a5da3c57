// A tabbed control: the current Tab, each tab's caption and TabEnabled / TabVisible
// flags; Click(previousTab) whenever the current tab changes.
#pragma once

#include "platform/controls/control.h"

#include <functional>
#include <string>
#include <vector>

namespace kv {

/// Tabbed dialog control; tabs are numbered from 0.
class TabStrip : public Control {
public:
    using Control::Control;

    /// Number of tabs.
    int Tabs() const { return static_cast<int>(tabs_.size()); }
    /// Sets the number of tabs (new tabs are enabled and visible, captions empty).
    void SetTabs(int n);
    /// The current tab.
    int Tab() const { return tab_; }
    /// Makes tab i current (error 380 outside 0..Tabs-1); Click runs when it changes.
    void SetTab(int i);
    /// The person chose tab i: ignored when the tab or the control is disabled.
    void PersonChoose(int i);
    /// Caption of tab i.
    const std::string& TabCaption(int i) const { return At(i).caption; }
    /// Sets the caption of tab i.
    void SetTabCaption(int i, const std::string& c);
    /// Enabled flag of tab i.
    bool TabEnabled(int i) const { return At(i).enabled; }
    /// Sets the enabled flag of tab i; disabling the current tab keeps it current and
    /// runs no Click.
    void SetTabEnabled(int i, bool e);
    /// Visible flag of tab i.
    bool TabVisible(int i) const { return At(i).visible; }
    /// Sets the visible flag of tab i.
    void SetTabVisible(int i, bool v);

    std::function<void(int previousTab)> Click; ///< the current tab changed

private:
    struct TabInfo {
        std::string caption;
        bool enabled = true;
        bool visible = true;
    };
    const TabInfo& At(int i) const;
    TabInfo& At(int i);
    std::vector<TabInfo> tabs_;
    int tab_ = 0;
};

} // namespace kv
