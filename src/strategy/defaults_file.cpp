#include "strategy/defaults_file.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fund_prices.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "strategy/collect_defaults.h"
#include "strategy/family_list_afresh.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/reopened_values.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/screen_snapshot.h"
#include "strategy/unkept_choices.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace kv {

namespace {

constexpr const char* kFilter = "Defaults (*.DFT)|*.DFT|All (*.*)|*.*";
constexpr const char* kNotSaved = "Default file not saved";
constexpr const char* kKeptFile = "A strategy file";
constexpr const char* kKeepFile = "keep the file as it is";

// Sets the screen's common dialog up for a strategy file; the ui seam shows it.
void PrepareDialog(CommonDialog& d, const std::string& title, long flags,
                   const std::string& programDirectory) {
    d.DialogTitle = title;
    d.DefaultExt = "*.DFT";
    d.Filter = kFilter;
    d.FilterIndex = 1;
    d.InitDir = TrimBlanks(programDirectory);
    d.FileName = "*.DFT";
    d.Flags = flags;
    d.CancelError = true;
}

FileDialogRequest RequestFrom(const CommonDialog& d) {
    FileDialogRequest r;
    r.title = d.DialogTitle;
    r.filter = d.Filter;
    r.filterIndex = d.FilterIndex;
    r.defaultExtension = d.DefaultExt.rfind("*.", 0) == 0 ? d.DefaultExt.substr(2) : d.DefaultExt;
    r.initialDirectory = d.InitDir;
    r.fileName = d.FileName;
    r.overwritePrompt = (d.Flags & CommonDialog::OverwritePrompt) != 0;
    r.multiSelect = (d.Flags & CommonDialog::AllowMultiSelect) != 0;
    return r;
}

// Names the screen shows its text boxes by, for the warnings about cut texts.
std::string BoxTitle(const std::string& key) {
    static const std::pair<const char*, const char*> kTitles[] = {
        {"txtSummaryFile", "Summary file"},
        {"txtPrintdetail", "Detail file"},
        {"txtSigfile", "Signal file"},
        {"txtFnufile", "FNU file"},
        {"txtFnutitle", "FNU title"},
        {"txtFnuSymbol", "FNU symbol"},
        {"txtUseTradesig", "Trade signal file"},
        {"txtMakeSig", "Signal file made"},
        {"txtMakeSigDesc", "Signal description"}};
    for (const auto& [k, title] : kTitles)
        if (key == k) return title;
    // The symbol boxes of the stops and filters repeat in each slot: the slot is named.
    return StrategyBoxTitle(key);
}

// Why a box's text cannot be saved, naming the box as the person finds it and what it
// may hold.
std::string CollectFailureText(const CollectDefaultsError& e) {
    const std::string box = BoxTitle(e.Control());
    if (e.Number() == err::TypeMismatch) return box + ": \"" + e.Text() + "\" is not a number.";
    if (e.Number() == err::Overflow && !e.Storable().empty())
        return box + ": " + e.Text() + " is out of range; a strategy file holds " + e.Storable() +
               " there.";
    return box + ": " + e.Description();
}

// The first box the run reads whose number it cannot use, named with the values that work.
std::string UnusableValueProblem(const ApplyDefaultsTarget& target) {
    const FrmTab& tab = target.frmTab;
    // Offered the values Execute offers, the market's days and the dates as they stand.
    const long days = target.market.NumDays;
    const std::string p = ScreenParameterProblem(
        tab, ScreenTrendlineRoom(tab, static_cast<int>(days)), false, days >= 1 ? days : -1);
    return p.empty() ? p : p + ".";
}

// What a run of the screen uses that a strategy file of `collected` (the screen's record)
// cannot keep: the families or funds beyond the one family the file keeps, an end day before
// the last, and each text longer than its field (40 characters of a description, 5 of a
// symbol).
std::vector<std::string> NotKeptLines(const StrategyFileSession& s,
                                      const StrategyRecord& collected) {
    const FrmTab& tab = s.target.frmTab;
    std::vector<std::string> notKept = ChoicesNotKept(tab, collected, s.target.market);
    for (const CutText& c : TextsCutBySaving(tab))
        notKept.push_back(CutTextLine(BoxTitle(c.control), c.text, TextForField(c.text, c.width)));
    return notKept;
}

// A strategy file holds some numbers as whole numbers or Singles: a box whose run value would
// reopen as another is named by the caption the screen shows, with what it will show, before
// anything is written; so is what the file cannot keep. False when the person keeps the file
// as it was.
bool ConfirmReopenedValues(const StrategyFileSession& s, const StrategyRecord& collected) {
    std::vector<std::string> lines;
    const FrmTab& tab = s.target.frmTab;
    for (const ReopenedValue& v : ValuesReopenedOtherwise(tab, collected, s.sameRunValues))
        lines.push_back(ReopenedLine(StrategyBoxTitle(tab, v.control), v.text, v.reopened));
    // A text the run reads only the number of ("25abc", "2 5") is kept as that number.
    std::vector<std::string> kept;
    for (const ReopenedValue& v : TextsKeptAsTheirNumber(tab, collected))
        kept.push_back(KeptAsNumberLine(StrategyBoxTitle(tab, v.control), v.text, v.reopened));
    return ConfirmReopenedNumbers(s.ui, kKeptFile, "opened", lines, kKeepFile, kept,
                                  NotKeptLines(s, collected));
}

// The record the screen gives, with `base`'s spares; none when a box holds what its field
// cannot.
std::optional<StrategyRecord> ScreenRecord(const FrmTab& tab, const StrategyRecord& base,
                                           const std::string& programDirectory) {
    StrategyRecord r = base;
    try {
        CollectDefaults(r, tab, programDirectory);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
    return r;
}

// The file the screen shows as its own, as the file holds it, and the record the screen gives.
struct OwnFile {
    StrategyRecord file;
    StrategyRecord screen;
};

// The file the screen shows as its own, when the screen still gives the record it gave once
// that file was on it: the file's fields the screen shows with its usual values (a blank
// index as "SP-CP", neither option of a pair chosen) are kept as the file holds them.
std::optional<OwnFile> UntouchedFile(const StrategyFileSession& s) {
    const FrmTab& tab = s.target.frmTab;
    if (tab.openedFileRecord.empty()) return std::nullopt;
    const StrategyRecord then = DecodeStrategyRecord(tab.openedScreenRecord);
    const auto now = ScreenRecord(tab, then, s.target.programDirectory);
    if (!now || EncodeStrategyRecord(*now) != tab.openedScreenRecord) return std::nullopt;
    return OwnFile{DecodeStrategyRecord(tab.openedFileRecord), *now};
}

// Collects the screen into the session's record; false (with the message shown) when a
// box holds what its field cannot.
bool Collect(StrategyFileSession& s) {
    if (const auto own = UntouchedFile(s)) {
        // The funds chosen since, an end day moved: what the file cannot keep is still named.
        if (!ConfirmReopenedNumbers(s.ui, kKeptFile, "opened", {}, kKeepFile, {},
                                    NotKeptLines(s, own->screen)))
            return false;
        s.record = own->file;
        return true;
    }
    const std::string folder = TrimBlanks(s.target.programDirectory);
    if (const auto refused = PathsTooLongToStore(s.target.frmTab, folder); !refused.empty()) {
        // A cut path would name another file: the strategy is not saved at all.
        std::string text = std::string(kNotSaved) + "\n";
        for (const CutText& c : refused)
            text += "\n" + BoxTitle(c.control) + ": \"" + c.text + "\" is longer than the " +
                    std::to_string(c.width) + " characters a strategy file keeps for a path.";
        text += "\n\nChoose a file in " +
                (folder.empty() ? std::string("the program's folder") : folder) +
                " or a shorter path.";
        s.ui.MsgBox(text, MessageButtons::Ok, MessageIcon::Exclamation);
        return false;
    }
    // A number the run cannot use would be written only to be refused at Execute, or
    // brought into range when the file opens again: named with the values that work, before
    // the field's own bounds.
    if (const std::string problem = UnusableValueProblem(s.target); !problem.empty()) {
        s.ui.MsgBox(std::string(kNotSaved) + "\n\n" + problem, MessageButtons::Ok,
                    MessageIcon::Exclamation);
        return false;
    }
    StrategyRecord collected = s.record;
    try {
        CollectDefaults(collected, s.target.frmTab, s.target.programDirectory);
    } catch (const CollectDefaultsError& e) {
        s.ui.MsgBox(std::string(kNotSaved) + "\n\n" + CollectFailureText(e), MessageButtons::Ok,
                    MessageIcon::Exclamation);
        return false;
    }
    if (!ConfirmReopenedValues(s, collected)) return false;
    s.record = collected;
    return true;
}

// "Default file not saved", naming the file and why it was not written.
std::string NotSavedText(const std::string& path, const RuntimeError& e) {
    return SaveFailureText(kNotSaved, path, e);
}

// Why a strategy file that stands at `path` could not be read ("" when nothing stands there):
// "not found" would send the person looking for a file that is there.
std::string WhyNotReadable(const std::string& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return {};
    if (std::filesystem::is_directory(status)) return "is a folder, not a strategy file";
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in && errno != 0) return std::string("cannot be read (") + std::strerror(errno) + ")";
    return "cannot be read";
}

} // namespace

std::string DefaultsCaption(const std::string& path) {
    return "Defaults : " + path;
}

void LoadDefaultsFile(std::string& path, StrategyRecord& record, UserInterface& ui,
                      FrmTab& frmTab) {
    std::error_code ec;
    const std::uintmax_t length = std::filesystem::file_size(path, ec);
    if (!ec && length == 0) {
        ui.MsgBox("Default file - " + path +
                      " is empty: it holds no strategy. Defaults not loaded.",
                  MessageButtons::Ok, MessageIcon::Exclamation);
        path.clear();
        return;
    }
    const auto read = ReadStrategyFile(path);
    if (!read) {
        const std::string why = WhyNotReadable(path);
        if (why.empty())
            ui.MsgBox("Default file - " + path + " not found. Defaults not loaded.");
        else
            ui.MsgBox("Default file - " + path + " " + why + ". Defaults not loaded.",
                      MessageButtons::Ok, MessageIcon::Exclamation);
        path.clear();
        return;
    }
    // Shorter than the oldest strategy file: what it holds is no strategy.
    if (!ec && length < OldestStrategyFileSize) {
        ui.MsgBox("Default file - " + path + " is damaged: it holds " + std::to_string(length) +
                      " bytes, fewer than any strategy file. Defaults not loaded.",
                  MessageButtons::Ok, MessageIcon::Exclamation);
        path.clear();
        return;
    }
    record = *read;
    frmTab.lblDefault.SetCaption(DefaultsCaption(path));
}

void ApplyStrategyFile(const StrategyRecord& record, const std::string& path, UserInterface& ui,
                       ApplyDefaultsTarget& target) {
    FrmTab& tab = target.frmTab;
    tab.openedFileRecord.clear();
    tab.openedScreenRecord.clear();
    std::vector<FiledText> filed;
    ApplyDefaultsTarget putting = target;
    putting.filed = &filed;
    ApplyDefaults(record, path, putting);
    const auto applied = ScreenRecord(tab, record, target.programDirectory);
    BringLoadedFileIntoRange(tab, ui, path, filed, target.market.NumDays);
    const auto checked = ScreenRecord(tab, record, target.programDirectory);
    // An older file's missing fields take the screen's values, and values the checks moved
    // are saved as moved: such a file is saved as the screen shows it.
    std::error_code ec;
    const std::uintmax_t length = std::filesystem::file_size(path, ec);
    if (ec || length <= std::uintmax_t(MiddleStrategyFileMaxSize) || !applied || !checked) return;
    const Bytes screen = EncodeStrategyRecord(*checked);
    if (EncodeStrategyRecord(*applied) != screen) return;
    tab.openedFileRecord = EncodeStrategyRecord(record);
    tab.openedScreenRecord = screen;
}

void LoadStrategyOntoScreen(std::string& path, StrategyRecord& record, UserInterface& ui,
                            ApplyDefaultsTarget& target) {
    FrmTab& tab = target.frmTab;
    const std::string captionBefore = tab.lblDefault.Caption();
    const StrategyRecord recordBefore = record;
    const std::optional<ScreenSnapshot> screenBefore = TakeScreenSnapshot(tab, record);
    std::vector<std::uint8_t> fileBefore = tab.openedFileRecord;
    std::vector<std::uint8_t> screenRecordBefore = tab.openedScreenRecord;
    LoadDefaultsFile(path, record, ui, tab);
    if (path.empty()) return;
    // The file may name a family written since the list was filled (the optimizer's best
    // files): the families are those on disk now. A screen listing funds lists them anew
    // when the file chooses families.
    if (record.UseFamilies != 0 && tab.optSelect[0].Value()) ListFamiliesAfresh(tab);
    try {
        ApplyStrategyFile(record, path, ui, target);
    } catch (const RuntimeError& e) {
        // A damaged file must not take the program down, nor leave part of itself on the
        // screen under another file's name: the screen goes back to what it showed.
        ui.MsgBox("Default file - " + path + " could not be applied: " + e.Description(),
                  MessageButtons::Ok, MessageIcon::Exclamation);
        path.clear();
        record = recordBefore;
        if (screenBefore) {
            try {
                RestoreScreen(*screenBefore, target);
            } catch (const RuntimeError&) {
                // What the screen showed was applied before; it applies again.
            }
        }
        tab.lblDefault.SetCaption(captionBefore);
        tab.openedFileRecord = std::move(fileBefore);
        tab.openedScreenRecord = std::move(screenRecordBefore);
    }
}

void OpenStrategyFile(StrategyFileSession& s) {
    CommonDialog& dialog = s.target.frmTab.CMDialog1;
    // One file only: the record holds one strategy.
    PrepareDialog(dialog, "Select Default Values File", 0, s.target.programDirectory);
    const FileDialogResult picked = s.ui.OpenFileDialog(RequestFrom(dialog));
    if (picked.cancelled || picked.FileName().empty()) {
        s.currentDefaultsFile.clear();
        return;
    }
    dialog.FileName = picked.FileName();
    // A file that fails leaves no current file, so a Save asks for a name.
    s.currentDefaultsFile = dialog.FileName;
    LoadStrategyOntoScreen(s.currentDefaultsFile, s.record, s.ui, s.target);
}

void SaveStrategyFile(StrategyFileSession& s) {
    if (TrimBlanks(s.currentDefaultsFile).empty()) {
        SaveStrategyFileAs(s);
        return;
    }
    if (!Collect(s)) return;
    try {
        SaveStrategyRecordInPlace(s.currentDefaultsFile, s.record, s.writer);
    } catch (const RuntimeError& e) {
        s.ui.MsgBox(NotSavedText(s.currentDefaultsFile, e));
        // A file replaced, if perhaps not yet on the disk, is saved as the screen says.
        if (!e.FileReplaced()) return;
    }
}

void SaveStrategyFileAs(StrategyFileSession& s) {
    CommonDialog& dialog = s.target.frmTab.CMDialog1;
    PrepareDialog(dialog, "Select Save As Default Values File", CommonDialog::OverwritePrompt,
                  s.target.programDirectory);
    const FileDialogResult picked = s.ui.SaveFileDialog(RequestFrom(dialog));
    if (picked.cancelled || picked.FileName().empty()) {
        s.ui.MsgBox(kNotSaved);
        return;
    }
    dialog.FileName = picked.FileName();
    s.currentDefaultsFile = dialog.FileName;
    if (!Collect(s)) return;
    try {
        SaveStrategyRecordAs(s.currentDefaultsFile, s.record, s.writer);
    } catch (const RuntimeError& e) {
        s.ui.MsgBox(NotSavedText(s.currentDefaultsFile, e));
        if (!e.FileReplaced()) return;
    }
    s.target.frmTab.lblDefault.SetCaption(DefaultsCaption(s.currentDefaultsFile));
}

} // namespace kv
