// A box's own check on the strategy screen never answers a typed text with a run-time
// error: a number too large for any is named with its box and the values that work, and the
// box keeps it for Execute's check to name again.
#include "app/numeric_box_sweep.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace box_sweep;

// Texts at and past the edges of what a person can type into a number box.
const char* const EdgeTexts[] = {"1e400", "-1e400", "1e39", "99999999999", "abc", ""};

TEST(TypedBoxChecks, LeavingAnyBoxNeverShowsARunTimeError) {
    int boxes = 0;
    std::vector<std::string> faults;
    // Once with nothing switched on, once with every switch a check reads on.
    for (bool switched : {false, true}) {
        SweepProgram p;
        p.SetUp({"", {}, RankRank});
        FrmTab& t = p.frmTab;
        if (switched)
            for (const ControlDesign& d : FrmTabDesign())
                if (d.kind == ControlKind::CheckBox &&
                    (d.key.rfind("chkStopLoss", 0) == 0 || d.key.rfind("chkAdj", 0) == 0 ||
                     d.key == "chkBO" || d.key == "chkBat" || d.key == "chkCorr"))
                    static_cast<CheckBox&>(ControlOf(t, d.key)).SetValue(1);
        for (const ControlDesign& d : FrmTabDesign()) {
            if (d.kind != ControlKind::TextBox || d.locked) continue;
            ++boxes;
            TextBox& box = static_cast<TextBox&>(ControlOf(t, d.key));
            for (const char* text : EdgeTexts) {
                box.SetEnabled(true);
                const std::size_t before = p.ui.MessageTexts().size();
                box.TypeText(text);
                box.PersonLeaves();
                const std::vector<std::string> all = p.ui.MessageTexts();
                for (auto m = all.begin() + static_cast<std::ptrdiff_t>(before); m != all.end();
                     ++m) {
                    if (m->find("Run-time error") != std::string::npos)
                        faults.push_back(d.key + " = \"" + text + "\": " + *m);
                    else if (m->find("error has occurred") != std::string::npos)
                        faults.push_back(d.key + " = \"" + text + "\": " + *m);
                }
                // The next text starts from the box's design value.
                box.SetText(d.value);
            }
        }
    }
    EXPECT_GT(boxes, 200);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n"
                                << [&] {
                                       std::string s;
                                       for (const std::string& f : faults) s += f + "\n";
                                       return s;
                                   }();
}

// A number too large for any in a box whose check reads it is named with its box.
TEST(TypedBoxChecks, ANumberTooLargeForAnyIsNamedWithItsBox) {
    struct Case {
        const char* key;
        SweptBox box;
    };
    for (const Case& c : {
             Case{"txtDevperiod(0)", {"txtDevperiod(0)", {"chkStopLoss(2)"}, RankRank}},
             Case{"txtBuymax", {"txtBuymax", {}, RankRank}},
             Case{"txtCorrPeriod", {"txtCorrPeriod", {"chkCorr"}, RankRank}},
         }) {
        SCOPED_TRACE(c.key);
        SweepProgram p;
        p.SetUp(c.box);
        TextBox& box = static_cast<TextBox&>(ControlOf(p.frmTab, c.key));
        const std::size_t before = p.ui.MessageTexts().size();
        box.TypeText("1e400");
        box.PersonLeaves();
        const std::vector<std::string> all = p.ui.MessageTexts();
        ASSERT_EQ(all.size(), before + 1);
        EXPECT_NE(all.back().find(FrmTabControlTitle(p.frmTab, c.key)), std::string::npos)
            << all.back();
        EXPECT_NE(all.back().find("Please type"), std::string::npos) << all.back();
        EXPECT_EQ(box.Text(), "1e400");
    }
}

} // namespace
} // namespace kv
