// Rules several option screens share: the symbol check against the data service, the
// floor of 1, a folder under the data directory, and the file dialog that asks again
// after Cancel.
#pragma once

#include "marketdata/fund_prices.h" // TrimBlanks

#include <string>

namespace kv {

class CommonDialog;
class DataServiceApi;
class TextBox;
class UserInterface;

/// The text of a symbol box as the data service is asked for it: trimmed, upper case.
std::string SymbolOf(const TextBox& box);
/// True when the data service answers -1 (known) for the box's trimmed, upper-cased text.
bool SymbolKnown(DataServiceApi& service, const TextBox& box);

/// Symbol check of a box losing the focus: an unknown symbol shows "<SYMBOL> is not a
/// FastTrack fund", empties the box and gives it the focus back. False when refused.
bool CheckSymbolBox(DataServiceApi& service, UserInterface& ui, TextBox& box);

/// A box whose number is below 1 becomes "1" (no message).
void FloorAtOne(TextBox& box);

/// `folder` below the data directory, its name matched without regard to case.
std::string DataSubfolder(const std::string& dataDirectory, const std::string& folder);

/// The question after a cancelled file dialog.
inline constexpr const char* NoFileSelectedQuestion =
    "No file selected, press OK to continue. Press cancel to select a file";

/// How a file choice ended.
enum class FileChoice {
    Chosen,   ///< a file was picked: the dialog's FileName holds it
    Declined, ///< Cancel, then OK in the question
    Failed,   ///< the dialog failed: "error: N text" was shown
};

/// Shows the dialog set up in `dialog` (open or save) until a file is picked or the person
/// answers OK to the question that follows every Cancel.
FileChoice ChooseFile(UserInterface& ui, CommonDialog& dialog, bool save);

} // namespace kv
