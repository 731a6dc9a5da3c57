// One individual of the optimizer: the chromosome as a string of "0" and "1" characters,
// its working copy bit by bit, and reading a gene's code out of it.
#pragma once

#include "optimizer/chromosome/gene_table.h"
#include "platform/runtime/types.h"

#include <string>
#include <vector>

namespace kv {

/// The chromosome's working copy: elements 1 to UBound(), each "0", "1" or empty (a
/// character 0). The operators change it bit by bit and join it into the chromosome.
class GeneBitArray {
public:
    /// Elements 1 to `count`, all empty.
    void Recreate(int count);
    /// The highest index (the chromosome length of the last build); 0 when none.
    int UBound() const { return static_cast<int>(bits_.size()); }
    /// Element i: '0', '1', or 0 when empty; error 9 outside 1..UBound().
    char operator()(int i) const;
    /// Sets element i to `bit` ('0' or '1', or 0 to empty it); error 9 outside 1..UBound().
    void Set(int i, char bit);
    /// Elements 1 to UBound() joined in index order; an empty element adds nothing.
    std::string Join() const;
    /// Character i of `chromosome` into element i for i = 1 to UBound(); an element past
    /// the string's end becomes empty.
    void LoadFrom(const std::string& chromosome);

private:
    std::vector<char> bits_;
};

/// The optimizer's chromosome state: the layout built at the start of a run (or on a
/// restart load) and the individual being drawn, repaired or decoded.
struct ChromosomeState {
    kv::GeneTable GeneTable; ///< the 127 gene descriptors
    Integer ChromLen = 0;    ///< chromosome length in characters
    GeneBitArray GeneBits;   ///< the working copy, one element per character
    std::string Chromosome;  ///< GeneBits(1) to GeneBits(ChromLen) joined
    /// Element i: the 5-character symbol of member i of the family file; one blank element
    /// more than the family's members. Kept as it was by a build without the family gene.
    std::vector<std::string> FamilyFundSymbols;
};

/// Chromosome := GeneBits(1) & ... & GeneBits(ChromLen).
void JoinGeneBits(ChromosomeState& state);

/// The gene's text: `gene.BitCount` characters of `chromosome` from `gene.FirstBit`, fewer
/// when the string ends first. Error 5 when the gene is absent (FirstBit 0), as reading a
/// gene that the table gave no bits is a fault of the caller.
std::string GeneText(const std::string& chromosome, const GeneDescriptor& gene);

/// The number a gene's text stands for, read as base 2 with the first character most
/// significant: "10110" gives 22. Reading stops at the first character that is not a
/// digit (or past the end of `text`); the characters before it keep their full weights,
/// so "10" with `count` 3 gives 4.
double DecodeBinaryString(const std::string& text, int count);

/// Code of gene `gene` of `state.Chromosome` through `state.GeneTable`: DecodeBinaryString
/// of its text and BitCount. Error 5 when the gene is absent, error 9 for a number outside
/// 1 to 127.
double GeneCode(const ChromosomeState& state, int gene);

/// Code of gene `gene` of any chromosome string laid out by `table`.
double GeneCode(const GeneTable& table, const std::string& chromosome, int gene);

} // namespace kv
