// Execute with a start day the run cannot use: the person is told which date and why, and
// no run starts; a usable start day runs as before.
#include "app/program_runs.h"

#include "engine/engine_context_fixture.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/app_settings.h"

#include <gtest/gtest.h>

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
    ProgramRuns runs{f.market, f.service, f.ui, f.frmTab, f.frmMain, f.control, settings};

    Screen() { f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok); }
};

TEST(StartDayCheck, UnusableDaysAreNamedBeforeTheRun) {
    struct Case {
        const char *start, *end, *buyMax;
        std::vector<std::string> parts;
    };
    // Buy 20..max with sell = buy: the longest look-back is the buy maximum.
    for (const Case& c : {
             Case{"10",
                  "300",
                  "40",
                  {"The start date " + Date(10) + " leaves 9 market days before it", "need 40",
                   "The earliest start date is " + Date(41)}},
             Case{"200",
                  "100",
                  "40",
                  {"The start date " + Date(200) + " is after the end date " + Date(100)}},
             // A look-back longer than the data is named by its box, the value typed there
             // and the largest that leaves a run of 20 market days.
             Case{"100",
                  "300",
                  "400",
                  {"\"Buy max\" on the Strategy tab holds 400, a look-back that leaves no start "
                   "date with 20 market days to test before the data ends on " +
                       Date(300),
                   "Please type 280 or less there"}},
             Case{"100", "999", "40", {"The end date day 999 lies outside the data"}},
         }) {
        Screen s;
        test::EngineFixture& f = s.f;
        f.frmTab.txtDayone2.SetText(c.start);
        f.frmTab.TxtDayend2.SetText(c.end);
        f.frmTab.txtBuymax.SetText(c.buyMax);
        s.runs.ExecuteStrategy();
        ASSERT_EQ(f.Messages().size(), 1u) << c.start;
        for (const std::string& part : c.parts)
            EXPECT_NE(f.Messages()[0].find(part), std::string::npos) << part << "\n"
                                                                     << f.Messages()[0];
        EXPECT_EQ(f.frmTab.grdSummary.Rows(), 3) << c.start; // no run
    }
}

TEST(StartDayCheck, AUsableStartDayRuns) {
    Screen s;
    test::EngineFixture& f = s.f;
    f.frmTab.txtDayone2.SetText("41");
    s.runs.ExecuteStrategy();
    EXPECT_EQ(f.Messages(), std::vector<std::string>{});
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), 6);
}

// The BOOM band reaches its own period back from the first ranking day: a start day that
// leaves the buy periods enough days but not the band is refused, naming the earliest
// start; from that day the run goes through.
TEST(StartDayCheck, TheBoomBandsLookBackCounts) {
    for (const char* start : {"7", "31"}) {
        Screen s;
        test::EngineFixture& f = s.f;
        f.frmTab.txtBuymin.SetText("5");
        f.frmTab.txtBuymax.SetText("6");
        f.frmTab.chkBO.SetValue(1);
        f.frmTab.txtBOperiod.SetText("30");
        f.frmTab.txtBOmin.SetText("1");
        f.frmTab.txtDayone2.SetText(start);
        s.runs.ExecuteStrategy();
        if (std::string(start) == "7") {
            ASSERT_EQ(f.Messages().size(), 1u);
            EXPECT_NE(f.Messages()[0].find("need 30"), std::string::npos) << f.Messages()[0];
            EXPECT_NE(f.Messages()[0].find("The earliest start date is " + Date(31)),
                      std::string::npos)
                << f.Messages()[0];
            EXPECT_EQ(f.frmTab.grdSummary.Rows(), 3); // no run
        } else {
            EXPECT_EQ(f.Messages(), std::vector<std::string>{});
            EXPECT_GT(f.frmTab.grdSummary.Rows(), 3);
        }
    }
}

} // namespace
} // namespace kv
