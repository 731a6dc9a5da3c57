/*
 * Keeps an individual's bits in two forms, an array edited in place and a string that genes are
 * decoded from. Edits to GeneBits reach the decoders only after JoinGeneBits rebuilds Chromosome,
 * so a join has to come between an edit and GeneCode. GeneCode cuts a gene's characters out with
 * GeneText and turns them into a number with DecodeBinaryString.
 */
#include "optimizer/chromosome/chromosome.h"

#include "platform/runtime/runtime_error.h"

#include <cmath>

namespace kv {

void GeneBitArray::Recreate(int count) {
    bits_.assign(static_cast<std::size_t>(count > 0 ? count : 0), 0);
}

char GeneBitArray::operator()(int i) const {
    if (i < 1 || i > UBound()) RaiseError(err::SubscriptOutOfRange);
    return bits_[static_cast<std::size_t>(i - 1)];
}

void GeneBitArray::Set(int i, char bit) {
    if (i < 1 || i > UBound()) RaiseError(err::SubscriptOutOfRange);
    bits_[static_cast<std::size_t>(i - 1)] = bit;
}

std::string GeneBitArray::Join() const {
    std::string joined;
    joined.reserve(bits_.size());
    for (char c : bits_)
        if (c != 0) joined.push_back(c);
    return joined;
}

void GeneBitArray::LoadFrom(const std::string& chromosome) {
    for (std::size_t i = 0; i < bits_.size(); ++i)
        bits_[i] = i < chromosome.size() ? chromosome[i] : 0;
}

void JoinGeneBits(ChromosomeState& state) {
    // Every build re-creates the array with ChromLen elements; a length restored without
    // a build can reach past them, which is a subscript error as with any array.
    if (state.ChromLen > state.GeneBits.UBound()) RaiseError(err::SubscriptOutOfRange);
    std::string joined;
    joined.reserve(static_cast<std::size_t>(state.ChromLen > 0 ? state.ChromLen : 0));
    // An empty element adds no character, so later bits move one place left and the genes behind
    // it are read from shifted positions.
    for (int i = 1; i <= state.ChromLen; ++i)
        if (char c = state.GeneBits(i)) joined.push_back(c);
    state.Chromosome = std::move(joined);
}

std::string GeneText(const std::string& chromosome, const GeneDescriptor& gene) {
    if (gene.FirstBit < 1 || gene.BitCount < 0) RaiseError(err::InvalidProcedureCall);
    const std::size_t start = static_cast<std::size_t>(gene.FirstBit - 1);
    // A gene that begins past the end yields empty text, which decodes to 0; substr itself would
    // throw for a start beyond the size.
    if (start >= chromosome.size()) return std::string();
    return chromosome.substr(start, static_cast<std::size_t>(gene.BitCount));
}

double DecodeBinaryString(const std::string& text, int count) {
    double sum = 0;
    for (int i = 1; i <= count; ++i) {
        const std::size_t at = static_cast<std::size_t>(i - 1);
        // A character that is not a number ends the reading; what was read stands.
        if (at >= text.size()) break;
        const char c = text[at];
        if (c < '0' || c > '9') break;
        const double d = c - '0';
        // The weight comes from count, not from the text's length: with count 5, "10110" adds 16,
        // 0, 4, 2 and 0.
        sum = std::ldexp(1.0, count - i) * d + sum;
    }
    return sum;
}

double GeneCode(const GeneTable& table, const std::string& chromosome, int gene) {
    const GeneDescriptor& d = table[gene];
    return DecodeBinaryString(GeneText(chromosome, d), d.BitCount);
}

double GeneCode(const ChromosomeState& state, int gene) {
    return GeneCode(state.GeneTable, state.Chromosome, gene);
}

} // namespace kv
