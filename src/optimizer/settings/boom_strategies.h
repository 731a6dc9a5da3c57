// The strategies an optimizer individual runs with BOOM on when BOOM is drawn: the decoding
// turns it off for the others, and Start's checks of the values BOOM changes follow it.
#pragma once

namespace kv {

/// BOOM goes with rank/rank (0), slope/slope (3), UPI (7), MAM (10) and Sharpe (12).
constexpr bool BoomDrawnUnder(int strategy) {
    return strategy == 0 || strategy == 3 || strategy == 7 || strategy == 10 || strategy == 12;
}

} // namespace kv
