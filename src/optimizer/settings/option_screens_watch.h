// A run under way reads the person's option screens only when it takes them (at Start, and
// when it checks a complete edit): a watch over their reads sees no other.
#pragma once

#include <array>

namespace kv {

class OptionScreens;

/// Arms (or disarms) the read watch of each option screen made, for as long as it lives;
/// then puts each back as it was.
class OptionScreensWatch {
public:
    OptionScreensWatch(OptionScreens& screens, bool armed);
    ~OptionScreensWatch();
    OptionScreensWatch(const OptionScreensWatch&) = delete;
    OptionScreensWatch& operator=(const OptionScreensWatch&) = delete;

private:
    OptionScreens& screens_;
    std::array<bool, 5> before_{};
};

} // namespace kv
