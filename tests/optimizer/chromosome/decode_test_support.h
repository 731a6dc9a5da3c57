// What the decoding tests share: the five option screens at their design values, a
// chromosome laid out by hand gene by gene, the strategy record and scripted draws.
#pragma once

#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/decode_context.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "platform/runtime/random.h"
#include "strategy/strategy_record.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kv::test {

/// Element indexes of a three-way choice.
inline constexpr int DecodeYes = 0;
inline constexpr int DecodeNo = 1;
inline constexpr int DecodeOptimize = 2;

/// One decode's world: screens, chromosome, record, rule count and draws.
struct DecodeWorld {
    FrmOpt o1;
    FrmOpt2 o2;
    FrmOpt3 o3;
    FrmOpt4 o4;
    FrmOpt5 o5;
    ChromosomeState chrom;
    StrategyRecord record;
    Integer StopRuleCount = 0;
    ScriptedRandom random{{}};
    DecodeContext ctx{chrom,   {o1, o2, o3, o4, o5},
                      record,  StopRuleCount,
                      random,  "/prog",
                      "/data", nullptr,
                      nullptr, 0,
                      0,       0};

    DecodeWorld() {
        o1.txtbegdate2.SetText("100");
        o1.txtenddate2.SetText("900");
        o1.txtMMKT.SetText("FMMKT");
    }

    /// Lays the genes out one after the other in the order given (gene, bits), every
    /// character "0"; every other gene absent.
    void Layout(const std::vector<std::pair<int, int>>& genes) {
        chrom.GeneTable.Clear();
        int len = 0;
        for (auto [g, bits] : genes) {
            chrom.GeneTable[g].FirstBit = static_cast<Integer>(len + 1);
            chrom.GeneTable[g].BitCount = static_cast<Integer>(bits);
            len += bits;
        }
        chrom.ChromLen = static_cast<Integer>(len);
        chrom.GeneBits.Recreate(len);
        for (int i = 1; i <= len; ++i) chrom.GeneBits.Set(i, '0');
        chrom.Chromosome = std::string(std::size_t(len), '0');
    }

    /// The strategy genes in their own layout order (5, 6, 7, 8, 9, 14, 15, 16), then
    /// `more`.
    void FrameLayout(const std::vector<std::pair<int, int>>& more = {}) {
        std::vector<std::pair<int, int>> genes{{5, 3}, {6, 5},  {7, 6},  {8, 6},
                                               {9, 5}, {14, 5}, {15, 5}, {16, 3}};
        genes.insert(genes.end(), more.begin(), more.end());
        Layout(genes);
    }

    /// Writes `bits` into gene `gene`, in GeneBits and in Chromosome.
    void SetGene(int gene, const std::string& bits) {
        const GeneDescriptor& d = chrom.GeneTable[gene];
        ASSERT_EQ(std::size_t(d.BitCount), bits.size()) << "gene " << gene;
        for (std::size_t i = 0; i < bits.size(); ++i) {
            chrom.GeneBits.Set(d.FirstBit + int(i), bits[i]);
            chrom.Chromosome[std::size_t(d.FirstBit) - 1 + i] = bits[i];
        }
    }

    /// Writes code `code` into gene `gene` as base 2, most significant first.
    void SetCode(int gene, int code) {
        const int bits = chrom.GeneTable[gene].BitCount;
        std::string s;
        for (int i = bits - 1; i >= 0; --i) s.push_back((code >> i) & 1 ? '1' : '0');
        SetGene(gene, s);
    }

    /// Draws given in order to the next redraws.
    void Draws(std::vector<Single> draws) { random = ScriptedRandom(std::move(draws)); }
};

} // namespace kv::test
