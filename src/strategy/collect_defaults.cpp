/*
 * Fills a strategy record from the screen by walking the field layout: each field's code picks the
 * kind of control to read and the conversion to store with. A run-time error on the way is
 * rethrown with the box, its text and the range its field holds, so a save can name what to
 * correct. Two further walks over the same layout change nothing and list the texts a file would
 * cut, paths apart from other texts, so a caller can refuse or warn before it writes.
 */
#include "strategy/collect_defaults.h"

#include "forms/frm_tab/frm_tab.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "strategy/field_box_text.h"
#include "strategy/run_parameter_rules.h"
#include "strategy/screen_controls.h"
#include "strategy/stored_paths.h"
#include "strategy/strategy_fields.h"

#include <cmath>
#include <limits>

namespace kv {

std::string TextForField(const std::string& text, int width) {
    // Widths count bytes, not characters. With width 5 and "abcd" followed by a two-byte character
    // (6 bytes), the cut at 5 would keep only that character's lead byte, so keep drops to 4 and
    // the field is padded instead.
    std::size_t keep = text.size();
    if (keep > std::size_t(width)) {
        keep = std::size_t(width);
        // Never keep half of a character the screen holds as several bytes.
        std::size_t lead = keep;
        while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80) --lead;
        // Lead is 0 when no lead byte was found among the kept bytes; the plain cut at the width
        // then stands.
        if (lead > 0) {
            const auto c = static_cast<unsigned char>(text[lead - 1]);
            const std::size_t need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (keep - (lead - 1) < need) keep = lead - 1;
        }
    }
    return FieldText(std::string_view(text).substr(0, keep), width);
}

namespace {

// The first `width` characters of a list's current line, blank-padded ("" when none).
std::string CurrentLineCode(const ListBox& list, int width) {
    const int i = list.ListIndex();
    return TextForField(i < 0 ? std::string() : list.List(i), width);
}

void CollectOne(const StrategyField& f, StrategyRecord& record, const FrmTab& frmTab,
                const std::string& programDirectory) {
    FieldRef ref = f.ref(record);
    // Both readers are lambdas so that the control is looked up as a TextBox only for the codes
    // that hold typed text.
    const auto text = [&] { return ScreenControl<TextBox>(frmTab, f.control).Text(); };
    // The number a run reads of the box: a file keeps what the run would run.
    const auto number = [&] {
        const TextBox& box = ScreenControl<TextBox>(frmTab, f.control);
        return RunReadingOf(box.Key(), box.Text());
    };
    switch (f.code) {
    case FieldCode::C:
        *std::get<Integer*>(ref) = Integer(ScreenControl<CheckBox>(frmTab, f.control).Value());
        break;
    // A chosen option is stored as -1, not 1, so readers should test for nonzero.
    case FieldCode::O:
        *std::get<Integer*>(ref) = ScreenControl<OptionButton>(frmTab, f.control).Value() ? -1 : 0;
        break;
    case FieldCode::N:
        *std::get<Integer*>(ref) = CInt(number());
        break;
    case FieldCode::R:
        *std::get<Single*>(ref) = SignlessZero(StoreSingle(number()));
        break;
    case FieldCode::P:
        *std::get<Single*>(ref) = SignlessZero(HundredfoldSingle(number()));
        break;
    case FieldCode::T:
        // A path that does not fit even in its stored form falls through to the cut below.
        if (IsStoredPathField(f.field)) {
            if (const auto stored = StoredPath(text(), programDirectory, f.width)) {
                *std::get<std::string*>(ref) = FieldText(*stored, f.width);
                break;
            }
        }
        *std::get<std::string*>(ref) = TextForField(text(), f.width);
        break;
    case FieldCode::L:
        *std::get<Integer*>(ref) = Integer(frmTab.cboStrategy.ListIndex());
        break;
    case FieldCode::S:
        // The family code counts only when families are ranked.
        if (f.field == "FamilyCode" && !frmTab.optSelect[0].Value())
            *std::get<std::string*>(ref) = std::string(std::size_t(f.width), ' ');
        else
            *std::get<std::string*>(ref) =
                CurrentLineCode(ScreenControl<ListBox>(frmTab, f.control), f.width);
        break;
    case FieldCode::Z:
        *std::get<Integer*>(ref) = 0;
        break;
    // The old value stays, so callers start from a copy of a record whose spares are worth
    // keeping.
    case FieldCode::Spare:
        break;
    }
}

// What a number field of the file can hold, with its ends as an opened file shows them, so the
// text a file shows is inside the range named.
std::string StorableText(const StrategyField& f) {
    switch (f.code) {
    case FieldCode::N:
        return "a whole number from -32768 to 32767";
    case FieldCode::R:
    case FieldCode::P: {
        StrategyRecord r;
        // Each limit goes through a scratch record and the box formatting, so it reads as the box
        // would show it.
        const auto shown = [&](Single v) {
            *std::get<Single*>(f.ref(r)) = v;
            return FieldBoxText(f, r);
        };
        const Single most = std::numeric_limits<Single>::max();
        return "a number from " + shown(-most) + " to " + shown(most);
    }
    // An empty range makes the save message fall back on the error's own description.
    default:
        return {};
    }
}

} // namespace

void CollectDefaults(StrategyRecord& record, const FrmTab& frmTab,
                     const std::string& programDirectory) {
    // Fields are written one by one, so an error leaves the record partly changed; the save code
    // collects into a copy and keeps it only on success.
    for (const StrategyField& f : StrategyFields().Fields()) {
        try {
            CollectOne(f, record, frmTab, programDirectory);
        } catch (const CollectDefaultsError&) {
            // This handler must precede the one for the base class, which would wrap the error
            // again.
            throw;
        } catch (const RuntimeError& e) {
            // For a control that is not a text box the cast gives null, and the layout's control
            // name is reported with no text.
            const auto* box = dynamic_cast<const TextBox*>(&FindScreenControl(frmTab, f.control));
            throw CollectDefaultsError(e, box ? box->Key() : f.control,
                                       box ? box->Text() : std::string(), StorableText(f));
        }
    }
}

std::vector<CutText> PathsTooLongToStore(const FrmTab& frmTab,
                                         const std::string& programDirectory) {
    std::vector<CutText> refused;
    for (const StrategyField& f : StrategyFields().Fields()) {
        if (f.code != FieldCode::T || !IsStoredPathField(f.field)) continue;
        const std::string& text = ScreenControl<TextBox>(frmTab, f.control).Text();
        // The same test as in CollectOne, so a path listed here is one that collecting would cut.
        if (!StoredPath(text, programDirectory, f.width))
            refused.push_back({f.control, text, f.width});
    }
    return refused;
}

std::vector<CutText> TextsCutBySaving(const FrmTab& frmTab) {
    std::vector<CutText> cut;
    for (const StrategyField& f : StrategyFields().Fields()) {
        if (f.code != FieldCode::T || IsStoredPathField(f.field)) continue;
        const std::string& text = ScreenControl<TextBox>(frmTab, f.control).Text();
        // The size is in bytes: a text of exactly the field's width is not listed, while five
        // characters of which one takes two bytes are 6 and exceed a width of 5.
        if (int(text.size()) > f.width) cut.push_back({f.control, text, f.width});
    }
    return cut;
}

} // namespace kv
