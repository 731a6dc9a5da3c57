// A decode works from the values a run took, with no option screen built: the numbers it
// reads come from those values, a value that did not read as a number raises its error
// naming its box only when read, and values it does not read may hold anything.
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/decode_context.h"
#include "optimizer/chromosome/decode_scaling.h"
#include "optimizer/chromosome/decode_stops_a.h"
#include "optimizer/chromosome/gene_numbers.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/random.h"
#include "strategy/strategy_record.h"

#include <gtest/gtest.h>

#include <string>

namespace kv {
namespace {

// A box's value as a run takes it.
TakenBox Box(const std::string& name, const std::string& text) {
    TakenBox box(text);
    box.name = name;
    return box;
}

void Garble(TakenBox& box) {
    box = Box(box.name, "12 abc");
}
void Garble(TakenSwitch&) {}
void Garble(TakenChoice&) {}
template <class T, int N> void Garble(TakenRow<T, N>& row) {
    for (T& item : row.items) Garble(item);
}

// Every box of frmOpt2's values garbled.
void GarbleStops(FrmOpt2Values& o2) {
#define KV_GARBLE_ONE(Type, name) Garble(o2.name);
#define KV_GARBLE_ROW(Type, name, n) Garble(o2.name);
    KV_FRMOPT2_VALUES(KV_GARBLE_ONE, KV_GARBLE_ROW)
#undef KV_GARBLE_ONE
#undef KV_GARBLE_ROW
}

// One gene of `bits` bits holding `code`, over values only.
struct ValuesDecode {
    OptimizerRunValues values;
    ChromosomeState chrom;
    StrategyRecord record;
    Integer rules = 0;
    ScriptedRandom random{{}};
    DecodeContext ctx{
        chrom, DecodeScreens{values}, record, rules, random, "", "", nullptr, {}, 0, 0, 0};

    void Gene(int gene, int bits, int code) {
        chrom.GeneTable.Clear();
        chrom.GeneTable[gene].FirstBit = 1;
        chrom.GeneTable[gene].BitCount = static_cast<Integer>(bits);
        chrom.ChromLen = static_cast<Integer>(bits);
        chrom.GeneBits.Recreate(bits);
        chrom.Chromosome.clear();
        for (int i = bits - 1; i >= 0; --i) chrom.Chromosome.push_back((code >> i) & 1 ? '1' : '0');
        for (int i = 1; i <= bits; ++i) chrom.GeneBits.Set(i, chrom.Chromosome[std::size_t(i) - 1]);
    }
};

// The error StrictNumber raises for `text`; 0 when it reads.
int StrictError(const std::string& text) {
    try {
        StrictNumber(text);
    } catch (const RuntimeError& e) {
        return e.Number();
    }
    return 0;
}

TEST(DecodeValues, AGeneScalesBetweenTheNumbersTaken) {
    // 10 + (400 - 10) x code / 64, rounded half to even.
    const struct {
        int code;
        Integer expected;
    } cases[] = {{0, 10}, {1, 16}, {32, 205}, {63, 394}};
    for (const auto& c : cases) {
        ValuesDecode d;
        d.values.frmOpt2.txtlossmin = Box("frmOpt2.txtlossmin", "10");
        d.values.frmOpt2.txtlossmax = Box("frmOpt2.txtlossmax", " 400 ");
        d.Gene(gene::LossPct, 6, c.code);
        const DecodeScreens& screens = d.ctx.screens;
        EXPECT_EQ(ScaleIntegerGene(d.ctx, gene::LossPct, screens.frmOpt2().txtlossmin,
                                   screens.frmOpt2().txtlossmax, 1.0L),
                  c.expected)
            << "code " << c.code;
    }
}

TEST(DecodeValues, AValueThatIsNoNumberRaisesItsErrorNamingItsBoxWhenRead) {
    for (const std::string text : {"12 abc", "", "0b101", "Infinity", "1e999"}) {
        SCOPED_TRACE("\"" + text + "\"");
        const int expected = StrictError(text);
        ASSERT_NE(expected, 0);
        ValuesDecode d;
        d.values.frmOpt2.txtlossmin = Box("frmOpt2.txtlossmin", text);
        d.values.frmOpt2.txtlossmax = Box("frmOpt2.txtlossmax", "400");
        d.Gene(gene::LossPct, 6, 5);
        try {
            ScaleIntegerGene(d.ctx, gene::LossPct, d.values.frmOpt2.txtlossmin,
                             d.values.frmOpt2.txtlossmax, 1.0L);
            ADD_FAILURE() << "no error";
        } catch (const ChromosomeDecodeError& e) {
            EXPECT_EQ(e.Number(), expected);
            EXPECT_EQ(e.Control(), "frmOpt2.txtlossmin");
        }
    }
}

TEST(DecodeValues, ValuesTheDecodeDoesNotReadMayHoldAnything) {
    // Every stop unticked and every stop box garbled: the stops come out off, and the money
    // market's hold days come from their own two values (3 .. 3 whatever the code).
    for (const int code : {0, 5, 15}) {
        ValuesDecode d;
        GarbleStops(d.values.frmOpt2);
        d.values.frmOpt4.txtMMKTHoldmin = Box("frmOpt4.txtMMKTHoldmin", "3");
        d.values.frmOpt4.txtMMKTholdMax = Box("frmOpt4.txtMMKTholdMax", "3");
        d.record.TrailingStopOn = 1;
        d.record.CutLossPct = 77;
        d.Gene(gene::MmktHold, 4, code);
        DecodeStopsAndHoldOptions(d.ctx, 1.0f);
        EXPECT_EQ(d.record.MoneyMarketMinHoldDays, 3) << "code " << code;
        EXPECT_EQ(d.record.TrailingStopOn, 0);
        EXPECT_EQ(d.record.CutLossPct, 77) << "a stop that is off is not decoded";
        EXPECT_EQ(d.rules, 0);
    }
}

} // namespace
} // namespace kv
