// A resumed run takes the chromosome the restart left in GeneBits first; a run that
// optimizes the family rebuilds the strategy screen's family list once, at its first
// individual, and reloads the market for every evaluation.
#include "optimizer/run/generation_loop.h"
#include "optimizer/run/result_lines.h"
#include "optimizer/run/vuderav_ari.h"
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

} // namespace
} // namespace kv
