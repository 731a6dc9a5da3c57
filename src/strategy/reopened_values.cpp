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

// The number a run reads of `text` in the box `key`; none when it reads none.
std::optional<double> RunReading(const std::string& key, const std::string& text) {
    try {
        return RunReadingOf(key, text);
    } catch (const RuntimeError&) {
        return std::nullopt;
    }
}

// The number boxes of the file, each with its field, in the file's order.
template <class F> void ForEachNumberBox(const FrmTab& frmTab, F f) {
    for (const StrategyField& field : StrategyFields().Fields()) {
        if (field.control.empty() || (field.code != FieldCode::N && field.code != FieldCode::R &&
                                      field.code != FieldCode::P))
            continue;
        f(field, ScreenControl<TextBox>(frmTab, field.control));
    }
}

} // namespace

std::vector<ReopenedValue> ValuesReopenedOtherwise(const FrmTab& frmTab,
                                                   const StrategyRecord& collected,
                                                   const SameRunValues& same) {
    std::vector<ReopenedValue> changed;
    StrategyRecord record = collected; // a field's reference is taken of a record it may change
    ForEachNumberBox(frmTab, [&](const StrategyField& f, const TextBox& box) {
        // A box of a switch now off is compared as a run with it on would take it: the file
        // keeps its number for then. One no run can read is refused by the save's own checks.
        const std::string reopened = FieldBoxText(f, record);
        const std::optional<double> now = RunReading(box.Key(), box.Text());
        if (!now) return;
        if (same) {
            if (same(box, reopened)) return;
        } else if (const std::optional<double> then = RunReading(box.Key(), reopened);
                   then && *then == *now) {
            return;
        }
        changed.push_back({box.Key(), TrimBlanks(box.Text()), reopened});
    });
    return changed;
}

std::vector<ReopenedValue> TextsKeptAsTheirNumber(const FrmTab& frmTab,
                                                  const StrategyRecord& collected) {
    std::vector<ReopenedValue> kept;
    StrategyRecord record = collected;
    ForEachNumberBox(frmTab, [&](const StrategyField& f, const TextBox& box) {
        if (!RunReading(box.Key(), box.Text())) return;
        try {
            StrictNumber(box.Text());
            return; // one number as it stands: the file shows it as it can
        } catch (const RuntimeError&) {
        }
        kept.push_back({box.Key(), TrimBlanks(box.Text()), FieldBoxText(f, record)});
    });
    return kept;
}

std::string ReopenedLine(const std::string& box, const std::string& text,
                         const std::string& reopened) {
    return box + ": " + text + " will reopen as " + reopened;
}

std::string KeptAsNumberLine(const std::string& box, const std::string& text,
                             const std::string& kept) {
    return box + ": " + text + " is read as " + kept;
}

std::string CutTextLine(const std::string& box, const std::string& text, const std::string& kept) {
    return box + ": \"" + text + "\" will reopen as \"" + kept + "\"";
}

bool ConfirmReopenedNumbers(UserInterface& ui, const std::string& file, const std::string& opened,
                            const std::vector<std::string>& lines, const std::string& cancel,
                            const std::vector<std::string>& keptLines,
                            const std::vector<std::string>& notKeptLines) {
    if (lines.empty() && keptLines.empty() && notKeptLines.empty()) return true;
    std::string text;
    if (!lines.empty()) {
        text = file + " holds these numbers as it can; once the file is " + opened +
               " again, these boxes will show other values than a run reads now:";
        for (const std::string& line : lines) text += "\n" + line;
    }
    if (!keptLines.empty()) {
        text += (text.empty() ? "" : "\n\n") + file +
                " keeps the number a run reads of these boxes, and they will show it once the "
                "file is " +
                opened + " again:";
        for (const std::string& line : keptLines) text += "\n" + line;
    }
    if (!notKeptLines.empty()) {
        text += (text.empty() ? "" : "\n\n") + file +
                " cannot keep all that a run uses now; once the file is " + opened + " again:";
        for (const std::string& line : notKeptLines) text += "\n" + line;
    }
    text += "\n\nPress OK to save them so, or Cancel to " + cancel + ".";
    MessageBoxRequest request{
        text, MessageButtons::OkCancel, MessageIcon::Exclamation, {}, MessageAnswer::Cancel};
    return ui.MessageBox(request) == MessageAnswer::Ok;
}

} // namespace kv
