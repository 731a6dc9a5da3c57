// A message Execute shows before a run may suggest dates to move to: each suggestion, typed
// into the strategy screen, is kept there and passes Execute's checks. Buy 5..6 with the sell
// following the buy, BOOM over a period P (the earliest start day P + 1) or none, over the
// fixture's 300 market days.
#include "app/program_runs.h"
#include "app/run_input_check.h"
#include "app/start_day_check.h"

#include "engine/engine_context_fixture.h"
#include "marketdata/day_index.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/app_settings.h"
#include "strategy/min_start_day.h"
#include "ui/strategy_screen/frm_tab_handlers.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kv {
namespace {

// The fixture market's date of a day, worked out from its calendar of weekdays.
std::string Date(int day) {
    const std::vector<Long> days = test::TradingDays(DateSerial(2000, 1, 3), 300);
    return FormatDate(days[static_cast<std::size_t>(day - 1)], "mm/dd/yyyy");
}

struct Screen {
    test::EngineFixture f;
    AppSettings settings;
    FrmTabHandlers handlers{f.frmTab, f.market, f.ui};
    ProgramRuns runs{f.market, f.service, f.ui, f.frmTab, f.frmMain, f.control, settings};

    Screen() {
        f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        // An index whose prices start on day 100.
        f.AddIssue("LATE", [](int d) { return d < 100 ? 0.0 : 50.0 + 0.1 * d; });
        f.service.issues.back().firstDay = 100;
    }
    // Types a date into a date box key by key, as the person does.
    void Type(TextBox& box, int day) {
        box.TypeText(Date(day));
        box.PersonKeyUp('0', 0);
    }
};

struct Case {
    const char* what;
    int boomPeriod; // 0: no BOOM
    const char* index;
    int start, end;
    std::vector<std::string> parts;             // the message holds each
    std::vector<std::string> absent;            // and none of these
    std::vector<std::pair<int, int>> suggested; // the start and end days it suggests
};

TEST(SuggestedDates, EachSuggestedDateIsKeptByTheScreenAndRuns) {
    const std::string again = ", then press execute again";
    const Case cases[] = {
        {"too few days, the start on the earliest start day",
         30,
         "SP-CP",
         31,
         40,
         {"leave 10 market days",
          "Please move the end date on the Strategy tab to " + Date(50) + " or later" + again},
         {Date(21), "start date to"},
         {{31, 50}}},
        {"too few days, either date may move",
         0,
         "SP-CP",
         60,
         61,
         {"to " + Date(79) + " or later, or the start date to " + Date(42) + " or earlier" + again},
         {},
         {{60, 79}, {42, 61}}},
        {"too few days, the start may move back to the earliest start day",
         30,
         "SP-CP",
         40,
         50,
         {"to " + Date(59) + " or later, or the start date to " + Date(31) + " or earlier" + again},
         {},
         {{40, 59}, {31, 50}}},
        {"too few days before the data ends: only the start moves",
         30,
         "SP-CP",
         290,
         295,
         {"Please move the start date on the Strategy tab to " + Date(276) + " or earlier" + again},
         {"end date on the Strategy tab"},
         {{276, 295}}},
        {"too few days: both dates move",
         279,
         "SP-CP",
         285,
         290,
         {"Please move the end date on the Strategy tab to " + Date(300) +
          " and the start date to " + Date(281) + " or earlier" + again},
         {},
         {{281, 300}}},
        // The period offered leaves a start 20 market days before the end date as set: leaving
        // the box moves the start date there.
        {"no start the look-backs allow leaves enough days",
         285,
         "SP-CP",
         290,
         295,
         {"\"BOOM\" on the Strategy tab holds 285, a look-back that leaves no start date with 20 "
          "market days to test before the end date " +
              Date(295),
          "Please type 275 or less there" + again},
         {"move the"},
         {}},
        {"a start too early, the end date far enough",
         30,
         "SP-CP",
         7,
         300,
         {"The earliest start date is " + Date(31) + ".  Please move the start date" + again},
         {},
         {{31, 300}}},
        {"a start too early, the end date too close to the earliest start",
         30,
         "SP-CP",
         7,
         40,
         {"The earliest start date is " + Date(31) + ".  Please move the end date to " + Date(50) +
          " or later, then the start date" + again},
         {},
         {{31, 50}}},
        {"a start too early, the earliest start too close to the data's end",
         285,
         "SP-CP",
         100,
         295,
         {"The earliest start date is " + Date(286) + ", which leaves fewer than 20 market days " +
              "before the data ends on " + Date(300),
          "\"BOOM\" on the Strategy tab holds 285", "Please type 275 or less there" + again},
         {"move the"},
         {}},
        {"an index from a later day, the end date far enough",
         0,
         "LATE",
         60,
         300,
         {"or move the start date on the Strategy tab to " + Date(100) + " or later" + again},
         {},
         {{100, 300}}},
        {"an index from a later day, too close to the end date",
         0,
         "LATE",
         60,
         110,
         {"Please type an index with a price on the start date in the Beta/Corr Index box on the "
          "Funds/Index tab" +
          again},
         {"move the start date"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen s;
        FrmTab& t = s.f.frmTab;
        t.txtBuymin.SetText("5");
        t.txtBuymax.SetText("6");
        t.chkBO.SetValue(c.boomPeriod > 0 ? 1 : 0);
        t.txtBOperiod.SetText(std::to_string(c.boomPeriod));
        t.txtBOmin.SetText("1");
        t.txtStratIndex.SetText(c.index);
        t.txtDayone2.SetText(std::to_string(c.start));
        t.TxtDayend2.SetText(std::to_string(c.end));
        ASSERT_EQ(RunMinimumStartDay(t), c.boomPeriod > 0 ? c.boomPeriod + 1 : 7);
        s.runs.ExecuteStrategy();
        ASSERT_EQ(s.f.Messages().size(), 1u);
        const std::string message = s.f.Messages()[0];
        for (const std::string& part : c.parts)
            EXPECT_NE(message.find(part), std::string::npos) << part << "\n" << message;
        for (const std::string& part : c.absent)
            EXPECT_EQ(message.find(part), std::string::npos) << part << "\n" << message;
        EXPECT_EQ(t.grdSummary.Rows(), 3); // no run

        for (const auto& [start, end] : c.suggested) {
            SCOPED_TRACE(Date(start) + " to " + Date(end));
            StepDayIndex(s.f.market, t.txtDayone, t.txtDayone2, 0);
            StepDayIndex(s.f.market, t.txtDayend, t.TxtDayend2, 0);
            // The end first, as the message says: the screen keeps a start only before it.
            s.Type(t.txtDayend, end);
            s.Type(t.txtDayone, start);
            EXPECT_EQ(t.txtDayone2.Text(), std::to_string(start));
            EXPECT_EQ(t.TxtDayend2.Text(), std::to_string(end));
            EXPECT_EQ(StartDayProblem(t, s.f.market), "");
            EXPECT_EQ(RunInputProblem(t, s.f.market, s.f.service), "");
            t.txtDayone2.SetText(std::to_string(c.start));
            t.TxtDayend2.SetText(std::to_string(c.end));
        }
    }
}

} // namespace
} // namespace kv
