// How a person finds a control of the optimizer's option screens: by the caption beside it,
// never by its key.
#pragma once

#include <string>
#include <string_view>

namespace kv {

/// The words that name control `key` of option screen `screen` (1 to 5) as the screen shows
/// it, without the screen: `the "MMKT" box`, `"Use POP"`, `"Optimize" of "Use BOOM Option"`,
/// `the second-set switch of "Loss %"`. "" for a key the screen does not have.
std::string OptionControlTitle(int screen, std::string_view key);

/// The caption of option screen `screen` (1 to 5): "Stop Loss Parameters".
std::string OptionScreenCaption(int screen);

/// `text` with each "frmOpt2.txtlossmax" (a form's name and a control's key, as a run's
/// errors note the box they read) put as the person finds it: `the "..." box on the Stop
/// Loss Parameters screen`.
std::string WithOptionControlTitles(const std::string& text);

} // namespace kv
