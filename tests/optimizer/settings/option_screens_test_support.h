// What the option-screen tests share: a calendar of business days, a data service that
// serves it with a few known symbols, the scripted person, and the program's five screens.
#pragma once

#include "marketdata/day_index.h"
#include "marketdata/market_data.h"
#include "optimizer/settings/option_screens.h"
#include "platform/controls/control.h"
#include "platform/controls/text_box.h"
#include "platform/dataservice/scripted_data_service.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/fake_user_interface.h"

#include <string>
#include <utility>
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

/// Puts a begin day of the first option screen at `day`, its date box showing the date, as
/// a date the person typed does.
inline void SetBeginDay(ScreensWorld& w, TextBox& dateBox, TextBox& indexBox, int day) {
    indexBox.SetText(std::to_string(day));
    StepDayIndex(w.market, dateBox, indexBox, 0);
}

/// What leaving a box says when the look-back it holds moves the begin dates: `box` as the
/// message names it, what it holds, and the In Sample (and, when given, the Out of Sample)
/// begin day, from and to.
inline std::string BeginMoveMessage(const ScreensWorld& w, const std::string& box,
                                    const std::string& holds, std::pair<int, int> inSample,
                                    std::pair<int, int> outOfSample = {0, 0},
                                    const std::string& reach = ", a look-back that moved ") {
    const auto move = [&w](const char* name, std::pair<int, int> days) {
        return std::string("the ") + name + " begin date from " +
               DayIndexDateText(w.market, days.first) + " to " +
               DayIndexDateText(w.market, days.second);
    };
    std::string said = box + " holds " + holds + reach;
    if (inSample.first) said += move("In Sample", inSample);
    if (inSample.first && outOfSample.first) said += " and ";
    if (outOfSample.first) said += move("Out of Sample", outOfSample);
    return said + ".";
}

} // namespace kv::test
