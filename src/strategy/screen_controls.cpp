#include "strategy/screen_controls.h"

#include <algorithm>
#include <cctype>

namespace kv {

namespace {

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

Control& FindScreenControl(const Form& form, std::string_view key) {
    if (Control* c = form.Find(key)) return *c;
    for (Control* c : form.Controls())
        if (SameIgnoringCase(c->Key(), key)) return *c;
    throw std::logic_error(form.Name() + " has no control " + std::string(key));
}

} // namespace kv
