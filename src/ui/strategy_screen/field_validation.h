// Validation of the strategy's own numeric fields as the person leaves them: the period
// ranges, the smoothing, BOOM and BAT periods, the holdings and trading fields and the POP
// value. An entry out of range is replaced (two with a message); a look-back field moves
// the start day later, silently.
#pragma once

namespace kv {

class FrmTab;
class TextBox;
class UserInterface;
struct MarketData;

/// The fields' LostFocus handlers and the "Use POP" check box.
class FieldValidationHandlers {
public:
    /// Handlers over the screen, its calendar and the person.
    FieldValidationHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui);

    void txtBuyMin_LostFocus();        ///< at least 1, at most Buy max, anchor and slope floors
    void txtBuyMax_LostFocus();        ///< at least 1 and Buy min, at most NumDays - 5 or Buy min
    void txtBuyDelta_LostFocus();      ///< at least 1
    void txtSelmin_LostFocus();        ///< at least 1, at most Sell max, slope floors
    void txtSelmax_LostFocus();        ///< at least 1 and Sell min
    void txtSelDelta_LostFocus();      ///< at least 1
    void txtMinTS1_LostFocus();        ///< at least 1, at most Max TS 1
    void txtMaxTS1_LostFocus();        ///< at least 1 and Min TS 1, at most NumDays - 5
    void txtDeltaTS1_LostFocus();      ///< at least 1
    void txtMinTS2_LostFocus();        ///< at least 1, at most Max TS 2
    void txtMaxTS2_LostFocus();        ///< at least 1 and Min TS 2, at most NumDays - 5
    void txtDeltaTS2_LostFocus();      ///< at least 1
    void txtSMAPeriod_LostFocus();     ///< at least 1; the start day and Buy min follow it
    void txtBOperiod_LostFocus();      ///< the start day follows the BOOM period
    void txtBatPeriod_LostFocus();     ///< the start day follows the BAT period
    void txtMany_LostFocus();          ///< 1 to 10 funds
    void txtTopholdpcent_LostFocus();  ///< 1 to 100
    void txtDelay_LostFocus();         ///< 0 or 1 day
    void txtMarketRisk_LostFocus();    ///< 0 to 100
    void txtMinhold_LostFocus();       ///< at least 1 day
    void txtMmktminhold_LostFocus();   ///< at least 1 day
    void txtUMinHold_LostFocus();      ///< at least 1 day
    void txtShortsaleloss_LostFocus(); ///< at least 0
    void txtTrend_LostFocus();         ///< 0 to 100
    void chkTrend_Click();             ///< the POP value shows only while "Use POP" is ticked

private:
    /// Below `floor` the box becomes the floor; above `ceiling` (when given) the message
    /// (when given) is shown and the box becomes the ceiling.
    void Bound(TextBox& box, int floor, const int* ceiling = nullptr,
               const char* message = nullptr);
    /// A period maximum: at least 1, at least its minimum, at most `ceiling` when given.
    void PeriodMaximum(TextBox& max, const TextBox& min, bool heldToData);
    /// A period minimum: at least 1, at most its maximum.
    void PeriodMinimum(TextBox& min, const TextBox& max);
    /// The largest period a maximum may take: NumDays - 5, and never below 1.
    int DataCeiling() const;

    FrmTab& t_;
    const MarketData& market_;
    UserInterface& ui_;
};

/// Wires the field handlers to the controls of `tab`; they live as long as its controls.
void WireFieldValidation(FrmTab& tab, const MarketData& market, UserInterface& ui);

} // namespace kv
