/*
 * An exact key wins; the search ignoring case runs only when that one finds nothing.
 */
#include "strategy/screen_controls.h"

namespace kv {

Control& FindScreenControl(const Form& form, std::string_view key) {
    if (Control* c = form.Find(key)) return *c;
    if (Control* c = form.FindIgnoringCase(key)) return *c;
    throw std::logic_error(form.Name() + " has no control " + std::string(key));
}

} // namespace kv
