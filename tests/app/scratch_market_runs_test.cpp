// Small random markets of the kind a person tries a strategy on: a few funds over a few
// hundred days, walking, trending or standing still, some starting late or ending early,
// and a money-market fund. Every strategy with the screen's own settings and a few options
// changed either runs its test cases or is refused before running with a message naming a
// box; never an error box.
#include "../../bench/bench_program.h"
#include "app/shaped_markets.h"
#include "engine/engine_state.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "random_seeds.h"
#include "strategy/loaded_value_bounds.h"
#include "strategy/min_start_day.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kv {
namespace {

namespace fs = std::filesystem;

// A generated folder of `funds` funds over `days` days whose fund prices are redrawn: each a
// random walk, a trend or a walk with flat stretches, some starting late or ending early.
std::unique_ptr<bench::GeneratedFolder> ScratchMarket(std::mt19937& random, int funds, int days) {
    DemoDataOptions options;
    options.fundCount = funds;
    options.dayCount = days;
    options.seed = random();
    auto folder = std::make_unique<bench::GeneratedFolder>("scratch", options);
    const fs::path cash = folder->Path() / "issues" / (std::string(DemoMoneyMarket) + ".csv");
    const std::vector<std::string> dates = test::shaped::Dates(cash);
    const int n = static_cast<int>(dates.size());
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<fs::path> files = test::shaped::FundFiles(folder->Path());
    // The money-market fund stands still, and may start late or end early too.
    files.push_back(cash);
    for (const fs::path& file : files) {
        const bool isCash = file == cash;
        const int first = unit(random) < 0.25 ? static_cast<int>(random() % n) : 0;
        const int last =
            unit(random) < 0.2 ? first + 1 + static_cast<int>(random() % (n - first)) : n;
        const int shape = isCash ? 3 : static_cast<int>(random() % 3);
        const double drift = shape == 1 ? (unit(random) - 0.4) * 0.006 : 0.0;
        const double spread = 0.002 + unit(random) * 0.025;
        // Some files miss days here and there.
        const double gaps = unit(random) < 0.2 ? 0.05 : 0.0;
        double level = isCash ? 1.0 : 5 + 95 * unit(random);
        bool flat = false;
        std::vector<std::string> kept;
        std::vector<double> prices;
        for (int k = first; k < last; ++k) {
            if (shape == 2 && unit(random) < 0.02) flat = !flat;
            if (shape < 2 || (shape == 2 && !flat))
                level *= 1 + drift + (unit(random) - 0.5) * 2 * spread;
            level = std::clamp(level, 0.5, 2000.0);
            if (k > first && k + 1 < last && unit(random) < gaps) continue;
            kept.push_back(dates[static_cast<std::size_t>(k)]);
            prices.push_back(level);
        }
        test::shaped::Write(file, kept, [&](int k) { return prices[static_cast<std::size_t>(k)]; });
    }
    return folder;
}

struct ScratchProgram : bench::BenchProgram {
    explicit ScratchProgram(const fs::path& data) : BenchProgram(data) {}

    // True when some box of the strategy screen is named in `text`.
    bool NamesABox(const std::string& text) {
        for (Control* c : frmTab.Controls())
            if (dynamic_cast<TextBox*>(c) && c->Visible()) {
                const std::string title = StrategyBoxTitle(frmTab, c->Name());
                if (!title.empty() && text.find(title) != std::string::npos) return true;
            }
        return text.find("start date") != std::string::npos;
    }
};

// A few of the screen's options changed: `typed` as a person types them, the screen's rules
// moving the start date; else as a file puts them.
std::string ChangeSomeOptions(FrmTab& t, std::mt19937& random, bool typed) {
    std::string said = typed ? " typed" : "";
    const auto set = [&](TextBox& box, int value) {
        if (typed && !(box.Visible() && box.Enabled())) return;
        if (typed) {
            box.TypeText(std::to_string(value));
            box.PersonLeaves();
        } else {
            box.SetText(std::to_string(value));
        }
        said += " " + box.Name() + "=" + std::to_string(value);
    };
    const auto tick = [&](CheckBox& box) {
        if (typed && !(box.Visible() && box.Enabled())) return;
        if (typed)
            box.PersonClick();
        else
            box.SetValue(1);
        said += " " + box.Name() + "=1";
    };
    if (random() % 3 == 0) tick(t.chkBuysel);
    if (random() % 4 == 0 && t.chkBO.Visible()) tick(t.chkBO);
    if (random() % 4 == 0 && t.txtSMAPeriod.Visible())
        set(t.txtSMAPeriod,
            random() % 2 ? 1 + static_cast<int>(random() % 80) : static_cast<int>(random() % 1500));
    if (random() % 4 == 0 && t.chkBO.Visible())
        set(t.txtBOmin, static_cast<int>(random() % 60) - 5);
    if (random() % 4 == 0) tick(t.chkExclude);
    if (random() % 4 == 0) set(t.txtDelay, static_cast<int>(random() % 2));
    if (random() % 3 == 0) set(t.txtTopholdpcent, 1 + static_cast<int>(random() % 100));
    if (random() % 3 == 0) set(t.txtMany, 1 + static_cast<int>(random() % 4));
    if (random() % 3 == 0) {
        const int min = 1 + static_cast<int>(random() % 60);
        set(t.txtBuymin, min);
        set(t.txtBuymax, min + static_cast<int>(random() % (random() % 4 ? 60 : 400)));
        set(t.txtBuyDelta, 1 + static_cast<int>(random() % 30));
    }
    if (random() % 3 == 0) {
        const int min = 1 + static_cast<int>(random() % 60);
        set(t.txtSelmin, min);
        set(t.txtSelmax, min + static_cast<int>(random() % (random() % 4 ? 60 : 400)));
        set(t.txtSelDelta, 1 + static_cast<int>(random() % 30));
    }
    return said;
}

// One market, one strategy (`only`, with the screen's settings, when not -1): what Execute
// did, "" when it ran or was refused as it should be; `ran` tells which.
std::string OneRun(unsigned seed, int only = -1, bool* ran = nullptr) {
    std::mt19937 random(seed);
    const int funds = 1 + static_cast<int>(random() % 15);
    const int days = 60 + static_cast<int>(random() % 1141);
    const auto folder = ScratchMarket(random, funds, days);
    ScratchProgram p(folder->Path());
    if (!p.Start()) return "the program did not start";
    p.SelectEveryFund();
    FrmTab& t = p.frmTab;
    const int strategy =
        only >= 0 ? only : static_cast<int>(random() % StrategyListCaptions.size());
    t.cboStrategy.SetListIndex(strategy);
    const bool typed = random() % 2 == 0;
    std::string options = only >= 0 ? "" : ChangeSomeOptions(t, random, typed);
    // The run's days: to the last or fewer, from the start the screen keeps, or the earliest
    // one the look-backs allow, or later.
    const int end =
        random() % 3 == 0 ? p.market.NumDays - static_cast<int>(random() % 40) : p.market.NumDays;
    t.TxtDayend2.SetText(std::to_string(end));
    StepDayIndex(p.market, t.txtDayend, t.TxtDayend2, 0);
    if (!typed && only < 0 && random() % 4 != 0) {
        const int earliest = RunMinimumStartDay(t);
        const int start = earliest + (random() % 2 ? static_cast<int>(random() % 60) : 0);
        if (start >= 1 && start <= end) {
            t.txtDayone2.SetText(std::to_string(start));
            StepDayIndex(p.market, t.txtDayone, t.txtDayone2, 0);
            options += " start=" + std::to_string(start);
        }
    }
    options += " end=" + std::to_string(end);
    t.txtSummaryFile.SetText(p.File("RUN.SUM"));
    const std::string what = std::to_string(funds) + " funds, " + std::to_string(days) +
                             " days, strategy " + std::to_string(strategy) + options + ": ";

    SummaryRecord& summary = p.runs.Engine().Records.Summary;
    summary.HasValues = false;
    const std::size_t before = p.ui.MessageTexts().size();
    p.Execute();
    const std::vector<std::string> all = p.ui.MessageTexts();
    for (std::size_t i = before; i < all.size(); ++i)
        if (all[i].find("error has occurred") != std::string::npos) return what + all[i];
    if (ran) *ran = summary.HasValues;
    if (summary.HasValues) {
        for (int r = t.grdSummary.FixedRows(); r < t.grdSummary.Rows(); ++r)
            if (!t.grdSummary.TextMatrix(r, 0).empty()) return {};
        return what + "ran and filled no row";
    }
    if (all.size() == before) return what + "said nothing and did not run";
    return p.NamesABox(all.back()) ? std::string{} : what + "refused naming no box: " + all.back();
}

// Seeds that once found a fault come first: without the long runs they alone are tried.
TEST(ScratchMarketRuns, EveryStrategyRunsOrIsRefusedNamingABox) {
    std::vector<unsigned> seeds =
        test::RandomSeedsFrom({60045u, 20261218u, 20261219u, 20261220u, 20261221u, 20261222u,
                               20261223u, 20261224u, 20261225u});
    if (!test::LongRuns()) seeds.resize(std::min<std::size_t>(seeds.size(), 1));
    for (const unsigned seed : seeds) {
        const std::string fault = OneRun(seed);
        EXPECT_EQ(fault, "") << "KV_SEED=" << seed;
    }
}

// Most anchored momentum as the screen sets it up runs to its rows on a few scratch markets.
TEST(ScratchMarketRuns, MostAnchoredMomentumRunsWithTheScreensSettings) {
    for (const unsigned seed : {11u, 12u, 13u}) {
        bool ran = false;
        EXPECT_EQ(OneRun(seed, MostAnchoredMomentumIndex, &ran), "") << "KV_SEED=" << seed;
        EXPECT_TRUE(ran) << "KV_SEED=" << seed;
    }
}

} // namespace
} // namespace kv
