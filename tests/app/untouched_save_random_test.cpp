// Random strategy records as a person's saves and the optimizer's best files leave them
// (switches on and off, indexes, factors and periods at 0 or blank, option pairs with neither
// chosen, an end day of their own), written as strategy files, opened, run or not, and saved
// untouched with File > Save As: the saved file holds the opened bytes whenever the load
// moved no value, and the save names only the funds chosen since, which no file keeps. Fixed seeds
// without KV_SEED; KV_SEED=s with KV_RANDOM_RUNS=n runs seeds s to s+n-1.
#include "app/numeric_box_sweep.h"
#include "random_seeds.h"

#include "platform/runtime/file_bytes.h"
#include "strategy/stored_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <random>

namespace kv {
namespace {

using namespace box_sweep;

// `base` with fields drawn from `rng`: its switches, strategy and option groups, and the
// fields an optimizer's best file leaves at 0 or blank, which the screen shows with its usual
// values; the numbers the run reads, the funds, the money market and the paths as they are.
StrategyRecord RandomRecord(std::mt19937& rng, const StrategyRecord& base, Integer days) {
    StrategyRecord r = base;
    std::bernoulli_distribution half(0.5), seldom(0.15);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    r.Strategy = Integer(pick(StrategyCount));
    for (const StrategyField& f : StrategyFields().Fields()) {
        const FieldRef ref = f.ref(r);
        if (f.code == FieldCode::C) {
            *std::get<Integer*>(ref) = seldom(rng) ? 1 : 0;
        } else if (f.code == FieldCode::Z) {
            *std::get<Integer*>(ref) = Integer(f.field == "GenResultIndex" ? pick(10)
                                               : seldom(rng)               ? 1
                                                                           : 0);
        } else if (f.code == FieldCode::Spare) {
            *std::get<Integer*>(ref) = Integer(pick(3) - 1);
        }
    }
    // A second day range only beside its first.
    for (const StrategyField& f : StrategyFields().Fields()) {
        if (f.code != FieldCode::C || f.control.rfind("chkStopLoss2(", 0) != 0) continue;
        const std::string first = "chkStopLoss(" + f.control.substr(13);
        for (const StrategyField& g : StrategyFields().Fields())
            if (g.control == first && *std::get<Integer*>(g.ref(r)) == 0)
                *std::get<Integer*>(f.ref(r)) = 0;
    }
    // One option of each group, or none as the optimizer leaves some.
    const auto choose = [&](std::initializer_list<Integer*> group) {
        const int chosen = pick(int(group.size()) + 1);
        int k = 0;
        for (Integer* o : group) *o = k++ == chosen ? -1 : 0;
    };
    choose({&r.BuySlopeLinear, &r.BuySlopeNonLinear, &r.BuySlopeQuadratic});
    choose({&r.SellSlopeLinear, &r.SellSlopeNonLinear, &r.SellSlopeQuadratic});
    choose({&r.BetaBuyWithCorr, &r.BetaBuyWithoutCorr});
    choose({&r.MinBetaWithCorr, &r.MinBetaWithoutCorr});
    // The fields a best file leaves at 0 or blank, each group or not.
    const std::string noSymbol(5, ' ');
    for (std::size_t k = 0; k < 4; ++k)
        if (half(rng)) {
            r.AdjSymbol[k] = noSymbol;
            r.AdjFactor[k] = 0;
            r.AdjDays[k] = 0;
        }
    if (half(rng)) {
        r.BetaCorrSymbol = noSymbol;
        r.BetaCorrPeriod = 0;
    }
    if (half(rng)) r.Sys1Symbol = r.Sys2Symbol = noSymbol;
    if (half(rng)) {
        r.AdjustSymbol2 = r.AdjustSymbol3 = noSymbol;
        r.AdjustFactor2 = r.AdjustFactor3 = 0;
        r.AdjustDays2 = r.AdjustDays3 = 0;
    }
    if (half(rng)) {
        r.EmaCrossoverStopOn = {};
        r.EmaCrossoverBuyFilterOn = 0;
        r.ShortEmaPeriod = {};
        r.LongEmaPeriod = {};
        r.EmaCrossoverStopDays = {};
    }
    // Its own end day, as a best file's row was evaluated to.
    if (half(rng) && r.StartDayIndex + 30 < days)
        r.EndDayIndex =
            Integer(std::uniform_int_distribution<int>(r.StartDayIndex + 30, days)(rng));
    return r;
}

// The fields in which two records differ, by name.
std::string Differences(const StrategyRecord& a, const StrategyRecord& b) {
    const Bytes x = EncodeStrategyRecord(a), y = EncodeStrategyRecord(b);
    std::string names;
    for (const StrategyField& f : StrategyFields().Fields())
        for (int k = 0; k < f.width; ++k)
            if (x[std::size_t(f.offset + k)] != y[std::size_t(f.offset + k)]) {
                names += " " + f.name;
                break;
            }
    return names;
}

struct CaseOutcome {
    std::string fault; ///< "" when the case passed
    bool compared = false;
    bool moved = false; ///< the load moved a value: saved as the screen ran
};

CaseOutcome RunCase(unsigned seed) {
    std::mt19937 rng(seed);
    const std::string where = "KV_SEED=" + std::to_string(seed) + ": ";
    SweepProgram p;
    p.SetUp(SweptBox{"txtDelay", {}, RankRank});
    StrategyRecord base;
    CollectDefaults(base, p.frmTab, p.settings.ProgramDirectory);
    const StrategyRecord r = RandomRecord(rng, base, Integer(p.market.NumDays));
    const std::string file = p.File("OPENED.DFT");
    ReplaceFileSafely(file, EncodeStrategyRecord(r));

    CaseOutcome out;
    const std::size_t before = p.ui.MessageTexts().size();
    p.ui.QueueOpenFile(FileDialogResult::Chosen(file));
    StrategyFileSession open = p.Session();
    OpenStrategyFile(open);
    if (p.settings.CurrentDefaultsFile.empty()) return out; // refused as it opened
    out.moved = p.ui.MessageTexts().size() != before;
    // The file names no fund; the run takes the small market's, as the person would.
    p.SelectEveryFund();
    if (std::bernoulli_distribution(0.7)(rng)) p.Execute();

    const std::string copy = p.File("SAVED.DFT");
    const std::size_t said = p.ui.MessageTexts().size();
    StrategyFileSession save = p.Session();
    p.ui.QueueSaveFile(FileDialogResult::Chosen(copy));
    SaveStrategyFileAs(save);
    if (out.moved) return out;
    out.compared = true;
    // The funds the person chose since are named, and nothing else: the file keeps none.
    const std::vector<std::string> all = p.ui.MessageTexts();
    const std::vector<std::string> asked(all.begin() + std::ptrdiff_t(said), all.end());
    const std::string funds = "A strategy file cannot keep all that a run uses now; once the "
                              "file is opened again:\nFunds: the run uses ";
    if (asked.size() != 1 || asked[0].rfind(funds, 0) != 0 ||
        std::count(asked[0].begin(), asked[0].end(), '\n') != 3)
        return {where + "the untouched save asked: " + (asked.empty() ? "" : asked[0])};
    const auto saved = ReadStrategyFile(copy);
    if (!saved) return {where + "nothing saved"};
    if (ReadFileBytes(copy) != EncodeStrategyRecord(r))
        return {where + "saved untouched, these fields changed:" + Differences(r, *saved)};
    return out;
}

TEST(UntouchedSaveRandom, AFileOpenedRunAndSavedUntouchedKeepsItsBytes) {
    const std::vector<unsigned> seeds =
        test::RandomSeedsFrom({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
    int compared = 0, moved = 0;
    std::vector<std::string> faults;
    for (const unsigned seed : seeds) {
        const CaseOutcome out = RunCase(seed);
        compared += out.compared;
        moved += out.moved;
        if (!out.fault.empty()) faults.push_back(out.fault);
    }
    std::cout << seeds.size() << " seeds, " << compared << " compared, " << moved
              << " moved by the load, " << faults.size() << " failed\n";
    std::string said;
    for (std::size_t k = 0; k < faults.size() && k < 20; ++k) said += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << said;
    EXPECT_GT(compared, 0);
}

} // namespace
} // namespace kv
