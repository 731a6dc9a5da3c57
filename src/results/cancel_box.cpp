/*
 * Shows progress and a way to cancel around a loop over records. Start resets the meter and the
 * cancel flag and shows the box, Step reports progress and returns whether to stop, and Finish
 * hides it all. The button only sets the shared flag, and the loop ends when its caller acts on
 * Step's result.
 */
#include "results/cancel_box.h"

#include "forms/frm_main/frm_main_form.h"
#include "platform/runtime/integer_math.h"
#include "platform/ui/run_flags.h"
#include "platform/ui/user_interface.h"

namespace kv {

FrmCancel::FrmCancel(RunFlags& control) : Form("frmCancel") {
    SetCaption("Kelvidore Cancel");
    cmdCancel.SetCaption("Cancel");
    // The flags are captured by reference, so they must outlive this button.
    cmdCancel.Click = [&control] { control.CancelRequested = true; };
}

void FrmCancel::Show() {
    if (loaded_) return;
    // Set before the callback, so that code it runs sees the new state and a nested Show does
    // nothing.
    loaded_ = true;
    if (LoadedChanged) LoadedChanged();
}

void FrmCancel::Unload() {
    if (!loaded_) return;
    loaded_ = false;
    if (LoadedChanged) LoadedChanged();
}

int MeterPercent(std::uintmax_t bytesRead, std::uintmax_t length) {
    if (length == 0) return 0;
    // Divided as doubles, since whole-number division would give 0 until the end: 1 of 4 bytes is
    // 25.
    const double share = static_cast<double>(bytesRead) / static_cast<double>(length) * 100.0;
    return static_cast<int>(RoundHalfEven(share));
}

RecordLoopMeter::RecordLoopMeter(FrmMainForm& frmMain, RunFlags& control, FrmCancel& box,
                                 UserInterface& ui)
    : frmMain_(frmMain), control_(control), box_(box), ui_(ui) {}

void RecordLoopMeter::Start(const std::string& actionCaption, const std::string& boxText) {
    frmMain_.pnlMeter.SetFloodPercent(0);
    // No percentage equals -1, so a first reading of 0 still runs the event loop.
    pumpedAt_ = -1;
    frmMain_.pnlAction.SetCaption(actionCaption);
    frmMain_.pnlMeter.SetVisible(true);
    frmMain_.pnlAction.SetVisible(true);
    // Without this a cancel left from an earlier run would stop the new one at its first Step.
    control_.CancelRequested = false;
    box_.lblCancel.SetCaption(boxText);
    box_.Show();
}

bool RecordLoopMeter::Step(std::uintmax_t bytesRead, std::uintmax_t length) {
    frmMain_.pnlMeter.SetFloodPercent(MeterPercent(bytesRead, length));
    // Once per multiple of 5, not after every record that leaves the meter there: with a
    // grid in view each pass repaints it, and thousands of records took minutes.
    const int percent = frmMain_.pnlMeter.FloodPercent();
    if (percent % 5 == 0 && percent != pumpedAt_) {
        pumpedAt_ = percent;
        ui_.ProcessEvents();
    }
    return control_.CancelRequested;
}

void RecordLoopMeter::Finish() {
    frmMain_.pnlMeter.SetVisible(false);
    frmMain_.pnlAction.SetVisible(false);
    box_.Unload();
}

} // namespace kv
