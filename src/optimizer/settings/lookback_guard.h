// The optimizer's look-back guard: keeps the in-sample (and out-of-sample) begin day of the
// first option screen past the longest look-back that the enabled options can reach, so
// every candidate strategy has enough earlier days. It only ever moves a begin day later.
#pragma once

#include "platform/runtime/types.h"

namespace kv {

class FrmOpt;
class FrmOpt2;
class FrmOpt4;
class FrmOpt5;
class OptionScreens;
class TextBox;
struct MarketData;

/// The longest look-back of the ticked strategy rows without the "Adjust :" factors and the
/// bands: each row's longest periods as Execute's check counts them.
Integer StrategyRowsLookback(const FrmOpt& opt);

/// The longest look-back and the box whose number gives it (null when nothing looks back).
struct LookbackReach {
    Integer days = 0;
    const TextBox* box = nullptr;
};

/// FullLookback with the box that gives it.
LookbackReach LongestLookback(const FrmOpt& opt, const FrmOpt2& opt2, const FrmOpt4& opt4,
                              const FrmOpt5& opt5);

/// The longest look-back of everything the full guard weighs: strategy rows with the
/// "Adjust :" factors, then the stop, filter and adjust options of screens 2, 4 and 5.
Integer FullLookback(const FrmOpt& opt, const FrmOpt2& opt2, const FrmOpt4& opt4,
                     const FrmOpt5& opt5);

/// Moves the begin day in `indexBox` (date in `dateBox`) to lookback + 1 when it has fewer
/// earlier days than `lookback`; never earlier. True when it moved.
bool RaiseBeginDay(const MarketData& market, TextBox& dateBox, TextBox& indexBox, Long lookback);

/// Full form: takes in the typed in-sample date, then raises the in-sample and the
/// out-of-sample begin day past FullLookback. The look-back it raised them past.
LookbackReach GuardLookbackStart(FrmOpt& opt, const FrmOpt2& opt2, const FrmOpt4& opt4,
                                 const FrmOpt5& opt5, const MarketData& market);
/// Full form on the program's option screens (screens not yet open are opened).
LookbackReach GuardLookbackStart(OptionScreens& screens);

/// Strategy form: the strategy rows without adjust factors; moves the in-sample begin only.
/// The look-back it raised it past.
LookbackReach GuardStrategyLookbackStart(FrmOpt& opt, const MarketData& market);
/// Strategy form on the program's first option screen.
LookbackReach GuardStrategyLookbackStart(OptionScreens& screens);

/// True when leaving `box` runs the local check (CheckLocalLookback) though the full guard
/// counts no look-back of its number: Start never sees the begin day that move gives.
bool LocalLookbackUncounted(const FrmOpt2& opt2, const FrmOpt4& opt4, const FrmOpt5& opt5,
                            const TextBox& box);

/// The option screens' local check: when `switchOn`, moves the in-sample begin day past the
/// number in `field` (no factor). The out-of-sample begin day is left alone.
void CheckLocalLookback(FrmOpt& opt, const MarketData& market, bool switchOn, const TextBox& field);

} // namespace kv
