// Every number box of the strategy screen holding a value at the edges of what a run's numbers
// hold (the tiniest Single, the largest, a negative near 0), typed and left as a person does
// under every strategy, on a market of few funds, one whose funds all draw down alike and one
// with a single large draw-down: Execute runs, or refuses naming the box with an offer whose
// ends, typed and left in turn, run. No case ends in a run-time error box.
#include "app/numeric_box_sweep.h"
#include "app/shaped_markets.h"
#include "random_seeds.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace kv {
namespace {

using namespace box_sweep;
using test::MarketShape;

const char* const EdgeTexts[] = {"1E-45", "1.401298E-45",  "1E-38", "1E-30",
                                 "1E-16", "3.4028235E+38", "-1E-30"};

// The messages Execute gave after `before`.
std::vector<std::string> SaidSince(SweepProgram& p, std::size_t before) {
    const std::vector<std::string>& all = p.ui.MessageTexts();
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(before, all.size())), all.end()};
}

// A text typed into a box, then the box left.
struct Typed {
    std::string key;
    std::string text;
};

// Texts typed into the set-up of `box`, each box left in turn: "" when Execute ran, or refused
// with an offer each of whose ends runs (or is refused only for a box the first refusal named).
std::string EdgeFault(const fs::path& data, const SweptBox& box, const std::vector<Typed>& typed) {
    std::string where;
    for (const Typed& t : typed) where += t.key + " = " + t.text + ", ";
    where += "under strategy " + std::to_string(box.strategy) + ": ";
    const auto type = [&typed](SweepProgram& p) {
        bool any = false;
        for (const Typed& t : typed) any = TypeAndLeave(p, t.key, t.text) || any;
        return any;
    };
    std::string refusal;
    {
        SweepProgram p(data);
        p.SetUp(box);
        const std::map<std::string, std::string> set = Texts(p.frmTab);
        if (!type(p)) return {};
        std::vector<std::string> keys;
        for (const Typed& t : typed) keys.push_back(t.key);
        if (std::string f = ExecuteFault(p, set, keys, where); !f.empty()) return f;
        if (p.runs.Engine().Records.Summary.HasValues) return {};
        refusal = p.ui.MessageTexts().back();
    }
    SweepProgram probe(data);
    probe.SetUp(box);
    // Two boxes may share a caption ("Delta"): one the case typed in is the one named.
    std::string subject = SubjectOf(probe.frmTab, refusal);
    for (const Typed& t : typed)
        if (refusal.rfind(StrategyBoxTitle(probe.frmTab, t.key) + " ", 0) == 0) subject = t.key;
    if (subject.empty() || subject == "date") return {};
    for (const std::string& end : OfferedEnds(refusal)) {
        SweepProgram p(data);
        p.SetUp(box);
        type(p);
        TypeAndLeave(p, subject, end);
        SummaryRecord& summary = p.runs.Engine().Records.Summary;
        summary.HasValues = false;
        const std::size_t before = p.ui.MessageTexts().size();
        p.Execute();
        const std::vector<std::string> said = SaidSince(p, before);
        for (const std::string& m : said)
            for (const char* words : RunTimeErrorWords)
                if (m.find(words) != std::string::npos)
                    return where + "offered \"" + refusal + "\"; " + end + " in " + subject +
                           " ended in \"" + m + "\"";
        if (summary.HasValues) continue;
        const std::string again = said.empty() ? "(nothing said)" : said.back();
        const std::string other = SubjectOf(p.frmTab, again);
        if (!other.empty() && other != subject && other != "date" &&
            refusal.find(StrategyBoxTitle(p.frmTab, other)) != std::string::npos)
            continue;
        return where + "offered \"" + refusal + "\"; " + end + " typed in " + subject +
               ", Execute said \"" + again + "\"";
    }
    return {};
}

class EdgeValuesRun : public ::testing::TestWithParam<std::tuple<MarketShape, int>> {};

TEST_P(EdgeValuesRun, EveryBoxRunsOrOffersValuesThatRun) {
    const auto [shape, strategy] = GetParam();
    // The market whose weights reach their extreme is the one tried under the sanitizers.
    if (!test::LongRuns() && shape != MarketShape::OneLargeDrawDown) GTEST_SKIP();
    const fs::path data = test::ShapedMarket(shape).Path();
    std::vector<std::string> faults;
    for (SweptBox box : SweptBoxes()) {
        if (!box.anyStrategy && box.strategy != strategy) continue;
        box.strategy = strategy;
        for (const char* text : EdgeTexts)
            if (std::string f = EdgeFault(data, box, {{box.key, text}}); !f.empty())
                faults.push_back(f);
    }
    std::string all;
    for (std::size_t k = 0; k < faults.size() && k < 30; ++k) all += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << test::ShapeName(shape) << ": " << faults.size() << " faults:\n"
                                << all;
}

INSTANTIATE_TEST_SUITE_P(MarketsAndStrategies, EdgeValuesRun,
                         ::testing::Combine(::testing::Values(MarketShape::FewFunds,
                                                              MarketShape::EqualDrawDowns,
                                                              MarketShape::OneLargeDrawDown),
                                            ::testing::Range(0, StrategyCount)));

// Boxes whose values meet in one product: each within its own range, together past what the
// run's arithmetic holds, typed in turn.
TEST(EdgeValuesRun, ValuesThatMeetInOneProductRunOrOfferValuesThatRun) {
    struct Case {
        const char* what;
        std::vector<std::string> ticks;
        std::vector<Typed> typed;
    };
    const Case cases[] = {
        {"a beta limit times its factor past a Single",
         {"chkStopLoss(13)", "chkAdj(3)"},
         {{"txtBetaBuy", "1E20"}, {"txtAdjFac(3)", "1E19"}}},
        {"the same, the factor typed first",
         {"chkStopLoss(13)", "chkAdj(3)"},
         {{"txtAdjFac(3)", "2E19"}, {"txtBetaBuy", "-2E19"}}},
        {"a negative Top % counted past 32767 by its factor",
         {"chkAdjust"},
         {{"txtTopholdpcent", "-50"}, {"txtAdjustpct3", "60000"}}},
        {"a tiny negative Top % and a huge factor",
         {"chkAdjust"},
         {{"txtTopholdpcent", "-1E-30"}, {"txtAdjustpct3", "1E40"}}},
        {"an EMA stop's period below 0 scaled to a day below 0",
         {"chkStopLoss(4)", "chkAdj(1)"},
         {{"txtAvgPeriod(0)", "-0.4"}, {"txtAdjFac(1)", "2.5"}}},
        {"an EMA filter's period below 0 scaled to days below 0",
         {"chkStopLoss(9)", "chkAdj(2)"},
         {{"txtEMABuyPeriod", "-0.4"}, {"txtAdjFac(2)", "10"}}},
        {"a period below 0 the factor keeps at 0 runs",
         {"chkStopLoss(9)", "chkAdj(2)"},
         {{"txtEMABuyPeriod", "-0.4"}, {"txtAdjFac(2)", "1.25"}}},
    };
    for (MarketShape shape : {MarketShape::FewFunds, MarketShape::OneLargeDrawDown})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(test::ShapeName(shape)) + ": " + c.what);
            SweptBox box{c.typed.front().key, c.ticks, RankRank};
            EXPECT_EQ(EdgeFault(test::ShapedMarket(shape).Path(), box, c.typed), "");
        }
}

// A correlation limit's period with a fraction is measured over the whole days its look-back
// counts: the run writes the bytes the whole period writes.
TEST(EdgeValuesRun, AFractionalCorrelationPeriodRunsAsItsWholeDays) {
    const auto summary = [](const char* period) {
        SweepProgram p(test::ShapedMarket(MarketShape::OneLargeDrawDown).Path());
        p.SetUp(SweptBox{"txtCorrPeriod", {"chkCorr"}, RankRank});
        p.frmTab.txtMaxCorr.SetText(".5");
        p.frmTab.txtMany.SetText("3");
        p.frmTab.txtCorrPeriod.SetText(period);
        p.Execute();
        std::ifstream in(p.File("RUN.SUM"), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string whole = summary("3");
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(summary("3.4"), whole);
    EXPECT_NE(summary("4"), whole);
}

// Under families the funds are counted once loaded: a Top % a strategy file opens (up to
// 32767) whose group of every family's 120 funds a run cannot count is refused naming the box,
// and the offer's ends, typed and left, run.
TEST(EdgeValuesRun, ATopPctPastTheCountOfTheFamiliesFundsOffersValuesThatRun) {
    static const bench::GeneratedFolder market("many-funds", [] {
        DemoDataOptions options;
        options.fundCount = 120;
        options.dayCount = 300;
        options.seed = 4513;
        return options;
    }());
    for (const char* top : {"32767", "-32768"}) {
        SCOPED_TRACE(top);
        std::function<void(const std::string&, bool)> run = [&](const std::string& text,
                                                                bool typed) {
            SweepProgram p(market.Path());
            p.SetUp(SweptBox{"txtTopholdpcent", {}, RankRank});
            p.frmTab.optSelect[0].SetValue(true);
            ASSERT_GT(p.frmTab.lstNames.ListCount(), 1);
            for (int i = 0; i < p.frmTab.lstNames.ListCount(); ++i)
                p.frmTab.lstNames.SetSelected(i, true);
            if (typed)
                TypeAndLeave(p, "txtTopholdpcent", text);
            else
                p.frmTab.txtTopholdpcent.SetText(text);
            p.runs.Engine().Records.Summary.HasValues = false;
            p.Execute();
            const std::vector<std::string>& said = p.ui.MessageTexts();
            for (const std::string& m : said)
                for (const char* words : RunTimeErrorWords)
                    EXPECT_EQ(m.find(words), std::string::npos) << m;
            if (typed) {
                EXPECT_TRUE(p.runs.Engine().Records.Summary.HasValues)
                    << text << ": " << (said.empty() ? "" : said.back());
                return;
            }
            ASSERT_FALSE(said.empty());
            ASSERT_EQ(said.back().rfind("\"Top %\" on the Strategy tab holds ", 0), 0u)
                << said.back();
            const std::vector<std::string> ends = OfferedEnds(said.back());
            ASSERT_EQ(ends.size(), 2u) << said.back();
            for (const std::string& end : ends) run(end, true);
        };
        run(top, false);
    }
}

} // namespace
} // namespace kv
