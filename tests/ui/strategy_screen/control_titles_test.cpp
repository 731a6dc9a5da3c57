// The strategy screen's controls named as a person finds them: the caption beside each
// and its tab.
#include "forms/frm_tab/control_titles.h"

#include "control_keys.h"
#include "forms/frm_tab/frm_tab_design.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kv {
namespace {

TEST(ControlTitles, EachControlByItsCaptionAndTab) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"cboStrategy", "\"Buy and sell strategy\" on the Strategy tab"},
        {"txtBuymin", "\"Buy min\" on the Strategy tab"},
        {"txtMany", "\"# funds\" on the Strategy tab"},
        {"chkBuysel", "\"Set sell rank = buy rank\" on the Strategy tab"},
        {"chkPrintDetail", "\"Create Detail File\" on the Output Files tab"},
        {"txtMaxCorr", "\"Max Corr\" on the Funds/Index tab"},
        {"txtcutlosspcent(1)", "\"Loss %\" of \"Trailing\" on the Stop Loss tab"},
        {"txtSL1day(0)", "\"Parabolic\" on the Stop Loss tab"},
        {"chkStopLoss(2)", "\"Kase Dev\" on the Stop Loss tab"},
        // Spelt as the strategy file's layout spells it.
        {"txtBuyMax", "\"Buy max\" on the Strategy tab"},
        // Under a column heading, in a row.
        {"txtBOmin", "\"Min\" of \"BOOM\" on the Strategy tab"},
        {"txtSys2Weight",
         "\"Weight%\" of the second system of \"Combine System With\" on the Buy Filters tab"},
        {"txtAdjustdays2",
         "\"Adjust EMA Days\" beside \"Adjust Strategy Parm2\" on the Strategy tab"},
        {"noSuchBox", "noSuchBox"},
    };
    for (const auto& [key, title] : cases) EXPECT_EQ(FrmTabControlTitle(key), title) << key;
}

// Every control a person can type in, tick or pick is named by words of the screen, never by
// its key.
TEST(ControlTitles, NoControlIsNamedByItsKey) {
    using K = ControlKind;
    for (const ControlDesign& d : FrmTabDesign()) {
        if (d.kind != K::TextBox && d.kind != K::CheckBox && d.kind != K::OptionButton &&
            d.kind != K::ComboBox && d.kind != K::ListBox && d.kind != K::SpinButton)
            continue;
        const std::string title = FrmTabControlTitle(d.key);
        EXPECT_EQ(test::ControlKeyIn(title), "") << d.key << ": " << title;
        EXPECT_EQ(title.find("\"\""), std::string::npos) << d.key << ": " << title;
    }
}

} // namespace
} // namespace kv
