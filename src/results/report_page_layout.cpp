#include "results/report_page_layout.h"

#include "app/form/frm_main_form.h"
#include "app/form/run_control.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"

#include <string>

namespace kv {

ReportPageLayout::ReportPageLayout(Printer& printer) : printer_(printer) {}

void ReportPageLayout::EndOpenDocument() {
    printer_.EndDoc();
}

void ReportPageLayout::SetUpPrinter() {
    // A printer without this font keeps printing in its own.
    try {
        printer_.SetFont(ReportFontName, ReportFontSize);
    } catch (const RuntimeError&) {
    }
}

void ReportPageLayout::PrintLine(std::string_view text) {
    printer_.PrintLine(std::string(text));
}

void ReportPageLayout::PrintLine(std::string_view first, std::string_view second) {
    std::string line(first);
    line += second;
    printer_.PrintLine(line);
}

void ReportPageLayout::PrintEmptyLine() {
    printer_.PrintLine(" ");
}

void ReportPageLayout::CountRecordLine() {
    ++lineCounter_;
    if (lineCounter_ < ReportPageLines) return;
    printer_.NewPage();
    PrintEmptyLine();
    PrintEmptyLine();
    lineCounter_ = ReportNewPageLines;
}

void ReportPageLayout::End(bool cancelled) {
    if (cancelled)
        printer_.KillDoc();
    else
        printer_.EndDoc();
}

void ReportPageLayout::DiscardAfterFailure() {
    try {
        printer_.KillDoc();
    } catch (const RuntimeError&) {
    }
}

ReportProgress::ReportProgress(FrmMainForm& frmMain, RunControl& control, FrmCancel& box,
                               UserInterface& ui)
    : frmMain_(frmMain), control_(control), box_(box), meter_(frmMain, control, box, ui) {}

void ReportProgress::ShowMeter(const std::string& action) {
    frmMain_.pnlMeter.SetFloodPercent(0);
    frmMain_.pnlAction.SetCaption(action);
    frmMain_.pnlMeter.SetVisible(true);
    frmMain_.pnlAction.SetVisible(true);
}

void ReportProgress::ShowCancelBox() {
    control_.CancelRequested = false;
    box_.lblCancel.SetCaption(ReportCancelText);
    box_.Show();
}

bool ReportProgress::Step(std::uintmax_t bytesRead, std::uintmax_t length) {
    return meter_.Step(bytesRead, length);
}

bool ReportProgress::Cancelled() const {
    return control_.CancelRequested;
}

void ReportProgress::Finish() {
    box_.Unload();
    frmMain_.pnlMeter.SetVisible(false);
    frmMain_.pnlAction.SetVisible(false);
}

} // namespace kv
