// Whole Executes on a small market with each sell stop ticked in both windows, its tables
// prepared by the run itself: every sale carries the ranking's letter or the stop's own.
#include "engine/execute_strategy.h"
#include "engine/run_end.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"
#include "engine/stop_slot.h"
#include "engine_context_fixture.h"
#include "platform/runtime/file_bytes.h"
#include "results/screen_run_report.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace kv {
namespace {

struct StopExecute {
    test::EngineFixture f;
    StopExecute() {
        WireRunCancel(f.frmTab, f.frmMain, f.control);
        f.frmTab.chkPrintDetail.SetValue(1);
        f.frmTab.txtPrintdetail.SetText(f.folder.File("RUN.DET"));
        f.frmTab.txtTopholdpcent.SetText("50");
    }
    // The sell-reason letters of the trade records.
    std::multiset<char> Reasons() {
        const Bytes bytes = ReadFileBytes(f.folder.File("RUN.DET"));
        std::multiset<char> reasons;
        for (std::size_t at = 0; at + 94 <= bytes.size(); at += 94) {
            const std::string record(bytes.begin() + at, bytes.begin() + at + 94);
            if (record[0] != '1' || record[2] == ' ') continue; // not a sale (next-buy notice)
            // Tag, test case, periods, slot, dates, days held, mark, symbol, then the letter.
            std::vector<std::string> fields;
            std::stringstream line(record);
            for (std::string field; std::getline(line, field, '\t');) fields.push_back(field);
            reasons.insert(fields.at(10).at(0));
        }
        return reasons;
    }
};

struct StopLetter {
    StopSlot slot;
    char letter;
};

TEST(SellStopsExecute, EachStopSellsWithItsOwnLetterInARealRun) {
    const StopLetter stops[] = {
        {StopSlot::ParabolicStop, 'P'}, {StopSlot::EmaStop, 'E'},
        {StopSlot::KaseDevStop, 'K'},   {StopSlot::TrailingStop, 'L'},
        {StopSlot::DynamicStop, 'D'},   {StopSlot::MinRorSellStop, 'S'},
        {StopSlot::RsiStop, 'R'},       {StopSlot::EmaCrossoverStop, 'X'},
        {StopSlot::TrendlineStop, 'T'}, {StopSlot::BossStop, 'B'},
    };
    for (const StopLetter& stop : stops) {
        StopExecute run;
        const int i = SlotIndexOf(stop.slot);
        run.f.frmTab.chkStopLoss[i].SetValue(1);
        run.f.frmTab.chkStopLoss2[i].SetValue(1);
        // The market's swings stay within the 10 % trailing loss the screen starts with.
        run.f.frmTab.txtcutlosspcent[0].SetText("3");
        run.f.frmTab.txtcutlosspcent[1].SetText("3");
        ExecuteStrategy(run.f.ctx, TakeRunSetUpValues(run.f.frmTab));
        EXPECT_EQ(run.f.Messages(), std::vector<std::string>{}) << stop.letter;
        EXPECT_EQ(run.f.frmTab.grdSummary.Rows(), 3 + 3) << stop.letter;
        const std::multiset<char> reasons = run.Reasons();
        for (char r : reasons) EXPECT_TRUE(r == 'M' || r == stop.letter) << stop.letter << r;
        EXPECT_GE(reasons.count(stop.letter), 1u) << stop.letter;
    }
}

} // namespace
} // namespace kv
