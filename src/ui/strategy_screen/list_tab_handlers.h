// The strategy screen's fund lists and result tabs: the Families/Individual choice that
// decides what the upper list holds, the search boxes above the two lists, the tab change
// that loads the result grids and offers the summary sort, and the double-click on the
// detail grid that names a fund.
#pragma once

#include "ui/strategy_screen/screen_services.h"

#include <string>

namespace kv {

class FrmTab;
class ListBox;
class TextBox;

/// The handlers of the lists, the search boxes, the tabs and the detail grid.
class ListTabHandlers {
public:
    /// Handlers over the screen and `services`, which must outlive them.
    ListTabHandlers(FrmTab& tab, ScreenServices services);

    /// Families or individual funds: refills the upper list.
    void optSelect_Click(int index);
    /// Moves the upper list to the first line that begins with the typed text.
    void txtNames_Change();
    /// Moves the money-market list to the first line that begins with the typed text.
    void txtIndex_Change();
    /// The summary sort only on the summary tab; the result tabs load their grids.
    void tabMain_Click(int previousTab);
    /// A symbol cell of the detail grid: shows the fund's name.
    void grdDetail_DblClick();

private:
    void Search(const TextBox& box, ListBox& list);

    FrmTab& t_;
    ScreenServices s_;
};

/// Wires the handlers to the controls of `tab`; they live as long as its controls.
void WireListTabHandlers(FrmTab& tab, ScreenServices services);

} // namespace kv
