// A strategy file may hold values that no person could type: a number of funds in the
// thousands, a step of 0. The screen's own checks of a person's entries (each box's
// LostFocus handler) bring such values into range once the file is on the screen, those the
// run reads: the periods and days of a stop or filter switched off are the file's to keep,
// so a strategy the program wrote opens as exactly the strategy it holds.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

class FrmTab;
class TextBox;
class UserInterface;

/// One value the screen's checks changed: the field, its box and the texts before and after.
struct BoundedValue {
    std::string field;   ///< "NumFundsHeld"
    std::string control; ///< "txtMany"
    std::string before;  ///< "27756"
    std::string after;   ///< "10"
};

/// A number a strategy file put on a box: the box's key and the file's text for it.
struct FiledText {
    std::string control; ///< "txtMaxCorr"
    std::string text;    ///< "5"
};

/// Where a box of a stop or buy filter sits: the slot (the element of chkStopLoss), its day
/// range (0 first, 1 second; a filter's boxes are all in 0) and what the box holds.
struct SlotBox {
    enum Part { From, To, Parameter };
    int slot = 0;
    int range = 0;
    Part part = Parameter;
};

/// The slot of the box `key` ("txtSL4day(2)", "txtAvgPeriod(1)", "txtTLBuySize"); none for
/// a box outside the stops and filters.
std::optional<SlotBox> SlotBoxOf(std::string_view key);

/// Whether the run reads the box `key` as the screen now stands: a stop's or filter's
/// boxes only while its range is switched on, the correlation limit's, BOOM's and BAT's
/// period only while they are on, the anchored momentum period only for those strategies.
bool LoadedValueTakesPart(const FrmTab& frmTab, std::string_view key);

/// Whether `box` keeps a file's value that its check would change, because the run reads it
/// as it stands and the program writes such values (the optimizer's minimum returns of 0).
bool LoadedValueKeptAsWritten(const TextBox& box);

/// The box `key` as the person finds it, naming its stop or filter and its day range:
/// `"Trailing" on the Stop Loss tab, second day range, to day`, `"Period" of "Dynamic" on
/// the Stop Loss tab, first day range`.
std::string StrategyBoxTitle(std::string_view key);

/// The same as the screen shows it for the strategy in use: a box whose label the strategy
/// renames ("Min Period" for "Buy min" under general anchored momentum) by that label.
std::string StrategyBoxTitle(const FrmTab& frmTab, std::string_view key);

/// Leaves each numeric box of the strategy that the run reads as a person would, in layout
/// order and again until every check accepts what it finds, and keeps what the checks
/// change; the boxes of switched-off features keep the file's values. A check that changes
/// no value changes nothing else either (the start day a look-back would move stays where
/// the file put it), so a file of values a person could type is left exactly as applied.
/// The checks show their own messages. Each changed box is listed with the text `filed`
/// gives it (what the file put there, before a check that runs at every change), else with
/// its text before the checks.
/// A box the run reads whose value it cannot use (the run's own rules, where the box has no
/// check of a person's entry or one that lets it through) takes the nearest value it can;
/// `marketDays` (when above 0) bounds the trendline sizes with the market's room.
std::vector<BoundedValue> BringLoadedValuesIntoRange(FrmTab& frmTab,
                                                     const std::vector<FiledText>& filed = {},
                                                     int marketDays = 0);

/// The message for the changed values of the strategy file at `path`, each box named as
/// `frmTab` shows it; "" when none.
std::string BoundedValuesMessage(const FrmTab& frmTab, const std::string& path,
                                 const std::vector<BoundedValue>& values);

/// After the strategy file at `path` was applied (putting `filed`): brings its values into
/// range and names each changed box in one message.
void BringLoadedFileIntoRange(FrmTab& frmTab, UserInterface& ui, const std::string& path,
                              const std::vector<FiledText>& filed = {}, int marketDays = 0);

} // namespace kv
