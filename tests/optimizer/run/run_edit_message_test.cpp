// The message refusing a person's edit during a run names a switch by its own words.
#include "optimizer/run/run_edit_check.h"
#include "optimizer/settings/frm_opt1.h"
#include "run_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(RunEditMessage, ASwitchWhoseCaptionAlsoLabelsABoxIsNamedByItsOwnWords) {
    test::RunWorld w;
    FrmOpt& o1 = w.screens.frmOpt();
    ASSERT_EQ(o1.chkOptFamily.Caption(), "Optimize Family        Min Family Size");
    RunEditRefusal why;
    why.genes = true;
    const std::string said = RunEditRefusalMessage(w.screens, why, o1.chkOptFamily, false);
    EXPECT_NE(said.find("\"Optimize Family\" on the "), std::string::npos) << said;
    EXPECT_EQ(said.find("Min Family Size\""), std::string::npos) << said;
}

} // namespace
} // namespace kv
