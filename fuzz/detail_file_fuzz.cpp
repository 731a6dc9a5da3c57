// A detail file (.DET) loaded into the strategy screen's detail grid, as the Detail tab does.
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/ui/fake_user_interface.h"
#include "platform/ui/run_flags.h"
#include "results/cancel_box.h"
#include "results/detail_grid.h"
#include "results/detail_records.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kv::FrmTab frmTab;
    kv::FrmMainForm frmMain;
    kv::RunFlags control;
    kv::FrmCancel box{control};
    kv::FakeUserInterface ui;
    ui.SetDefaultMessageAnswer(kv::MessageAnswer::Ok);
    frmTab.txtPrintdetail.SetText(kv::fuzz::ScratchFile("FUZZ.DET", {data, size}).string());
    kv::DetailLoadContext ctx{frmTab, frmMain, control, box, ui};
    kv::LoadDetailFile(ctx);
    return 0;
}
