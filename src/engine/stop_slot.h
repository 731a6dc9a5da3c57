// The eighteen stop and buy-filter slots of the strategy screen, and the letter a sale
// made by each sell stop carries.
#pragma once

namespace kv {

/// A stop or buy-filter slot: the index of its box in chkStopLoss.
enum class StopSlot : int {
    TrailingStop = 0,           ///< "Trailing"
    ParabolicStop = 1,          ///< "Parabolic"
    KaseDevStop = 2,            ///< "Kase Dev"
    DynamicStop = 3,            ///< "Dynamic"
    EmaStop = 4,                ///< "Exponential Moving Avg"
    MinRorBuyFilter = 5,        ///< "Min ROR Buy Filter"
    MinRorSellStop = 6,         ///< "Min ROR Sell Stop"
    BossStop = 7,               ///< "BOSS"
    RsiStop = 8,                ///< "RSI"
    EmaBuyFilter = 9,           ///< "Exponential Moving Avg Buy Filter"
    ParabolicBuyFilter = 10,    ///< "Parabolic Buy Filter"
    RsiBuyFilter = 11,          ///< "RSI Buy Filter"
    CorrelationBuyFilter = 12,  ///< "Correlation Buy Filter"
    BetaBuyFilter = 13,         ///< "Beta Buy Filter"
    EmaCrossoverStop = 14,      ///< "EMA Crossover"
    EmaCrossoverBuyFilter = 15, ///< "EMA Crossover Buy"
    TrendlineBuyFilter = 16,    ///< "Trendline Buy Filter"
    TrendlineStop = 17,         ///< "Trendline"
};

/// The slot's index in the check-box arrays.
constexpr int SlotIndexOf(StopSlot slot) {
    return static_cast<int>(slot);
}

/// Sell-reason letters of the stops (SellReasonCode); the ranking's "M" and the Dravenhold
/// option's "H" live with the simulation state.
namespace sell_reason {
constexpr char Parabolic = 'P';    ///< parabolic SAR stop
constexpr char Ema = 'E';          ///< EMA stop
constexpr char KaseDev = 'K';      ///< Kase Dev stop
constexpr char Trailing = 'L';     ///< trailing loss stop
constexpr char Dynamic = 'D';      ///< dynamic stop
constexpr char MinRor = 'S';       ///< minimum rate-of-return sell stop
constexpr char Rsi = 'R';          ///< RSI stop
constexpr char EmaCrossover = 'X'; ///< EMA crossover stop
constexpr char Trendline = 'T';    ///< trendline stop
constexpr char Boss = 'B';         ///< BOSS switch
} // namespace sell_reason

} // namespace kv
