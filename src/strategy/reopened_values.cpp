#include "strategy/reopened_values.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fund_prices.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "strategy/field_box_text.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/screen_controls.h"
#include "strategy/strategy_fields.h"

#include <optional>

namespace kv {

namespace {

// The number a run reads of `text` in the box `key`, as its rule reads the text (else by its
// leading number) and before any rounding: some runs read a fraction where the check rounds;
// none when it reads none.
std::optional<double> RunReading(const std::string& key, const std::string& text) {
    const RunParameterRule* rule = FindRunParameterRule(key);
    try {
        return rule && rule->reading == RunTextReading::Strict ? StrictNumber(text) : Val(text);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

} // namespace

std::vector<ReopenedValue> ValuesReopenedOtherwise(const FrmTab& frmTab,
                                                   const StrategyRecord& collected,
                                                   const SameRunValues& same) {
    std::vector<ReopenedValue> changed;
    StrategyRecord record = collected;
    for (const StrategyField& f : StrategyFields().Fields()) {
        if (f.control.empty() ||
            (f.code != FieldCode::N && f.code != FieldCode::R && f.code != FieldCode::P))
            continue;
        const TextBox& box = ScreenControl<TextBox>(frmTab, f.control);
        // A box of a switch now off is compared as a run with it on would take it: the file
        // keeps its number for then. One no run can read is refused by the save's own checks.
        const std::string reopened = FieldBoxText(f, record);
        const std::optional<double> now = RunReading(box.Key(), box.Text());
        if (!now) continue;
        if (same) {
            if (same(box, reopened)) continue;
        } else if (const std::optional<double> then = RunReading(box.Key(), reopened);
                   then && *then == *now) {
            continue;
        }
        changed.push_back({box.Key(), TrimBlanks(box.Text()), reopened});
    }
    return changed;
}

std::string ReopenedLine(const std::string& box, const std::string& text,
                         const std::string& reopened) {
    return box + ": " + text + " will reopen as " + reopened;
}

bool ConfirmReopenedNumbers(UserInterface& ui, const std::string& file, const std::string& opened,
                            const std::vector<std::string>& lines, const std::string& cancel) {
    if (lines.empty()) return true;
    std::string text = file + " holds these numbers as it can; once the file is " + opened +
                       " again, these boxes will show other values than a run reads now:";
    for (const std::string& line : lines) text += "\n" + line;
    text += "\n\nPress OK to save them so, or Cancel to " + cancel + ".";
    MessageBoxRequest request{
        text, MessageButtons::OkCancel, MessageIcon::Exclamation, {}, MessageAnswer::Cancel};
    return ui.MessageBox(request) == MessageAnswer::Ok;
}

} // namespace kv
