/*
 * Sets the read watch on the option screens loaded at construction and gives each its earlier
 * setting back at destruction, asking IsLoaded both times so that neither step creates a screen.
 */
#include "optimizer/settings/option_screens_watch.h"

#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/option_screens.h"
#include "platform/controls/form.h"

namespace kv {

OptionScreensWatch::OptionScreensWatch(OptionScreens& screens, bool armed) : screens_(screens) {
    for (int n = 1; n <= 5; ++n)
        if (screens_.IsLoaded(n))
            before_[static_cast<std::size_t>(n - 1)] =
                OptionScreenForm(screens_, n).ArmReadWatch(armed);
}

OptionScreensWatch::~OptionScreensWatch() {
    for (int n = 1; n <= 5; ++n)
        if (screens_.IsLoaded(n))
            OptionScreenForm(screens_, n).ArmReadWatch(before_[static_cast<std::size_t>(n - 1)]);
}

} // namespace kv
