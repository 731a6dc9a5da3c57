// The strategy screen's signal-file and trading-day choices, copied when Execute starts,
// so that the builds of the signal tables read no control.
#pragma once

#include <string>

namespace kv {

/// Which trading days a run trades on when no trade-signal file is used.
enum class TradingDays {
    None,        ///< no option chosen
    Daily,       ///< optTradingDays(0)
    Weekly,      ///< optTradingDays(1)
    UserDefined, ///< optTradingDays(2): every txtTradingDays-th day from the start day
};

/// The screen's choices for the signal and trade-day tables.
struct SignalChoices {
    bool UseSignalFile = false;      ///< chkUseSigFile
    std::string SignalFile;          ///< txtSigfile
    bool UseTradeSignalFile = false; ///< chkUseTradeSig
    std::string TradeSignalFile;     ///< txtUseTradesig
    TradingDays Days = TradingDays::None;
    double StartDay = 0; ///< txtDayone2 as read
    /// txtTradingDays as read; 0 when it holds no number (the build refuses it).
    double TradingDaysInterval = 0;

    bool operator==(const SignalChoices&) const = default;
};

} // namespace kv
