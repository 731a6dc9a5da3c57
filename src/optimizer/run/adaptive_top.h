// The adaptive Top % model: one straight line per strategy code from which a strategy's
// Top % is drawn, refitted from the Top % of every individual admitted to the best list.
#pragma once

#include "optimizer/settings/optimizer_run_values.h"
#include "platform/runtime/types.h"

#include <array>

namespace kv {

class RandomSource;
struct ChromosomeState;

/// Strategy codes the model keeps a line for (0 to 28).
inline constexpr int TopPctCodes = 29;
/// Sample slots per code (0 to 12; 1 to 12 are used).
inline constexpr int TopPctSlots = 13;

/// The model's tables; they live only in memory and are re-initialised by every run.
struct TopPctModel {
    /// Sample points: TopPctSample[k][j] is code k's point at x = j.
    std::array<std::array<Single, TopPctSlots>, TopPctCodes> TopPctSample{};
    std::array<Single, TopPctCodes> TopPctSlope{};     ///< slope of each code's line
    std::array<Single, TopPctCodes> TopPctIntercept{}; ///< intercept of each code's line
};

/// What one call of the model reads and writes.
struct TopPctModelContext {
    TopPctModel& model;                ///< the tables
    const ChromosomeState& chromosome; ///< gene 6 of its Chromosome is the strategy code
    const FrmOpt4Values& frmOpt4;      ///< txttoppctmin / txttoppctmax, the Top % range
    Integer& TopHoldPct;               ///< the strategy record's Top %
    RandomSource& random;              ///< the optimizer's uniform draws
};

/// Mode 1 initialises every line from the screen's Top % range (a text that is not a
/// number is error 13); mode 2 draws a Top % for the current strategy code into
/// TopHoldPct; any other mode records TopHoldPct in a drawn slot of the current code and
/// refits its line. Modes 2 and 3 take one draw each.
void RunTopPctModel(Integer mode, TopPctModelContext& ctx);

/// Mode 1 from an explicit range: slots 1 to 12 lie on lo + step × (j − 1), step = (hi − lo) / 9.
void InitialiseTopPctModel(TopPctModel& model, double lo, double hi);
/// Mode 2 for code `k` with the draw `rnd`: CInt(x × slope + intercept), x = rnd × 10 + 1.
Integer DrawTopPct(const TopPctModel& model, int k, Single rnd);
/// Mode 3 for code `k` with the draw `rnd`: slot CInt(rnd × 10 + 1) takes `topHoldPct`,
/// then the least-squares line through slots 1 to 12 replaces the code's line.
void RecordTopPct(TopPctModel& model, int k, Integer topHoldPct, Single rnd);

} // namespace kv
