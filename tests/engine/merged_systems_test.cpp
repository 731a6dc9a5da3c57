/*
 * Checks how the curves of up to two outside systems are merged into a strategy's equity curve.
 * The weights come first, and the blend compounds each day's weighted returns from 1.0 on its
 * first valued day. The statistics are then measured on that blend over the run's whole range of
 * days. A second group replaces the index-series loader with a scripted one, to show which series
 * are accepted and which message refuses the others. The last test runs the whole merge on a
 * prepared context and reads back both the statistics and the rewritten FNU file.
 */
#include "engine/merged_systems.h"
#include "engine/output_files.h"
#include "engine/run_screen_values.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"
#include "simulation_fixture.h"
#include "ui/strategy_screen/run_values/run_set_up_screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace kv {
namespace {

using test::SimulationFixture;

// A day array over days 0..last with `values` from day `from` on.
DayArray Days(int last, int from, std::initializer_list<Single> values) {
    // The index is the day number itself, hence last + 1 elements. Days before `from` stay 0,
    // which the blend takes as not yet valued. The values must fit: `from` plus their count may
    // not pass last + 1, as the index below is not checked.
    DayArray a(static_cast<std::size_t>(last) + 1, 0.0f);
    int d = from;
    for (Single v : values) a[static_cast<std::size_t>(d++)] = v;
    return a;
}

TEST(MergeWeights, ShareOfTheStrategyIsWhatTheSystemsLeave) {
    // System 1 alone at 30: the strategy keeps 1 - 0.3 (0.3 held as a Single).
    const MergeWeights one = TakeMergeWeights(true, false, 30, 70);
    // Exact comparison is meant here: the weights are Singles, and a share rounded in another
    // order could differ in its last bit.
    EXPECT_EQ(one.W1, 0.3f);
    EXPECT_EQ(one.W2, 0.0f); // the weight text of system 2 is ignored
    EXPECT_EQ(one.Ws, 0.7f);
    // Both at 30: 1 - (0.3 + 0.3) from Singles, 0.4 less one step of a Single.
    const MergeWeights both = TakeMergeWeights(true, true, 30, 30);
    // The cast makes the sum a double, so only the final result is rounded to a Single. Adding two
    // Singles first could round once more and land on another value.
    EXPECT_EQ(both.Ws, static_cast<Single>(1.0 - (static_cast<double>(0.3f) + 0.3f)));
    EXPECT_NEAR(both.Ws, 0.4, 1e-7);
    // The mirror case: the 30 of system 1 must not count while that system is switched off.
    const MergeWeights second = TakeMergeWeights(false, true, 30, 20);
    EXPECT_EQ(second.W1, 0.0f);
    EXPECT_EQ(second.W2, 0.2f);
}

TEST(MergedCurve, ThirtySeventyBlendMovesWithEachShareOfTheDaysReturns) {
    // Day 11: the strategy gains 25 %, system 1 loses 25 %:
    // 1 + 0.25 x 0.7 - 0.25 x 0.3 = 1.1. Day 12: -20 % and +20 %: 1.1 x (1 - 0.2 x 0.4).
    const DayArray equity = Days(12, 10, {1.0f, 1.25f, 1.0f});
    // Only day-to-day ratios matter, so a system may run at any level: 75 / 100 is -25 % and 90 /
    // 75 is +20 %, though the strategy's curve runs near 1.
    const DayArray system1 = Days(12, 10, {100.0f, 75.0f, 90.0f});
    DayArray blend;
    const MergeWeights w = TakeMergeWeights(true, false, 30, 70);
    // The return value is the first blended day. The unused system 2 is passed as an array of
    // zeros.
    EXPECT_EQ(BlendMergedCurve(equity, system1, DayArray(13, 0.0f), w, 10, 12, blend), 10);
    EXPECT_EQ(blend[10], 1.0f);
    EXPECT_EQ(blend[11], 1.1f);
    EXPECT_NEAR(blend[12], 1.1 * (1 - 0.2 * 0.4), 1e-6);
}

TEST(MergedCurve, TwoSystemsAtThirtyLeaveTheStrategyFortyPercent) {
    // The systems' +25 % and -25 % cancel; the strategy's +25 % counts 40 %.
    const DayArray equity = Days(11, 10, {1.0f, 1.25f});
    const DayArray system1 = Days(11, 10, {100.0f, 125.0f});
    const DayArray system2 = Days(11, 10, {100.0f, 75.0f});
    DayArray blend;
    // 1 + 0.25 x 0.4 + 0.25 x 0.3 - 0.25 x 0.3 = 1.1.
    BlendMergedCurve(equity, system1, system2, TakeMergeWeights(true, true, 30, 30), 10, 11, blend);
    EXPECT_EQ(blend[11], 1.1f);
}

TEST(MergedCurve, WeightZeroGivesTheStrategysCurveRescaledToOne) {
    const DayArray equity = Days(13, 10, {2.0f, 2.5f, 2.25f, 3.0f});
    // The system swings widely on purpose: any trace of it left at weight 0 would show in the
    // blend.
    const DayArray system2 = Days(13, 10, {5.0f, 9.0f, 1.0f, 4.0f});
    DayArray blend;
    BlendMergedCurve(equity, DayArray(14, 0.0f), system2, TakeMergeWeights(false, true, 50, 0), 10,
                     13, blend);
    EXPECT_EQ(blend[10], 1.0f);
    // Each day is divided by the first day's 2.0: 2.5 / 2 = 1.25, 2.25 / 2 = 1.125 and 3 / 2 =
    // 1.5. All are exact in binary, so no tolerance is needed.
    EXPECT_EQ(blend[11], 1.25f);
    EXPECT_EQ(blend[12], 1.125f);
    EXPECT_EQ(blend[13], 1.5f);
}

TEST(MergedCurve, BlendStartsOnTheFirstValuedDay) {
    // Days 10 and 11 precede the first trade-signal day: never valued, they hold 0.
    const DayArray equity = Days(13, 12, {2.0f, 2.5f});
    // The system has values from day 10 on, so the start on day 12 can only come from the
    // strategy's curve.
    const DayArray system1 = Days(13, 10, {100.0f, 100.0f, 100.0f, 100.0f});
    DayArray blend;
    EXPECT_EQ(BlendMergedCurve(equity, system1, DayArray(14, 0.0f),
                               TakeMergeWeights(true, false, 0, 0), 10, 13, blend),
              12);
    EXPECT_EQ(blend[10], 0.0f);
    EXPECT_EQ(blend[11], 0.0f);
    EXPECT_EQ(blend[12], 1.0f);
    EXPECT_EQ(blend[13], 1.25f);
    // A curve with no valued day at all has nothing to blend.
    EXPECT_EQ(BlendMergedCurve(DayArray(14, 0.0f), system1, DayArray(14, 0.0f),
                               TakeMergeWeights(true, false, 0, 0), 10, 13, blend),
              0);
}

// A curve or system that reaches 0 is wiped out: the money it held is gone, and from then
// on its share of each day's blend neither gains nor loses (it stays at 0, whatever its
// later values). A blend that reaches 0 stays there, and shares above 100 % that drive it
// below 0 wear it to 0. Days from 10 on; each blend starts at 1.0 on day 10.
TEST(MergedCurve, AWipedOutShareMovesNothingAndABlendBelowZeroIsWornToZero) {
    // The length of `blend` sets how many days a case runs. A shorter series is filled up with
    // zeros and a longer one is cut.
    struct Case {
        const char* name;
        bool system1, system2;
        double w1, w2;
        std::vector<Single> equity, series1, series2;
        std::vector<double> blend;
    };
    const std::vector<Single> flat{1, 1, 1, 1, 1};
    const std::vector<Single> level{100, 100, 100, 100, 100};
    // Some cases traced. Wiped out mid-run: 1 - 0.5 x 0.3 = 0.85, then 0.85 x (1 - 0.3) = 0.595,
    // then no more moves. Strategy wiped out: 1 - 0.5 x 0.7 + 0.1 x 0.3 = 0.68, then a factor of 1
    // - 0.7 + 0.03 = 0.33, then 1.03 from the system alone. At 150 % the fall from 90 to 10 takes
    // about 133 % of the blend, so it ends at 0. At -50 % the rise from 2 to 8 costs 150 %.
    for (const Case& c : {
             Case{"system at 0 on the first day",
                  true,
                  false,
                  30,
                  0,
                  {1, 1.25f, 1.5f},
                  {0, 0, 0},
                  {},
                  {1, 1.175, 1.175 * 1.14}},
             Case{"system wiped out mid-run",
                  true,
                  false,
                  30,
                  0,
                  flat,
                  {100, 50, 0, 0, 0},
                  {},
                  {1, 0.85, 0.595, 0.595, 0.595}},
             Case{"system back from 0 stays gone",
                  true,
                  false,
                  50,
                  0,
                  flat,
                  {100, 0, 50, 100},
                  {},
                  {1, 0.5, 0.5, 0.5}},
             Case{"second of two systems wiped out",
                  true,
                  true,
                  30,
                  30,
                  flat,
                  level,
                  {100, 0, 0, 0},
                  {1, 0.7, 0.7, 0.7}},
             Case{"strategy wiped out, the system carries its share",
                  true,
                  false,
                  30,
                  0,
                  {1, 0.5f, 0, 0},
                  {100, 110, 121, 133.1f},
                  {},
                  {1, 0.68, 0.68 * 0.33, 0.68 * 0.33 * 1.03}},
             Case{"strategy wiped out with all the blend",
                  false,
                  true,
                  0,
                  0,
                  {1, 0.5f, 0, 0},
                  {},
                  {100, 110, 121, 133.1f},
                  {1, 0.5, 0, 0}},
             Case{"system falls 89 % at 150 %",
                  true,
                  false,
                  150,
                  0,
                  flat,
                  {100, 90, 10, 20},
                  {},
                  {1, 0.85, 0, 0}},
             Case{"strategy quadruples at -50 %",
                  true,
                  true,
                  80,
                  70,
                  {1, 2, 8, 8},
                  level,
                  level,
                  {1, 0.5, 0, 0}},
             Case{"system wiped out at 150 %",
                  false,
                  true,
                  0,
                  150,
                  flat,
                  {},
                  {100, 100, 0, 0},
                  {1, 1, 0, 0}},
         }) {
        SCOPED_TRACE(c.name);
        const int last = 10 + static_cast<int>(c.blend.size()) - 1;
        const auto days = [&](const std::vector<Single>& values) {
            DayArray a(static_cast<std::size_t>(last) + 1, 0.0f);
            // Both limits are needed: the shared five-day series are longer than some cases, and
            // an empty series leaves the whole array at 0.
            for (std::size_t k = 0; k < values.size() && 10 + k < a.size(); ++k)
                a[10 + k] = values[k];
            return a;
        };
        DayArray blend;
        // A run-time error fails only its own case, and the loop goes on with the next.
        try {
            EXPECT_EQ(BlendMergedCurve(days(c.equity), days(c.series1), days(c.series2),
                                       TakeMergeWeights(c.system1, c.system2, c.w1, c.w2), 10, last,
                                       blend),
                      10);
        } catch (const RuntimeError& e) {
            ADD_FAILURE() << "run-time error " << e.Number();
            continue;
        }
        for (int d = 10; d <= last; ++d) {
            const double want = c.blend[static_cast<std::size_t>(d - 10)];
            // A worn-out blend must be exactly 0, not merely small, since a tiny remainder could
            // grow again on later days.
            if (want == 0) {
                EXPECT_EQ(blend[d], 0.0f) << "day " << d;
            } else {
                // The tolerance scales with the expected value, so a small blend such as 0.2244 is
                // checked as strictly as one near 1.
                EXPECT_NEAR(blend[d], want, 1e-6 * want) << "day " << d;
            }
        }
    }
}

std::vector<Long> Dates(int last) {
    // Day d gets the serial 40000 + d, so an expected date such as 40012 tells its day at once.
    // Day 0 stays 0.
    std::vector<Long> dates(static_cast<std::size_t>(last) + 1, 0);
    for (int d = 1; d <= last; ++d) dates[static_cast<std::size_t>(d)] = 40000 + d;
    return dates;
}

TEST(MergedCurve, NeverFallingCurveHasNoDrawDownAndAnUpiOverAThousandth) {
    const DayArray curve = Days(13, 10, {1.0f, 1.125f, 1.25f, 1.5f});
    // The day arguments are the first day of the range, the first blended day and the last day;
    // the number of years follows.
    const CurveStatistics s = MeasureBlendedCurve(curve, Dates(13), 10, 10, 13, 1.0f);
    EXPECT_EQ(s.MinEquityRatio, 1.0f);
    EXPECT_EQ(s.MinRatioDate, 40010); // the start day's date
    EXPECT_EQ(s.UlcerIndex, 0.0f);
    EXPECT_EQ(s.AnnualPct, 50.0f); // 1.5 over one year
    // With an Ulcer index of 0 the ratio would divide by zero; 0.001 is the divisor instead,
    // giving about 44600.
    EXPECT_EQ(s.UlcerPerfIndex, static_cast<Single>((50.0 - 5.4) / 0.001));
    EXPECT_EQ(s.PeakEquity, 1.5f);
}

TEST(MergedCurve, DeepestDrawDownKeepsTheDateItWasFirstReached) {
    // Draw-downs 0, 0, -20 %, 0, -20 %: the ratio 0.8 first on day 12; the Ulcer index is
    // the root of 800 / 5.
    const DayArray curve = Days(14, 10, {1.0f, 1.25f, 1.0f, 1.25f, 1.0f});
    const CurveStatistics s = MeasureBlendedCurve(curve, Dates(14), 10, 10, 14, 2.0f);
    EXPECT_EQ(s.MinEquityRatio, 0.8f);
    // Day 14 reaches 0.8 again, but an equal ratio does not replace the earlier date.
    EXPECT_EQ(s.MinRatioDate, 40012);
    EXPECT_EQ(s.UlcerIndex, static_cast<Single>(std::sqrt(160.0)));
    // The curve ends where it began, so the return is 0 over any number of years, and the ratio
    // below turns negative.
    EXPECT_EQ(s.AnnualPct, 0.0f);
    EXPECT_EQ(s.UlcerPerfIndex, static_cast<Single>(-5.4 / static_cast<Single>(std::sqrt(160.0))));
}

TEST(MergedCurve, UlcerIndexCountsTheDaysBeforeTheBlendStarted) {
    // Blended from day 12; the range is days 10 to 14 (5 days), one draw-down of -20 %.
    const DayArray curve = Days(14, 12, {1.0f, 1.25f, 1.0f});
    const CurveStatistics s = MeasureBlendedCurve(curve, Dates(14), 10, 12, 14, 1.0f);
    // Days 10 and 11 count as days without a draw-down. Dividing by the three blended days instead
    // would give the root of 133.3, not of 80.
    EXPECT_EQ(s.UlcerIndex, static_cast<Single>(std::sqrt(400.0 / 5)));
    EXPECT_EQ(s.MinRatioDate, 40014);
}

TEST(MergeSeries, UsableOnlyWithoutAFetchErrorAndWithAValueOnTheStartDay) {
    // The -1 on day 10 marks a day before the series begins, so a start there is refused while day
    // 11 is accepted.
    const DayArray series = Days(12, 10, {-1.0f, 5.0f, 6.0f});
    EXPECT_FALSE(MergeSeriesUsable(0, series, 10));
    EXPECT_TRUE(MergeSeriesUsable(0, series, 11));
    // A negative status refuses the series even though day 11 holds a value.
    EXPECT_FALSE(MergeSeriesUsable(-3, series, 11));
}

// The index-series loader as the fixture gives it: the named series, -1 before its first
// day, and that day, or an error status with no prices.
struct MergeFixture : SimulationFixture {
    // Symbols in the order the loader was asked for them, so tests can see the cleaned name, the
    // order and a load that never took place.
    std::vector<std::string> fetched;
    // Negative for a failed fetch. The loader reads this and `firstDay` when it is called, so a
    // test may set them after construction.
    Long status = 0;
    Integer firstDay = 1;

    MergeFixture() {
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        Load({"AAA", "MMF"}, {test::Growing(30, 10, 1.01), test::Growing(30, 1, 1.0)}, 30);
        // The lambda keeps `this`, so the fixture must stay where it was built: in a copy, the
        // loader would still use the first object.
        loaders.LoadIndexSeries = [this](const std::string& symbol, DayArray& series) {
            fetched.push_back(symbol);
            md.FTStatus = status;
            series.assign(static_cast<std::size_t>(md.NumDays) + 1, 0.0f);
            for (int d = 1; d <= md.NumDays; ++d) {
                // Days before `firstDay` give -1 even when the fetch fails; from then on a day
                // holds 100 + d, or 0 after a failure. With firstDay 5, day 4 is -1 and day 5 is
                // 105.
                const bool priced = d >= firstDay && status >= 0;
                series[static_cast<std::size_t>(d)] =
                    d < firstDay ? -1.0f : (priced ? static_cast<Single>(100 + d) : 0.0f);
            }
            return firstDay;
        };
        params.StartDay = 10;
    }
};

TEST(MergeSeries, NameIsTrimmedAndUpperCasedAndDaysBeforeTheSeriesHoldMinusOne) {
    MergeFixture f;
    f.firstDay = 5;
    DayArray series(31, 0.0f);
    Integer ok = -1;
    LoadMergeSeries(f.ctx, "  sp-cp ", series, ok);
    EXPECT_EQ(f.fetched, std::vector<std::string>{"SP-CP"});
    EXPECT_EQ(ok, -1);
    EXPECT_EQ(series[4], -1.0f);
    EXPECT_EQ(series[5], 105.0f);
    EXPECT_EQ(series[30], 130.0f);
    EXPECT_TRUE(f.ui.MessageTexts().empty());
}

TEST(MergeSeries, ASeriesThatStartsAfterTheStartDayRunsNoTestCase) {
    MergeFixture f;
    // One day past the fixture's start day 10, so the series still holds -1 on the day that
    // counts.
    f.firstDay = 11;
    f.params.Output.System1 = true;
    f.params.Output.System1Symbol = "late";
    f.params.Output.System2 = true;
    f.params.Output.System2Symbol = "OTHER";
    EXPECT_FALSE(LoadMergeSystems(f.ctx));
    EXPECT_EQ(f.ui.MessageTexts(),
              std::vector<std::string>{"LATE does not exist on start date.  Pick a new merge "
                                       "system or change start date to later value"});
    EXPECT_EQ(f.fetched, std::vector<std::string>{"LATE"}); // system 2 is not loaded
}

TEST(MergeSeries, ASeriesWhoseFetchFailedIsTreatedAsMissing) {
    MergeFixture f;
    // The series begins on day 1 here, so the refusal comes from the failed fetch and has its own
    // message, not the one about the start date.
    f.status = -2;
    f.params.Output.System2 = true;
    f.params.Output.System2Symbol = "NONE";
    EXPECT_FALSE(LoadMergeSystems(f.ctx));
    EXPECT_EQ(f.ui.MessageTexts(),
              std::vector<std::string>{"NONE has no prices.  Pick a new merge system"});
}

TEST(MergeSeries, BothSystemsLoadWhenTheyHaveValuesOnTheStartDay) {
    MergeFixture f;
    f.params.Output.System1 = true;
    f.params.Output.System1Symbol = "ONE";
    f.params.Output.System2 = true;
    f.params.Output.System2Symbol = "TWO";
    EXPECT_TRUE(LoadMergeSystems(f.ctx));
    // The outer parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(f.fetched, (std::vector<std::string>{"ONE", "TWO"}));
    EXPECT_EQ(f.tables.MergeSeries2[10], 110.0f);
}

TEST(MergeSystems, ReplacesTheCurveAndStatisticsAndRewritesTheFnuFile) {
    MergeFixture f;
    f.params.EndDay = 13;
    f.Prepare();
    f.frmTab.chkSys1.SetValue(1);
    // At weight 0 the strategy keeps the whole blend, so the expected curve is simply its own
    // divided by 2.0.
    f.frmTab.txtSys1Weight.SetText("0");
    SizeDayArray(f.tables.MergeSeries1, 30);
    // The series is filled by hand, without the loader. A constant value has no returns and is
    // valued on every day.
    std::fill(f.tables.MergeSeries1.begin(), f.tables.MergeSeries1.end(), 7.0f);
    f.sim.EquityCurve[10] = 2.0f;
    f.sim.EquityCurve[11] = 2.5f;
    f.sim.EquityCurve[12] = 2.0f;
    f.sim.EquityCurve[13] = 3.0f;
    f.params.Years = 1.0f;
    f.params.MakeFnu = 1;
    const auto path = std::filesystem::temp_directory_path() / "kv_merged_systems.fnu";
    f.files.FnuPath = path;
    OpenOutputFile(f.files.Fnu, path);
    WriteFnuHeader(f.files, "KVSYM", "Blended test");
    // This line holds the unblended 2.0. The file read back must show day 10 once, with 1, so the
    // old line has to be gone while the header stays.
    WriteFnuDayLine(f.files, f.md.DateTable[10], 2.0f); // the run's own line, rewritten

    MergeSystemsAndCalcStats(f.ctx,
                             TestCaseValues(TakeRunSetUpValues(f.frmTab).TestCases, f.params));
    // Closing writes out what the stream still buffers; without it the read below could miss the
    // last lines.
    f.files.Fnu.close();

    EXPECT_EQ(f.sim.EquityCurve[11], 1.25f);
    EXPECT_EQ(f.sim.EquityCurve[13], 1.5f);
    EXPECT_EQ(f.sim.PeakEquity, 1.5f);
    EXPECT_EQ(f.sim.MinEquityRatio, 0.8f); // 1.0 / 1.25 on day 12
    EXPECT_EQ(f.sim.MaxDrawDownDateSerial, f.md.DateTable[12]);
    EXPECT_EQ(f.sim.CaseAnnualPct, 50.0f);

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // The lines end in CR LF and getline removes only the LF.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const auto day = [&](int d) {
        return "\"" + FormatDate(f.md.DateTable[d], "mm/dd/yyyy") + "\"";
    };
    EXPECT_EQ(lines, (std::vector<std::string>{"KVSYM", "Blended test", day(10) + ",1,0",
                                               day(11) + ",1.25,0", day(12) + ",1,0",
                                               day(13) + ",1.5,0"}));
    std::filesystem::remove(path);
}

} // namespace
} // namespace kv
