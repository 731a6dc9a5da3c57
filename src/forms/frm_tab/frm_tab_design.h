// The strategy screen's design, written once: every control with its kind, tab, caption or
// text, tick, visibility, enabled state and length limit. FrmTab applies it, the Qt view
// places what it lists, and the tests check it, so a missing or misspelt control shows
// up in one place.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// The kind of a control, as the design lists it.
enum class ControlKind {
    TextBox,
    CheckBox,
    OptionButton,
    ComboBox,
    ListBox,
    Label,
    Frame,
    CommandButton,
    SpinButton,
    TabStrip,
    Grid,
    CommonDialog,
    FileListBox,
};

/// Where a control sits: a tab of tabMain, or the window outside the tabs.
enum FrmTabPage : int {
    WindowLevel = -1,   ///< outside the tab control
    FundsIndexTab = 0,  ///< "Funds/Index"
    StrategyTab = 1,    ///< "Strategy"
    StopLossTab = 2,    ///< "Stop Loss"
    BuyFiltersTab = 3,  ///< "Buy Filters"
    OutputFilesTab = 4, ///< "Output Files"
    SummaryGridTab = 5, ///< "Summary Grid"
    DetailGridTab = 6,  ///< "Detail Grid"
};

/// Number of tabs of tabMain.
inline constexpr int FrmTabTabCount = 7;
/// Captions of the tabs, by tab number.
extern const std::array<const char*, FrmTabTabCount> FrmTabTabCaptions;
/// The thirteen strategies, in list order (the list index is the strategy type).
extern const std::array<const char*, 13> StrategyListCaptions;

/// One control's design.
struct ControlDesign {
    std::string key;       ///< "txtBuymin" or "chkStopLoss(3)"
    ControlKind kind;      ///< its kind
    int tab;               ///< FrmTabPage it sits on
    std::string value;     ///< text of a text box, caption of anything else
    int tick = 0;          ///< check box value; 1 = option button selected
    bool visible = true;   ///< design Visible
    bool enabled = true;   ///< design Enabled
    bool locked = false;   ///< text box the person cannot edit
    int maxLength = 0;     ///< longest typed text, 0 = no limit
    std::string container; ///< key of the frame it sits in, "" for none
};

/// Every control of the screen, in the order the view lays them out.
const std::vector<ControlDesign>& FrmTabDesign();
/// The design of `key`, or null.
const ControlDesign* FindFrmTabDesign(std::string_view key);

/// How the person names a box that has no caption beside it, by the column heading over it
/// and the row it sits in (`"Period" of "BOOM"`); "" for a box named by its nearest caption.
std::string_view FrmTabRowTitle(std::string_view key);

/// One parameter row of a stop or buy-filter slot: a label and the boxes of one array
/// (element 0 for the first range, 1 for the second) or one single box.
struct SlotParameter {
    std::string label;         ///< key of the label, left of the boxes
    std::string caption;       ///< the label's caption
    std::string box;           ///< name of the box or box array
    std::vector<int> elements; ///< elements shown in this slot; empty for a single box
    std::string text;          ///< design text of every element
};

/// One of the 18 stop and buy-filter slots as the screen lays it out.
struct SlotDesign {
    int slot;                          ///< 0..17, the index of chkStopLoss
    std::string caption;               ///< caption of chkStopLoss(slot)
    bool sellStop;                     ///< two day ranges and chkStopLoss2(slot)
    int tab;                           ///< StopLossTab or BuyFiltersTab
    std::string dayBoxes;              ///< name of the four day-bound boxes, "" for filters
    std::vector<SlotParameter> params; ///< parameter rows
    int adjustment = -1;               ///< chkAdj element shown with the slot, -1 none
    bool boxesEnabledAtDesign = true;  ///< day and parameter boxes enabled at design
};

/// The 18 slots in slot order.
const std::vector<SlotDesign>& FrmTabSlots();
/// Slot numbers in the order the "Stop Loss" tab shows them: left column, then right.
inline constexpr std::array<int, 10> StopLossTabOrder = {0, 1, 2, 3, 4, 7, 6, 8, 14, 17};
/// Slot numbers in the order the "Buy Filters" tab shows them.
inline constexpr std::array<int, 8> BuyFiltersTabOrder = {5, 9, 10, 11, 12, 13, 15, 16};

/// One grid column: width in twips and the texts of the two heading rows.
struct GridColumnDesign {
    int width;        ///< twips
    const char* row0; ///< heading row 0
    const char* row1; ///< heading row 1
};
/// The 17 columns of grdSummary.
extern const std::array<GridColumnDesign, 17> SummaryGridColumns;
/// The 22 columns of grdDetail.
extern const std::array<GridColumnDesign, 22> DetailGridColumns;

} // namespace kv
