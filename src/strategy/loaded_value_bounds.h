// A strategy file may hold values that no person could type: a number of funds in the
// thousands, a step of 0. The screen's own checks of a person's entries (each box's
// LostFocus handler) bring such values into range once the file is on the screen.
#pragma once

#include <string>
#include <vector>

namespace kv {

class FrmTab;
class UserInterface;

/// One value the screen's checks changed: the field, its box and the texts before and after.
struct BoundedValue {
    std::string field;   ///< "NumFundsHeld"
    std::string control; ///< "txtMany"
    std::string before;  ///< "27756"
    std::string after;   ///< "10"
};

/// Leaves each numeric box of the strategy as a person would, in layout order, and keeps
/// what its check changes. A check that changes no value changes nothing else either (the
/// start day a look-back would move stays where the file put it), so a file of values a
/// person could type is left exactly as applied. The checks show their own messages.
std::vector<BoundedValue> BringLoadedValuesIntoRange(FrmTab& frmTab);

/// The message for the changed values of the strategy file at `path`; "" when none.
std::string BoundedValuesMessage(const std::string& path, const std::vector<BoundedValue>& values);

/// After the strategy file at `path` was applied: brings its values into range and names
/// each changed field in one message.
void BringLoadedFileIntoRange(FrmTab& frmTab, UserInterface& ui, const std::string& path);

} // namespace kv
