#include "engine/run_simulation.h"

#include "app/form/frm_main_form.h"
#include "app/form/run_control.h"
#include "engine/daily_ranking.h"
#include "engine/engine_context.h"
#include "engine/indicator_preparation.h"
#include "engine/merged_systems.h"
#include "engine/output_files.h"
#include "engine/run_end.h"
#include "engine/run_parameters.h"
#include "engine/sim_prices.h"
#include "engine/simulation_state.h"
#include "engine/test_case_loop.h"
#include "indicators/beta_corr_alpha.h"
#include "indicators/indicator_tables.h"
#include "indicators/rank_context.h"
#include "indicators/rank_pairwise.h"
#include "indicators/ranking_options.h"
#include "indicators/ranking_state.h"
#include "marketdata/market_data.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"
#include "results/result_records.h"
#include "results/summary_grid.h"
#include "ui/strategy_screen/form/frm_tab.h"

#include <new>
#include <optional>

namespace kv {

namespace {

constexpr Integer AlphaStrategy = 11;
constexpr Integer PairwiseStrategy = 4;
constexpr int OutOfMemory = 7;
constexpr int InternalError = 51;

// Opens one output file under its own handler; false after its message.
bool OpenUnder(EngineContext& ctx, RunHandler handler, std::ofstream& file,
               const std::string& path) {
    try {
        OpenOutputFile(file, path);
        return true;
    } catch (const RuntimeError& e) {
        ctx.Ui.MsgBox(RunFailureMessage(handler, e.Number(), e.Description()));
        return false;
    }
}

// The run's first and last days lie within the loaded calendar's days 1..NumDays.
Long RunDayDate(const MarketData& md, Integer day) {
    if (day < 1 || day > md.NumDays) RaiseError(err::SubscriptOutOfRange);
    return DayDate(md, day);
}

} // namespace

SetUpEnd RunSetUp(EngineContext& ctx) {
    FrmTab& t = ctx.frmTab;
    MarketData& md = ctx.Market;
    RunParameters& p = ctx.Params;
    p = RunParameters{};

    ReadStopDays(p, t);                       // 2
    ReadScreenParameters(p, t);               // 3, 4
    ctx.Ranking.Dimension(md.NumLoadedFunds); // 5
    ctx.Simulation.Dimension(p.NumHoldingSlots < 0 ? Integer{0} : p.NumHoldingSlots,
                             md.NumLoadedFunds);
    ReadRorSellParameters(p, t); // 6
    // Settings that would hang the loops or step outside their range never start a run.
    std::string problem = ParameterProblem(p);
    if (problem.empty()) problem = TestCaseCountProblem(p, t.chkBuysel.Value() == 1);
    if (!problem.empty()) {
        ctx.Ui.MsgBox(problem);
        return SetUpEnd::Failed;
    }
    SizeIndicatorTables(ctx); // 7

    if (t.chkMakeSig.Value() == 1) { // 8
        if (!OpenUnder(ctx, RunHandler::SignalToMake, ctx.Files.Signal, t.txtMakeSig.Text()))
            return SetUpEnd::Failed;
        WriteSignalHeader(ctx.Files, t.txtMakeSigDesc.Text());
    }
    if (p.MakeFnu == 1) { // 9
        ctx.Files.FnuPath = t.txtFnufile.Text();
        if (!OpenUnder(ctx, RunHandler::Fnu, ctx.Files.Fnu, t.txtFnufile.Text()))
            return SetUpEnd::Failed;
        WriteFnuHeader(ctx.Files, t.txtFnuSymbol.Text(), t.txtFnutitle.Text());
    }
    if (p.MakeDetailFile == 1) { // 10
        DeleteFileQuietly(t.txtPrintdetail.Text());
        if (!OpenUnder(ctx, RunHandler::Detail, ctx.Files.Detail, t.txtPrintdetail.Text()))
            return SetUpEnd::Failed;
        FillDetailSeparators(ctx.Records.Trade, ctx.Records.Fund);
    }
    IndicatorTables& x = ctx.Tables;
    if (p.StrategyIndex == AlphaStrategy) { // 11
        x.BuyFundVolTable.Size(md.NumLoadedFunds, md.NumDays);
        x.SellFundVolTable.Size(md.NumLoadedFunds, md.NumDays);
        SizeDayArray(x.BuyIndexVol, md.NumDays);
        SizeDayArray(x.SellIndexVol, md.NumDays);
        SizeDayArray(x.AlphaIndexPrices, md.NumDays);
        ctx.Loaders.LoadAlphaIndex(x.AlphaIndexPrices);
    }
    p.EndDay = p.EndDayCopy; // 12
    p.StartDay = p.StartDayCopy;
    p.Years = StoreSingle(
        (static_cast<double>(RunDayDate(md, p.EndDay)) - RunDayDate(md, p.StartDay)) / 365.0);
    SizeDayArray(ctx.Simulation.EquityCurve, p.EndDay); // 13
    SizeDayArray(x.BetaCorrIndexPrices, md.NumDays);
    LoadBetaCorrIndex(md, t.txtStratIndex.Text(), p.StartDay, ctx.Loaders.FetchIndexSeries, ctx.Ui,
                      x.BetaCorrIndexPrices);
    if (p.StrategyIndex == PairwiseStrategy) { // 15
        ctx.Pairwise.Size(md.NumLoadedFunds);
        ApplyPairwiseRanges(p);
    }
    p.TestCaseNumber = 0;                    // 16
    ctx.frmMain.pnlMeter.SetFloodPercent(0); // 17
    if (ctx.Control.NormalRun) {             // 18
        DeleteFileQuietly(t.txtSummaryFile.Text());
        if (!OpenUnder(ctx, RunHandler::Summary, ctx.Files.Summary, t.txtSummaryFile.Text()))
            return SetUpEnd::Failed;
        ctx.frmMain.pnlMeter.SetVisible(true);
    }
    p.TestCaseCount = CountTestCases(p, t.chkBuysel.Value() == 1); // 19
    ctx.Control.SummaryGridLoaded = true;                          // 20
    SetupSummaryGrid(t.grdSummary);                                // 21
    ClearSummaryRows(t.grdSummary);
    t.tabMain.SetTab(SummaryGridTab);
    ctx.frmMain.cmdSort.SetEnabled(false);
    ctx.frmMain.mnuFunctionSort.SetEnabled(false);
    FillSummarySeparators(ctx.Records.Summary); // 22
    ctx.Control.CancelRequested = false;        // 23
    t.lblCancel.SetVisible(true);
    t.cmdCancel.SetVisible(true);
    p.Lookbacks = LookbackComponents{}; // 24
    return SetUpEnd::Ready;
}

void RunSimulation(EngineContext& ctx) {
    RankingOptions options;
    RankingRunValues runValues;
    std::optional<RankingContext> ranking;
    bool rankAtEnd = false;
    try {
        if (RunSetUp(ctx) == SetUpEnd::Ready && PrepareIndicators(ctx) == PreparationEnd::Ready) {
            TakeRankingOptions(ctx.frmTab, options);
            runValues = TakeRankingRunValues(ctx.Params);
            ranking.emplace(ctx.Market, options, runValues, ctx.Tables, ctx.Ranking, ctx.Pairwise);
            TestCaseLoopHooks hooks;
            hooks.TestCaseWritten = [&ctx] { AdvanceMeter(ctx); };
            hooks.MergeSystems = [&ctx] { MergeSystemsAndCalcStats(ctx); };
            rankAtEnd = true;
            RunTestCases(ctx, *ranking, hooks);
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
