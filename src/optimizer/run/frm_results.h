// The best-results window `frmResults` ("Best Results"): the best list and the current
// population as shown, their hidden sorted twins, the diversity list, the progress boxes
// and the Continue and Stop buttons that answer a paused run.
#pragma once

#include "platform/controls/caption_controls.h"
#include "platform/controls/command_button.h"
#include "platform/controls/form.h"
#include "platform/controls/list_box.h"
#include "platform/controls/text_box.h"

namespace kv {

struct RunControl;

// clang-format off
#define KV_CONTROL(Type, name) Type name{this, #name}
// clang-format on

/// The window's controls with their design values.
class FrmResults : public Form {
public:
    /// Every control with its design value; caption "Best Results".
    FrmResults();

    KV_CONTROL(Label, Label2);          ///< "Best Results"
    KV_CONTROL(Label, lblResults);      ///< column heading of the best list
    KV_CONTROL(ListBox, lstBest);       ///< the best list, best first
    KV_CONTROL(Label, Label1);          ///< "Current Population"
    KV_CONTROL(ListBox, lstResults);    ///< the current population, best first
    KV_CONTROL(Label, Label3);          ///< "Diversity"
    KV_CONTROL(ListBox, lstDiversity);  ///< one diversity item per generation
    KV_CONTROL(CommandButton, cmdCont); ///< "Continue", shown only while paused
    KV_CONTROL(CommandButton, cmdStop); ///< "Stop", shown only while paused
    KV_CONTROL(Label, lblCurrGen);      ///< "Current Generation:"
    KV_CONTROL(TextBox, txtCurrGen);    ///< the generation, "0"
    KV_CONTROL(Label, lblCurrPop);      ///< "Current Population:"
    KV_CONTROL(TextBox, txtCurrPop);    ///< individuals evaluated in it, "0"
    KV_CONTROL(ListBox, lstBest2);      ///< the best list in text order (hidden, sorted)
    KV_CONTROL(ListBox, lstResult2);    ///< the current population in text order (hidden)
};

#undef KV_CONTROL

/// Continue and Stop: the answer words a paused run waits for.
class FrmResultsHandlers {
public:
    /// Wires the two buttons' Click to the handlers below.
    FrmResultsHandlers(FrmResults& form, RunControl& control);
    FrmResultsHandlers(const FrmResultsHandlers&) = delete;
    FrmResultsHandlers& operator=(const FrmResultsHandlers&) = delete;

    void cmdCont_Click(); ///< PauseAnswer := "cont"
    void cmdStop_Click(); ///< PauseAnswer := "stop"

private:
    FrmResults& f_;
    RunControl& control_;
};

} // namespace kv
