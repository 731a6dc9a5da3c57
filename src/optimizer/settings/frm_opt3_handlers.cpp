/*
 * Reacts to the user on the genetic-algorithm screen. Wire() connects the control events to the
 * handlers, and the handlers for the two systems pass their number to CheckName and CheckWeight,
 * which hold the rules. Wrong input is reported in a message box, after which the focus returns to
 * the box concerned.
 */
#include "optimizer/settings/frm_opt3_handlers.h"

#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/opt_screen_rules.h"
#include "optimizer/settings/option_screens.h"
#include "platform/ui/user_interface.h"

namespace kv {

namespace {

std::string SystemName(int system) {
    return "System " + std::to_string(system);
}

} // namespace

std::string NegativeWeightMessage(int system) {
    return SystemName(system) + " weight must be >= 0";
}

FrmOpt3Handlers::FrmOpt3Handlers(OptionScreens& screens, FrmOpt3& form)
    : screens_(screens), f_(form) {
    Wire();
}

// The lambdas capture this, so the object has to live as long as the form can raise events. A copy
// would not be wired, as the controls would still call the first object.
void FrmOpt3Handlers::Wire() {
    f_.chkSaveStrat.Click = [this] { chkSaveStrat_Click(); };
    f_.chkSys1.Click = [this] { chkSys1_Click(); };
    f_.chkSys2.Click = [this] { chkSys2_Click(); };
    f_.txtSys1Name.LostFocus = [this] { txtSys1Name_LostFocus(); };
    f_.txtSys2Name.LostFocus = [this] { txtSys2Name_LostFocus(); };
    f_.txtSys1Weight.LostFocus = [this] { txtSys1Weight_LostFocus(); };
    f_.txtSys2Weight.LostFocus = [this] { txtSys2Weight_LostFocus(); };
}

// Clearing the tick drops the name. Ticking opens the dialog only if the text is empty or a single
// blank, since anything that sorts after " " counts as a name.
void FrmOpt3Handlers::chkSaveStrat_Click() {
    if (f_.chkSaveStrat.Value() != 1) {
        f_.txtSaveStrat.SetText("");
        f_.txtSaveStrat.SetVisible(false);
        return;
    }
    // A name already there (a loaded settings file's) is kept without asking.
    if (f_.txtSaveStrat.Text() > std::string(" ")) return;

    f_.txtSaveStrat.SetVisible(true);
    // The dialog belongs to frmOpt, so its properties are set here before each use.
    CommonDialog& d = screens_.frmOpt().CmDialog1;
    d.DialogTitle = "Select Strategy File";
    d.Filter = "Strategy (*.PRN)|*.PRN|All (*.*)|*.*";
    d.FilterIndex = 1;
    d.DefaultExt = "*.PRN";
    d.InitDir = TrimBlanks(screens_.ProgramDirectory());
    d.FileName = "*.PRN";
    d.Flags = CommonDialog::OverwritePrompt;
    d.CancelError = true;
    switch (ChooseFile(screens_.Ui(), d, true)) {
    case FileChoice::Chosen:
        f_.txtSaveStrat.SetText(d.FileName);
        break;
    // Declining undoes the tick and leaves the screen as if the box had been cleared.
    case FileChoice::Declined:
        f_.chkSaveStrat.SetValue(0);
        f_.txtSaveStrat.SetText("");
        f_.txtSaveStrat.SetVisible(false);
        break;
    case FileChoice::Failed:
        break;
    }
}

// Does nothing while the system is switched off. An empty name is reported without asking the data
// service; an unknown symbol is also erased. Any number other than 1 means system 2.
void FrmOpt3Handlers::CheckName(int system) {
    const CheckBox& sw = system == 1 ? f_.chkSys1 : f_.chkSys2;
    TextBox& name = system == 1 ? f_.txtSys1Name : f_.txtSys2Name;
    if (sw.Value() != 1) return;
    UserInterface& ui = screens_.Ui();
    if (name.Text().empty()) {
        ui.MsgBox(SystemName(system) + " Name is not valid");
        name.SetFocus();
        return;
    }
    if (SymbolKnown(screens_.Service(), name)) return;
    // The message has to be put together before the box is emptied, as it quotes the symbol.
    ui.MsgBox(SystemName(system) + " Name " + SymbolOf(name) + " is not a FastTrack fund");
    name.SetText("");
    name.SetFocus();
}

// Checks the system's own range first, then the sum. With both systems ticked and 30 in the other
// box, an entry of 120 is reported and cut to 100; the sum is then 130, so a second message
// follows and the box ends at 0.
void FrmOpt3Handlers::CheckWeight(int system) {
    const CheckBox& sw = system == 1 ? f_.chkSys1 : f_.chkSys2;
    TextBox& weight = system == 1 ? f_.txtSys1Weight : f_.txtSys2Weight;
    UserInterface& ui = screens_.Ui();
    if (sw.Value() == 1) {
        if (BoxNumber(weight) < 0) {
            ui.MsgBox(NegativeWeightMessage(system));
            weight.SetText("0");
            weight.SetFocus();
        }
        if (BoxNumber(weight) > 100) {
            ui.MsgBox(SystemName(system) + " weight must be <= 100");
            weight.SetText("100");
            weight.SetFocus();
        }
    }
    // Applies only with both systems ticked. 70 and 30 pass, as exactly 100 is allowed; above
    // that, the box being checked is reset and the other keeps its value.
    if (f_.chkSys1.Value() == 1 && f_.chkSys2.Value() == 1 &&
        BoxNumber(f_.txtSys1Weight) + BoxNumber(f_.txtSys2Weight) > 100) {
        ui.MsgBox("System 1 weight + System 2 weight must be <= 100");
        weight.SetText("0");
        weight.SetFocus();
    }
}

// A failed name check does not stop the weight check, so two messages can follow one click.
// Unticking triggers neither, because both need the switch on.
void FrmOpt3Handlers::chkSys1_Click() {
    CheckName(1);
    CheckWeight(1);
}

void FrmOpt3Handlers::chkSys2_Click() {
    CheckName(2);
    CheckWeight(2);
}

void FrmOpt3Handlers::txtSys1Name_LostFocus() {
    CheckName(1);
}

void FrmOpt3Handlers::txtSys2Name_LostFocus() {
    CheckName(2);
}

void FrmOpt3Handlers::txtSys1Weight_LostFocus() {
    CheckWeight(1);
}

void FrmOpt3Handlers::txtSys2Weight_LostFocus() {
    CheckWeight(2);
}

} // namespace kv
