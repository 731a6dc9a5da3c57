// What one slot's day did to the state the slots share: the rankings it made, in order,
// and whether its steps depended on the slot's place among the others.
#pragma once

#include "platform/runtime/types.h"

#include <limits>
#include <string>

namespace kv {

inline constexpr Integer IntegerMax = std::numeric_limits<Integer>::max();

/// The trace of the slot under test's day.
struct SlotDayTrace {
    /// One letter per ranking made, in order: 'S' sell side, 'B' buy side, 'D' Dravenhold,
    /// 'R' buy scores laid out again by the BOSS switch.
    std::string Rankings;
    /// The day's steps read the slot's place among the other slots (the Dravenhold walk).
    bool ByPlace = false;
    /// The last slot alike to the one under test (holding and valued the same) whose place
    /// gives the same answer: a slot alike further on stands one place further down.
    Integer SameAnswerUpTo = IntegerMax;
    /// The day traded (a sale, a close or a market-risk move), which reads the slot's amounts.
    bool Traded = false;

    void Clear() {
        Rankings.clear();
        ByPlace = false;
        SameAnswerUpTo = IntegerMax;
        Traded = false;
    }
    void Ranked(char side) { Rankings.push_back(side); }
};

} // namespace kv
