// What the optimizer-run tests share: the program's option screens over a scripted service,
// the strategy screen and main window controls, the run words, the chromosome, the record,
// the run's state and a context over them with the random source the test chooses.
#pragma once

#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/family_file.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/gene_numbers.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/run/optimizer_state.h"
#include "optimizer/run/optimizer_windows_double.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/optimizer_settings.h"
#include "optimizer/settings/option_screens_test_support.h"
#include "platform/runtime/random.h"
#include "results/summary_record.h"
#include "strategy/strategy_record.h"

#include <string>

namespace kv::test {

/// The parts an optimizer command works on, without a market to simulate.
struct RunWorld : ScreensWorld {
    OptimizerSettings settings;
    ChromosomeState chromosome;
    StrategyRecord record;
    FrmTab frmTab;
    FrmMainForm frmMain;
    RunControl control;
    FamilyFileBuffers buffers;
    SummaryRecord summary;
    OptimizerState state;
    OptimizerWindowsDouble windows{frmTab, frmMain, market, "/data/ft", "/opt/kelvidore"};

    RunWorld() { ui.SetDefaultMessageAnswer(MessageAnswer::Ok); }

    /// A context drawing from `random`.
    OptimizerContext Context(RandomSource& random) {
        return OptimizerContext{state,   screens, settings,         chromosome, record,
                                control, ui,      random,           market,     windows,
                                buffers, summary, "/opt/kelvidore", "/data/ft"};
    }

    /// A chromosome of `chromLen` characters whose strategy code is its first five.
    void SmallLayout(Integer chromLen) {
        chromosome.GeneTable.Clear();
        chromosome.GeneTable[gene::StrategyCode] = GeneDescriptor{1, 5};
        chromosome.ChromLen = chromLen;
        chromosome.GeneBits.Recreate(chromLen);
    }

    /// Only strategy type `type` ticked on frmOpt.
    void OnlyStrategy(int type) {
        screens.frmOpt().chkStrategy.ForEach([&](int i, CheckBox& c) { c.SetValue(i == type); });
    }
};

/// A result row of `fitness` (mask "000.00") and `chromosome` at column 152.
inline std::string Row(const std::string& fitness, const std::string& chromosome) {
    std::string row = fitness;
    row.resize(151, ' ');
    return row + chromosome;
}

} // namespace kv::test
