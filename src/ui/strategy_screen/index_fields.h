// Fields of the strategy screen that name a series of the data service: the three adjust
// indexes, the alpha index and the two merged systems with their weights; and the two
// adjust factors that lengthen the buy and sell look-backs.
#pragma once

#include <string>

namespace kv {

class DataServiceApi;
class FrmTab;
class TextBox;
class UserInterface;
struct MarketData;

/// The handlers of the index, adjust-factor and merged-system fields.
class IndexFieldHandlers {
public:
    /// Handlers over the screen, its calendar, the person and the data service.
    IndexFieldHandlers(FrmTab& tab, const MarketData& market, UserInterface& ui,
                       DataServiceApi& service);

    void txtAdjustIndex_LostFocus();  ///< the service must know adjust index 1
    void txtAdjustIndex2_LostFocus(); ///< the service must know adjust index 2
    void txtAdjustIndex3_LostFocus(); ///< the service must know adjust index 3
    void txtAlphaIndex_LostFocus();   ///< the service must know the alpha index
    void txtAdjustPct_LostFocus();    ///< while "Adjust " is ticked: factor x Buy max + 1
    void txtAdjustPct2_LostFocus();   ///< while "Adjust " is ticked: factor x Sell max + 1
    void txtSys1Name_LostFocus();     ///< a ticked system 1 needs a symbol the service knows
    void txtSys2Name_LostFocus();     ///< the same for system 2
    void txtSys1Weight_LostFocus();   ///< a ticked system 1 weighs 0 to 100, both within 100
    void txtSys2Weight_LostFocus();   ///< the same for system 2
    void chkSys1_Click();             ///< checks system 1's name, then its weight
    void chkSys2_Click();             ///< checks system 2's name, then its weight

private:
    /// True when the service holds the box's symbol (upper case, trimmed).
    bool KnownSymbol(const TextBox& box, std::string* symbol);
    void CheckIndex(TextBox& box);
    void CheckSystemName(int system);
    void CheckSystemWeight(int system);

    FrmTab& t_;
    const MarketData& market_;
    UserInterface& ui_;
    DataServiceApi& service_;
};

/// Wires the handlers to the controls of `tab`; they live as long as its controls.
void WireIndexFields(FrmTab& tab, const MarketData& market, UserInterface& ui,
                     DataServiceApi& service);

} // namespace kv
