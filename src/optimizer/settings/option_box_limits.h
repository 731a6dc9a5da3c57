// The values each number box of the option screens can give a run: a box whose feature is
// on and whose number a run cannot use is refused at Start, naming the box, its screen and
// the values that work, before anything is evaluated.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kv {

class Form;
class OptionScreens;
class TextBox;

/// Option screen `n`: 1 to 5 for frmOpt to frmOpt5.
Form& OptionScreenForm(OptionScreens& screens, int n);

/// The lowest and highest value a run can use in some boxes of one screen.
struct OptionBoxLimit {
    int screen = 0;                ///< 1 to 5: frmOpt to frmOpt5
    std::vector<std::string> keys; ///< the boxes: a lowest and a highest, or one
    std::string caption;           ///< what the screen calls them
    double lowest = 0;             ///< the smallest value that works
    double highest = 0;            ///< the largest value that works
    /// True when the run reads the boxes (their feature is on).
    std::function<bool(OptionScreens&)> read;
    /// The run rounds the number to a whole one, halves to even, and keeps it in 16 bits;
    /// otherwise it keeps it as a single-precision fraction.
    bool whole = true;
    /// The run reads the number the text begins with ("12abc" 12, "abc" 0) rather than the
    /// whole text; only a number past what it holds fails.
    bool leading = false;
    /// The lowest itself does not work, only values above it.
    bool aboveLowest = false;
    /// The strategy screen's box the decoded value is put into ("txtDynPeriod(0)"); empty
    /// for a value of the optimizer's own.
    std::string feeds;
};

/// Every limit of the five screens.
const std::vector<OptionBoxLimit>& OptionBoxLimits();

/// The values a run can use in the boxes of one limit, the screens as they stand.
struct OptionBoxRange {
    double lowest = 0;
    double highest = 0;
    bool aboveLowest = false; ///< the lowest itself does not work
    bool whole = true;        ///< read as a whole number
    bool single = false;      ///< the run keeps it as a Single: a value counts as that Single
};

/// The fewest funds an evaluation ranks: its family file's members and the money-market
/// fund, less that fund where it may be excluded from the ranking; -1 while they cannot be
/// counted before the evaluation (a file not read, an optimized family).
int FewestRankedFunds(OptionScreens& screens);

/// The most the lowest Adjust Top % Pct may hold while the index is below its EMA and the
/// Top % is not left to the strategy screen: times the lowest Top % (held within what its box
/// is offered, as Start asks it to be) the group holds at most every fund. Nothing while no
/// such bound applies (the adjustment off, a lowest Top % of 0 or less, or no number there).
std::optional<double> LowestTopFactorMost(OptionScreens& screens);

/// The values `limit`'s boxes can hold for a run, with the screens as they stand: its own
/// ends, what a 16-bit count or a single holds, the market's days, the family file's funds
/// and what the strategy-screen parameter it feeds can use.
OptionBoxRange UsableOptionRange(OptionScreens& screens, const OptionBoxLimit& limit,
                                 std::optional<double> familyFunds = std::nullopt);

/// "the highest Parm1 of ... on the Optimize Parameters screen": how a message names `box`.
std::string OptionBoxName(OptionScreens& screens, const TextBox& box);

/// What a run cannot use of a box: its text, the number it holds when it is one, and the
/// values that work ("values from 1 to 32767").
struct OptionBoxUnusable {
    std::string text;
    std::optional<double> number;
    std::string values;
    std::string held; ///< as Start names it: "\"a\", not a number", "\"0x10\", read as 0", "-7"
};

/// Why a run cannot use what `box` holds, with the screens as they stand; nothing when it
/// can or no run reads it now.
std::optional<OptionBoxUnusable> OptionBoxProblem(OptionScreens& screens, const TextBox& box);

/// One refusal of Start's check: the box it refuses (none for a refusal of no one box), its
/// message, and the values it offers there with the message that offers others.
struct OptionRefusal {
    const TextBox* box = nullptr;
    std::string text;
    std::optional<OptionBoxRange> offer;
    std::function<std::string(const OptionBoxRange&)> say;
    const TextBox* cause = nullptr; ///< a box whose value brings it about, besides `box`
};

/// Every refusal of a box read by a run whose number is outside its limit, or of a pair out
/// of order, in the order Start names them. `familyRead`: false before an optimized family's
/// file is read, when the boxes held to its funds wait.
std::vector<OptionRefusal> OptionBoxRefusals(OptionScreens& screens,
                                             std::optional<double> familyFunds, bool familyRead);

/// OptionBoxRefusals of the screens whose boxes may look back (all but the Genetic Algorithm
/// Parameters screen, which stays unopened).
std::vector<OptionRefusal> LookBackBoxRefusals(OptionScreens& screens);

/// True when `box` holds a value Start would offer there (a value a run can use that leaving
/// the box leaves a run), or no run reads it now.
bool OptionBoxOffersItsValue(OptionScreens& screens, const TextBox& box);

/// The message of `first` offering only values that pass the whole check `whole` gives with
/// the candidate in its box and every other box as it stands: a candidate passes when `whole`
/// then refuses neither that box nor anything it did not refuse before. Where no value of the
/// box alone passes, the message names the other box that must change too, and to what.
std::string OfferedRefusal(OptionScreens& screens, const OptionRefusal& first,
                           const std::function<std::vector<OptionRefusal>()>& whole);

/// The refusal of the first box read by a run whose number is outside its limit, or
/// nothing when every such box holds a value that works. `familyFunds`: the funds of the
/// family file an optimized family is drawn from, once its file has been read.
std::optional<std::string> OptionBoxRefusal(OptionScreens& screens,
                                            std::optional<double> familyFunds = std::nullopt);

/// As OptionBoxRefusal before an optimized family's file is read: the boxes held to its
/// funds wait for their count, so their refusal gives the values that work at once.
std::optional<std::string> OptionBoxRefusalBeforeFamily(OptionScreens& screens);

} // namespace kv
