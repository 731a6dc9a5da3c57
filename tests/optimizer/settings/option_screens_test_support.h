// What the option-screen tests share: a calendar of business days, a data service that
// serves it with a few known symbols, the scripted person, and the program's five screens.
#pragma once

#include "marketdata/day_index.h"
#include "marketdata/market_data.h"
#include "optimizer/settings/option_screens.h"
#include "platform/controls/control.h"
#include "platform/dataservice/scripted_data_service.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/fake_user_interface.h"

#include <string>
#include <vector>

namespace kv::test {

/// Day serials of `days` business days (Monday to Friday) from Monday 5 January 1998.
inline std::vector<Long> BusinessDays(int days) {
    std::vector<Long> serials;
    Long d = DateSerial(1998, 1, 5);
    while (static_cast<int>(serials.size()) < days) {
        const int weekday = static_cast<int>((d + 5) % 7); // 0 = Monday for serial 2
        if (weekday < 5) serials.push_back(d);
        ++d;
    }
    return serials;
}

/// A market whose calendar is `serials` (day i = serials[i - 1]), every day with data.
inline MarketData MarketOf(const std::vector<Long>& serials) {
    MarketData m;
    m.MaxDays = static_cast<Integer>(serials.size());
    m.NumDays = m.MaxDays;
    m.DateTable.assign(serials.size() + 1, 0);
    for (std::size_t i = 0; i < serials.size(); ++i) m.DateTable[i + 1] = serials[i];
    return m;
}

/// The day index whose date is `serial`, 0 when there is none.
inline int DayOf(const MarketData& m, Long serial) {
    for (std::size_t i = 1; i < m.DateTable.size(); ++i)
        if (m.DateTable[i] == serial) return static_cast<int>(i);
    return 0;
}

/// The program's option screens over a scripted service of `days` business days that
/// knows SP-CP, FMMKT and VFINX; the settings store names /data/ft as data directory.
struct ScreensWorld {
    explicit ScreensWorld(int days = 600) {
        service.calendar = BusinessDays(days);
        for (const char* s : {"SP-CP", "FMMKT", "VFINX"}) {
            ScriptedDataService::Issue issue;
            issue.symbol = s;
            issue.name = s;
            service.issues.push_back(issue);
        }
        // The calendar the program built at start-up.
        market = MarketOf(service.calendar);
        ui.PresetSetting("kelvdor6p", "startup", "directory", "/data/ft");
        screens.Activate = [this](int n) { activated.push_back(n); };
    }

    MarketData market;
    ScriptedDataService service;
    FakeUserInterface ui;
    OptionScreens screens{market, service, ui, "/opt/kelvidore"};
    std::vector<int> activated; ///< screens that took the focus, in order
};

/// Records the focus requests a control receives from code.
struct FocusSpy {
    explicit FocusSpy(Control& c) {
        c.SetListener([this](Aspect a, int, int) {
            if (a == Aspect::Focus) ++requests;
        });
    }
    int requests = 0;
};

} // namespace kv::test
