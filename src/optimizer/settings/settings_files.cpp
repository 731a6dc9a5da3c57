/*
 * Moves the option screens' values into parameter and restart files and back. Before a save, a
 * caller can ask which values would reopen differently, which texts would be cut and which values
 * the file cannot take; the two save functions do not ask this themselves. Saving fills the
 * settings record from the screens and then replaces the file with its encoded bytes. Loading
 * reads and checks the whole file first, and only then changes the record, the screens and the
 * run.
 */
#include "optimizer/settings/settings_files.h"

#include "optimizer/settings/box_number.h"
#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/option_screens.h"
#include "platform/controls/form.h"
#include "platform/controls/text_box.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "strategy/reopened_values.h"

#include <cctype>
#include <functional>
#include <limits>
#include <utility>

namespace kv {

namespace {

// "The file <path> <what>. Nothing was loaded."
void Refuse(OptionScreens& screens, const std::filesystem::path& path, const std::string& what) {
    screens.Ui().MsgBox("The file " + path.string() + " " + what + ". Nothing was loaded.",
                        MessageButtons::Ok, MessageIcon::Exclamation);
}

// A box Start reads by its whole text whose text is no number: the file would keep only
// its leading number (" " as 0, "1 000" as 1), a value other than the one the box holds.
bool NotStoredAsHeld(OptionScreens& screens, const TextBox& box) {
    bool whole = false;
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        Form& form = OptionScreenForm(screens, limit.screen);
        // The box is matched by address, not by key. One that no limit lists, or that is listed
        // only as read by its leading number, is not judged here and gives false.
        for (const std::string& key : limit.keys)
            if (form.Find(key) == &box && !limit.leading) whole = true;
    }
    if (!whole) return false;
    try {
        StrictNumber(box.Text());
        return false;
    } catch (const RuntimeError&) {
        return true;
    }
}

// How a message names `box`, from a capital letter.
std::string CapitalName(OptionScreens& screens, const TextBox& box) {
    std::string name = OptionBoxName(screens, box);
    if (!name.empty()) name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

} // namespace

std::vector<std::string> OptionValuesReopenedOtherwise(OptionScreens& screens) {
    std::vector<std::string> changed;
    const auto add = [&](const TextBox& box, const std::string& reopened) {
        // Numbers are compared, not texts, so 1.50 reopening as 1.5 adds no line.
        if (LenientNumber(reopened) == BoxNumber(box)) return;
        std::string text = box.Text();
        // Only spaces are trimmed. A text of nothing but spaces is emptied by the first erase; the
        // second then finds npos, and npos + 1 is 0, which is a valid start in an empty string.
        text.erase(0, text.find_first_not_of(' '));
        text.erase(text.find_last_not_of(' ') + 1);
        changed.push_back(ReopenedLine(CapitalName(screens, box), text, reopened));
    };
    // Boxes the file cannot take are left to WordsRefusal; the range test also comes before CInt,
    // so only values a 16-bit number can hold are converted.
    for (const TextBox* box : WordBoxes(screens))
        if (!NotStoredAsHeld(screens, *box) && !BeyondWord(*box))
            add(*box, ReopenedWordText(screens, *box, CInt(BoxNumber(*box))));
    // A Single has 24 significant bits: 16777217 is stored as 16777216, which no longer equals the
    // box's number, so a line is added.
    for (const TextBox* box : SingleBoxes(screens))
        if (!NotStoredAsHeld(screens, *box) && FitsSingle(BoxNumber(*box)))
            add(*box, GeneralTextSingleExact(StoreSingle(BoxNumber(*box))));
    return changed;
}

std::vector<std::string> OptionTextsNotKept(OptionScreens& screens) {
    std::vector<std::string> lines;
    for (const CutOptionText& c : TextsCutByStoring(screens))
        lines.push_back(CutTextLine(CapitalName(screens, *c.box), c.box->Text(), c.reopened));
    return lines;
}

// Goes through all three groups of boxes before answering, so one message names the problems
// together; nullopt means none was found.
std::optional<std::string> WordsRefusal(OptionScreens& screens, const std::string& notSaved,
                                        const std::string& file) {
    std::string lines;
    const auto line = [&](const TextBox& box, const std::string& what) {
        lines += "\n" + CapitalName(screens, box) + ": " + what;
    };
    for (const TextBox* box : WordBoxes(screens)) {
        // Tested before the range, since a text such as 1 000 would otherwise be judged by its
        // leading 1.
        if (NotStoredAsHeld(screens, *box)) {
            line(*box, "\"" + box->Text() + "\" is not a number; " + file +
                           " holds a whole number from -32768 to 32767 there.");
        } else if (BeyondWord(*box)) {
            line(*box, BoxNumberText(BoxNumber(*box)) + " is out of range; " + file +
                           " holds a whole number from -32768 to 32767 there.");
        }
    }
    // A box read by its leading number keeps only that number; a value Start refuses would
    // open as another (a Stop Begin Day of 0 as 1).
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        if (!limit.leading) continue;
        Form& form = OptionScreenForm(screens, limit.screen);
        // A value beyond 16 bits is passed over here, as a word box holding one already has its
        // line from the loop above.
        for (const std::string& key : limit.keys)
            if (const auto* box = dynamic_cast<const TextBox*>(form.Find(key));
                box && !BeyondWord(*box))
                if (const auto u = OptionBoxProblem(screens, *box))
                    line(*box, (u->number ? BoxNumberText(*u->number) + " is out of range"
                                          : "\"" + u->text + "\" is not a number") +
                                   "; a run can use only " + u->values + " there.");
    }
    // The ends as a load shows them, so the text a load shows is inside the range named.
    const std::string most = GeneralTextSingleExact(std::numeric_limits<Single>::max());
    const std::string singles = " holds a number from -" + most + " to " + most + " there.";
    for (const TextBox* box : SingleBoxes(screens)) {
        if (NotStoredAsHeld(screens, *box))
            line(*box, "\"" + box->Text() + "\" is not a number; " + file + singles);
        else if (!FitsSingle(BoxNumber(*box)))
            line(*box, BoxNumberText(BoxNumber(*box)) + " is out of range; " + file + singles);
    }
    if (lines.empty()) return std::nullopt;
    return notSaved + "\n" + lines;
}

void SaveParametersFile(const std::filesystem::path& path, OptimizerSettings& OptSettings,
                        OptionScreens& screens, const OptimizerRunCounters& run,
                        const FileWriter& writer) {
    // The record is updated before the file is written, so it holds the screens' values even when
    // the write fails.
    StoreOptimizerParams(OptSettings, screens, run);
    ReplaceFileSafely(path, EncodeOptimizerSettings(OptSettings), writer);
}

void SaveRestartFile(const std::filesystem::path& path, OptimizerSettings& OptSettings,
                     OptionScreens& screens, const OptimizerRunCounters& run,
                     const RestartBlocks& blocks, const FileWriter& writer) {
    StoreOptimizerParams(OptSettings, screens, run);
    // Set after StoreOptimizerParams and from the lists themselves, because EncodeRestartFile
    // writes as many rows as these say: 5 rows give 4, an empty list -1. The counts are 16-bit, so
    // a list may hold at most 32767 entries.
    OptSettings.BestLast = static_cast<Integer>(blocks.bestRows.size()) - 1;
    OptSettings.ResultsCount = static_cast<Integer>(blocks.rankedRows.size()) - 1;
    OptSettings.OsLast = static_cast<Integer>(blocks.osLines.size()) - 1;
    ReplaceFileSafely(path, EncodeRestartFile(OptSettings, blocks), writer);
}

bool LoadOptimizerParams(const std::filesystem::path& path, Integer mode,
                         SettingsLoadTarget& target) {
    OptionScreens& screens = target.screens;
    Bytes bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const RuntimeError& e) {
        Refuse(screens, path, "cannot be read (" + e.Description() + ")");
        return false;
    }

    // Everything is checked before the first control changes.
    RestartFileContents contents;
    if (mode == RestartMode) {
        std::string problem;
        if (!DecodeRestartFile(bytes, contents, problem)) {
            Refuse(screens, path, "is not a complete restart file: " + problem);
            return false;
        }
    } else {
        // Longer files pass, so the settings of a restart file can be opened this way too: its
        // record comes first.
        if (bytes.size() < std::size_t(OptimizerSettingsSize)) {
            Refuse(screens, path,
                   "is not a complete parameter file: it holds " + std::to_string(bytes.size()) +
                       " bytes of " + std::to_string(OptimizerSettingsSize));
            return false;
        }
        contents.settings = DecodeOptimizerSettings(bytes);
    }
    const std::string problem = SettingsProblem(contents.settings);
    if (!problem.empty()) {
        Refuse(screens, path, "is not an optimizer settings file: " + problem);
        return false;
    }

    target.OptSettings = contents.settings;
    {
        // The screens' checks run as the values go back; none of them brings its screen
        // forward for a file's values.
        std::function<void(int)> activate = std::exchange(screens.Activate, nullptr);
        // Its destructor puts the callback back even when giving the values back throws.
        struct Restore {
            OptionScreens& screens;
            std::function<void(int)>& activate;
            ~Restore() { screens.Activate = std::move(activate); }
        } restore{screens, activate};
        GiveBackOptimizerParams(target.OptSettings, screens);
    }
    // The reset comes before the restore; the other way round it could clear the lists just
    // restored. Either callback may be unset.
    if (target.resetRun) target.resetRun(target.OptSettings.SavedChromLen);
    if (mode == RestartMode && target.restoreRun) target.restoreRun(contents.blocks);
    return true;
}

} // namespace kv
