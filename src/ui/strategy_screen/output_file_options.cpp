/*
 * Runs the file options of the strategy screen. The five check boxes go through OptionClick, which
 * looks up the switch, file box and dialog of the option, asks for a file and then runs the steps
 * peculiar to that option; clearing a tick empties the file box and undoes those steps. The
 * summary button has its own shorter path. Choosing a detail or summary file also clears the
 * matching loaded flag in the shared RunControl.
 */
#include "ui/strategy_screen/output_file_options.h"

#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/user_interface.h"
#include "ui/strategy_screen/common_dialog.h"
#include "ui/strategy_screen/guarded_handler.h"

#include <filesystem>
#include <memory>

namespace kv {

namespace {

// Index of the tab in tabMain; it must change if the tabs are reordered.
constexpr int DetailGridTab = 6;

std::string SigFolder(const std::string& dataDirectory) {
    return (std::filesystem::path(dataDirectory) / "SIG").string();
}

} // namespace

OutputFileOptionHandlers::OutputFileOptionHandlers(FrmTab& tab, UserInterface& ui,
                                                   const AppSettings& settings, RunControl& run,
                                                   FrmMainForm* frmMain)
    : t_(tab), ui_(ui), settings_(settings), run_(run), frmMain_(frmMain) {}

// The last option leaves the switch and is answered by the final return, so every path returns a
// control. FileBox and DialogSetup follow the same pattern, and a new option needs a case in each
// of them.
CheckBox& OutputFileOptionHandlers::Switch(Option option) {
    switch (option) {
    case Option::Detail:
        return t_.chkPrintDetail;
    case Option::MakeSignal:
        return t_.chkMakeSig;
    case Option::Fnu:
        return t_.chkMakeFNU;
    case Option::UseSignal:
        return t_.chkUseSigFile;
    case Option::TradeSignal:
        break;
    }
    return t_.chkUseTradeSig;
}

TextBox& OutputFileOptionHandlers::FileBox(Option option) {
    switch (option) {
    case Option::Detail:
        return t_.txtPrintdetail;
    case Option::MakeSignal:
        return t_.txtMakeSig;
    case Option::Fnu:
        return t_.txtFnufile;
    case Option::UseSignal:
        return t_.txtSigfile;
    case Option::TradeSignal:
        break;
    }
    return t_.txtUseTradesig;
}

// Options that write a file are saves; the two that read one are opens. The answer picks the kind
// of dialog and has to agree with the flags DialogSetup gives.
bool OutputFileOptionHandlers::IsSave(Option option) const {
    return option == Option::Detail || option == Option::MakeSignal || option == Option::Fnu;
}

// Signal files are made in and read from the SIG folder below the data directory, while trade
// signals and detail files start in the program directory and FNU files in the data directory
// itself.
CommonDialogSetup OutputFileOptionHandlers::DialogSetup(Option option) const {
    const long save = CommonDialog::OverwritePrompt;
    const long open = CommonDialog::AllowMultiSelect;
    switch (option) {
    case Option::Detail:
        return {"Select Detail File", "Detail (*.DET)|*.DET|All (*.*)|*.*",
                settings_.ProgramDirectory, "DET", save};
    case Option::MakeSignal:
        return {"Select Signal File", "Signal (*.SIG)|*.SIG|All (*.*)|*.*",
                SigFolder(settings_.DataDirectory), "SIG", save};
    case Option::Fnu:
        return {"Select FNU File", "FNU (*.FNU)|*.FNU|", settings_.DataDirectory, "FNU", save};
    case Option::UseSignal:
        return {"Select Signal File", "Signal (*.SIG)|*.SIG|", SigFolder(settings_.DataDirectory),
                "SIG", open};
    case Option::TradeSignal:
        break;
    }
    return {"Select Signal File", "Signal (*.SIG)|*.SIG|", settings_.ProgramDirectory, "SIG", open};
}

// The tab follows the option even when there is no main window; only the two print commands need
// one.
void OutputFileOptionHandlers::EnableDetailOutput(bool on) {
    t_.tabMain.SetTabEnabled(DetailGridTab, on);
    if (!frmMain_) return;
    frmMain_->cmdPrintDetail.SetEnabled(on);
    frmMain_->mnuFilePrintDetail.SetEnabled(on);
}

// Shows the fields that belong to the option before the dialog opens. If the person then gives up
// the option, SwitchedOff has to hide them again, so the two methods must be kept in step.
void OutputFileOptionHandlers::BeforeDialog(Option option) {
    switch (option) {
    case Option::Detail:
    case Option::TradeSignal:
        break;
    case Option::MakeSignal:
        t_.txtMakeSigDesc.SetVisible(true);
        t_.lblMakeSigDesc.SetVisible(true);
        break;
    case Option::Fnu:
        t_.lblFnutitle.SetVisible(true);
        t_.txtFnutitle.SetVisible(true);
        t_.lblFnuSymbol.SetVisible(true);
        t_.txtFnuSymbol.SetVisible(true);
        break;
    case Option::UseSignal:
        // A signal file puts the market risk fields in the place of the balance choice;
        // SwitchedOff swaps them back.
        t_.chkBalanceFunds.SetVisible(false);
        t_.spnMarketRisk.SetVisible(true);
        t_.txtMarketRisk.SetVisible(true);
        t_.lblMarketRisk.SetVisible(true);
        break;
    }
}

void OutputFileOptionHandlers::Prompt(TextBox& box, const std::string& prompt,
                                      const std::string& title) {
    const std::optional<std::string> answer = ui_.InputBox({prompt, title, box.Text()});
    // Cancel gives no answer, and the box is then emptied instead of keeping its old text.
    box.SetText(answer.value_or(std::string()));
}

// Runs only once a file name is in its box, so a cancelled dialog never leads to these questions
// or enables the detail output.
void OutputFileOptionHandlers::AfterChoice(Option option) {
    switch (option) {
    case Option::Detail:
        EnableDetailOutput(true);
        run_.DetailGridLoaded = false;
        break;
    case Option::MakeSignal:
        Prompt(t_.txtMakeSigDesc, "Please enter Signal file Desc", "Signal file Desc");
        break;
    case Option::Fnu:
        Prompt(t_.txtFnutitle, "Please enter FNU file title", "FNU file title");
        Prompt(t_.txtFnuSymbol, "Please enter FNU file symbol", "FNU file symbol");
        break;
    case Option::UseSignal:
    case Option::TradeSignal:
        break;
    }
}

// Runs for every click that leaves the box unticked, including the one OptionClick causes itself
// when the person goes on without a file.
void OutputFileOptionHandlers::SwitchedOff(Option option) {
    switch (option) {
    case Option::Detail:
        EnableDetailOutput(false);
        run_.DetailGridLoaded = false;
        break;
    case Option::MakeSignal:
        t_.txtMakeSigDesc.SetText("");
        t_.txtMakeSigDesc.SetVisible(false);
        t_.lblMakeSigDesc.SetVisible(false);
        break;
    case Option::Fnu:
        // The two labels keep whatever visibility they have.
        for (TextBox* b : {&t_.txtFnutitle, &t_.txtFnuSymbol}) {
            b->SetText("");
            b->SetVisible(false);
        }
        break;
    case Option::UseSignal:
        t_.chkBalanceFunds.SetVisible(true);
        t_.spnMarketRisk.SetVisible(false);
        t_.txtMarketRisk.SetVisible(false);
        t_.lblMarketRisk.SetVisible(false);
        break;
    case Option::TradeSignal:
        break;
    }
}

// There are three ways through: unticked clears the option, ticked with a file already named asks
// nothing, and ticked with an empty file box opens the dialog. The dialog path ends with a file
// name, with the option switched off, or with an error message.
void OutputFileOptionHandlers::OptionClick(Option option) {
    CheckBox& box = Switch(option);
    TextBox& file = FileBox(option);
    if (box.Value() != 1) {
        file.SetText("");
        file.SetVisible(false);
        SwitchedOff(option);
        return;
    }
    if (!file.Text().empty()) {
        // A strategy being applied names its file before it ticks the box.
        if (option == Option::Detail) run_.DetailGridLoaded = false;
        return;
    }
    try {
        file.SetVisible(true);
        BeforeDialog(option);
        SetUpCommonDialog(t_.CMDialog1, DialogSetup(option));
        // Cancel raises a runtime error. The loop then asks whether to go on without a file, and a
        // refusal shows the dialog again with the settings made before the loop.
        for (;;) {
            try {
                ShowCommonDialog(t_.CMDialog1, ui_, IsSave(option));
                break;
            } catch (const RuntimeError& e) {
                // Any other error leaves the loop for the outer handler, which reports it, so a
                // failing dialog is not offered over and over.
                if (!IsDialogCancel(e.Number())) throw;
            }
            if (GoOnWithoutAFile(ui_, NoFileSelectedQuestion)) {
                box.SetValue(0); // runs the switched-off steps of this handler
                // The tick goes first, so that the steps run by the click have finished before the
                // file box is emptied and hidden here.
                file.SetText("");
                file.SetVisible(false);
                return;
            }
        }
        file.SetText(t_.CMDialog1.FileName);
        AfterChoice(option);
    } catch (const RuntimeError& e) {
        ui_.MsgBox("error: " + std::to_string(e.Number()) + " " + e.Description());
        // Only the FNU option ends the program after an error; for the others the message is all
        // that happens.
        if (option == Option::Fnu) ui_.EndProgram();
    }
}

void OutputFileOptionHandlers::chkPrintdetail_Click() {
    OptionClick(Option::Detail);
}

void OutputFileOptionHandlers::chkMakeSig_Click() {
    OptionClick(Option::MakeSignal);
}

void OutputFileOptionHandlers::chkMakeFnu_click() {
    OptionClick(Option::Fnu);
}

void OutputFileOptionHandlers::chkUsesigfile_Click() {
    OptionClick(Option::UseSignal);
}

void OutputFileOptionHandlers::chkUseTradeSig_Click() {
    OptionClick(Option::TradeSignal);
}

void OutputFileOptionHandlers::cmdSummary_Click() {
    try {
        SetUpCommonDialog(t_.CMDialog1,
                          {"Select Summary File", "Defaults (*.SUM)|*.SUM|ALL (*.*)|*.*",
                           settings_.ProgramDirectory, "SUM", CommonDialog::OverwritePrompt});
        // The text box is written only after this returns, so a dialog that raises an error
        // changes neither the file name nor the loaded flag.
        ShowCommonDialog(t_.CMDialog1, ui_, true);
    } catch (const RuntimeError&) {
        return; // Cancel or any failure of the dialog: the summary file stays as it was
    }
    t_.txtSummaryFile.SetText(t_.CMDialog1.FileName);
    // The grid no longer matches the newly named file, so it counts as not loaded.
    run_.SummaryGridLoaded = false;
}

void WireOutputFileOptions(FrmTab& tab, UserInterface& ui, const AppSettings& settings,
                           RunControl& run, FrmMainForm* frmMain) {
    // Each closure holds a shared pointer to the handlers. The screen, settings and run control
    // are held by reference and have to outlive the controls.
    auto h = std::make_shared<OutputFileOptionHandlers>(tab, ui, settings, run, frmMain);
    tab.chkPrintDetail.Click = GuardedHandler(ui, [h] { h->chkPrintdetail_Click(); });
    tab.chkMakeSig.Click = GuardedHandler(ui, [h] { h->chkMakeSig_Click(); });
    tab.chkMakeFNU.Click = GuardedHandler(ui, [h] { h->chkMakeFnu_click(); });
    tab.chkUseSigFile.Click = GuardedHandler(ui, [h] { h->chkUsesigfile_Click(); });
    tab.chkUseTradeSig.Click = GuardedHandler(ui, [h] { h->chkUseTradeSig_Click(); });
    tab.cmdSummary.Click = GuardedHandler(ui, [h] { h->cmdSummary_Click(); });
}

} // namespace kv
