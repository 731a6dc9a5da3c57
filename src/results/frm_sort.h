// The sort screen's controls: the key list, the two order options and the Sort and Cancel
// buttons. The screen exists only while it is open; every opening starts from the design.
#pragma once

#include "platform/controls/caption_controls.h"
#include "platform/controls/combo_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/control_array.h"
#include "platform/controls/form.h"
#include "platform/controls/option_button.h"

#include <functional>

namespace kv {

/// The sort screen `frmSort`: caption "Kelvidore Sort", modeless, 5115 x 3060 twips.
struct FrmSort : Form {
    /// The screen with its design values, not loaded.
    FrmSort();

    // In tab order.
    Frame fraSort{this, "fraSort"}; ///< "Sort Order"
    ControlArray<OptionButton> OptSort{this, "OptSort", 0,
                                       1};      ///< "Ascending Order", "Descending Order"
    ComboBox cboSort{this, "cboSort"};          ///< the seventeen keys, no typing
    Label lblSort{this, "lblSort"};             ///< "Sort Field:"
    CommandButton cmdSort{this, "cmdSort"};     ///< "Sort"
    CommandButton cmdCancel{this, "cmdCancel"}; ///< "Cancel"
    OptionGroup OptSortGroup;                   ///< the two order options

    /// True from Load until Unload.
    bool Loaded() const { return loaded_; }
    /// Loads the screen from its design when it is not loaded: no key listed, and
    /// "Ascending Order" selected, as the focus lands on it.
    void Load();
    /// Loads the screen when needed and shows it in front, modeless.
    void Show();
    /// Closes the screen and discards what it holds.
    void Unload();

    /// The view's listener: the screen is to be shown and brought forward.
    std::function<void()> Shown;
    /// The view's listener: the screen was unloaded.
    std::function<void()> Unloaded;

private:
    void Design();
    bool loaded_ = false;
};

} // namespace kv
