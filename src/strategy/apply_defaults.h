// Putting a strategy record on the strategy screen, control by control, as a person's
// changes would: each control's own handler runs when its value changes.
#pragma once

#include "strategy/strategy_record.h"

#include <cstdint>
#include <string>

namespace kv {

class Form;
class FrmTab;
struct MarketData;

/// What applying a strategy touches besides the record.
struct ApplyDefaultsTarget {
    FrmTab& frmTab;               ///< the strategy screen
    Form* frmMain = nullptr;      ///< the main window (detail printout commands), if any
    const MarketData& market;     ///< NumDays and the calendar, for the start and end dates
    std::string dataDirectory;    ///< where generated FNU files go
    std::string programDirectory; ///< where generated detail files go
};

/// Puts `record` on the screen. `path` is the strategy file the record was read from: its
/// length tells the version, and fields an older version lacks get their defaults. Raises
/// error 53 when the file is missing, and any error a control or handler raises.
void ApplyDefaults(const StrategyRecord& record, const std::string& path,
                   ApplyDefaultsTarget& target);

/// ApplyDefaults for a record of a file `fileLength` bytes long.
void ApplyDefaultsForLength(const StrategyRecord& record, std::uintmax_t fileLength,
                            ApplyDefaultsTarget& target);

/// "kvp0<n>": the stem of the output names generated for optimizer result n.
std::string GeneratedOutputStem(Integer resultIndex);

} // namespace kv
