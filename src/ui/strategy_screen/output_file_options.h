// The file options of the strategy screen: the summary file, the detail file, the signal
// and FNU files a run makes, and the signal and trade-signal files it reads. Ticking an
// option with no file named asks for one in the common file dialog; cancelling offers the
// dialog again or switches the option off.
#pragma once

#include <string>

namespace kv {

class CheckBox;
class FrmTab;
class TextBox;
class UserInterface;
struct AppSettings;
struct CommonDialogSetup;
struct FrmMainForm;
struct RunControl;

/// The question shown when the file dialog of a check-box option is cancelled.
inline constexpr const char* NoFileSelectedQuestion =
    "No file selected, press OK to continue. Press cancel to select a file";

/// The handlers of the five check-box options and the summary file button.
class OutputFileOptionHandlers {
public:
    /// Handlers over the screen, the person, the folders, the grid flags and the main
    /// window's detail-printout commands (`frmMain` may be null).
    OutputFileOptionHandlers(FrmTab& tab, UserInterface& ui, const AppSettings& settings,
                             RunControl& run, FrmMainForm* frmMain);

    void chkPrintdetail_Click(); ///< "Create Detail File"
    void chkMakeSig_Click();     ///< "Make Signal File"
    void chkMakeFnu_click();     ///< "Make FNU File"
    void chkUsesigfile_Click();  ///< "Use Signal File"
    void chkUseTradeSig_Click(); ///< "Use Trade Signal"
    void cmdSummary_Click();     ///< chooses the summary file; Cancel changes nothing

private:
    enum class Option { Detail, MakeSignal, Fnu, UseSignal, TradeSignal };

    /// The steps every check-box option shares.
    void OptionClick(Option option);
    CheckBox& Switch(Option option);
    TextBox& FileBox(Option option);
    CommonDialogSetup DialogSetup(Option option) const;
    bool IsSave(Option option) const;
    void BeforeDialog(Option option);
    void AfterChoice(Option option);
    void SwitchedOff(Option option);
    /// Enables or disables the detail printout commands and the "Detail Grid" tab.
    void EnableDetailOutput(bool on);
    /// An input box pre-filled with `box`'s text; the answer (empty on Cancel) replaces it.
    void Prompt(TextBox& box, const std::string& prompt, const std::string& title);

    FrmTab& t_;
    UserInterface& ui_;
    const AppSettings& settings_;
    RunControl& run_;
    FrmMainForm* frmMain_;
};

/// Wires the handlers to the controls of `tab`; they live as long as its controls.
void WireOutputFileOptions(FrmTab& tab, UserInterface& ui, const AppSettings& settings,
                           RunControl& run, FrmMainForm* frmMain);

} // namespace kv
