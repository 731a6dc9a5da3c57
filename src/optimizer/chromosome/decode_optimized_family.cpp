/*
 * Turns the family characters of a chromosome into a family file on disk when the family itself is
 * being optimized. The chosen funds are counted first; if they fall short of the minimum size or
 * of the number held at once, redraw odds are worked out, a family that no draw could fill is
 * refused, and the characters are redrawn in place. The file is written last, from the same
 * characters, so chromosome and file agree. Counting, redrawing and writing all work on one span,
 * the gene's first bit and bit count.
 */
#include "optimizer/chromosome/decode_optimized_family.h"

#include "marketdata/family_file.h"
#include "marketdata/family_folders.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/decode_scaling.h"
#include "optimizer/chromosome/decode_steps.h"
#include "optimizer/chromosome/gene_numbers.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/random.h"
#include "strategy/collect_defaults.h"
#include "strategy/strategy_record.h"

#include <algorithm>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace kv {

namespace {

constexpr int FamilyNameWidth = 8;
constexpr int FamilyTitleWidth = 72;

std::string FamilyFileName() {
    return std::string(OptimizedFamilyCode) + ".fam";
}

// Leading blanks are stripped so that the number joins the message text with a single space.
std::string Describe(double value) {
    std::string text = Str(value);
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

[[noreturn]] void RaiseFamilyError(const std::string& control, const std::string& text) {
    throw ChromosomeDecodeError(RuntimeError(err::InvalidProcedureCall, text), control,
                                gene::FamilyMembers);
}

// Redraws with the Min Family Size's odds before a family short of the funds held at once is
// drawn with odds set by those funds: a need near the family's size leaves the first odds
// practically no chance (every fund must be drawn at once), and the run would never go on.
constexpr long MaxRedrawsAtFirstOdds = 1000000;

// Draws every family character afresh, "1" when the draw reaches `threshold` (`fallback`
// after MaxRedrawsAtFirstOdds draws), in both the chromosome and its bit array, until the
// family is no longer short.
template <class IsShort>
void RedrawFamily(ChromosomeState& state, int first, int size, Single threshold, Single fallback,
                  RandomSource& random, const IsShort& isShort) {
    // The count is taken again from the string after a full pass, so a short family is thrown away
    // whole rather than topped up.
    Integer count = 0;
    long redraws = 0;
    do {
        // Passes 1 to 1000000 use `threshold`; pass 1000001 is the first to use `fallback`.
        const Single odds = ++redraws > MaxRedrawsAtFirstOdds ? fallback : threshold;
        for (int j = first; j < first + size; ++j) {
            const char bit = random.Next() >= odds ? '1' : '0';
            // A position past the string's end still uses up a draw and reaches the bit array, but
            // it cannot help the family grow, since CountFamilyMembers reads the string.
            if (std::size_t(j) <= state.Chromosome.size())
                state.Chromosome[std::size_t(j - 1)] = bit;
            state.GeneBits.Set(j, bit);
        }
        count = CountFamilyMembers(state.Chromosome, first, size);
    } while (isShort(count));
}

} // namespace

// For 20 funds and a minimum of 10 this gives 1 - 30 / 40 = 0.25, so about three draws in four
// become "1". A minimum equal to the size gives 0, and a larger one a negative threshold. Doubling
// overflows an Integer from 16384 funds on.
Single FamilyRedrawThreshold(Integer familySize, double minSize) {
    const Integer twice = IntMul(2, familySize);
    return StoreSingle(1.0 - (double(familySize) + minSize) / double(twice));
}

Integer CountFamilyMembers(const std::string& chromosome, int firstBit, int bitCount) {
    Integer count = 0;
    for (int j = firstBit; j < firstBit + bitCount; ++j)
        if (j >= 1 && std::size_t(j) <= chromosome.size() && chromosome[std::size_t(j - 1)] == '1')
            count = IntAdd(count, 1);
    return count;
}

fs::path OptimizedFamilyPath(const fs::path& dataDirectory) {
    if (dataDirectory.empty()) RaiseError(err::PathNotFound);
    const auto folder = FindPathIgnoringCase(dataDirectory, {"USERDEF"});
    // With an error code the directory test does not throw: a folder that cannot be examined ends
    // in the same path error as one that is absent.
    std::error_code ec;
    if (!folder || !fs::is_directory(*folder, ec)) RaiseError(err::PathNotFound);
    // Reusing the spelling on disk keeps a case-sensitive file system from gaining a second family
    // file beside the first.
    if (auto existing = FindPathIgnoringCase(*folder, {FamilyFileName()})) return *existing;
    return *folder / FamilyFileName();
}

Integer WriteOptimizedFamilyFile(const fs::path& path, const std::string& chromosome, int firstBit,
                                 int bitCount, const std::vector<std::string>& symbols,
                                 FamilyFileBuffers& buffers, const FileWriter& writer) {
    // The header goes out before the records, so the count is needed up front. The loop below
    // picks members by the same "1" test, which keeps the two in step.
    const Integer count = CountFamilyMembers(chromosome, firstBit, bitCount);
    buffers.FamilyHeader.MemberCount = count;
    buffers.FamilyHeader.FamilyName = TextForField(OptimizedFamilyCode, FamilyNameWidth);
    buffers.FamilyHeader.FamilyTitle = TextForField(OptimizedFamilyTitle, FamilyTitleWidth);

    std::ostringstream out(std::ios::binary);
    WriteFamilyHeader(out, buffers);
    for (int i = 0; i < bitCount; ++i) {
        // `j` counts string positions from 1 while `i` counts symbols from 0: with firstBit 101
        // and characters "0101", the second and fourth symbols are written and 2 is returned.
        const auto j = std::size_t(firstBit + i);
        if (j > chromosome.size() || chromosome[j - 1] != '1') continue;
        // Raised while the records are still in memory, so a symbol list that is too short leaves
        // the file on disk untouched.
        if (std::size_t(i) >= symbols.size()) RaiseError(err::SubscriptOutOfRange);
        buffers.FamilyMember.MemberSymbol = symbols[std::size_t(i)];
        WriteFamilyMember(out, buffers);
    }
    const std::string text = out.str();
    Bytes bytes(text.begin(), text.end());

    // Written over the start of the old file, which is not shortened: readers stop after
    // MemberCount records, so an older, longer family's tail is never read.
    std::error_code ec;
    if (fs::is_regular_file(path, ec)) {
        const Bytes old = ReadFileBytes(path);
        // With 400 new bytes over an old file of 1000, bytes 400 to 999 are carried over and the
        // length stays 1000.
        if (old.size() > bytes.size())
            bytes.insert(bytes.end(), old.begin() + std::ptrdiff_t(bytes.size()), old.end());
    }
    ReplaceFileSafely(path, bytes, writer);
    return count;
}

void DecodeOptimizedFamily(DecodeContext& ctx) {
    const FrmOptValues& o1 = ctx.screens.frmOpt();
    if (o1.chkOptFamily.Value() != 1) return;

    ChromosomeState& state = ctx.chromosome;
    const GeneDescriptor family = state.GeneTable[gene::FamilyMembers];
    if (!state.GeneTable.IsPresent(gene::FamilyMembers))
        throw ChromosomeDecodeError(
            RuntimeError(err::InvalidProcedureCall,
                         "The family was not being optimized when the run started"),
            "frmOpt.chkOptFamily", gene::FamilyMembers);
    // Checked before the redraw, so a decode that could not write its file leaves the chromosome
    // unchanged.
    if (!ctx.familyBuffers)
        throw ChromosomeDecodeError(
            RuntimeError(err::InvalidProcedureCall, "No family-file buffers to write with"),
            "kvpro.fam", gene::FamilyMembers);

    const int first = family.FirstBit;
    const Integer size = family.BitCount;
    const double minSize = o1.txtNumFunds.Leading(); // the leading number, 0 when none
    const Integer held = ctx.record.NumFundsHeld;
    // Two floors apply, and NumFundsHeld must already be decoded into the record. The minimum is
    // compared as a double, so 4.5 asks for 5 members.
    auto isShort = [&](Integer count) { return double(count) < minSize || count < held; };

    // A family that is large enough keeps its characters and uses no random numbers.
    const Integer count = CountFamilyMembers(state.Chromosome, first, size);
    if (isShort(count)) {
        // A redraw that can never give enough funds would draw for ever: refuse it.
        Single threshold = 1;
        Single fallback = 1;
        // Size 0 would divide by zero in the threshold. Left at 1, it makes `most` 0 below and the
        // family is refused.
        if (size > 0) {
            try {
                threshold = FamilyRedrawThreshold(size, minSize);
                // For 20 funds, a minimum of 2 and 20 held, the threshold is 0.45 and the fallback
                // 0, which lets every fund in at once.
                fallback = FamilyRedrawThreshold(size, std::max(minSize, double(held)));
            } catch (const RuntimeError& e) {
                throw ChromosomeDecodeError(e, BoxName(o1.txtNumFunds), gene::FamilyMembers);
            }
        }
        const Integer most = threshold >= 1 ? Integer(0) : size;
        if (isShort(most)) {
            const std::string funds = " funds of the family file";
            // The minimum size is tested first, so when both floors are out of reach the message
            // names its box.
            if (double(most) < minSize)
                RaiseFamilyError(BoxName(o1.txtNumFunds),
                                 "Optimize Family: a family drawn from the " + Describe(size) +
                                     funds + " can never hold the Min Family Size of " +
                                     Describe(minSize) + " funds");
            RaiseFamilyError("frmOpt4.txtNumFundsMax", "Optimize Family: a family drawn from the " +
                                                           Describe(size) + funds +
                                                           " can never hold the " + Describe(held) +
                                                           " funds the strategy holds at once");
        }
        try {
            RedrawFamily(state, first, size, threshold, fallback, ctx.random, isShort);
        } catch (const ChromosomeDecodeError&) {
            throw;
        } catch (const RuntimeError& e) {
            throw ChromosomeDecodeError(e, "gene 36", gene::FamilyMembers);
        }
    }

    // Declared outside the try block so that the handler can name the file; it is still empty
    // there when the lookup itself failed.
    fs::path path;
    try {
        path = OptimizedFamilyPath(ctx.OptimizerDataDirectory);
        WriteOptimizedFamilyFile(path, state.Chromosome, first, size, state.FamilyFundSymbols,
                                 *ctx.familyBuffers);
    } catch (const ChromosomeDecodeError&) {
        throw;
    } catch (const RuntimeError& e) {
        const fs::path shown =
            path.empty() ? fs::path(ctx.OptimizerDataDirectory) / "userdef" / FamilyFileName()
                         : path;
        throw ChromosomeDecodeError(e, shown.string(), gene::FamilyMembers);
    }
}

} // namespace kv
