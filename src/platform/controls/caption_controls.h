// Controls that only show a caption: Label, Frame, and Panel (which can also show a
// percentage meter).
#pragma once

#include "platform/controls/control.h"

#include <string>
#include <utility>

namespace kv {

/// A control with a Caption.
class CaptionControl : public Control {
public:
    using Control::Control;
    /// The caption.
    const std::string& Caption() const { return caption_; }
    /// Sets the caption.
    void SetCaption(const std::string& c) {
        if (c == caption_) return;
        caption_ = c;
        Notify(Aspect::Caption);
    }

    std::any SaveState() const override { return std::pair{Control::SaveState(), caption_}; }
    void PutState(const std::any& state) override {
        const auto& [base, caption] = std::any_cast<const std::pair<std::any, std::string>&>(state);
        Control::PutState(base);
        SetCaption(caption);
    }

private:
    std::string caption_;
};

/// A label.
class Label : public CaptionControl {
public:
    using CaptionControl::CaptionControl;
};

/// A frame grouping other controls.
class Frame : public CaptionControl {
public:
    using CaptionControl::CaptionControl;
};

/// A 3-D panel; with a flood type it shows a 0-100 percentage meter.
class Panel : public CaptionControl {
public:
    using CaptionControl::CaptionControl;
    /// The meter's percentage, 0 to 100.
    int FloodPercent() const { return flood_; }
    /// Sets the meter, clamped to 0..100.
    void SetFloodPercent(int p) {
        p = p < 0 ? 0 : (p > 100 ? 100 : p);
        if (p == flood_) return;
        flood_ = p;
        Notify(Aspect::Value);
    }
    /// True when the panel shows a meter rather than its caption.
    bool IsMeter() const { return meter_; }
    /// Makes the panel a meter.
    void SetMeter(bool m) {
        meter_ = m;
        Notify(Aspect::Value);
    }

private:
    int flood_ = 0;
    bool meter_ = false;
};

} // namespace kv
