/*
 * Lays the design table over controls already built as members.
 */
#include "optimizer/settings/frm_opt1.h"

namespace kv {

FrmOpt::FrmOpt() : Form("frmOpt") {
    SetCaption("Optimize Parameters");
    ApplyScreenDesign(*this, FrmOptDesign());
}

} // namespace kv
