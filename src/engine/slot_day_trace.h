// What one slot's day did to the state the slots share: the rankings it made, in order,
// and whether its steps depended on the slot's place among the others.
#pragma once

#include <string>

namespace kv {

/// The trace of the slot under test's day.
struct SlotDayTrace {
    /// One letter per ranking made, in order: 'S' sell side, 'B' buy side, 'D' Dravenhold,
    /// 'R' buy scores laid out again by the BOSS switch.
    std::string Rankings;
    /// The day's steps read the slot's place among the other slots (the Dravenhold walk).
    bool ByPlace = false;

    void Clear() {
        Rankings.clear();
        ByPlace = false;
    }
    void Ranked(char side) { Rankings.push_back(side); }
};

} // namespace kv
