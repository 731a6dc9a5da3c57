// The numbers Execute checks before a run: each box a run reads, with its stop, filter or
// option switched on, must hold a number the run can use: a period its indicator can
// divide by, a count of days a 16-bit day counter holds, a period loop whose last step
// stays in range, a maximum not below its minimum. A box that cannot work is named with
// its caption, its tab and the values that work.
#pragma once

#include <string>

namespace kv {

class FrmTab;

/// Why a number box of the screen cannot be used by the run ("" when every one can); a
/// trendline size above `trendlineRoom` (when 0 or more) is past what the market keeps; the
/// values offered leave a run of `marketDays` days (when 0 or more) its days to test.
std::string RunValueProblem(const FrmTab& tab, int trendlineRoom = -1, long marketDays = -1);

} // namespace kv
