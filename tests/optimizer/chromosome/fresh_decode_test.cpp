// A decode is fresh: an individual decoded after another, with the run's draws wherever
// they stand, gives the strategy it gives decoded on its own, plainly and moved by the
// robustness factors alike. Random option screens (strategies and their ranges, every switch
// of the stops, filters and options) and random chromosomes; the seed is printed, KV_SEED
// repeats a run and KV_RANDOM_RUNS lengthens it.
#include "decode_test_support.h"

#include "marketdata/family_file.h"
#include "optimizer/chromosome/chromosome_operators.h"
#include "optimizer/chromosome/decode_chromosome.h"
#include "optimizer/chromosome/gene_table.h"
#include "platform/controls/check_box.h"
#include "platform/controls/option_button.h"
#include "strategy/strategy_fields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <variant>

namespace kv::test {
namespace {

// A fixed seed unless KV_SEED names one: 2 once found moved decodes drawing from the run.
unsigned Seed() {
    if (const char* s = std::getenv("KV_SEED"))
        return static_cast<unsigned>(std::strtoul(s, nullptr, 10));
    return 2;
}

int Runs(int fallback) {
    if (const char* s = std::getenv("KV_RANDOM_RUNS")) return std::max(1, std::atoi(s));
    return fallback;
}

// Ticks each check box with chance `p`, picks a button of each option group.
void Shake(Form& form, std::mt19937& rng, double p) {
    // An optimized family is written to a file; the adaptive Top % model is the run's own.
    static const std::set<std::string> keep = {"chkOptFamily", "chkToppct", "chkSaveStrat"};
    std::bernoulli_distribution tick(p);
    std::map<std::string, std::vector<OptionButton*>> groups;
    for (Control* c : form.Controls()) {
        if (keep.count(c->Name())) continue;
        if (auto* b = dynamic_cast<CheckBox*>(c))
            b->SetValue(tick(rng) ? 1 : 0);
        else if (auto* o = dynamic_cast<OptionButton*>(c))
            groups[o->Name()].push_back(o);
    }
    for (auto& [name, buttons] : groups)
        buttons[std::uniform_int_distribution<std::size_t>(0, buttons.size() - 1)(rng)]->SetValue(
            true);
}

// The fields this individual's decode writes that two records hold differently:
// "BuyRangeMin 12/14". A field the decode leaves alone (that of a feature switched off)
// keeps whatever the record held, as a strategy file keeps it: only fields `alone` holds
// other than a record never decoded into count.
std::string Differences(StrategyRecord after, StrategyRecord alone) {
    StrategyRecord untouched;
    std::string out;
    for (const StrategyField& f : StrategyFields().Fields()) {
        const auto text = [&f](StrategyRecord& r) {
            return std::visit(
                [](auto* p) {
                    std::ostringstream s;
                    s << *p;
                    return s.str();
                },
                f.ref(r));
        };
        const std::string x = text(after), y = text(alone);
        if (x != y && y != text(untouched)) out += " " + f.name + " " + x + "/" + y;
    }
    return out;
}

struct World : DecodeWorld {
    FamilyFileBuffers buffers;
    UniformRandom draws;
    DecodeContext run{chrom,   {o1, o2, o3, o4, o5},
                      record,  StopRuleCount,
                      draws,   "/prog",
                      "/data", nullptr,
                      nullptr, 0,
                      0,       0};

    // Random screens: one to three strategies with ranges that "Force Short < Long" and the
    // robustness moves often push past one another.
    explicit World(std::mt19937& rng) {
        const auto between = [&rng](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(rng);
        };
        o4.txtSignal.SetText("");
        Shake(o2, rng, 0.3);
        Shake(o4, rng, 0.3);
        Shake(o5, rng, 0.3);
        o1.chkStrategy.ForEach([](int, CheckBox& c) { c.SetValue(0); });
        for (int k = between(1, 3); k > 0; --k) {
            const int t = between(0, 12);
            const int buyMin = between(2, 40), sellMin = between(2, 40);
            o1.chkStrategy[t].SetValue(1);
            o1.txtBuymin[t].SetText(std::to_string(buyMin));
            o1.txtBuyMax[t].SetText(std::to_string(between(buyMin, 90)));
            o1.txtSellMin[t].SetText(std::to_string(sellMin));
            o1.txtSellMax[t].SetText(std::to_string(between(sellMin, 90)));
        }
        if (between(0, 1)) o1.chkStrategy[5].SetValue(1);
        for (CheckBox* c : {&o1.chkSlope1L, &o1.chkSlope1N, &o1.chkSlope1Q, &o1.chkSlope2L,
                            &o1.chkSlope2N, &o1.chkSlope2Q, &o1.chkSlope3L, &o1.chkSlope3N,
                            &o1.chkSlope3Q, &o1.chkSlope4L, &o1.chkSlope4N, &o1.chkSlope4Q})
            c->SetValue(1);
        o1.chkEMAForce.SetValue(between(0, 2) ? 1 : 0);
    }

    // A random individual whose strategy gene the screens admit.
    std::string Individual(std::mt19937& rng) {
        std::string bits;
        for (int i = 0; i < chrom.ChromLen; ++i) bits.push_back(rng() % 2 ? '1' : '0');
        chrom.GeneBits.LoadFrom(bits);
        RepairStrategyGene(chrom, {o1, o4}, draws);
        return chrom.Chromosome;
    }

    // The strategy `bits` gives, decoded after `before` (none: onto a record never decoded
    // into) with the run's draws `skipped` draws on.
    std::optional<StrategyRecord> Decoded(const std::string& bits, Single factor,
                                          const std::optional<std::string>& before, int skipped) {
        record = StrategyRecord{};
        draws = UniformRandom{};
        for (int i = 0; i < skipped; ++i) draws.Next();
        try {
            if (before) {
                chrom.GeneBits.LoadFrom(*before);
                DecodeChromosomeToStrategy(run, 1.0f);
            }
            chrom.GeneBits.LoadFrom(bits);
            DecodeChromosomeToStrategy(run, factor);
        } catch (const RuntimeError&) {
            return std::nullopt;
        }
        return record;
    }
};

TEST(FreshDecode, AnIndividualDecodedAfterAnotherIsTheOneDecodedOnItsOwn) {
    const unsigned seed = Seed();
    std::cout << "KV_SEED=" << seed << std::endl;
    std::mt19937 rng(seed);
    const int runs = Runs(150);
    int compared = 0;
    for (int i = 0; i < runs; ++i) {
        World w(rng);
        try {
            BuildGeneTable({w.o1, w.o2, w.o4, w.o5}, w.buffers, w.chrom);
        } catch (const RuntimeError&) {
            continue;
        }
        const std::string before = w.Individual(rng);
        // The individual as its own decode leaves it ("Force Short < Long" redraws its
        // periods into the chromosome): what the run lists.
        std::string individual = w.Individual(rng);
        if (!w.Decoded(individual, 1.0f, std::nullopt, 0)) continue;
        individual = w.chrom.Chromosome;
        for (const Single factor : {1.0f, 1.1f, 0.9f, 1.25f}) {
            const auto alone = w.Decoded(individual, factor, std::nullopt, 0);
            const auto after = w.Decoded(individual, factor, before, int(rng() % 50));
            if (!alone || !after) continue;
            ++compared;
            if (Differences(*after, *alone).empty()) continue;
            ADD_FAILURE() << "case " << i << " factor " << factor << ": " << individual
                          << " decoded after " << before
                          << " differs (after/alone):" << Differences(*after, *alone)
                          << "  KV_SEED=" << seed;
            break;
        }
    }
    EXPECT_GT(compared, runs);
}

} // namespace
} // namespace kv::test
