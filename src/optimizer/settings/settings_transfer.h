// Copying the option screens into the settings record and giving a record back to the
// screens. The screens stay the live store of the options: a record only carries them to a
// file and back. Giving a value to a control raises its click or change handler as a
// person's change would, so the record goes back in one fixed order of controls.
#pragma once

#include "optimizer/settings/optimizer_settings.h"

#include <string>
#include <vector>

namespace kv {

class OptionScreens;
class TextBox;

/// The optimizer run's counters that the record carries, as the run holds them.
struct OptimizerRunCounters {
    std::string currGenText;      ///< frmResults.txtCurrGen: the generation in progress
    Integer RankedRowsLast = -1;  ///< last row of the ranked population
    Integer BestRowsLast = -1;    ///< last row of the best list
    Integer resultsListCount = 0; ///< lines in frmResults.lstResults
    Integer ChromLen = 0;         ///< chromosome length
    Integer osLineCount = 0;      ///< lines in frmOS.lstOS
};

/// Fills `OptSettings` from every control of the five screens (a screen not yet open is
/// opened first, so its own load sets its values) and from the run's counters. The fields
/// no control holds keep what the record held. A box that does not hold a number is stored
/// as its leading number (0 when none); a whole number beyond the 16-bit range is stored as
/// the nearest 16-bit value.
void StoreOptimizerParams(OptimizerSettings& OptSettings, OptionScreens& screens,
                          const OptimizerRunCounters& run);

/// The boxes a settings record keeps in a 16-bit word, in the order a load gives them back.
std::vector<const TextBox*> WordBoxes(OptionScreens& screens);

/// The boxes a settings record keeps as a single-precision number.
std::vector<const TextBox*> SingleBoxes(OptionScreens& screens);

/// What a load shows in `box` (a word box) of the word `value` a file holds: the value, or the
/// default a load puts back for it (99 generations for 0).
std::string ReopenedWordText(OptionScreens& screens, const TextBox& box, Integer value);

/// True when the box's number rounds to a whole number a 16-bit word cannot hold.
bool BeyondWord(const TextBox& box);

/// A box whose text a settings file keeps cut to its field, and what a load shows of it.
struct CutOptionText {
    const TextBox* box = nullptr; ///< the box
    std::string reopened;         ///< its text as a load gives it back
};

/// The boxes of the five screens whose text is longer than its field, in the order a load
/// gives them back.
std::vector<CutOptionText> TextsCutByStoring(OptionScreens& screens);

/// Writes `settings` into the five screens in the fixed order of controls, with the
/// defaults a zero or empty field takes (out-of-sample days 85 and the last day, 99
/// generations, "SP-CP" system names...). Each date is shown again from its day index.
/// Check-box words must be 0, 1 or 2 (see SettingsProblem).
void GiveBackOptimizerParams(const OptimizerSettings& settings, OptionScreens& screens);

/// Why a record cannot be given back to the screens, or "" when it can: a check-box word
/// other than 0, 1 or 2 names a file that is not a settings file.
std::string SettingsProblem(const OptimizerSettings& settings);

} // namespace kv
