// The start-day terms of single fields: what a look-back box's own handler raises the
// start day to when the person leaves it, and when a spin button's step up would need
// more market days than lie before the start day. Pure functions over the screen.
#pragma once

#include "platform/runtime/types.h"

#include <string>

namespace kv {

class FrmTab;
class TextBox;

/// Leaving Buy max: B + 1; under general anchored momentum also B + h + 1, under most
/// anchored momentum also 2 x B + 1.
Integer BuyMaxFieldTerm(const FrmTab& tab);
/// Leaving Sell max: Sm + 1; under most anchored momentum also 2 x Sm + 1.
Integer SellMaxFieldTerm(const FrmTab& tab);
/// Leaving the smoothing period, whatever the strategy: B + h' + 1.
Integer SmaPeriodFieldTerm(const FrmTab& tab);
/// A period box whose look-back is its value + 1 (Max TS, Dynamic, Min ROR, EMA, RSI...).
Integer PeriodFieldTerm(const TextBox& box);
/// The Kase Dev period box: its value + 2.
Integer DevPeriodFieldTerm(const TextBox& box);
/// The strategy adjustment factors while "Adjust " is ticked: set 1 scales B, set 2 scales
/// Sm (factor x maximum + 1); 0 for any other set or while unticked.
Integer AdjustPctFieldTerm(const FrmTab& tab, int set);

/// The spin buttons whose step up is held to the days before the start day.
enum class SpinUpField { BuyMax, SellMax, CorrPeriod, MaxTS1, MaxTS2 };

/// The message that refuses stepping the field up to v + 1 when S - 1 < v + 1; "" when
/// the step is allowed.
std::string SpinUpRefusal(const FrmTab& tab, SpinUpField field);
/// The start day an allowed step up needs first: Buy max under general anchored momentum
/// (B + 1) + h' + 1, under most anchored momentum 2 x (B + 1) + 1; Sell max under most
/// anchored momentum 2 x (Sm + 1) + 1; 0 when the step needs no raise.
Integer SpinUpStartTerm(const FrmTab& tab, SpinUpField field);
/// The message that refuses stepping the smoothing period up; "" when it is allowed.
std::string SmaPeriodSpinUpRefusal(const FrmTab& tab);

} // namespace kv
