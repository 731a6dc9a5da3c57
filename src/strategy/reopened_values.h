// The numbers of the strategy screen a strategy file cannot hold as the run reads them: a
// fraction in a field of whole numbers, a Single typed with more digits than it keeps. The
// file keeps its format; a save names these boxes before it writes.
#pragma once

#include "strategy/strategy_record.h"

#include <string>
#include <vector>

namespace kv {

class FrmTab;

/// A box whose number would reopen as another.
struct ReopenedValue {
    std::string control;  ///< the box's key
    std::string text;     ///< what it holds now
    std::string reopened; ///< what it shows once the file is opened
};

/// The boxes of `frmTab` whose number, saved as `collected` holds it, a run would read as
/// another number once the file is opened, in the file's order.
std::vector<ReopenedValue> ValuesReopenedOtherwise(const FrmTab& frmTab,
                                                   const StrategyRecord& collected);

} // namespace kv
