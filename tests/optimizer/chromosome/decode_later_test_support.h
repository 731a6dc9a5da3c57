// What the tests of the later decoding stretches share: the five option screens at their
// design values (BOOM and BAT set to "No" so that nothing is read unasked), a strategy
// record, a hand-laid chromosome and the decode context over them.
#pragma once

#include "marketdata/family_file.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/decode_context.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "platform/runtime/random.h"
#include "strategy/strategy_record.h"

#include <string>
#include <utility>
#include <vector>

namespace kv::test {

/// Element indexes of a three-way choice.
inline constexpr int Yes = 0;
inline constexpr int No = 1;
inline constexpr int Optimize = 2;

/// Gene number of a character laid out for no gene (the spare after the family).
inline constexpr int NoGene = 0;

/// Screens, record, chromosome and context of one decode.
struct DecodeBench {
    FrmOpt o1;
    FrmOpt2 o2;
    FrmOpt3 o3;
    FrmOpt4 o4;
    FrmOpt5 o5;
    ChromosomeState state;
    StrategyRecord record;
    Integer rules = 0;
    ScriptedRandom random{{}};
    FamilyFileBuffers buffers;
    DecodeContext ctx{
        state, {o1, o2, o3, o4, o5}, record, rules, random, "", "", &buffers, {}, 0, 0, 0};

    DecodeBench() {
        Select(o4.OptBO, No);
        Select(o4.optBat, No);
    }

    /// Selects element `index` of a three-way choice (or option pair).
    static void Select(ControlArray<OptionButton>& choice, int index) {
        choice[index].SetValue(true);
    }

    /// Lays the genes out one after the other from position 1, each with the characters
    /// given, and joins them into the chromosome and its bit array. Genes not named are
    /// absent; a NoGene entry only adds its characters.
    void Lay(const std::vector<std::pair<int, std::string>>& genes) {
        state.GeneTable.Clear();
        std::string chromosome;
        for (const auto& [number, bits] : genes) {
            if (number != NoGene)
                state.GeneTable[number] = {Integer(chromosome.size() + 1), Integer(bits.size())};
            chromosome += bits;
        }
        state.ChromLen = Integer(chromosome.size());
        state.GeneBits.Recreate(state.ChromLen);
        state.GeneBits.LoadFrom(chromosome);
        state.Chromosome = chromosome;
    }
};

} // namespace kv::test
