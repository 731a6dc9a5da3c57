#include "optimizer/chromosome/gene_table.h"

#include "marketdata/family_file.h"
#include "optimizer/chromosome/chromosome.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/runtime_error.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <vector>

namespace kv {

GeneDescriptor& GeneTable::operator[](int gene) {
    if (gene < 1 || gene > gene::Count) RaiseError(err::SubscriptOutOfRange);
    return entries_[static_cast<std::size_t>(gene)];
}

const GeneDescriptor& GeneTable::operator[](int gene) const {
    if (gene < 1 || gene > gene::Count) RaiseError(err::SubscriptOutOfRange);
    return entries_[static_cast<std::size_t>(gene)];
}

namespace {

namespace fs = std::filesystem;

// Element indexes of a three-way choice.
constexpr int Yes = 0;
constexpr int Optimize = 2;

bool IsOptimize(const TakenThreeWay& choice) {
    return choice[Optimize].Value();
}

bool IsYesOrOptimize(const TakenThreeWay& choice) {
    return choice[Yes].Value() || choice[Optimize].Value();
}

// One gene of a group: its number and width.
struct GeneWidth {
    int gene;
    Integer bits;
};

// How a group's first gene is placed.
enum class Start {
    Next,   // on the character after the last one laid out
    Shared, // on the last character laid out (second-set groups)
    Family, // the family gene, followed by a spare character
};

// The family file's members, read before the table changes.
struct FamilyRead {
    Integer memberCount = 0;
    std::vector<std::string> symbols; // memberCount + 1 elements, the last blank
};

std::string FiveCharacters(std::string s) {
    s.resize(5, ' ');
    return s;
}

FamilyRead ReadFamily(const std::string& text, FamilyFileBuffers& buffers) {
    // A box given back from a parameter or restart file keeps its field's padding.
    const std::string path = FileNamed(text).string();
    errno = 0;
    std::ifstream file(fs::path(path), std::ios::binary);
    if (!file) {
        const int number = errno ? ErrorNumberForErrno(errno) : err::FileNotFound;
        throw RuntimeError(number, ErrorText(number) + ": " + path);
    }
    ReadFamilyHeader(file, buffers);
    const Integer count = buffers.FamilyHeader.MemberCount;
    // A damaged header must not lay out a gene of negative width or of members that
    // are not there (their symbols would be empty and the optimized family unloadable).
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(fs::path(path), ec);
    if (ec) RaiseFileError(ec);
    const Long held = FamilyMembersHeld(size, buffers);
    if (count < 0 || held < count)
        throw RuntimeError(err::InputPastEndOfFile,
                           "Input past end of file: " + path + " lists " + std::to_string(count) +
                               " members but holds " + std::to_string(held));
    FamilyRead read;
    read.memberCount = count;
    read.symbols.assign(static_cast<std::size_t>(count) + 1, std::string(5, ' '));
    for (Integer i = 0; i < count; ++i) {
        ReadFamilyMember(file, i, buffers);
        read.symbols[static_cast<std::size_t>(i)] =
            FiveCharacters(buffers.FamilyMember.MemberSymbol);
    }
    return read;
}

// Lays the genes of one present group out after `chromLen`.
void LayOut(GeneTable& table, Integer& chromLen, Start start,
            std::initializer_list<GeneWidth> genes) {
    bool first = true;
    for (const GeneWidth& g : genes) {
        GeneDescriptor& d = table[g.gene];
        d.FirstBit = first && start == Start::Shared ? chromLen : IntAdd(chromLen, 1);
        d.BitCount = g.bits;
        // The family gene is followed by one spare character that no gene owns.
        chromLen = start == Start::Family ? IntAdd(d.FirstBit, d.BitCount)
                                          : IntSub(IntAdd(d.FirstBit, d.BitCount), 1);
        first = false;
    }
}

} // namespace

GeneTableScreens GeneTableValues(const OptimizerRunValues& values) {
    return {values.frmOpt, values.frmOpt2, values.frmOpt4, values.frmOpt5};
}

GeneTable GeneLayout(const GeneTableScreens& screens, Integer familyMembers, Integer& chromLen) {
    const FrmOptValues& o1 = screens.frmOpt;
    const FrmOpt2Values& o2 = screens.frmOpt2;
    const FrmOpt4Values& o4 = screens.frmOpt4;
    const FrmOpt5Values& o5 = screens.frmOpt5;
    const bool family = Ticked(o1.chkOptFamily);

    GeneTable table;
    chromLen = 0;
    auto group = [&](bool present, Start start, std::initializer_list<GeneWidth> genes) {
        if (present) LayOut(table, chromLen, start, genes);
        // Absent genes keep the 0, 0 of the fresh table.
    };
    const Start next = Start::Next;
    const Start shared = Start::Shared;

    group(Ticked(o4.chkCorr), next, {{1, 1}, {2, 3}, {3, 4}});
    group(IsOptimize(o4.optEXmmkt), next, {{4, 1}});
    group(true, next, {{5, 3}, {6, 5}, {7, 6}, {8, 6}, {9, 5}});
    group(Ticked(o4.chkPOP), next, {{10, 3}});
    group(Ticked(o4.chkDraven), next, {{11, 1}});
    // Gene 12 is never present.
    group(!o4.txtSignal.Text().empty(), next, {{13, 4}});
    group(true, next, {{14, 5}, {15, 5}, {16, 3}});
    group(Ticked(o2.chKLoss), next, {{17, 1}, {18, 4}, {56, 5}});
    group(Ticked(o2.chkParabolic), next, {{19, 1}, {20, 5}, {21, 5}, {57, 5}});
    group(Ticked(o2.chkKasedev), next, {{22, 1}, {23, 3}, {24, 3}, {58, 6}});
    group(Ticked(o2.chkDynamic), next, {{25, 1}, {26, 4}, {27, 3}, {59, 6}});
    group(Ticked(o2.chkEMA), next, {{28, 1}, {29, 5}, {60, 6}});
    group(Ticked(o5.chkBuy), next, {{30, 1}, {31, 3}, {32, 3}});
    group(Ticked(o2.chkSell), next, {{33, 1}, {34, 3}, {35, 3}, {61, 6}});
    group(family, Start::Family, {{36, familyMembers}});
    group(IsYesOrOptimize(o4.optAdjust), next,
          {{37, 1}, {38, 4}, {39, 5}, {67, 4}, {68, 5}, {66, 4}, {69, 5}});
    group(Ticked(o2.chkLoss2), shared, {{40, 1}, {41, 4}});
    group(Ticked(o2.chkParabolic2), shared, {{42, 1}, {43, 5}, {44, 5}});
    group(Ticked(o2.chkKaseDev2), shared, {{45, 1}, {46, 3}, {47, 3}});
    group(Ticked(o2.chkDynamic2), shared, {{48, 1}, {49, 4}, {50, 3}});
    group(Ticked(o2.chkEMA2), shared, {{51, 1}, {52, 5}});
    group(Ticked(o2.chkSell2), shared, {{53, 1}, {54, 3}, {55, 3}});
    group(Ticked(o2.chkAMA), next, {{62, 1}, {63, 6}, {64, 5}});
    group(Ticked(o2.chkAMA2), next, {{65, 6}});
    group(IsYesOrOptimize(o4.OptBO), next, {{70, 1}, {71, 3}, {72, 3}, {73, 5}});
    group(Ticked(o2.chkRSI), next, {{74, 1}, {75, 3}, {76, 4}, {77, 5}});
    group(Ticked(o2.chkRSI2), shared, {{78, 3}, {79, 4}});
    group(Ticked(o5.chkEMABuy), next, {{80, 1}, {81, 5}});
    group(Ticked(o5.chkParaBuy), next, {{82, 1}, {83, 5}, {84, 5}});
    group(Ticked(o5.chkRSIBuy), next, {{85, 1}, {86, 3}, {87, 4}});
    group(Ticked(o5.chkCorrBuy) || Ticked(o5.chkCorrForce), next, {{88, 1}, {89, 3}, {90, 4}});
    group(Ticked(o5.chkBetaBuy) || Ticked(o5.chkBetaForce), next, {{91, 1}, {92, 3}, {93, 4}});
    group(IsYesOrOptimize(o2.OptAdj0), next, {{94, 1}, {95, 4}, {96, 5}});
    group(IsYesOrOptimize(o2.optAdj1), next, {{97, 1}, {98, 4}, {99, 5}});
    group(IsYesOrOptimize(o5.optAdj2), next, {{100, 1}, {101, 4}, {102, 5}});
    group(IsYesOrOptimize(o5.optAdj3), next, {{103, 1}, {104, 4}, {105, 5}});
    group(Ticked(o2.chkEMACross), next, {{106, 1}, {107, 5}, {108, 5}, {109, 5}});
    group(Ticked(o2.chkEMACross2), shared, {{110, 5}, {111, 5}});
    group(Ticked(o5.chkEMACrossBuy), next, {{112, 1}, {113, 5}, {114, 5}});
    group(Ticked(o5.chkTLBuy), next, {{115, 1}, {116, 3}});
    group(Ticked(o2.chkTL), next, {{117, 1}, {118, 3}, {119, 5}});
    group(Ticked(o2.chkTL2), next, {{120, 3}});
    group(IsOptimize(o4.optLogTL), next, {{121, 1}});
    group(IsOptimize(o4.optRATS), next, {{122, 1}});
    group(IsYesOrOptimize(o4.optBat), next, {{123, 1}, {124, 3}, {125, 3}, {126, 5}});
    group(IsOptimize(o4.optBRATS), next, {{127, 1}});
    return table;
}

void BuildGeneTable(const GeneTableScreens& screens, FamilyFileBuffers& buffers,
                    ChromosomeState& state) {
    // The family file is read first, so a file that fails leaves the last table whole.
    const bool family = Ticked(screens.frmOpt.chkOptFamily);
    FamilyRead familyRead;
    if (family) familyRead = ReadFamily(screens.frmOpt.txtFamily.Text(), buffers);
    Integer chromLen = 0;
    const GeneTable table = GeneLayout(screens, familyRead.memberCount, chromLen);
    state.GeneTable = table;
    state.ChromLen = chromLen;
    state.GeneBits.Recreate(chromLen);
    if (family) state.FamilyFundSymbols = std::move(familyRead.symbols);
}

} // namespace kv
