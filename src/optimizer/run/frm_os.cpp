/*
 * Sets the out-of-sample window's fixed captions; both heading lines get none here.
 */
#include "optimizer/run/frm_os.h"

namespace kv {

FrmOS::FrmOS() : Form("frmOS") {
    SetCaption("Out of Sample");
    lblOS2.SetCaption("Out of Sample Results");
}

} // namespace kv
