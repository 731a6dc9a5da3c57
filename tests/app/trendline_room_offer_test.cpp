// The trendline sizes the option screens offer are the ones a run's table can hold for the
// funds it loads and the market's days: the largest offered runs on Execute and in an optimizer
// evaluation, and one more is refused on both doors with the same highest.
#include "app/execute_check.h"

#include "engine/execute_strategy.h"
#include "engine/run_set_up_values.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/run/whole_run_fixture.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/option_box_limits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

namespace kv {
namespace {

// A market long enough that the table's room, not its days, bounds the sizes: three funds and
// the money-market fund (table rows 0 to 4) over 7400 days (table days 0 to 7400).
constexpr int MarketDays = 7400;
// The most cells of one table (1 GiB of single-precision numbers): sizes 0..n take
// 5 * (n + 1) * 7401 cells, so n = 2^28 / 37005 - 1 = 7253.
constexpr std::size_t Room = (std::size_t{1} << 28) / (5 * (MarketDays + 1)) - 1;
static_assert(Room == 7253);

struct RoomCase : test::WholeRunFixture {
    // Evaluations load the option screens' family, FUNDA..FUNDC, and MMKT; Execute the
    // strategy screen's funds, the same four once `listed`.
    explicit RoomCase(bool listed = false) : WholeRunFixture(MarketDays) {
        if (listed) f.SetUpScreen();
        f.ui.SetEventPumpHook([this] {
            if (executes >= 1) {
                f.control.PauseRequest = "pause";
                f.control.PauseAnswer = "stop";
            }
        });
    }

    // Start's refusal with the stop's trendline sizes from 0 to `highest`.
    std::optional<std::string> StartOffer(std::size_t highest) {
        FrmOpt2& o2 = screens.frmOpt2();
        o2.chkTL.SetValue(1);
        o2.txtTLSizeMin.SetText("0");
        o2.txtTLSizeMax.SetText(std::to_string(highest));
        return OptionBoxRefusal(screens);
    }

    // Execute with the stop's size `size`: "" when it ran, else what it refused with.
    std::string Execute(std::size_t size) {
        f.frmTab.chkStopLoss[17].SetValue(1);
        f.frmTab.txtTLSize[0].SetText(std::to_string(size));
        RunSetUpValues values;
        if (std::string p = ExecuteProblem(f.frmTab, f.market, f.service, &values); !p.empty())
            return p;
        f.records.Summary.HasValues = false;
        ExecuteStrategy(f.ctx, values);
        return f.records.Summary.HasValues ? "" : "no summary; said: " + LastMessage();
    }

    std::string LastMessage() const {
        return f.ui.MessageTexts().empty() ? std::string() : f.ui.MessageTexts().back();
    }
};

TEST(TrendlineRoomOffer, StartOffersTheSizesTheTableHolds) {
    RoomCase c;
    EXPECT_FALSE(c.StartOffer(Room).has_value()) << *c.StartOffer(Room);
    const std::optional<std::string> refused = c.StartOffer(Room + 1);
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("values from 0 to " + std::to_string(Room)), std::string::npos)
        << *refused;
}

TEST(TrendlineRoomOffer, ExecuteRunsTheLargestOfferedAndRefusesOneMoreWithTheOffer) {
    RoomCase c(true);
    EXPECT_EQ(c.Execute(Room), "");
    const std::string refused = c.Execute(Room + 1);
    EXPECT_NE(refused.find(std::to_string(Room)), std::string::npos) << refused;
    EXPECT_EQ(refused.find("error has occurred"), std::string::npos) << refused;
}

TEST(TrendlineRoomOffer, AnEvaluationRunsTheLargestOffered) {
    RoomCase c;
    ASSERT_FALSE(c.StartOffer(Room).has_value());
    // One table, on prices, is built for the evaluations.
    c.screens.frmOpt4().optLogTL[1].SetValue(true);
    c.f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    VuderavAri(c.ctx);
    std::string said;
    for (const std::string& m : c.f.ui.MessageTexts()) said += m + "\n";
    EXPECT_GE(c.executes, 1) << said;
    // The load built every size offered, up to the largest.
    const TrendlineTables& built = c.f.ctx.Trendlines;
    EXPECT_EQ(std::max(built.TrendlineTable.LastSize(), built.LogTrendlineTable.LastSize()),
              static_cast<int>(Room));
    for (const std::string& m : c.f.ui.MessageTexts())
        EXPECT_EQ(m.find("Out of memory"), std::string::npos) << m;
    EXPECT_FALSE(c.state.RunActive);
}

} // namespace
} // namespace kv
