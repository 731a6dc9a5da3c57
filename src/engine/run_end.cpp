/*
 * Ends a run: makes the rankings that outlive it, closes its files, frees its work arrays and
 * words its errors for the person. FinalRankings reads the simulation's last day and periods and
 * fills the two rank orders, which CleanUpRun leaves in place while it frees RankScores and
 * RankFunds. AdvanceMeter belongs to the time before that, after a test case: it derives the
 * position from the current periods through TestCasesDone and RunMeterPercent, not from a counter.
 */
#include "engine/run_end.h"

#include "engine/engine_context.h"
#include "engine/output_files.h"
#include "engine/run_control.h"
#include "engine/run_parameters.h"
#include "engine/simulation_state.h"
#include "indicators/ranking_dispatch.h"
#include "indicators/ranking_state.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "results/detail_grid.h"
#include "results/run_report.h"
#include "results/summary_grid.h"

#include <array>

namespace kv {

namespace {

// A null text means the handler has no wording of its own for that error; RunFailureMessage then
// falls back on `other`, which must not be null.
struct HandlerTexts {
    const char* notFound;     // error 53
    const char* inUse;        // error 70
    const char* pathNotFound; // error 76
    const char* other;        // any other error, followed by number and description
};

const HandlerTexts& Texts(RunHandler h) {
    // Rows stand in the order of RunHandler, whose value is the index. The table is static because
    // callers keep a reference into it.
    static const std::array<HandlerTexts, 5> table{{
        {nullptr, nullptr, nullptr, "An totals error has occurred.  Error is: "},
        {"Signal file to make not found.  Please check Signal file to make name and path to "
         "make sure it names a file in an existing folder.  For example, "
         "/home/name/Kelvidore/TEST.SIG",
         "Signal file to make in use, please close other application or choose another file "
         "name, then press execute again",
         "Signal file to make path not found.  Please check Signal file name path to make sure "
         "it is an existing folder.  For example, /home/name/Kelvidore/TEST.SIG",
         "Signal file to make error has occurred.  Error is: "},
        {"FNU file not found.  Please check FNU file name and path to make sure it names a file "
         "in an existing folder.  For example, /home/name/Kelvidore/TEST.FNU",
         "FNU file in use, please close other application or choose another file name, then "
         "press execute again",
         "FNU path not found.  Please check FNU file name path to make sure it is an existing "
         "folder.  For example, /home/name/Kelvidore/TEST.FNU",
         "FNU file error has occurred.  Error is: "},
        {DetailFileNotFoundText,
         "Detail file in use, please close other application or choose another file name, "
         "then press execute again",
         DetailPathNotFoundText, "An error has occurred.  Error is: "},
        {SummaryFileNotFoundText,
         "Summary file in use, please close other application or choose another file name, "
         "then press execute again",
         SummaryPathNotFoundText, "Summary file error has occurred.  Error is: "},
    }};
    return table[static_cast<std::size_t>(h)];
}

// Strategies whose final buy-side ranking is made: 0, 1, 2, 3, 7, 10, 11, 12.
bool RanksBuySide(Integer s) {
    return s <= 3 || s == 7 || s >= 10;
}
// Strategies whose one ranking serves both sides: 5, 6, 8, 9.
bool OneRankingForBoth(Integer s) {
    return s == 5 || s == 6 || s == 8 || s == 9;
}
constexpr Integer PairwiseStrategy = 4;

// Swapping with an empty temporary gives the memory back at once, where clear() would keep the
// capacity.
template <class T> void Free(std::vector<T>& v) {
    std::vector<T>().swap(v);
}

} // namespace

std::string RunFailureMessage(RunHandler handler, int number, const std::string& description) {
    const HandlerTexts& t = Texts(handler);
    // Under CatchAll these three texts are null, so even error 53 comes out as number and
    // description.
    if (number == err::FileNotFound && t.notFound) return t.notFound;
    if (number == err::PermissionDenied && t.inUse) return t.inUse;
    if (number == err::PathNotFound && t.pathNotFound) return t.pathNotFound;
    return std::string(t.other) + std::to_string(number) + " " + description;
}

void FinalRankings(EngineContext& ctx, RankingContext& ranking) {
    const Integer strategy = ctx.Params.StrategyIndex;
    if (strategy == PairwiseStrategy) return; // both orders keep the last day's pairwise ranking
    const SimulationState& st = ctx.Simulation;
    RankingCall call;
    call.Day = IntSub(st.CurrentDay, 1);
    call.BuyPeriod = st.LastBuyPeriod;
    call.SellPeriod = st.CurrentSellPeriod;
    call.FundsAvailable = st.FundsAvailable;
    RankingState& rs = ctx.Ranking;
    // Of strategies 0 to 12 without 4, each either ranks its buy side here or takes a copy of the
    // sell-side ranking below: strategy 7 makes two rankings, strategy 8 one.
    if (RanksBuySide(strategy))
        RankStrategySideInto(ranking, RankSide::Buy, call, rs.SellRankOrder);
    RankStrategySideInto(ranking, RankSide::Sell, call, rs.BuyRankOrder);
    if (OneRankingForBoth(strategy)) rs.SellRankOrder = rs.BuyRankOrder;
}

void CleanUpRun(EngineContext& ctx) {
    // A run-time error while closing is shown and goes no further, so the arrays are still freed
    // and the report still learns of the end.
    try {
        ctx.Files.CloseAll();
    } catch (const RuntimeError& e) {
        ctx.Ui.MsgBox(e.FileWritten()
                          ? std::string(FileWrittenText) + "\n\n" + e.Description()
                          : RunFailureMessage(RunHandler::CatchAll, e.Number(), e.Description()));
    }
    SimulationState& st = ctx.Simulation;
    Free(st.FundHeld);
    Free(st.FundTradeCount);
    Free(st.FundWinnerCount);
    Free(st.FundSumGainPct);
    Free(st.FundMinGainPct);
    Free(st.FundMaxGainPct);
    Free(st.FundDaysHeld);
    Free(st.BuyPriceDay);
    Free(st.SlotValue);
    Free(st.SlotGainRatio);
    Free(st.SlotPeakPrice);
    Free(st.BuyDay);
    Free(st.SlotRefill);
    Free(ctx.Ranking.RankScores);
    Free(ctx.Ranking.RankFunds);
    ctx.Report.RunEnded();
}

// Counts the sell periods done under the current buy period, plus a full set of sell cases for
// each buy period before it. With buy 10 to 20 by 5 and sell 1 to 3 by 1, the case (15, 2) gives
// sellDone 2, buyDone 1 and sellCases 3: 2 + 1 * 3 = 5 of 9. The buy quotient has no + 1 because
// the current buy period must not count as a full set.
Long TestCasesDone(const RunParameters& p, Integer buy, Integer sell) {
    auto r = [](double x) { return CLng(x); };
    const double sellStep = p.SellPeriodStep;
    const double buyStep = p.BuyPeriodStep;
    const Long sellDone = r((static_cast<double>(sell) - p.SellPeriodMin + 1) / sellStep + 0.49);
    const Long buyDone = r((static_cast<double>(buy) - p.BuyPeriodMin) / buyStep + 0.49);
    const Long sellCases =
        r((static_cast<double>(p.SellPeriodMax) - p.SellPeriodMin + 1) / sellStep + 0.49);
    return LngAdd(sellDone, LngMul(buyDone, sellCases));
}

int RunMeterPercent(Long done, Long count) {
    // A range that gives no test-case count has nothing left to wait for.
    if (count <= 0) return 100;
    // Halves go to the even number: 1 of 8 is 12.5 and shows as 12.
    return static_cast<int>(
        RoundHalfEven(static_cast<double>(done) / static_cast<double>(count) * 100.0));
}

void AdvanceMeter(EngineContext& ctx) {
    // An evaluation changes neither TestCasesDone nor the shown percentage.
    if (!ctx.Control.NormalRun) return;
    RunParameters& p = ctx.Params;
    p.TestCasesDone =
        TestCasesDone(p, ctx.Simulation.CurrentBuyPeriod, ctx.Simulation.CurrentSellPeriod);
    ctx.Report.Progress(RunMeterPercent(p.TestCasesDone, p.TestCaseCount));
}

} // namespace kv
