// Whole Executes over the fixed market, pinned: the summary and detail files byte for byte,
// the switch list (the signal file made by the run), the summary grid, the fund-rank lists
// and every message shown, each against its reference in tests/fixtures/regression.
#include "reference_files.h"
#include "regression_program.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace kv::regression {
namespace {

constexpr std::size_t SummaryRecordSize = 119;
constexpr std::size_t DetailRecordSize = 94;

struct Scenario {
    const char* name;
    std::function<void(FrmTab&)> set; ///< changes from the common screen
};

/// Names the case in test listings.
void PrintTo(const Scenario& s, std::ostream* os) {
    *os << s.name;
}

/// Ticks every sell stop in both ranges and every buy filter.
void AllStopsAndFilters(FrmTab& t) {
    t.chkStopLoss.ForEach([](int, CheckBox& c) { c.SetValue(1); });
    t.chkStopLoss2.ForEach([](int, CheckBox& c) { c.SetValue(1); });
    t.txtcutlosspcent[0].SetText("3");
    t.txtcutlosspcent[1].SetText("4");
}

const Scenario Scenarios[] = {
    {"plain_rankrank", [](FrmTab&) {}},
    {"three_slots",
     [](FrmTab& t) {
         t.txtMany.SetText("3");
         t.txtTopholdpcent.SetText("60");
         t.txtUMinHold.SetText("5");
         t.txtMmktminhold.SetText("3");
     }},
    {"stops_and_filters", AllStopsAndFilters},
    {"merged_system",
     [](FrmTab& t) {
         t.chkSys1.SetValue(1);
         t.txtSys1Name.SetText("SP-CP");
         t.txtSys1Weight.SetText("30");
         t.chkSys2.SetValue(1);
         t.txtSys2Name.SetText("FUNDD");
         t.txtSys2Weight.SetText("20");
     }},
    {"weekly_delay",
     [](FrmTab& t) {
         t.optTradingDays[1].SetValue(true);
         t.txtDelay.SetText("1");
     }},
};

class WholeRun : public ::testing::TestWithParam<Scenario> {};

TEST_P(WholeRun, MatchesItsReferences) {
    const Scenario& s = GetParam();
    RegressionProgram p;
    s.set(p.frmTab);
    p.Execute();

    ExpectSameLines(s.name, "messages.txt", p.ui.MessageTexts());
    ExpectSameRecords(s.name, "RUN.SUM", p.folder.File("RUN.SUM"), SummaryRecordSize);
    ExpectSameRecords(s.name, "RUN.DET", p.folder.File("RUN.DET"), DetailRecordSize);
    ExpectSameLines(s.name, "switches.txt", FileLines(p.folder.File("RUN.SIG")));
    ExpectSameLines(s.name, "grid.txt", p.GridLines());
    ExpectSameLines(s.name, "rankings.txt", p.RankLines());
    EXPECT_TRUE(p.form.cmdExecute.Enabled());
}

INSTANTIATE_TEST_SUITE_P(Pinned, WholeRun, ::testing::ValuesIn(Scenarios),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace kv::regression
