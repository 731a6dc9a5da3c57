// What the strategy screen shows, kept before a strategy file is applied so that a file
// which fails part-way can be taken back off the screen.
#pragma once

#include "strategy/apply_defaults.h"
#include "strategy/strategy_record.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kv {

class FrmTab;

/// The screen as a strategy record, with what the record cannot hold whole: the texts of
/// its text fields, the individual funds selected and the two day boxes.
struct ScreenSnapshot {
    StrategyRecord record;                                  ///< the screen collected
    std::vector<std::pair<std::string, std::string>> texts; ///< text-field boxes: key, text
    std::vector<bool> namesSelected;                        ///< lstNames' selection
    std::string startDay;                                   ///< txtDayone2
    std::string endDay;                                     ///< TxtDayend2
};

/// The screen as it stands; `base` gives the spares, which the screen does not show.
/// Nothing when a box holds what its field cannot.
std::optional<ScreenSnapshot> TakeScreenSnapshot(const FrmTab& frmTab, const StrategyRecord& base);

/// Puts the snapshot back on the screen, as ApplyDefaults puts a current file.
void RestoreScreen(const ScreenSnapshot& snapshot, ApplyDefaultsTarget& target);

} // namespace kv
