// The optimizer run's own state: counters, the bred population, the rows kept for the
// restart file and the best-results command, the listing codes, the adaptive Top % lines,
// the saved-strategies file and the run's windows. One instance lives as long as the
// program; a start resets what it must and everything stays after a run.
#pragma once

#include "optimizer/run/adaptive_top.h"
#include "optimizer/run/frm_os.h"
#include "optimizer/run/frm_results.h"
#include "optimizer/run/result_lines.h"
#include "optimizer/run/saved_strategies_file.h"
#include "platform/runtime/types.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kv {

class OptionScreens;

/// One progress chart: two series ("1st", "10th") and one point per generation.
struct ProgressChart {
    std::vector<std::string> SeriesLabels;     ///< series labels, "1st" and "10th"
    std::vector<std::string> PointLabels;      ///< point labels, the generation numbers
    std::vector<std::array<double, 2>> Values; ///< per point: series 1 and series 2
};

/// Which chart of OptimizerState::Charts.
enum ChartIndex { ChartAnn = 0, ChartUpi = 1, ChartMdd = 2, ChartRobust = 3 };

/// The run's state.
struct OptimizerState {
    Long Generation = 0;             ///< generation being evaluated; 1 is the random one
    Long EvaluatedInGeneration = 0;  ///< individuals evaluated in it (txtCurrPop)
    Integer NextIndividual = 0;      ///< after its raise: Population index of the next bred one
    Integer PopulationSize = 0;      ///< size of every bred generation; 0 before the first
    Integer FirstPopulationSize = 0; ///< accepted individuals after which generation 1 ends
    Integer AcceptedCount = 0;       ///< individuals of the run that passed the gate
    Integer RestartFlag = 0;         ///< -1: the next pass takes the chromosome in GeneBits
    /// The bred chromosomes, Population[1] to Population[PopulationSize]; element 0 unused.
    std::vector<std::string> Population;
    /// The parents of the last breeding, slots 1 to the survivor count; slot 0 unused.
    std::vector<std::string> Parents;

    std::vector<std::string> BestRows;   ///< best list at the last breeding, 0 to BestRowsLast
    Integer BestRowsLast = 0;            ///< best-list row count - 1
    std::vector<std::string> RankedRows; ///< ranked rows at the last breeding
    Integer RankedRowsLast = 0;          ///< ranked row count - 1
    /// Ten best rows of every completed generation: generation g at (g-1)*10 .. (g-1)*10+9.
    std::vector<std::string> HistoryRows;
    Integer HistoryCount = 0; ///< first index of the next generation's block

    /// Listing codes of the 13 strategy types; entries 1 to 3 follow the last individual.
    StrategyTypeCodeTable StrategyTypeCodes{};
    /// Rules the last decode switched on (read by the fitness).
    Integer StopRuleCount = 0;
    /// Why Execute refused the last evaluation's strategy; "" when it ran.
    std::string ExecuteRefused;
    /// What the run's evaluations said: each message once per run (SaidOnce).
    std::set<std::string> SaidInEvaluations;
    /// The adaptive Top % lines, re-initialised at every run start.
    TopPctModel TopPct;
    /// The Top % each best row ran with, by the row's text, for the run's best files.
    std::map<std::string, Integer> BestRowTopPct;

    /// The saved-strategies file, open for the whole run when "Save Strategies" is ticked
    /// and its opening worked.
    SavedStrategiesFile SavedStrategies;

    // Requests of a strategy file made by the best-results command; every decode copies
    // them into the record.
    Integer CreateGenFNU = 0;    ///< ask for an FNU file
    Integer GenBestIndex = 0;    ///< the result number the files carry
    Integer CreateGenDetail = 0; ///< ask for a detail file

    /// True while a run is under way: no second run may start from inside it.
    bool RunActive = false;
    /// True while the run waits at its pause point for Continue or Stop.
    bool Paused = false;
    /// While a run lasts: the option screens the person sees and edits. The run itself
    /// works with their RunValues.
    OptionScreens* PersonScreens = nullptr;
    /// The person's edits changed the run's values since its last individual began.
    bool ValuesRetaken = false;
    /// The times the run has taken the person's complete edits, since the program began.
    Long EditTakes = 0;

    FrmResults frmResults; ///< "Best Results"
    FrmOS frmOS;           ///< "Out of Sample"
    /// The four progress charts: "Annual Return", "Ulcer Performance Index", "Maximum Draw
    /// Down", "Robustness" (ChartIndex order).
    std::array<ProgressChart, 4> Charts;
};

} // namespace kv
