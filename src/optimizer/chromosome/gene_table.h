// The gene table: where each of the 127 genes sits in a chromosome and how wide it is.
// The layout follows the option screens as they stand when a run starts or a restart file
// is loaded, and it is part of the restart file's format (stored chromosomes are read
// back through it), so its two irregular rules are kept: eight second-set groups start on
// the last character laid out before them, and one spare character follows the family.
#pragma once

#include "optimizer/chromosome/gene_numbers.h"
#include "optimizer/settings/optimizer_run_values.h"
#include "platform/runtime/types.h"

#include <array>

namespace kv {

struct FamilyFileBuffers;
struct ChromosomeState;

/// Where one gene sits in the chromosome; 0 and 0 for a gene the run does not carry.
struct GeneDescriptor {
    Integer FirstBit = 0; ///< position of the gene's first character, from 1; 0 when absent
    Integer BitCount = 0; ///< number of characters of the gene; 0 when absent
    /// Same position and width.
    bool operator==(const GeneDescriptor&) const = default;
};

/// The descriptors of genes 1 to 127, indexed by gene number.
class GeneTable {
public:
    /// Gene `gene` (1 to 127); error 9 for any other number.
    GeneDescriptor& operator[](int gene);
    /// Gene `gene` (1 to 127); error 9 for any other number.
    const GeneDescriptor& operator[](int gene) const;
    /// True when the gene has characters in the chromosome (a first bit).
    bool IsPresent(int gene) const { return (*this)[gene].FirstBit != 0; }
    /// Every entry back to 0, 0.
    void Clear() { entries_.fill(GeneDescriptor{}); }
    /// Same positions and widths for every gene.
    bool operator==(const GeneTable&) const = default;

private:
    std::array<GeneDescriptor, gene::Count + 1> entries_{};
};

/// The option values the gene table is laid out from.
struct GeneTableScreens {
    FrmOptValues frmOpt;   ///< family choice (chkOptFamily, txtFamily)
    FrmOpt2Values frmOpt2; ///< sell stops and their adjust rows
    FrmOpt4Values frmOpt4; ///< options, three-way choices, signal file
    FrmOpt5Values frmOpt5; ///< buy filters and their adjust rows
};

/// The values of a run that the gene table is laid out from.
GeneTableScreens GeneTableValues(const OptimizerRunValues& values);

/// The genes laid out from the screens as they stand, an optimized family having
/// `familyMembers` members (its file is not read); `chromLen` gets the chromosome's length.
/// Error 6 for a chromosome longer than 32767 characters.
GeneTable GeneLayout(const GeneTableScreens& screens, Integer familyMembers, Integer& chromLen);

/// Lays the genes out from the screens: writes all 127 entries of `state.GeneTable`,
/// `state.ChromLen`, re-creates `state.GeneBits` with ChromLen empty elements and, when
/// the family is optimized, reads the family file named in frmOpt.txtFamily into
/// `state.FamilyFundSymbols` (through `buffers`, the shared family-file buffers). A family
/// file that cannot be read, or whose member count is negative or beyond the members it
/// holds, raises a run-time error before `state` changes; so does a chromosome longer
/// than 32767 characters (error 6).
void BuildGeneTable(const GeneTableScreens& screens, FamilyFileBuffers& buffers,
                    ChromosomeState& state);

} // namespace kv
