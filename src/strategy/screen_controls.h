// Finding the strategy screen's controls by the keys the strategy layout names.
#pragma once

#include "platform/controls/control.h"
#include "platform/controls/form.h"

#include <stdexcept>
#include <string>
#include <string_view>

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

} // namespace kv
