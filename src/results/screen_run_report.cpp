/*
 * Shows a run's calls on the windows: hourglass and caption at the start, an emptied grid when the
 * test cases begin, a row for each finished case, and the panels hidden again at the end. Cancel
 * travels the other way through one shared flag, which the button's handler sets and
 * CancelRequested reads. WireRunCancel has to be called for the button to have that handler, and
 * PumpEvents gives waiting events their turn during the run.
 */
#include "results/screen_run_report.h"

#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/ui/run_flags.h"
#include "platform/ui/user_interface.h"
#include "results/summary_grid.h"

namespace kv {

ScreenRunReport::ScreenRunReport(FrmTab& frmTab, FrmMainForm& frmMain, RunFlags& control,
                                 UserInterface& ui)
    : frmTab_(frmTab), frmMain_(frmMain), control_(control), ui_(ui) {}

void ScreenRunReport::RunStarting() {
    frmTab_.SetPointer(MousePointer::Hourglass);
    frmMain_.pnlAction.SetCaption("Executing...");
    frmMain_.pnlAction.SetVisible(true);
}

void ScreenRunReport::RunRefused(const std::string& message) {
    // Pointer and panel are put back before the message, so the person does not read it under an
    // hourglass.
    frmTab_.SetPointer(MousePointer::Default);
    frmMain_.pnlAction.SetVisible(false);
    ui_.MsgBox(message);
    // Back to the funds, where the missing choice is made.
    frmTab_.tabMain.SetTab(FundsIndexTab);
}

void ScreenRunReport::RunStopped() {
    frmMain_.pnlAction.SetVisible(false);
    frmMain_.pnlMeter.SetVisible(false);
    frmTab_.SetPointer(MousePointer::Default);
}

void ScreenRunReport::StartDayMoved(int day, const std::string& date) {
    // The day number and its date stand in two boxes and are set together to stay in step.
    frmTab_.txtDayone2.SetText(std::to_string(day));
    frmTab_.txtDayone.SetText(date);
}

void ScreenRunReport::Progress(int percent) {
    frmMain_.pnlMeter.SetFloodPercent(percent);
}

void ScreenRunReport::TestCasesStarting(bool interactive) {
    // For other runs the meter's visibility is left as it is; the grid is emptied either way.
    if (interactive) frmMain_.pnlMeter.SetVisible(true);
    // An empty summary grid on show, its sort commands off until the run ends.
    SetupSummaryGrid(frmTab_.grdSummary);
    ClearSummaryRows(frmTab_.grdSummary);
    frmTab_.tabMain.SetTab(SummaryGridTab);
    frmMain_.cmdSort.SetEnabled(false);
    frmMain_.mnuFunctionSort.SetEnabled(false);
}

void ScreenRunReport::CancelOffered() {
    // Cleared before the button appears, so that only a press made from here on counts.
    control_.CancelRequested = false;
    frmTab_.lblCancel.SetVisible(true);
    frmTab_.cmdCancel.SetVisible(true);
}

void ScreenRunReport::TestCaseFinished(const SummaryRecord& record, long testCaseNumber) {
    // The grid shows the number whole.
    AddSummaryRow(frmTab_.grdSummary, record, testCaseNumber);
}

void ScreenRunReport::RunEnded() {
    frmTab_.lblCancel.SetVisible(false);
    frmTab_.cmdCancel.SetVisible(false);
    frmMain_.pnlMeter.SetVisible(false);
    frmMain_.pnlAction.SetVisible(false);
    frmTab_.SetPointer(MousePointer::Default);
}

bool ScreenRunReport::CancelRequested() const {
    // A program that is ending cancels its run as Cancel would, and sooner.
    return control_.CancelRequested || ui_.ProgramEnding();
}

bool ScreenRunReport::ProgramClosing() const {
    return ui_.ProgramEnding();
}

void ScreenRunReport::PumpEvents() {
    ui_.ProcessEventsInRun();
}

void WireRunCancel(FrmTab& frmTab, FrmMainForm& frmMain, RunFlags& control) {
    // The handler keeps references to the main form and the flags, so both must outlive the
    // button's use of it.
    frmTab.cmdCancel.Click = [&frmMain, &control] {
        frmMain.pnlAction.SetCaption("Cancelling execution...");
        control.CancelRequested = true;
    };
}

} // namespace kv
