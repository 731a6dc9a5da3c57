// A fund whose price file ends before the run's last day is carried flat to the end: Execute
// says so once, naming the fund and its last date, and runs on.
#include "app/program_runs.h"

#include "engine/engine_context_fixture.h"
#include "marketdata/day_index.h"
#include "platform/ui/app_settings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kv {
namespace {

TEST(EndedFundsRun, ARunSaysOnceWhichFundsEndBeforeItsLastDay) {
    test::EngineFixture f;
    f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    // Its own prices end on day 150; the service repeats the last one after it.
    f.AddIssue("ENDED", [](int d) { return 50.0 + std::sin(std::min(d, 150) / 7.0); });
    f.service.issues.back().lastDay = 150;
    f.SetUpScreen();
    for (int i = 0; i < f.frmTab.lstNames.ListCount(); ++i)
        if (f.frmTab.lstNames.List(i).rfind("ENDED", 0) == 0)
            f.frmTab.lstNames.SetSelected(i, true);
    AppSettings settings;
    ProgramRuns runs{f.market, f.service, f.ui, f.frmTab, f.frmMain, f.control, settings};
    const int rowsBefore = f.frmTab.grdSummary.Rows();
    // The end date as the person sets it: the box and its day index together.
    auto endOn = [&f](int day) {
        f.frmTab.TxtDayend2.SetText(std::to_string(day));
        f.frmTab.txtDayend.SetText(DayIndexDateText(f.market, day));
    };

    // A run that ends on its last day or before has nothing to say.
    endOn(150);
    runs.ExecuteStrategy();
    EXPECT_EQ(f.Messages(), std::vector<std::string>{});
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), rowsBefore + 3);

    endOn(f.market.NumDays);
    runs.ExecuteStrategy();
    const std::string lastDate = FormatDate(f.market.DateTable[150], "mm/dd/yyyy");
    EXPECT_EQ(lastDate, "07/28/2000"); // day 150 of the weekdays from 3 January 2000
    ASSERT_EQ(f.Messages().size(), 1u);
    const std::string text = f.Messages()[0];
    EXPECT_EQ(text.rfind("The prices of these funds end before the run's last day:\nENDED  last "
                         "price 07/28/2000\n\n",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("looks riskless to the UPI and Sharpe rankings"), std::string::npos);
    EXPECT_EQ(text.find("FUNDA"), std::string::npos);
    // The run went on.
    EXPECT_EQ(f.frmTab.grdSummary.Rows(), rowsBefore + 3);

    // Said once.
    runs.ExecuteStrategy();
    EXPECT_EQ(f.Messages().size(), 1u);
}

} // namespace
} // namespace kv
