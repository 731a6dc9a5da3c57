// Copying the strategy screen into the strategy record, field by field, as the layout
// says each field is taken from its control.
#pragma once

#include "platform/runtime/runtime_error.h"
#include "strategy/strategy_record.h"

#include <string>
#include <vector>

namespace kv {

class FrmTab;

/// A box whose text cannot be stored in its field (not a number, or out of range): the
/// run-time error (13 or 6) together with the box's key, its text and what the field holds.
class CollectDefaultsError : public RuntimeError {
public:
    /// The error raised while `control`, holding `text`, was read into a field that holds
    /// `storable` ("a whole number from -32768 to 32767").
    CollectDefaultsError(const RuntimeError& cause, std::string control, std::string text = {},
                         std::string storable = {})
        : RuntimeError(cause.Number(), cause.Description()), control_(std::move(control)),
          text_(std::move(text)), storable_(std::move(storable)) {}
    /// Key of the box ("txtBuymin").
    const std::string& Control() const { return control_; }
    /// The box's text.
    const std::string& Text() const { return text_; }
    /// What the box's field can hold, "" when unknown.
    const std::string& Storable() const { return storable_; }

private:
    std::string control_;
    std::string text_;
    std::string storable_;
};

/// A screen text that a strategy file cannot hold whole.
struct CutText {
    std::string control; ///< key of the box ("txtSummaryFile")
    std::string text;    ///< the box's whole text
    int width = 0;       ///< characters the file keeps
};

/// Sets every field of `record` from the screen, except the three spares, which keep what
/// the record held. The optimizer's request words become 0. A path inside
/// `programDirectory` is stored relative to it (StoredPath); a path too long for its field
/// is cut (saving refuses such a screen first: PathsTooLongToStore). Raises
/// CollectDefaultsError for a box whose text does not fit its field.
void CollectDefaults(StrategyRecord& record, const FrmTab& frmTab,
                     const std::string& programDirectory = {});

/// The path boxes whose path a strategy file cannot hold, even relative to
/// `programDirectory`, in layout order.
std::vector<CutText> PathsTooLongToStore(const FrmTab& frmTab, const std::string& programDirectory);

/// `text` as a text field of `width` bytes holds it: blank-padded, or cut, never inside a
/// character of several bytes.
std::string TextForField(const std::string& text, int width);

/// The boxes other than paths whose text is longer than its field, in layout order.
std::vector<CutText> TextsCutBySaving(const FrmTab& frmTab);

} // namespace kv
