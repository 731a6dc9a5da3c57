/*
 * Sets the best-results window's starting state and turns its two buttons into answers for a
 * paused run. Each click only writes a word into the shared RunControl; acting on it is left to
 * the run.
 */
#include "optimizer/run/frm_results.h"

#include "engine/run_control.h"

namespace kv {

FrmResults::FrmResults() : Form("frmResults") {
    SetCaption("Best Results");
    Label2.SetCaption("Best Results");
    Label1.SetCaption("Current Population");
    Label3.SetCaption("Diversity");
    cmdCont.SetCaption("Continue");
    cmdCont.SetVisible(false);
    cmdStop.SetCaption("Stop");
    cmdStop.SetVisible(false);
    lblCurrGen.SetCaption("Current Generation:");
    txtCurrGen.SetText("0");
    lblCurrPop.SetCaption("Current Population:");
    txtCurrPop.SetText("0");
    lstBest2.SetSorted(true);
    lstBest2.SetVisible(false);
    lstResult2.SetSorted(true);
    lstResult2.SetVisible(false);
}

FrmResultsHandlers::FrmResultsHandlers(FrmResults& form, RunControl& control)
    : f_(form), control_(control) {
    // Both callbacks capture this object, so it must live as long as the buttons can be clicked.
    f_.cmdCont.Click = [this] { cmdCont_Click(); };
    f_.cmdStop.Click = [this] { cmdStop_Click(); };
}

void FrmResultsHandlers::cmdCont_Click() {
    // A later click overwrites an earlier answer.
    control_.PauseAnswer = "cont";
}

void FrmResultsHandlers::cmdStop_Click() {
    control_.PauseAnswer = "stop";
}

} // namespace kv
