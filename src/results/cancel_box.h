// The modeless cancel box of the grid loads and printouts, and the meter rule of a record
// loop: the main window's meter shows the share of the file read, the event loop runs
// when that share is a multiple of 5, and Cancel stops the loop before the record is used.
#pragma once

#include "platform/controls/caption_controls.h"
#include "platform/controls/command_button.h"
#include "platform/controls/form.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kv {

class UserInterface;
struct FrmMainForm;
struct RunFlags;

/// The cancel box `frmCancel`: caption "Kelvidore Cancel", no control box, 2820 x 1440
/// twips at 3000, 2415.
struct FrmCancel : Form {
    /// The box with its design values; cmdCancel's Click sets CancelRequested.
    explicit FrmCancel(RunFlags& control);

    Label lblCancel{this, "lblCancel"};         ///< the user's text, word-wrapped
    CommandButton cmdCancel{this, "cmdCancel"}; ///< "Cancel"

    /// True from Show until Unload.
    bool Loaded() const { return loaded_; }
    /// Loads the box and shows it modeless.
    void Show();
    /// Unloads the box (nothing happens when it is not loaded).
    void Unload();
    /// The view's listener: the box was shown or unloaded.
    std::function<void()> LoadedChanged;

private:
    bool loaded_ = false;
};

/// The meter's whole percent for `bytesRead` of `length` bytes; 0 for an empty file.
int MeterPercent(std::uintmax_t bytesRead, std::uintmax_t length);

/// The progress and Cancel convention of a loop over a file's records.
class RecordLoopMeter {
public:
    /// A loop reporting to frmMain's panels and watching control.CancelRequested.
    RecordLoopMeter(FrmMainForm& frmMain, RunFlags& control, FrmCancel& box, UserInterface& ui);
    /// Meter at 0 and shown, the action caption shown, CancelRequested cleared, the box
    /// shown with `boxText`.
    void Start(const std::string& actionCaption, const std::string& boxText);
    /// After a record: sets the meter, lets the event loop run when it reaches a multiple of
    /// 5, and returns true when Cancel was pressed (the record must not be used).
    bool Step(std::uintmax_t bytesRead, std::uintmax_t length);
    /// Hides the meter and the action panel and unloads the box.
    void Finish();

private:
    FrmMainForm& frmMain_;
    RunFlags& control_;
    FrmCancel& box_;
    UserInterface& ui_;
    int pumpedAt_ = -1; ///< the meter value the event loop last ran at
};

} // namespace kv
