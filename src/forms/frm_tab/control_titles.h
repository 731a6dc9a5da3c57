// How a person finds a control of the strategy screen: by the caption beside it and the tab
// it sits on, not by its key.
#pragma once

#include <string>
#include <string_view>

namespace kv {

class FrmTab;

/// `"Buy min" on the Strategy tab`, `"Days" of "Trailing Loss" on the Stop Loss tab`: the
/// caption of the control `key` (its own, or the nearest one before it on its tab) and its
/// tab. A control without a design is named by its key.
std::string FrmTabControlTitle(std::string_view key);

/// The same with the captions `frmTab` shows now: a caption the strategy in use relabels
/// ("EMA Period" beside the anchored momentum period under Most Anchored Momentum) as it
/// reads.
std::string FrmTabControlTitle(const FrmTab& frmTab, std::string_view key);

} // namespace kv
