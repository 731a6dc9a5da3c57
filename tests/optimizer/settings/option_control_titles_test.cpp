// The option screens' controls named as a person finds them: by the caption beside each,
// never by its key.
#include "optimizer/settings/option_control_titles.h"

#include "control_keys.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// Checks the words that stand for a control when a person is told about it. OptionControlTitle
// takes a screen number and a key, and WithOptionControlTitles replaces form-and-key references
// inside a longer text. The first test fixes chosen titles, the second walks the designs of the
// five screens for controls left without usable words, and the third checks whole notes.
TEST(OptionControlTitles, EachControlByTheCaptionItSitsBy) {
    // The screen number belongs to the question, since keys such as txtAdjIndex(1) and
    // txtAdjIndex(0) take their words from different screens. The last row shows that an unknown
    // key gives an empty title, not an error.
    const struct {
        int screen;
        const char* key;
        // Quotation marks surround words taken from a caption. A button is put as its own caption
        // followed by that of its group.
        const char* title;
    } cases[] = {
        {1, "txtMMKT", "the \"MMKT\" box"},
        {1, "txtBegDate", "the \"IS Start Date\" box"},
        {1, "txtbegdate2", "the \"IS Start Date\" box"},
        {1, "txtOSenddate", "the \"OS End Date\" box"},
        {1, "chkAllStrat", "\"Buy and Sell Strategies (All available)\""},
        {1, "chkOptFamily", "\"Optimize Family\""},
        {1, "txtNumFunds", "the Min Family Size"},
        {1, "txtBuyMax(8)", "the highest Parm1 of \"Short EMA / Long EMA\""},
        {1, "txtAlphaIndex", "the \"Alpha Index\" box"},
        {2, "chkLoss2", "the second-set switch of \"Loss %\""},
        {2, "chkTL2", "the second-set switch of \"Trendline\""},
        {2, "OptAdj0(2)", "\"Optimize\" of \"Adjust Trailing Loss\""},
        {2, "txtAdjIndex(1)", "the Index box of \"Adjust EMA Stop\""},
        {3, "optFirstPop(0)", "\"Times # Genes\" of \"First Population Size\""},
        {3, "optMinBetaCorr(1)", "\"w/o Corr\" of \"Minimize Beta\""},
        {3, "txtStratIndex", "the \"Beta/Corr Index\" box"},
        {3, "chkSys2", "the second system's switch of \"Optimize System With\""},
        {4, "OptBO(0)", "\"Yes\" of \"Use BOOM Option\""},
        {4, "txtAdjIndex2", "the \"Adjust Index\" box of \"Adjust Strategy Parm2\""},
        {4, "chkPOP", "\"Use POP\""},
        {5, "optBetaBuyCorr(0)", "\"With Correlation\" of \"Beta Buy Filter\""},
        {5, "txtAdjIndex(0)", "the Index box of \"Adjust Beta Buy Filter\""},
        {5, "noSuchBox", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OptionControlTitle(c.screen, c.key), c.title) << c.screen << " " << c.key;
}

// Every control a person can type in, tick or pick on the five screens is named by words of
// its screen.
TEST(OptionControlTitles, NoControlIsNamedByItsKey) {
    using K = ControlKind;
    // The order must follow the screen numbers, because the loop takes the design of screen n from
    // position n - 1.
    const std::vector<const ScreenDesign*> designs = {
        &FrmOptDesign(), &FrmOpt2Design(), &FrmOpt3Design(), &FrmOpt4Design(), &FrmOpt5Design()};
    for (int n = 1; n <= 5; ++n)
        for (const ControlDesign& d : *designs[std::size_t(n - 1)]) {
            // Labels, frames and other kinds are passed over, as nobody enters anything in them.
            if (d.kind != K::TextBox && d.kind != K::CheckBox && d.kind != K::OptionButton &&
                d.kind != K::ComboBox && d.kind != K::ListBox)
                continue;
            const std::string title = OptionControlTitle(n, d.key);
            EXPECT_FALSE(title.empty()) << n << " " << d.key;
            // The title must contain no control key, so falling back on the key as a name fails
            // here.
            EXPECT_EQ(test::ControlKeyIn(title), "") << n << " " << d.key << ": " << title;
            // Two quotation marks in a row would mean that an empty caption had been quoted.
            EXPECT_EQ(title.find("\"\""), std::string::npos) << n << " " << d.key << ": " << title;
        }
}

// A run's error notes the box it read by form and key; the person reads the box's words.
TEST(OptionControlTitles, ANotedBoxIsPutAsTheScreenShowsIt) {
    // Both references are replaced, and the text between them stays as it was.
    EXPECT_EQ(WithOptionControlTitles("frmOpt2.txtlossmin .. frmOpt2.txtlossmax"),
              "the lowest Loss % stop on the Stop Loss Parameters screen .. the highest Loss % "
              "stop on the Stop Loss Parameters screen");
    EXPECT_EQ(WithOptionControlTitles("frmOpt.txtMMKT"),
              "the \"MMKT\" box on the Optimize Parameters screen");
    // Text without a form and key must pass through unchanged.
    EXPECT_EQ(WithOptionControlTitles("gene 36"), "gene 36");
}

} // namespace
} // namespace kv
