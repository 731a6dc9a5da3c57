// Random strategy records as a person's saves and the optimizer's best files leave them
// (numbers and symbols at 0 or blank, switches on and off, option pairs with neither chosen,
// an end day of their own), written as strategy files, opened, run or not, and saved
// untouched with File > Save As: the saved file holds the opened bytes whenever the load
// moved no value, and the save asks nothing. Fixed seeds without KV_SEED; KV_SEED=s with
// KV_RANDOM_RUNS=n runs seeds s to s+n-1.
#include "app/numeric_box_sweep.h"
#include "random_seeds.h"

#include "platform/runtime/file_bytes.h"
#include "strategy/stored_paths.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace kv {
namespace {

using namespace box_sweep;

// `base` with fields drawn from `rng`; the funds, the money market and the paths as they are.
StrategyRecord RandomRecord(std::mt19937& rng, const StrategyRecord& base, Integer days) {
    StrategyRecord r = base;
    std::bernoulli_distribution often(0.3), seldom(0.15);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    r.Strategy = Integer(pick(StrategyCount));
    for (const StrategyField& f : StrategyFields().Fields()) {
        const FieldRef ref = f.ref(r);
        switch (f.code) {
        case FieldCode::C:
            *std::get<Integer*>(ref) = seldom(rng) ? 1 : 0;
            break;
        case FieldCode::N:
            if (f.field != "StartDayIndex" && f.field != "EndDayIndex" && often(rng))
                *std::get<Integer*>(ref) = 0;
            break;
        case FieldCode::R:
        case FieldCode::P:
            if (often(rng)) *std::get<Single*>(ref) = 0;
            break;
        case FieldCode::T:
            if (!IsStoredPathField(f.field) && often(rng))
                *std::get<std::string*>(ref) = std::string(std::size_t(f.width), ' ');
            break;
        case FieldCode::Z:
            *std::get<Integer*>(ref) = Integer(f.field == "GenResultIndex" ? pick(10)
                                               : seldom(rng)               ? 1
                                                                           : 0);
            break;
        case FieldCode::Spare:
            *std::get<Integer*>(ref) = Integer(pick(3) - 1);
            break;
        case FieldCode::O:
        case FieldCode::L:
        case FieldCode::S:
            break;
        }
    }
    // One option of each group, or none as the optimizer leaves some.
    const auto choose = [&](std::initializer_list<Integer*> group) {
        const int chosen = pick(int(group.size()) + 1);
        int k = 0;
        for (Integer* o : group) *o = k++ == chosen ? -1 : 0;
    };
    choose({&r.BuySlopeLinear, &r.BuySlopeNonLinear, &r.BuySlopeQuadratic});
    choose({&r.SellSlopeLinear, &r.SellSlopeNonLinear, &r.SellSlopeQuadratic});
    choose({&r.TradingDaysDaily, &r.TradingDaysWeekly, &r.TradingDaysUser});
    choose({&r.BetaBuyWithCorr, &r.BetaBuyWithoutCorr});
    choose({&r.MinBetaWithCorr, &r.MinBetaWithoutCorr});
    // Its own end day, as a best file's row was evaluated to.
    if (often(rng) && r.StartDayIndex + 30 < days)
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
    if (p.ui.MessageTexts().size() != said)
        return {where + "the untouched save asked: " + p.ui.MessageTexts()[said]};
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
