// Taking one Execute's values from the strategy screen, for the engine, which reads no
// control itself.
#pragma once

#include "engine/run_set_up_values.h"

namespace kv {

class FrmTab;

/// The screen's values for one Execute, as the screen shows them now.
RunSetUpValues TakeRunSetUpValues(const FrmTab& frmTab);

} // namespace kv
