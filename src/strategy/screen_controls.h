// Finding the strategy screen's controls by the keys the strategy layout names.
#pragma once

#include "platform/controls/control.h"
#include "platform/controls/form.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// The control of `form` with `key` ("txtSL0day(1)"); a key spelt with other capitals
/// ("txtBuyMax") finds the same control. A missing control is a programming error
/// (std::logic_error).
Control& FindScreenControl(const Form& form, std::string_view key);

/// FindScreenControl as the expected kind; another kind is a programming error.
template <class T> T& ScreenControl(const Form& form, std::string_view key) {
    auto* c = dynamic_cast<T*>(&FindScreenControl(form, key));
    if (!c) throw std::logic_error(form.Name() + "." + std::string(key) + " is of another kind");
    return *c;
}

/// Controls of one strategy screen found before, by the number of the strategy field they
/// show: a screen applied many times (the optimizer's) finds each control once. It serves
/// one form and must not outlive it.
class ScreenControlCache {
public:
    /// The control with `key` that field number `field` shows on `form`.
    Control& Find(const Form& form, std::size_t field, std::string_view key) {
        if (field >= found_.size()) found_.resize(field + 1, nullptr);
        Control*& c = found_[field];
        if (!c) c = &FindScreenControl(form, key);
        return *c;
    }

private:
    std::vector<Control*> found_;
};

} // namespace kv
