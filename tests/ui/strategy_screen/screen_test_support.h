// Small helpers the strategy screen's rule and start-up tests share.
#pragma once

#include "forms/frm_tab/frm_tab.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "marketdata/market_data.h"
#include "platform/runtime/date_serial.h"

namespace kv::test {

/// A calendar of `days` consecutive days from 2 January 2020, every day with data.
inline MarketData DailyMarket(int days) {
    MarketData m;
    m.MaxDays = static_cast<Integer>(days);
    m.NumDays = static_cast<Integer>(days);
    m.DateTable.assign(std::size_t(days) + 1, 0);
    for (int i = 1; i <= days; ++i) m.DateTable[std::size_t(i)] = DateSerial(2020, 1, 1) + i;
    return m;
}

/// Fills the strategy list as the start-up does, nothing selected.
inline void FillStrategyList(FrmTab& f) {
    for (const char* caption : StrategyListCaptions) f.cboStrategy.AddItem(caption);
}

} // namespace kv::test
