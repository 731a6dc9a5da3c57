/*
 * Saves the screen as a record plus the texts, selection and day boxes, and writes all of it back
 * on demand. Restoring starts with the record and then lays the exact values over it, so the order
 * matters.
 */
#include "strategy/screen_snapshot.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/day_index.h"
#include "strategy/collect_defaults.h"
#include "strategy/screen_controls.h"
#include "strategy/strategy_fields.h"

namespace kv {

std::optional<ScreenSnapshot> TakeScreenSnapshot(const FrmTab& frmTab, const StrategyRecord& base) {
    ScreenSnapshot s;
    s.record = base;
    try {
        CollectDefaults(s.record, frmTab);
    } catch (const RuntimeError&) {
        // Only the collecting is covered: a missing control still throws std::logic_error.
        return std::nullopt;
    }
    for (const StrategyField& f : StrategyFields().Fields())
        if (f.code == FieldCode::T)
            s.texts.emplace_back(f.control, ScreenControl<TextBox>(frmTab, f.control).Text());
    for (int i = 0; i < frmTab.lstNames.ListCount(); ++i)
        s.namesSelected.push_back(frmTab.lstNames.Selected(i));
    s.startDay = frmTab.txtDayone2.Text();
    s.endDay = frmTab.TxtDayend2.Text();
    return s;
}

void RestoreScreen(const ScreenSnapshot& s, ApplyDefaultsTarget& target) {
    FrmTab& t = target.frmTab;
    ApplyDefaultsForLength(s.record, StrategyRecordSize, target);
    for (const auto& [key, text] : s.texts) ScreenControl<TextBox>(t, key).SetText(text);
    // The list may have changed length since: with 5 saved flags and 3 lines, 3 are restored.
    const int lines = std::min<int>(t.lstNames.ListCount(), int(s.namesSelected.size()));
    for (int i = 0; i < lines; ++i) t.lstNames.SetSelected(i, s.namesSelected[std::size_t(i)]);
    t.txtDayone2.SetText(s.startDay);
    t.TxtDayend2.SetText(s.endDay);
    // Runs last because it needs the day boxes already restored.
    StepDayIndex(target.market, t.txtDayone, t.txtDayone2, 0);
    StepDayIndex(target.market, t.txtDayend, t.TxtDayend2, 0);
}

} // namespace kv
