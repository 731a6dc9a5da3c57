// The start and end dates of the strategy screen: each a visible "mm/dd/yyyy" box with a
// hidden day-index box that the run reads. Typing and stepping keep the pair in step, the
// period inside the calendar, the end after the start and the start at or after the
// minimum start day.
#pragma once

namespace kv {

class FrmTab;
class UserInterface;
struct MarketData;

/// The handlers of the two date boxes and their spin buttons.
class DateFieldHandlers {
public:
    /// Handlers over the screen, its calendar and the person.
    DateFieldHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui);

    /// A key typed in the start date: a complete date becomes the start day, held at or
    /// after the minimum start day and before the end day.
    void txtDayone_KeyUp();
    /// Leaving the start date: its text rewritten as "mm/dd/yyyy" and converted; text that
    /// is no date shows the date of the start day again.
    void txtDayone_LostFocus();
    /// A key typed in the end date: a complete date becomes the end day, after the start.
    void txtDayend_KeyUp();
    /// Leaving the end date: a short text rewritten as "mm/dd/yyyy", then the date converted
    /// (a complete one kept as written); text that is no date shows the end day's date again.
    void txtDayend_LostFocus();
    /// One trading day later for the start, while it stays before the end.
    void spnDayone_SpinUp();
    /// One trading day earlier for the start, never below the minimum start day.
    void spnDayone_SpinDown();
    /// One trading day later for the end, never past the last day with data.
    void spnDayend_SpinUp();
    /// One trading day earlier for the end, while it stays after the start.
    void spnDayend_SpinDown();

private:
    double Start() const;
    double End() const;
    void PersonSetsStart();

    FrmTab& t_;
    const MarketData& market_;
    UserInterface& ui_;
};

/// Before a run reads the start and end days: each date box's text is taken as leaving the
/// box takes it, so a date that came without a key (pasted, dropped) is the day the run
/// uses, and a box showing no date shows the run's day. No bound is applied.
void TakeShownDates(FrmTab& tab, const MarketData& market);

/// Wires the date handlers to the controls of `tab`; they live as long as its controls.
void WireDateFields(FrmTab& tab, const MarketData& market, UserInterface& ui);

} // namespace kv
