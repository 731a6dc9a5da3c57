// The option screens' life: each is created with its design values and its load on first
// reference, also by another screen's handler, and starts afresh after it is unloaded.
#include "optimizer/settings/option_screens.h"

#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "option_screens_test_support.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::ScreensWorld;

TEST(OptionScreens, NothingIsLoadedUntilReferred) {
    ScreensWorld w;
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(w.screens.IsLoaded(n)) << n;
    EXPECT_TRUE(w.service.calls.empty());
}

TEST(OptionScreens, AHandlerOfOneScreenOpensTheScreensItReads) {
    ScreensWorld w;
    FrmOpt2& f = w.screens.frmOpt2();
    EXPECT_FALSE(w.screens.IsLoaded(1));
    f.chkEMA.PersonClick();
    EXPECT_TRUE(w.screens.IsLoaded(1));
    EXPECT_TRUE(w.screens.IsLoaded(4));
    EXPECT_TRUE(w.screens.IsLoaded(5));
    EXPECT_FALSE(w.screens.IsLoaded(3));
    // The first screen's load ran before the guard read it: its default 51 moved to 201.
    EXPECT_EQ(w.screens.frmOpt().txtbegdate2.Text(), "201");
}

TEST(OptionScreens, UnloadingDiscardsWhatWasEntered) {
    ScreensWorld w;
    w.screens.frmOpt().chkStrategy[0].PersonClick();
    w.screens.frmOpt3().txtMutPct.TypeText("9");
    w.screens.Unload(1);
    w.screens.Unload(3);
    EXPECT_FALSE(w.screens.IsLoaded(1));
    EXPECT_EQ(w.screens.frmOpt().chkStrategy[0].Value(), 0);
    EXPECT_EQ(w.screens.frmOpt().txtbegdate2.Text(), "51");
    EXPECT_EQ(w.screens.frmOpt3().txtMutPct.Text(), "2");
    // Handlers are wired again on the new screen.
    w.screens.frmOpt().chkStrategy[10].PersonClick();
    EXPECT_EQ(w.screens.frmOpt().txtbegdate2.Text(), "191");
}

TEST(OptionScreens, TheFirstScreenReadsTheDataDirectoryAtItsLoad) {
    ScreensWorld w;
    EXPECT_EQ(w.screens.OptimizerDataDirectory, "");
    w.screens.frmOpt4();
    EXPECT_EQ(w.screens.OptimizerDataDirectory, "");
    w.screens.frmOpt();
    EXPECT_EQ(w.screens.OptimizerDataDirectory, "/data/ft");
}

} // namespace
} // namespace kv
