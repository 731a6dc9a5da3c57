// When a ranking reads the BOOM and BAT minimums: the run's check converts a minimum, and
// refuses one it cannot convert, only when the ranking reads it.
#pragma once

namespace kv {

/// The strategy list's index of SlopeSlope, the one ranking a BAT anchor moves.
inline constexpr int BatAnchoredStrategy = 3;

/// The rankings read the BOOM minimum only while BOOM is ticked.
constexpr bool BoomMinimumRead(bool boomTicked) {
    return boomTicked;
}

/// The slope ranking reads the BAT minimum only while BAT is ticked under SlopeSlope.
constexpr bool BatMinimumRead(bool batTicked, int strategy) {
    return batTicked && strategy == BatAnchoredStrategy;
}

} // namespace kv
