// Vuderav Ari: the command that starts a fresh optimizer run, and the Pause command.
#pragma once

namespace kv {

struct OptimizerContext;
struct RunControl;

/// frmMain.cmdvexil_Click (and mnuVexilExecute_Click): refuses with "Please select a
/// family" or "Please select a money market fund" when frmOpt lacks one; otherwise, with
/// cmdVexil and mnuVexilExecute disabled, resets the run's counters and lists, builds the
/// gene table, sizes the first population and runs RunGeneticOptimizer to its end. A
/// first-population box that is not a number, or a size beyond 16 bits, is reported and
/// no run starts. Refused while a run is already under way.
void VuderavAri(OptimizerContext& ctx);

/// frmMain.cmdPause_Click: PauseRequest := "pause" (at any time).
void PauseOptimizer(RunControl& control);

} // namespace kv
