// What a run's set-up alone makes each evaluation say is said once per run, and a resumed
// Optimize Family run finds its family in a session started before the family's file was
// written: loaded from its restart file and run through the main window's commands.
#include "app/run_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kv {
namespace {

// The messages shown from `before` on.
std::vector<std::string> SaidSince(Session& s, std::size_t before) {
    const std::vector<std::string> all = s.ui().MessageTexts();
    return {all.begin() + long(before), all.end()};
}

long CountOf(const std::vector<std::string>& texts, const std::string& text) {
    return long(std::count(texts.begin(), texts.end(), text));
}

// The option screens of a run that optimizes the family: one fund drawn from TESTFAM's three.
void OptimizeTheFamily(Program& p) {
    OptionScreens& o = p.Options();
    o.frmOpt().chkOptFamily.SetValue(1);
    o.frmOpt().txtNumFunds.SetText("2");
    o.frmOpt4().TxtNumFundsMin.SetText("1");
    o.frmOpt4().txtNumFundsMax.SetText("1");
    o.frmOpt3().txtMaxGens.SetText("1");
}

TEST(OncePerRunMessages, ARestartedFamilyRunFindsItsFamilyInASessionStartedWithoutItsFile) {
    // The first session: one generation, saved as a restart file for two.
    Session first(Disturb::Nothing);
    Program& p1 = first.program();
    first.onBeforeStart = [&p1] { OptimizeTheFamily(p1); };
    first.RunOptimizer();
    ASSERT_GT(p1.Optimizer().state.frmResults.lstBest.ListCount(), 0)
        << Joined(first.ui().MessageTexts()) << Joined(first.left().optimizer);
    ASSERT_TRUE(fs::exists(first.Folder() / "data" / "USERDEF" / "kvpro.fam"));
    p1.Options().frmOpt3().txtMaxGens.SetText("2");
    const fs::path restart = first.Folder() / "family.grf";
    first.ui().QueueSave(restart.string());
    EXPECT_TRUE(p1.MainForm().mnuVexilSaveRestart.PersonPress());
    ASSERT_TRUE(fs::exists(restart));

    // The second session started on a data folder no optimizer run has written to.
    Session second(Disturb::Nothing);
    Program& p2 = second.program();
    ASSERT_FALSE(fs::exists(second.Folder() / "data" / "USERDEF" / "kvpro.fam"));
    second.StopPast(60);
    const std::size_t before = second.ui().MessageTexts().size();
    second.ui().QueueOpen(restart.string());
    EXPECT_TRUE(p2.MainForm().mnuVexilLoadRestart.PersonPress());
    const std::vector<std::string> said = SaidSince(second, before);
    EXPECT_EQ(said, std::vector<std::string>{});
    const OptimizerState& s = p2.Optimizer().state;
    EXPECT_GT(p2.Run().EvaluationCount, 0);
    EXPECT_EQ(s.Generation, 3) << "the resumed generation was bred and ended";
    // The resumed generation's strategies ran on the family: the run saved them as it
    // evaluated them, in the first session's file the restart names.
    long resumed = 0;
    for (const std::string& line : FileLines(first.Folder() / "saved.prn"))
        if (line.find(",0002,") != std::string::npos) ++resumed;
    EXPECT_GE(resumed, long(s.PopulationSize) - 1);
    EXPECT_FALSE(s.RunActive);
}

TEST(OncePerRunMessages, AFamilyNoEvaluationFindsIsSaidOncePerRun) {
    // A family file outside the data's family folders: the strategy screen lists no such
    // family, so every evaluation finds none to load.
    Session s(Disturb::Nothing);
    Program& p = s.program();
    const fs::path other = s.Folder() / "OTHER.FAM";
    WriteFamily(other, {"FUNDA", "FUNDB", "FUNDC"});
    s.onBeforeStart = [&p, &other] { p.Options().frmOpt().txtFamily.SetText(other.string()); };
    s.StopPast(8);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        const std::size_t before = s.ui().MessageTexts().size();
        s.RunOptimizer();
        const std::vector<std::string> said = SaidSince(s, before);
        EXPECT_GT(p.Run().EvaluationCount, 8);
        EXPECT_EQ(CountOf(said, "Please select a Family"), 1) << Joined(said);
        EXPECT_EQ(p.Optimizer().state.frmResults.lstResults.ListCount(), 0);
    }
}

} // namespace
} // namespace kv
