// The trendline sizes an optimizer evaluation needs: the ranges of the trendline stop
// (both sets) and of the trendline buy filter with the log choice, read from the option
// screens, so the engine builds every size a decoded individual can ask for.
#pragma once

#include "indicators/trendline_tables.h"

namespace kv {

struct FrmOpt2Values;
struct FrmOpt4Values;
struct FrmOpt5Values;
class OptionScreens;
struct MarketLoaders;

/// The checked trendline ranges of frmOpt2 and frmOpt5 (leading numbers, rounded half to
/// even) and the selected "Use Log Trend Line" choice of frmOpt4.
TrendlineOptimizerSizes ReadOptimizerTrendlineSizes(const FrmOpt2Values& opt2,
                                                    const FrmOpt4Values& opt4,
                                                    const FrmOpt5Values& opt5);

/// Connects the engine's OptimizerTrendlineSizes hook to `screens` (which must outlive the
/// loaders); every evaluation then reads a run's values, or the screens as they stand.
void BindOptimizerTrendlineSizes(MarketLoaders& loaders, OptionScreens& screens);

} // namespace kv
