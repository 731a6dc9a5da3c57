#include "engine/run_simulation.h"

#include "engine/daily_ranking.h"
#include "engine/engine_context.h"
#include "engine/indicator_preparation.h"
#include "engine/merged_systems.h"
#include "engine/output_files.h"
#include "engine/run_control.h"
#include "engine/run_end.h"
#include "engine/run_parameters.h"
#include "engine/run_screen_values.h"
#include "engine/run_set_up_values.h"
#include "engine/sim_prices.h"
#include "engine/simulation_state.h"
#include "engine/test_case_loop.h"
#include "indicators/beta_corr_alpha.h"
#include "indicators/indicator_tables.h"
#include "indicators/rank_context.h"
#include "indicators/rank_pairwise.h"
#include "indicators/ranking_options.h"
#include "indicators/ranking_state.h"
#include "marketdata/day_index.h"
#include "marketdata/index_series.h"
#include "marketdata/market_data.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "results/result_records.h"
#include "results/run_report.h"

#include <new>
#include <optional>

namespace kv {

namespace {

constexpr Integer AlphaStrategy = 11;
constexpr Integer PairwiseStrategy = 4;
constexpr int OutOfMemory = 7;
constexpr int InternalError = 51;

// Opens one output file under its own handler; false after its message.
bool OpenUnder(EngineContext& ctx, RunHandler handler, OutputFile& file, const std::string& path) {
    try {
        OpenOutputFile(file, path);
        return true;
    } catch (const RuntimeError& e) {
        // The handler's own text, then the file and why it could not be opened.
        ctx.Ui.MsgBox(
            SaveFailureText(RunFailureMessage(handler, e.Number(), e.Description()), path, e));
        return false;
    }
}

// The run's first and last days lie within the loaded calendar's days 1..NumDays.
Long RunDayDate(const MarketData& md, Integer day) {
    if (day < 1 || day > md.NumDays) RaiseError(err::SubscriptOutOfRange);
    return DayDate(md, day);
}

// The message for a summary or detail file this run would replace but may not.
std::string ReadOnlyResultFile(const EngineContext& ctx, const RunParameters& p) {
    const RunOutputChoices& out = p.Output;
    const auto message = [](const char* kind, const std::string& path) {
        return std::string(kind) + " file " + path + " is read-only; it was not replaced.";
    };
    if (ctx.Control.NormalRun && IsReadOnlyFile(out.SummaryFile))
        return message("Summary", out.SummaryFile);
    if (p.MakeDetailFile == 1 && IsReadOnlyFile(out.DetailFile))
        return message("Detail", out.DetailFile);
    return {};
}

// Loads the Alpha strategy's index; a start day the index leaves no room for is moved on
// the screen for the next run (this run keeps the day it read).
void MoveStartBehindAlphaIndex(EngineContext& ctx, const ParameterValues& boxes,
                               const std::string& symbol) {
    AlphaLookBacks lookBacks;
    lookBacks.BuyMax = boxes.BuyPeriodMax;
    lookBacks.SellMax = boxes.SellPeriodMax;
    lookBacks.SellRankedOwn = boxes.SellEqualsBuy == 0;
    const Integer firstDay =
        ctx.Loaders.LoadAlphaIndex(symbol, lookBacks, ctx.Tables.AlphaIndexPrices);
    if (boxes.StartDay < firstDay)
        ctx.Report.StartDayMoved(firstDay, DayIndexDateText(ctx.Market, firstDay));
}

} // namespace

SetUpEnd RunSetUp(EngineContext& ctx, const RunSetUpValues& screen) {
    MarketData& md = ctx.Market;
    RunParameters& p = ctx.Params;
    p = RunParameters{};
    p.Output = screen.Output;
    const RunOutputChoices& out = p.Output;

    // The screen's values: the stops' day windows, then every other box of the run.
    ReadStopDays(p, screen.Parameters);
    ReadScreenParameters(p, screen.Parameters);
    // Rankings and holdings sized to the loaded funds.
    ctx.Ranking.Dimension(md.NumLoadedFunds);
    ctx.Simulation.Dimension(p.NumHoldingSlots < 0 ? Integer{0} : p.NumHoldingSlots,
                             md.NumLoadedFunds);
    ReadRorSellParameters(p, screen.Parameters);
    // Settings that would hang the loops or step outside their range never start a run.
    std::string problem = ParameterProblem(p);
    if (problem.empty()) problem = TestCaseCountProblem(p, out.SellEqualsBuy);
    if (!problem.empty()) {
        ctx.Ui.MsgBox(problem);
        return SetUpEnd::Failed;
    }
    // A read-only result file is kept as it is: the run does not start.
    if (const std::string kept = ReadOnlyResultFile(ctx, p); !kept.empty()) {
        ctx.Ui.MsgBox(kept);
        return SetUpEnd::Failed;
    }
    SizeIndicatorTables(ctx, screen);

    // The output files the screen asks for, each opened empty with its header.
    if (out.MakeSignalFile) {
        if (!OpenUnder(ctx, RunHandler::SignalToMake, ctx.Files.Signal, out.SignalFile))
            return SetUpEnd::Failed;
        WriteSignalHeader(ctx.Files, out.SignalDescription);
    }
    if (p.MakeFnu == 1) {
        ctx.Files.FnuPath = out.FnuFile;
        if (!OpenUnder(ctx, RunHandler::Fnu, ctx.Files.Fnu, out.FnuFile)) return SetUpEnd::Failed;
        WriteFnuHeader(ctx.Files, out.FnuSymbol, out.FnuTitle);
    }
    if (p.MakeDetailFile == 1) {
        DeleteFileQuietly(out.DetailFile);
        if (!OpenUnder(ctx, RunHandler::Detail, ctx.Files.Detail, out.DetailFile))
            return SetUpEnd::Failed;
        FillDetailSeparators(ctx.Records.Trade, ctx.Records.Fund);
    }
    IndicatorTables& x = ctx.Tables;
    // The alpha strategy ranks against its index's volatility.
    if (p.StrategyIndex == AlphaStrategy) {
        x.BuyFundVolTable.Size(md.NumLoadedFunds, md.NumDays);
        x.SellFundVolTable.Size(md.NumLoadedFunds, md.NumDays);
        SizeDayArray(x.BuyIndexVol, md.NumDays);
        SizeDayArray(x.SellIndexVol, md.NumDays);
        SizeDayArray(x.AlphaIndexPrices, md.NumDays);
        MoveStartBehindAlphaIndex(ctx, screen.Parameters, out.AlphaIndex);
    }
    // The run's days and their length in years.
    p.EndDay = p.EndDayCopy;
    p.StartDay = p.StartDayCopy;
    p.Years = StoreSingle(
        (static_cast<double>(RunDayDate(md, p.EndDay)) - RunDayDate(md, p.StartDay)) / 365.0);
    // The equity curve and the Beta/Corr index over the run's days.
    SizeDayArray(ctx.Simulation.EquityCurve, p.EndDay);
    SizeDayArray(x.BetaCorrIndexPrices, md.NumDays);
    LoadBetaCorrIndex(md, out.BetaCorrIndex, p.StartDay, ctx.Loaders.FetchIndexSeries, ctx.Ui,
                      x.BetaCorrIndexPrices);
    // The pairwise strategy ranks over its own two ranges.
    if (p.StrategyIndex == PairwiseStrategy) {
        ctx.Pairwise.Size(md.NumLoadedFunds);
        ApplyPairwiseRanges(p);
    }
    p.TestCaseNumber = 0;
    ctx.Report.Progress(0);
    // Only a run by the person or a batch writes the summary file and shows the meter.
    if (ctx.Control.NormalRun) {
        DeleteFileQuietly(out.SummaryFile);
        if (!OpenUnder(ctx, RunHandler::Summary, ctx.Files.Summary, out.SummaryFile))
            return SetUpEnd::Failed;
    }
    p.TestCaseCount = CountTestCases(p, out.SellEqualsBuy);
    // The grid will hold this run's rows; the meter is on show for an interactive run.
    ctx.Control.SummaryGridLoaded = true;
    ctx.Report.TestCasesStarting(ctx.Control.NormalRun);
    FillSummarySeparators(ctx.Records.Summary);
    ctx.Report.CancelOffered();
    p.Lookbacks = LookbackComponents{};
    return SetUpEnd::Ready;
}

void RunSimulation(EngineContext& ctx, const RunSetUpValues& screen) {
    const RankingOptions& options = screen.Ranking;
    RankingRunValues runValues;
    std::optional<RankingContext> ranking;
    bool rankAtEnd = false;
    try {
        if (RunSetUp(ctx, screen) == SetUpEnd::Ready &&
            PrepareIndicators(ctx, screen) == PreparationEnd::Ready) {
            runValues = TakeRankingRunValues(ctx.Params);
            ranking.emplace(ctx.Market, options, runValues, ctx.Tables, ctx.Ranking, ctx.Pairwise);
            ranking->SortEveryRanking = ctx.Control.ReferenceRankings;
            TestCaseLoopHooks hooks;
            hooks.MergeSystems = MergeSystemsAndCalcStats;
            rankAtEnd = true;
            RunTestCases(ctx, *ranking, TestCaseValues(screen.TestCases, ctx.Params), hooks);
        }
    } catch (const RuntimeError& e) {
        ctx.Ui.MsgBox(RunFailureMessage(RunHandler::CatchAll, e.Number(), e.Description()));
    } catch (const std::bad_alloc&) {
        ctx.Ui.MsgBox(RunFailureMessage(RunHandler::CatchAll, OutOfMemory, ErrorText(OutOfMemory)));
    } catch (const std::exception&) {
        // Anything else is a fault of the program; the run still ends in order.
        ctx.Ui.MsgBox(
            RunFailureMessage(RunHandler::CatchAll, InternalError, ErrorText(InternalError)));
    }
    // Before the first test case there are no periods to rank with.
    if (rankAtEnd && ranking && ctx.Params.TestCaseNumber > 0) {
        try {
            FinalRankings(ctx, *ranking);
        } catch (const std::exception&) {
            // A failure of the final rankings goes straight to the clean-up.
        }
    }
    CleanUpRun(ctx);
}

} // namespace kv
