// What an optimizer run reaches besides its own state: the option screens, the chromosome,
// the strategy record, the run words, the person, the random draws, and the windows through
// which every evaluation runs. The owner of the program state (the running program, or a
// test) builds one.
#pragma once

#include <chrono>
#include <string>

namespace kv {

class OptionScreens;
class OptimizerWindows;
class RandomSource;
class UserInterface;
struct ChromosomeState;
struct FamilyFileBuffers;
struct MarketData;
struct OptimizerSettings;
struct OptimizerState;
class EvaluationsAhead;
struct RunControl;
struct StrategyRecord;
struct SummaryRecord;

/// The references one optimizer command works with; every member outlives the command.
struct OptimizerContext {
    OptimizerState& state;            ///< the run's counters, lists and windows
    OptionScreens& screens;           ///< frmOpt to frmOpt5, read afresh at each use
    OptimizerSettings& OptSettings;   ///< the settings record of the parameter files
    ChromosomeState& chromosome;      ///< gene table, ChromLen, GeneBits, Chromosome
    StrategyRecord& record;           ///< the strategy every decode fills
    RunControl& control;              ///< NormalRun, EvaluationCount, PauseRequest...
    UserInterface& ui;                ///< messages and the event pump
    RandomSource& random;             ///< the program's never-seeded generator
    MarketData& market;               ///< NumDays and the calendar
    OptimizerWindows& windows;        ///< strategy screen, Execute, start commands, results
    FamilyFileBuffers& familyBuffers; ///< shared family-file buffers
    SummaryRecord& Summary;           ///< the statistics each evaluation leaves
    std::string ProgramDirectory;     ///< the program folder: kvpro.dft, kvpro.sum
    std::string DataDirectory;        ///< the data folder, where requested FNU files go
    /// How long the pause wait rests between its passes of the event loop.
    std::chrono::milliseconds PausePoll{10};
    /// Evaluations running ahead on worker threads while a run lasts; none otherwise.
    EvaluationsAhead* ahead = nullptr;
};

/// The working strategy file: the program folder followed by "kvpro.dft".
std::string WorkingStrategyPath(const OptimizerContext& ctx);

} // namespace kv
