// The optimizer's four file commands of the main window's "&Pro Functions" menu: save and
// load the option screens' parameters (.GPF), save a run's state at the end of its last
// completed generation (.GRF), and load such a restart file and resume the run at once.
#pragma once

#include "optimizer/settings/restart_file.h"
#include "optimizer/settings/settings_transfer.h"
#include "strategy/strategy_file.h"

namespace kv {

struct OptimizerContext;
struct OptimizerState;
struct ChromosomeState;
class UserInterface;

/// The run's counters as the settings record takes them.
OptimizerRunCounters RunCountersOf(const OptimizerState& st, const ChromosomeState& chromosome);

/// The run's lists as a restart file holds them: the best and ranked rows kept at the last
/// breeding, the out-of-sample lines, the history rows and the diversity items.
RestartBlocks RestartBlocksOf(const OptimizerState& st);

/// Puts a restart file's lists back: the four lists of frmResults, lstDiversity and
/// frmOS.lstOS emptied and refilled, HistoryRows, HistoryCount (10 x (G - 1)), Generation
/// and txtCurrGen (G).
void RestoreRunLists(OptimizerState& st, const RestartBlocks& blocks);

/// frmMain.mnuVexilSaveParam_Click: the Save dialog ("Select DI Vud Parameters Save File");
/// Cancel shows "DI Vud Paramter file not saved". The file replaces an old one only once
/// written whole; a failed write shows the dialog again.
void mnuVexilSaveParam_Click(OptimizerContext& ctx, const FileWriter& writer = {});

/// frmMain.mnuvexilLoadParam_Click: the Open dialog ("Select DI Vud Parameter File"); the
/// option screens take the file's options, txtCurrGen and txtCurrPop read 0 and ChromLen
/// the stored length. Cancel ends quietly; a file that is not a parameter file is refused
/// with a message and nothing changes.
void mnuvexilLoadParam_Click(OptimizerContext& ctx);

/// frmMain.mnuVexilSaveRestart_Click: refuses before a complete generation ("You must run
/// atleast one complete generation before saving a resart file"); else the Save dialog
/// ("Select DI Vud Restart Save File"), Cancel showing "DI Vud Restart file not saved".
/// Written safely as the parameter file; a failed write shows the dialog again.
void mnuVexilSaveRestart_Click(OptimizerContext& ctx, const FileWriter& writer = {});

/// frmMain.mnuVexilLoadrestart_Click: the Open dialog ("Select DI Vud Restart File"), then
/// the settings and lists restored, the gene table rebuilt, the charts redrawn, the next
/// generation bred from the restored lists and the run resumed with its first individual,
/// the start commands disabled until it ends. As a fresh start, the resumed run counts
/// its evaluations from 0 and takes "Optimize Family" from frmOpt. Refused while a run is under
/// way; a file or a step that fails is reported and no run starts.
void mnuVexilLoadrestart_Click(OptimizerContext& ctx);

} // namespace kv
