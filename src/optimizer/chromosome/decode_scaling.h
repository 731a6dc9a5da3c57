// The two rules every stretch of the decoder reads genes by: a numeric gene scaled into
// the min..max range of its two option-screen boxes, and a one-character on/off gene.
// Errors name the box or gene that caused them (ChromosomeDecodeError).
#pragma once

#include "optimizer/chromosome/decode_context.h"
#include "platform/runtime/types.h"

#include <string>

namespace kv {

/// "frmOpt2.txtlossmin" or "frmOpt.txtBuymin(3)": the screen and key of a box.
std::string BoxName(const TakenBox& box);

/// A box's whole text as a number (blanks trimmed); error 13 when it is not one.
double BoxDouble(const TakenBox& box);
/// A box's number as an Integer, halves to even; error 13 or 6.
Integer BoxInteger(const TakenBox& box);
/// A box's number as a Single; error 13 or 6.
Single BoxSingle(const TakenBox& box);

/// The gene's code: its characters read as base 2, first most significant. A gene the
/// table gives no bits raises error 5 naming the gene.
double DecodeGeneCode(const DecodeContext& ctx, int gene);

/// An on/off gene: its one character as an Integer, 0 or 1.
Integer DecodeOnOffGene(const DecodeContext& ctx, int gene);

/// The scaled value of a gene of `bits` bits with code `code` before rounding, worked at
/// extended precision: (Min + (Max - Min) x code / 2^bits) x multiplier.
long double ScaledRaw(double code, int bits, double minValue, double maxValue,
                      long double multiplier);

/// Extended value -> Integer, halves to even; error 6 outside -32768..32767.
Integer RoundExtendedToInteger(long double value);
/// Extended value -> Single, rounded once; error 6 when too large.
Single RoundExtendedToSingle(long double value);

/// The Integer a code of `bits` bits scales to by the rule below, for gene `gene` (named
/// in errors); used for a gene's own code and to try codes the gene could hold.
Integer ScaleIntegerCode(double code, int bits, int gene, const TakenBox& minBox,
                         const TakenBox& maxBox, long double multiplier);

/// Integer gene by the scaling rule: scaled with `multiplier` (the decode's factor),
/// rounded half to even, then clamped to the max box and last to the min box (each box's
/// number as an Integer), so a min box above its max box wins.
Integer ScaleIntegerGene(const DecodeContext& ctx, int gene, const TakenBox& minBox,
                         const TakenBox& maxBox, long double multiplier);

/// Single gene by the scaling rule: scaled, stored as a Single, clamped max first, then
/// min, against the boxes' numbers as Singles.
Single ScaleSingleGene(const DecodeContext& ctx, int gene, const TakenBox& minBox,
                       const TakenBox& maxBox, long double multiplier);

/// ScaleSingleGene for a gene whose boxes the run's check did not take, no strategy ticked
/// reading them: boxes that give no number leave `kept`, as the set-up never uses the value.
Single ScaleUncheckedSingleGene(const DecodeContext& ctx, int gene, const TakenBox& minBox,
                                const TakenBox& maxBox, long double multiplier, Single kept);

/// Integer gene with neither factor nor clamps: Min + step rounded half to even (the
/// number of funds and the market risk).
Integer ScaleUnclampedIntegerGene(const DecodeContext& ctx, int gene, const TakenBox& minBox,
                                  const TakenBox& maxBox);

} // namespace kv
