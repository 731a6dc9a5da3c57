// A resumed run takes the chromosome the restart left in GeneBits first; a run that
// optimizes the family rebuilds the strategy screen's family list once, at its first
// individual, and reloads the market for every evaluation.
#include "optimizer/run/generation_loop.h"
#include "optimizer/run/result_lines.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/option_box_limits.h"
#include "whole_run_fixture.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

struct ResumedAndFamily : ::testing::Test, test::WholeRunFixture {
    FrmResults& r = state.frmResults;
    int pumps = 0;
    ResumedAndFamily() {
        f.ui.SetEventPumpHook([this] {
            if (r.cmdStop.Visible()) r.cmdStop.Press();
            if (++pumps > 4000) PauseOptimizer(f.control);
        });
    }
};

TEST_F(ResumedAndFamily, AResumedRunStartsWithTheRestartsChromosome) {
    VuderavAri(ctx);
    ASSERT_EQ(state.Generation, 3);
    const std::string restart = RowChromosome(state.BestRows.at(0));
    ASSERT_EQ(restart.size(), static_cast<std::size_t>(chromosome.ChromLen));
    chromosome.GeneBits.LoadFrom(restart);
    state.RestartFlag = -1;
    PauseOptimizer(f.control); // stop after the first individual
    const int before = executes;

    EXPECT_EQ(RunGeneticOptimizer(ctx), RunEnd::Stopped);
    EXPECT_EQ(chromosome.Chromosome, restart);
    EXPECT_EQ(state.RestartFlag, 0);
    EXPECT_EQ(state.NextIndividual, 1); // the set-up started it again from 0
    EXPECT_GE(executes, before + 1);
    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
}

TEST_F(ResumedAndFamily, OptimizingTheFamilyRebuildsTheListOnceAndReloadsEveryTime) {
    FrmOpt& o1 = screens.frmOpt();
    o1.chkOptFamily.SetValue(1);
    o1.txtNumFunds.SetText("2");
    screens.frmOpt4().TxtNumFundsMin.SetText("1");
    screens.frmOpt4().txtNumFundsMax.SetText("1");
    int individual = 0, families = 0;
    f.frmTab.optSelect[1].Click = [&] { ++individual; };
    // The screen's own handler lists the family files; here the optimized one appears.
    f.frmTab.optSelect[0].Click = [&] {
        ++families;
        f.frmTab.lstNames.Clear();
        f.frmTab.lstNames.AddItem("TESTFAM Test family");
        f.frmTab.lstNames.AddItem("kvpro    Optimized family");
    };
    int fundLoads = 0;
    auto load = f.loaders.LoadSelectedFamilies;
    f.loaders.LoadSelectedFamilies = [&, load](const std::vector<std::string>& lines) {
        ++fundLoads;
        load(lines);
    };

    VuderavAri(ctx);

    EXPECT_EQ(f.ui.MessageTexts(), std::vector<std::string>{});
    EXPECT_EQ(f.control.OptimizingFamily, 1);
    EXPECT_EQ(individual, 1);
    EXPECT_EQ(families, 1);
    EXPECT_EQ(state.Generation, 3);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "userdef" / "kvpro.fam") ||
                std::filesystem::exists(dataDir / "USERDEF" / "kvpro.fam"));
    EXPECT_EQ(fundLoads, executes); // every run reloads the family it ranks
}

// The boxes of an optimized family's set-up that count its funds: more than the three funds
// of the family file can never be drawn, so Start refuses before the first evaluation,
// naming the box, its screen and the values that work; the most the family holds runs.
TEST(OptimizedFamilyStart, CountsBeyondTheFamilysFundsAreRefusedBeforeTheRun) {
    struct Case {
        int screen;
        const char* key;
        const char* value;
        const char* refusal; // "" when the run goes on
    };
    const Case cases[] = {
        {1, "txtNumFunds", "4",
         "The Min Family Size on the Optimize Parameters screen is 4, but a run can use only "
         "values from 1 to 3 there."},
        {1, "txtNumFunds", "99999",
         "The Min Family Size on the Optimize Parameters screen is 99999, but a run can use "
         "only values from 1 to"},
        {4, "txtNumFundsMax", "4",
         "The highest # of Funds on the Options screen is 4, but a run can use only values from "
         "1 to 3 there."},
        {4, "TxtNumFundsMin", "5",
         "The lowest # of Funds on the Options screen is 5, but a run can use only values from "
         "1 to 3 there."},
        {1, "txtNumFunds", "3", ""},
        {4, "txtNumFundsMax", "3", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        test::WholeRunFixture run;
        run.screens.frmOpt().chkOptFamily.SetValue(1);
        run.screens.frmOpt().txtNumFunds.SetText("1");
        run.screens.frmOpt4().TxtNumFundsMin.SetText("1");
        run.screens.frmOpt4().txtNumFundsMax.SetText("1");
        auto& box = dynamic_cast<TextBox&>(*OptionScreenForm(run.screens, c.screen).Find(c.key));
        box.SetText(c.value);
        if (std::string(c.key) == "TxtNumFundsMin")
            run.screens.frmOpt4().txtNumFundsMax.SetText("5");
        // A run that starts is stopped at its first chance.
        // The strategy screen lists the optimized family once it is written.
        run.f.frmTab.optSelect[0].Click = [&run] {
            run.f.frmTab.lstNames.Clear();
            run.f.frmTab.lstNames.AddItem("TESTFAM Test family");
            run.f.frmTab.lstNames.AddItem("kvpro    Optimized family");
        };
        run.f.ui.SetEventPumpHook([&run] {
            if (run.state.frmResults.cmdStop.Visible()) run.state.frmResults.cmdStop.Press();
        });

        VuderavAri(run.ctx);

        const std::vector<std::string> said = run.f.ui.MessageTexts();
        if (*c.refusal) {
            ASSERT_EQ(said.size(), 1u);
            EXPECT_EQ(said[0].rfind(c.refusal, 0), 0u) << said[0];
            EXPECT_EQ(run.executes, 0);
        } else {
            EXPECT_EQ(said, std::vector<std::string>{});
            EXPECT_GE(run.executes, 1);
        }
    }
}

} // namespace
} // namespace kv
