// What one decode of a chromosome into a strategy reads and writes: the chromosome and
// its layout, the five option screens as they stand, the strategy record, the rule count,
// the random draws that redraws consume and the run's few other inputs.
#pragma once

#include "platform/runtime/runtime_error.h"
#include "platform/runtime/types.h"

#include <functional>
#include <string>

namespace kv {

class FrmOpt;
class FrmOpt2;
class FrmOpt3;
class FrmOpt4;
class FrmOpt5;
class RandomSource;
struct ChromosomeState;
struct FamilyFileBuffers;
struct StrategyRecord;

/// The option screens a decode reads, at the moment of decoding.
struct DecodeScreens {
    const FrmOpt& frmOpt;   ///< strategies, periods, days, universe
    const FrmOpt2& frmOpt2; ///< sell-stop ranges and their adjust rows
    const FrmOpt3& frmOpt3; ///< merged systems, beta/correlation index
    const FrmOpt4& frmOpt4; ///< options, three-way choices, portfolio ranges
    const FrmOpt5& frmOpt5; ///< buy-filter ranges and their adjust rows
};

/// Everything `DecodeChromosomeToStrategy` works on. The caller owns every part.
struct DecodeContext {
    ChromosomeState& chromosome; ///< layout, GeneBits and Chromosome of the individual
    DecodeScreens screens;       ///< the option screens, read afresh at every decode
    StrategyRecord& record;      ///< the strategy the decode fills; fields not decoded stay
    Integer& StopRuleCount;      ///< stop, filter and option rules the strategy switches on
    RandomSource& random;        ///< draws for the redraws of periods and family members
    /// Folder of the program's working files; the decoded summary file lies there.
    std::string ProgramDirectory;
    /// Data folder of the optimizer; the optimized family file is written under it.
    std::string OptimizerDataDirectory;
    /// Shared family-file buffers (header and member) used to write the optimized family.
    FamilyFileBuffers* familyBuffers = nullptr;
    /// The adaptive Top % model: called with mode 2 it sets the record's TopHoldPct for the
    /// decoded strategy. Used only while frmOpt4.chkToppct is ticked.
    std::function<void(Integer mode)> RunTopPctModel;
    Integer CreateGenFNU = 0;    ///< the best-results command asks for an FNU file
    Integer GenBestIndex = 0;    ///< the result number those files carry
    Integer CreateGenDetail = 0; ///< the best-results command asks for a detail file
};

/// A decode that could not finish: the run-time error, with the option screen's box (or
/// rule) that caused it, so the run can name it. Fields decoded before it keep their values.
class ChromosomeDecodeError : public RuntimeError {
public:
    /// `cause` raised while `control` ("frmOpt2.txtlossmin") was read for gene `gene`.
    ChromosomeDecodeError(const RuntimeError& cause, std::string control, int gene)
        : RuntimeError(cause.Number(), cause.Description()), control_(std::move(control)),
          gene_(gene) {}
    /// Screen and box (or rule) that caused the error.
    const std::string& Control() const { return control_; }
    /// Gene number being decoded; 0 when none.
    int Gene() const { return gene_; }

private:
    std::string control_;
    int gene_;
};

} // namespace kv
