// One evaluation: the record on the strategy screen, the end day clamped, the run marked
// and counted, the tool-bar Execute run; and the statistics read back.
#include "optimizer/run/evaluate_individual.h"

#include "run_test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kv {
namespace {

struct Evaluation : ::testing::Test {
    test::RunWorld w;
    UniformRandom random;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kv_eval_" + std::to_string(::getpid()));
    bool normalRunSeen = true;
    int runs = 0;

    Evaluation() {
        std::filesystem::create_directories(dir);
        w.record.EndDayIndex = 30000; // beyond the last data day
        w.record.StartDayIndex = 100;
        w.frmTab.lstIndex.AddItem("FMMKT  money market");
        for (int i = 0; i < 13; ++i) w.frmTab.cboStrategy.AddItem("strategy " + std::to_string(i));
    }
    ~Evaluation() override { std::filesystem::remove_all(dir); }

    OptimizerContext Context() {
        OptimizerContext ctx = w.Context(random);
        ctx.ProgramDirectory = dir.string();
        w.windows.ProgramDirectory = dir.string();
        w.windows.execute = [this] {
            ++runs;
            normalRunSeen = w.control.NormalRun;
            w.control.NormalRun = true;
        };
        return ctx;
    }
    void WriteWorkingFile() {
        std::ofstream(dir / "kvpro.dft", std::ios::binary) << std::string(873, '\0');
    }
};

TEST_F(Evaluation, RunsTheToolBarExecuteAsACountedEvaluation) {
    WriteWorkingFile();
    OptimizerContext ctx = Context();
    w.control.EvaluationCount = 0;
    EvaluateCandidate(ctx);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(normalRunSeen);
    EXPECT_TRUE(w.control.NormalRun);
    EXPECT_EQ(w.control.EvaluationCount, 1);
    EvaluateCandidate(ctx);
    EXPECT_EQ(w.control.EvaluationCount, 2);
    // The end day beyond the data is clamped to the last day, and its date shown.
    EXPECT_EQ(w.frmTab.TxtDayend2.Text(), std::to_string(w.market.NumDays));
    EXPECT_EQ(w.frmTab.txtDayend.Text(), DayIndexDateText(w.market, w.market.NumDays));
}

TEST_F(Evaluation, AMissingWorkingFileIsAnErrorBeforeAnyRun) {
    OptimizerContext ctx = Context();
    EXPECT_THROW(EvaluateCandidate(ctx), RuntimeError);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(w.control.EvaluationCount, 0);
}

TEST(EvaluationStatisticsRead, NumbersFirstThenTheTextsLeadingNumbers) {
    SummaryRecord s;
    SummaryStatistics v;
    v.AnnualPct = 12.3456789;          // the field would show only "12.346"
    v.UlcerPerfIndex = Single(2.345f); // "2.3" in its four characters
    v.MaxDrawDownPct = 8.5;
    v.SwitchesPerYear = Integer(6);
    v.Beta = 0.75;
    v.Correlation = -0.25;
    v.Alpha = 1.5;
    FillSummaryRecord(s, v);
    const EvaluationStatistics st = ReadEvaluationStatistics(s);
    EXPECT_EQ(st.Ann, 12.3456789f);
    EXPECT_EQ(st.Upi, 2.345f);
    EXPECT_EQ(st.Mdd, 8.5f);
    EXPECT_EQ(st.Sy, 6.0f);
    EXPECT_EQ(st.Beta, 0.75f);
    EXPECT_EQ(st.Corr, -0.25f);
    EXPECT_EQ(st.Alpha, 1.5f);
    EXPECT_EQ(ReadAnnualReturn(s), 12.3456789f);

    // A record without its numbers reads the texts; a field holding no number reads 0.
    SummaryRecord t;
    t.AnnualPct = "  7.250 ";
    t.UlcerPerfIndex = "1.5 ";
    t.MaxDrawDownPct = "abc     ";
    const EvaluationStatistics tt = ReadEvaluationStatistics(t);
    EXPECT_EQ(tt.Ann, 7.25f);
    EXPECT_EQ(tt.Upi, 1.5f);
    EXPECT_EQ(tt.Mdd, 0.0f);
    EXPECT_EQ(tt.Beta, 0.0f);
}

} // namespace
} // namespace kv
