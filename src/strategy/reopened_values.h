// The numbers of the strategy screen a strategy file cannot hold as the run reads them: a
// fraction in a field of whole numbers, a Single typed with more digits than it keeps. The
// file keeps its format; a save names these boxes before it writes.
#pragma once

#include "strategy/strategy_record.h"

#include <functional>
#include <string>
#include <vector>

namespace kv {

class FrmTab;
class TextBox;
class UserInterface;

/// A box whose number would reopen as another.
struct ReopenedValue {
    std::string control;  ///< the box's key
    std::string text;     ///< what it holds now
    std::string reopened; ///< what it shows once the file is opened
};

/// Whether a run of the screen would take the same values of `box` were it to hold `text`
/// as it takes of what the box holds now, each converted as the run converts it.
using SameRunValues = std::function<bool(const TextBox& box, const std::string& text)>;

/// The boxes of `frmTab` a run reads whose number, saved as `collected` holds it, the run
/// would take as another value once the file is opened, in the file's order. `same` tells
/// the run's values apart; without it, the numbers the texts read are compared.
std::vector<ReopenedValue> ValuesReopenedOtherwise(const FrmTab& frmTab,
                                                   const StrategyRecord& collected,
                                                   const SameRunValues& same = {});

/// The boxes of `frmTab` whose text holds more than the number a run reads of it ("25abc",
/// "2 5"): the file keeps that number, as `collected` holds it, and the box shows it once the
/// file is opened. In the file's order.
std::vector<ReopenedValue> TextsKeptAsTheirNumber(const FrmTab& frmTab,
                                                  const StrategyRecord& collected);

/// "Buy Max: 1.5 will reopen as 2": a message's line for a box named `box`.
std::string ReopenedLine(const std::string& box, const std::string& text,
                         const std::string& reopened);

/// "Sell max: 25abc is read as 25": a message's line for a box whose text the file keeps as
/// the number a run reads of it.
std::string KeptAsNumberLine(const std::string& box, const std::string& text,
                             const std::string& kept);

/// Asks through `ui`, before `file` ("A strategy file") is written, whether to save it though
/// the boxes `lines` name will show other numbers once it is `opened` ("opened", "loaded"),
/// those `keptLines` name only the number a run reads of them, and the file cannot keep what
/// `notKeptLines` name (a family list, a text longer than its field): true when there are
/// none or the person presses OK. `cancel` says what Cancel does.
bool ConfirmReopenedNumbers(UserInterface& ui, const std::string& file, const std::string& opened,
                            const std::vector<std::string>& lines, const std::string& cancel,
                            const std::vector<std::string>& keptLines = {},
                            const std::vector<std::string>& notKeptLines = {});

/// "Summary file: \"...\" will reopen as \"...\"": a message's line for a text `box` holds
/// that its file keeps only as `kept`.
std::string CutTextLine(const std::string& box, const std::string& text, const std::string& kept);

} // namespace kv
