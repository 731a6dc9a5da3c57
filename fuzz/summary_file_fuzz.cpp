// A summary file (.SUM) loaded into the strategy screen's summary grid, as the Summary tab
// does, and its records read as the sort and the reports read them.
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/ui/fake_user_interface.h"
#include "platform/ui/run_flags.h"
#include "results/cancel_box.h"
#include "results/summary_grid.h"
#include "results/summary_record.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    (void)kv::ReadSummaryRecords(bytes);

    kv::FrmTab frmTab;
    kv::FrmMainForm frmMain;
    kv::RunFlags control;
    kv::SummaryRecord current;
    kv::FrmCancel box{control};
    kv::FakeUserInterface ui;
    ui.SetDefaultMessageAnswer(kv::MessageAnswer::Ok);
    frmTab.txtSummaryFile.SetText(kv::fuzz::ScratchFile("FUZZ.SUM", bytes).string());
    kv::SummaryLoadContext ctx{frmTab, frmMain, control, current, box, ui};
    kv::LoadSummaryFile(ctx);
    return 0;
}
