// What one decode of a chromosome into a strategy reads and writes: the chromosome and
// its layout, the option values the run took, the strategy record, the rule count,
// the random draws that redraws consume and the run's few other inputs.
#pragma once

#include "optimizer/settings/optimizer_run_values.h"
#include "platform/runtime/runtime_error.h"
#include "platform/runtime/types.h"

#include <functional>
#include <memory>
#include <string>

namespace kv {

class RandomSource;
struct ChromosomeState;
struct FamilyFileBuffers;
struct StrategyRecord;

/// The option values a decode reads: a run's values as its check took them, or screens
/// taken as they stand at each read (a decode outside any run).
class DecodeScreens {
public:
    /// A run's values; they outlive the decode.
    DecodeScreens(const OptimizerRunValues& v) // NOLINT: a run's values stand for themselves
        : o1_(v.frmOpt), o2_(v.frmOpt2), o3_(v.frmOpt3), o4_(v.frmOpt4), o5_(v.frmOpt5) {}
    /// The five screens, taken afresh at each read.
    DecodeScreens(const FrmOpt& o1, const FrmOpt2& o2, const FrmOpt3& o3, const FrmOpt4& o4,
                  const FrmOpt5& o5)
        : o1_(o1), o2_(o2), o3_(o3), o4_(o4), o5_(o5) {}

    /// Strategies, periods, days, universe.
    const FrmOptValues& frmOpt() const { return *o1_; }
    /// Sell-stop ranges and their adjust rows.
    const FrmOpt2Values& frmOpt2() const { return *o2_; }
    /// Merged systems, beta/correlation index.
    const FrmOpt3Values& frmOpt3() const { return *o3_; }
    /// Options, three-way choices, portfolio ranges.
    const FrmOpt4Values& frmOpt4() const { return *o4_; }
    /// Buy-filter ranges and their adjust rows.
    const FrmOpt5Values& frmOpt5() const { return *o5_; }

private:
    ScreenValues<FrmOptValues, FrmOpt> o1_;
    ScreenValues<FrmOpt2Values, FrmOpt2> o2_;
    ScreenValues<FrmOpt3Values, FrmOpt3> o3_;
    ScreenValues<FrmOpt4Values, FrmOpt4> o4_;
    ScreenValues<FrmOpt5Values, FrmOpt5> o5_;
};

/// Everything `DecodeChromosomeToStrategy` works on. The caller owns every part.
struct DecodeContext {
    ChromosomeState& chromosome; ///< layout, GeneBits and Chromosome of the individual
    DecodeScreens screens;       ///< the option values the decode reads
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
