/*
 * Gives the generation window its fixed captions and wires OK's Click to cmdGen_Click, which does
 * nothing until Hide is set.
 */
#include "optimizer/run/frm_gen.h"

namespace kv {

FrmGen::FrmGen() : Form("frmGen") {
    SetCaption("Choose Generation");
    lblGen.SetCaption(
        "Please choose the generation you want used to create DFT files, then click OK.");
    chkCreateGenFNU.SetCaption("Create FNU ");
    chkCreateGenDetail.SetCaption("Create Detail");
    cmdGen.SetCaption("OK");
    cmdGen.Click = [this] { cmdGen_Click(); };
}

} // namespace kv
