// Vuderav Ari: the command that starts a fresh optimizer run, and the Pause command.
#pragma once

namespace kv {

struct OptimizerContext;
struct RunControl;

/// Why a run cannot start without a family on the Optimize Parameters screen.
inline constexpr const char* NoFamilyMessage =
    "Please select a family in the Family box of the Optimize Parameters screen (the button "
    "beside the box opens the family files).  The optimizer runs on that family, not on the "
    "families chosen on the strategy screen.";
/// Why a run cannot start without a money market fund on the Optimize Parameters screen.
inline constexpr const char* NoMoneyMarketMessage =
    "Please select a money market fund: type its symbol in the MMKT box of the Optimize "
    "Parameters screen.  The optimizer does not use the money market fund chosen on the "
    "strategy screen.";

/// frmMain.cmdvexil_Click (and mnuVexilExecute_Click): refuses with NoFamilyMessage or
/// NoMoneyMarketMessage when frmOpt lacks one; otherwise, with
/// cmdVexil and mnuVexilExecute disabled, resets the run's counters and lists, builds the
/// gene table, sizes the first population and runs RunGeneticOptimizer to its end. A
/// first-population box that is not a number, or a size beyond 16 bits, is reported and
/// no run starts. Refused while a run is already under way.
void VuderavAri(OptimizerContext& ctx);

/// frmMain.cmdPause_Click: PauseRequest := "pause" (at any time).
void PauseOptimizer(RunControl& control);

} // namespace kv
