// A long optimizer run, a thousand generations of fifty, accepts far more individuals than a
// 16-bit count holds: it reaches its last generation, without a message, and gives the same
// lists on one thread and on several.
#include "app/program_optimizer_windows.h"
#include "optimizer/run/program_optimizer.h"
#include "optimizer/run/tiny_run_options.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/option_screens.h"
#include "regression_family.h"
#include "regression_program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <limits>

namespace kv::regression {
namespace {

struct LongRun {
    std::vector<std::string> messages;
    std::vector<std::string> lines; ///< counts, best list, diversity, out-of-sample list
    Long generation = 0;
    long accepted = 0; ///< individuals that passed the gate, counted by the test
};

LongRun RunLong(int threads, int generations) {
    RegressionProgram p;
    p.run.Threads = threads;
    const std::filesystem::path family = PrepareRegressionFamily(p);

    test::ProgramOptimizer<RegressionProgram> optimizer(p);
    OptionScreens& screens = optimizer.screens;
    SetTinyRun(screens, family, "250");
    // Short in-sample and out-of-sample ranges keep each of the 50,000 evaluations short.
    FrmOpt& o1 = screens.frmOpt();
    o1.txtbegdate2.SetText("150");
    o1.txtenddate2.SetText("220");
    o1.txtOSbegdate2.SetText("220");
    FrmOpt3& o3 = screens.frmOpt3();
    o3.txtFirstPop[1].SetText("50");
    o3.txtPopSize[1].SetText("50");
    o3.txtMaxGens.SetText(std::to_string(generations));
    p.form.cmdVexil.SetEnabled(true);

    LongRun left;
    OptimizerState& s = optimizer.parts.state;
    // Every accepted individual adds a ranked row; the lists are emptied at each breeding.
    int lastRows = 0;
    p.ui.SetEventPumpHook([&] {
        const int rows = s.frmResults.lstResult2.ListCount();
        if (rows > lastRows) left.accepted += rows - lastRows;
        lastRows = rows;
    });
    VuderavAri(optimizer.ctx);

    left.messages = p.ui.MessageTexts();
    left.generation = s.Generation;
    left.lines = {"generation " + std::to_string(s.Generation),
                  "accepted " + std::to_string(s.AcceptedCount),
                  "history " + std::to_string(s.HistoryCount)};
    for (const ListBox* list : {&s.frmResults.lstBest, &s.frmResults.lstDiversity, &s.frmOS.lstOS})
        for (int i = 0; i < list->ListCount(); ++i) left.lines.push_back(list->List(i));
    return left;
}

TEST(LongOptimizerRun, AThousandGenerationsOfFiftyReachTheLastOnOneThreadAndOnSeveral) {
    // The sanitizer builds, many times slower, leave this count-keeping run to the plain one.
    if (const char* v = std::getenv("KV_LONG_RUNS"); v && std::string(v) == "0")
        GTEST_SKIP() << "KV_LONG_RUNS=0";
    constexpr int Generations = 1000;
    const LongRun one = RunLong(1, Generations);
    EXPECT_TRUE(one.messages.empty()) << one.messages.front();
    EXPECT_EQ(one.generation, Generations + 1);
    // More were accepted than a 16-bit count holds.
    EXPECT_GT(one.accepted, std::numeric_limits<Integer>::max());

    const LongRun several = RunLong(4, Generations);
    EXPECT_TRUE(several.messages.empty()) << several.messages.front();
    EXPECT_EQ(several.lines, one.lines);
}

} // namespace
} // namespace kv::regression
