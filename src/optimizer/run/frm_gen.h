// The generation window `frmGen` ("Choose Generation"): which generation's best results
// become strategy files, and whether those files ask for an FNU and a detail file.
#pragma once

#include "platform/controls/controls.h"

#include <functional>

namespace kv {

/// The window's controls with their design values; no control box, no minimise or
/// maximise button. Loaded afresh for every use, so both check boxes start unchecked.
struct FrmGen : Form {
    /// Every control with its design caption.
    FrmGen();

    Label lblGen{this, "lblGen"};                            ///< the instruction
    ComboBox cboGen{this, "cboGen"};                         ///< "Current Generation", ...
    CheckBox chkCreateGenFNU{this, "chkCreateGenFNU"};       ///< "Create FNU "
    CheckBox chkCreateGenDetail{this, "chkCreateGenDetail"}; ///< "Create Detail"
    CommandButton cmdGen{this, "cmdGen"};                    ///< "OK": hides the window

    /// The view's way of hiding the window, which ends its modal display.
    std::function<void()> Hide;
    /// cmdGen's Click: hides the window.
    void cmdGen_Click() {
        if (Hide) Hide();
    }
};

} // namespace kv
