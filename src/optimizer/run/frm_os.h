// The out-of-sample window `frmOS` ("Out of Sample"): one line per completed generation
// under two heading lines that the run's set-up writes.
#pragma once

#include "platform/controls/caption_controls.h"
#include "platform/controls/form.h"
#include "platform/controls/list_box.h"

namespace kv {

// clang-format off
#define KV_CONTROL(Type, name) Type name{this, #name}
// clang-format on

/// The window's controls with their design values.
class FrmOS : public Form {
public:
    /// Every control with its design value; caption "Out of Sample".
    FrmOS();

    KV_CONTROL(Label, lblOS2);  ///< "Out of Sample Results"
    KV_CONTROL(Label, lblOS1);  ///< first heading line
    KV_CONTROL(Label, lblOS);   ///< second heading line
    KV_CONTROL(ListBox, lstOS); ///< one line per completed generation
};

#undef KV_CONTROL

} // namespace kv
