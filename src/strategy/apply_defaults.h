// Putting a strategy record on the strategy screen, control by control, as a person's
// changes would: each control's own handler runs when its value changes.
#pragma once

#include "platform/runtime/runtime_error.h"
#include "strategy/strategy_record.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kv {

class Form;
class FrmTab;
class ScreenControlCache;
struct FiledText;
struct MarketData;

/// What applying a strategy touches besides the record.
struct ApplyDefaultsTarget {
    FrmTab& frmTab;               ///< the strategy screen
    Form* frmMain = nullptr;      ///< the main window (detail printout commands), if any
    const MarketData& market;     ///< NumDays and the calendar, for the start and end dates
    std::string dataDirectory;    ///< where generated FNU files go
    std::string programDirectory; ///< where generated detail files go
    /// The screen's controls found before (kept by a caller that applies often), if any.
    ScreenControlCache* controls = nullptr;
    /// Where to list the numbers the record put on their boxes, if anywhere.
    std::vector<FiledText>* filed = nullptr;
};

/// A field of the record that its control would not take: the control's run-time error,
/// its text prefixed with the control as the person finds it on the screen ("\"Buy and sell
/// strategy\" on the Strategy tab cannot show the file's Strategy: Invalid property value").
class ApplyDefaultsError : public RuntimeError {
public:
    /// The error `cause` raised while `field` was put on `control`.
    ApplyDefaultsError(const RuntimeError& cause, const std::string& field,
                       const std::string& control);
};

/// Puts `record` on the screen. `path` is the strategy file the record was read from: its
/// length tells the version, and fields an older version lacks get their defaults. Raises
/// error 53 when the file is missing, and ApplyDefaultsError for a field that its control
/// or the control's handler refuses.
void ApplyDefaults(const StrategyRecord& record, const std::string& path,
                   ApplyDefaultsTarget& target);

/// ApplyDefaults for a record of a file `fileLength` bytes long.
void ApplyDefaultsForLength(const StrategyRecord& record, std::uintmax_t fileLength,
                            ApplyDefaultsTarget& target);

/// "kvp0<n>": the stem of the output names generated for optimizer result n.
std::string GeneratedOutputStem(Integer resultIndex);

} // namespace kv
