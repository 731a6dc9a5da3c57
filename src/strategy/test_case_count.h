// How many test cases a run of the strategy screen makes: every period of the buy loop (the
// first pairwise range under Tallisent) times every period of the sell loop (the second),
// the sell loop left out while the sell period follows the buy period. A run numbers its
// test cases in a 16-bit count, so the loops' boxes are held to values that stay within it.
#pragma once

#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"

#include <optional>
#include <string>
#include <vector>

namespace kv {

class FrmTab;
class TextBox;

/// The most test cases a run numbers.
inline constexpr long long MostTestCases = 32767;

/// One loop of a run's test cases: its first, last and step boxes.
struct TestCaseLoop {
    const TextBox* min = nullptr;
    const TextBox* max = nullptr;
    const TextBox* step = nullptr;
};

/// The loops a run of the screen walks, the buy loop first; one while sell = buy is ticked.
std::vector<TestCaseLoop> ScreenTestCaseLoops(const FrmTab& frmTab);

/// The test cases the loops make, each box read as the run reads it, `tried` values in their
/// boxes; none while a box cannot be read.
std::optional<long long> ScreenTestCaseCount(const FrmTab& frmTab, const TriedValues& tried = {});

/// The values of `box`, the first, last or step of a loop the run walks, that keep the run's
/// test cases within MostTestCases, the other boxes as they stand; none for any other box or
/// while the others cannot be read.
std::optional<RunValueRange> TestCaseCountRange(const FrmTab& frmTab, const TextBox& box);

/// The box a refusal of too many test cases names: the last of the loop of more periods, the
/// sell loop's on a tie; null while the test cases are within MostTestCases.
const TextBox* TestCaseCountBox(const FrmTab& frmTab);

/// Why the value of TestCaseCountBox cannot run: "the 695 periods from "Min TS 2" to it,
/// times the 49 from "Min TS 1" to "Max TS 1", make 34,055 test cases, and a run numbers at
/// most 32,767 of them".
std::string TestCaseCountWhy(const FrmTab& frmTab);

} // namespace kv
