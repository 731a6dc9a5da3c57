/*
 * Maps the bits of a gene onto the range between two option-screen boxes and gives an Integer or a
 * Single. The gene's code and both boxes are read first, ScaledRaw places the code in the range
 * and applies the factor, and the result is rounded and then held to the boxes, except in the
 * unclamped variant. Each reading or rounding step runs through Named, which ties a run-time error
 * to the box, range or gene at fault.
 */
#include "optimizer/chromosome/decode_scaling.h"

#include "optimizer/chromosome/chromosome.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"

#include <cmath>
#include <limits>

namespace kv {

namespace {

// Runs `f`; a run-time error from it is raised again naming `control` and `gene`.
template <class F> auto Named(const std::string& control, int gene, F&& f) {
    // An error that already carries its names passes unchanged, so the innermost name wins.
    try {
        return f();
    } catch (const ChromosomeDecodeError&) {
        throw;
    } catch (const RuntimeError& e) {
        throw ChromosomeDecodeError(e, control, gene);
    }
}

// ScaleUncheckedSingleGene compares an error's control with this text, so both uses must build it
// alike.
std::string GeneName(int gene) {
    return "gene " + std::to_string(gene);
}

int GeneBitCount(const DecodeContext& ctx, int gene) {
    return ctx.chromosome.GeneTable[gene].BitCount;
}

} // namespace

std::string BoxName(const TakenBox& box) {
    return box.name;
}

double BoxDouble(const TakenBox& box) {
    // Gene 0 is given because the error belongs to the box alone.
    return Named(box.name, 0, [&] { return box.Number(); });
}

Integer BoxInteger(const TakenBox& box) {
    return Named(box.name, 0, [&] { return CInt(box.Number()); });
}

Single BoxSingle(const TakenBox& box) {
    return Named(box.name, 0, [&] { return StoreSingle(box.Number()); });
}

double DecodeGeneCode(const DecodeContext& ctx, int gene) {
    return Named(GeneName(gene), gene, [&] { return GeneCode(ctx.chromosome, gene); });
}

Integer DecodeOnOffGene(const DecodeContext& ctx, int gene) {
    return Named(GeneName(gene), gene, [&] {
        const std::string text =
            GeneText(ctx.chromosome.Chromosome, ctx.chromosome.GeneTable[gene]);
        return CInt(StrictNumber(text));
    });
}

// With boxes 10 and 50, three bits and code 5, the share is 5 / 8, the step 25 and the sum 35; a
// multiplier of 1.1 makes it 38.5. The top code 7 gives 45, short of the max box before rounding,
// and the multiplier scales the minimum too.
long double ScaledRaw(double code, int bits, double minValue, double maxValue,
                      long double multiplier) {
    // The difference and product at extended precision, the step kept as a double, as the
    // arithmetic unit the ranges were tuned on worked them out.
    const long double share = static_cast<long double>(code) / std::ldexp(1.0L, bits);
    const double step = static_cast<double>(
        (static_cast<long double>(maxValue) - static_cast<long double>(minValue)) * share);
    return (static_cast<long double>(minValue) + static_cast<long double>(step)) * multiplier;
}

Integer RoundExtendedToInteger(long double value) {
    // NaN fails both range comparisons below and would reach the cast without this test.
    if (std::isnan(value)) RaiseError(err::Overflow);
    const long double r = std::nearbyint(value); // halves to even in the default mode
    // Tested after rounding: 32767.5 becomes 32768 and raises, while -32768.5 becomes -32768 and
    // passes.
    if (r < -32768.0L || r > 32767.0L) RaiseError(err::Overflow);
    return static_cast<Integer>(r);
}

Single RoundExtendedToSingle(long double value) {
    const float f = static_cast<float>(value);
    if (!std::isfinite(f)) RaiseError(err::Overflow);
    return f;
}

Integer ScaleIntegerCode(double code, int bits, int gene, const TakenBox& minBox,
                         const TakenBox& maxBox, long double multiplier) {
    // The max box is read first, so it is the one named when neither box gives a number.
    const double maxValue = BoxDouble(maxBox);
    const double minValue = BoxDouble(minBox);
    const std::string range = BoxName(minBox) + " .. " + BoxName(maxBox);
    const long double raw = ScaledRaw(code, bits, minValue, maxValue, multiplier);
    // A value moved past what 16 bits hold (a robustness factor on a range near the edge)
    // is past the boxes too, and is held to them as any value past them is.
    const auto fits = [](double v) { return v >= -32768.5 && v < 32767.5; };
    // With boxes 30000 and 32000, a half-way code and a factor of 1.1, 34100 is held to 32000
    // instead of overflowing. The choice between boxes repeats the clamps below, where a min box
    // above the max box wins. If a box itself does not fit, the overflow is raised below.
    if (raw >= 32767.5L && fits(maxValue) && fits(minValue))
        return minValue > std::nearbyint(maxValue) ? BoxInteger(minBox) : BoxInteger(maxBox);
    if (raw < -32768.5L && fits(minValue)) return BoxInteger(minBox);
    Integer value = Named(range, gene, [&] { return RoundExtendedToInteger(raw); });
    // The box's exact number is compared but its rounded one is stored: a min box of 2.5 exceeds
    // 2, yet still gives 2.
    if (BoxDouble(maxBox) < value) value = BoxInteger(maxBox);
    if (BoxDouble(minBox) > value) value = BoxInteger(minBox);
    return value;
}

Integer ScaleIntegerGene(const DecodeContext& ctx, int gene, const TakenBox& minBox,
                         const TakenBox& maxBox, long double multiplier) {
    const double code = DecodeGeneCode(ctx, gene);
    return ScaleIntegerCode(code, GeneBitCount(ctx, gene), gene, minBox, maxBox, multiplier);
}

Single ScaleSingleGene(const DecodeContext& ctx, int gene, const TakenBox& minBox,
                       const TakenBox& maxBox, long double multiplier) {
    const double code = DecodeGeneCode(ctx, gene);
    const double maxValue = BoxDouble(maxBox);
    const double minValue = BoxDouble(minBox);
    const std::string range = BoxName(minBox) + " .. " + BoxName(maxBox);
    const long double raw =
        ScaledRaw(code, GeneBitCount(ctx, gene), minValue, maxValue, multiplier);
    // Past what a single holds, and so past the boxes: held to them as any such value is.
    if (std::isfinite(raw) && std::fabs(raw) > std::numeric_limits<float>::max() &&
        !std::isfinite(static_cast<float>(raw))) {
        if (raw < 0) return BoxSingle(minBox);
        const Single value = BoxSingle(maxBox);
        return BoxSingle(minBox) > value ? BoxSingle(minBox) : value;
    }
    Single value = Named(range, gene, [&] { return RoundExtendedToSingle(raw); });
    // Value and box are both Singles here, so a box of 0.1 equals a value stored from 0.1.
    if (BoxSingle(maxBox) < value) value = BoxSingle(maxBox);
    if (BoxSingle(minBox) > value) value = BoxSingle(minBox);
    return value;
}

Single ScaleUncheckedSingleGene(const DecodeContext& ctx, int gene, const TakenBox& minBox,
                                const TakenBox& maxBox, long double multiplier, Single kept) {
    try {
        return ScaleSingleGene(ctx, gene, minBox, maxBox, multiplier);
    } catch (const ChromosomeDecodeError& e) {
        // Errors named after a box, or after the range when the result overflows, end in `kept`;
        // those of the gene go on.
        if (e.Control() == GeneName(gene)) throw; // the chromosome's own fault
        return kept;
    }
}

Integer ScaleUnclampedIntegerGene(const DecodeContext& ctx, int gene, const TakenBox& minBox,
                                  const TakenBox& maxBox) {
    const double code = DecodeGeneCode(ctx, gene);
    const double maxValue = BoxDouble(maxBox);
    const double minValue = BoxDouble(minBox);
    const std::string range = BoxName(minBox) + " .. " + BoxName(maxBox);
    // With a min box of 20 above a max box of 10, a half-way code gives 15 here, where
    // ScaleIntegerGene would give 20.
    return Named(range, gene, [&] {
        return RoundExtendedToInteger(
            ScaledRaw(code, GeneBitCount(ctx, gene), minValue, maxValue, 1.0L));
    });
}

} // namespace kv
