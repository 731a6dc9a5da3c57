// The spin buttons on screen, offscreen: a click on an arrow reaches its handler and the
// box shows the stepped value; a refused click leaves the box as it was.
#include "screen_test_support.h"
#include "view_test_support.h"

#include "platform/qtview/held_input_support.h"
#include "platform/qtview/spin_arrows_view.h"
#include "platform/ui/fake_user_interface.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/frm_tab_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

namespace kv {
namespace {

// The screen on its strategy tab, shown.
void ShowStrategyTab(FrmTabView& view) {
    view.resize(1280, 820);
    view.show();
    view.Tabs()->setCurrentIndex(StrategyTab);
    QApplication::processEvents();
}

TEST(SpinButtonsView, ClickingAnArrowStepsTheBox) {
    test::EnsureApplication();
    FrmTab form;
    MarketData market = test::DailyMarket(400);
    FakeUserInterface ui;
    ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    FrmTabHandlers handlers(form, market, ui);
    test::FillStrategyList(form);
    form.cboStrategy.SetListIndex(0);
    form.txtBuymax.SetText("29");
    form.txtDayone2.SetText("31");

    FrmTabView view(form);
    ShowStrategyTab(view);

    auto* arrows = view.findChild<SpinArrows*>("spnBuymax");
    auto* box = view.findChild<QLineEdit*>("txtBuymax");
    ASSERT_NE(arrows, nullptr);
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(arrows->Up()->isEnabled());

    arrows->Up()->click();
    QApplication::processEvents();
    EXPECT_EQ(form.txtBuymax.Text(), "30");
    EXPECT_EQ(box->text(), "30");
    EXPECT_EQ(ui.Beeps(), 0);

    // Day 31 leaves 30 market days before it: the next step up is refused.
    arrows->Up()->click();
    QApplication::processEvents();
    EXPECT_EQ(box->text(), "30");
    EXPECT_EQ(ui.Beeps(), 1);
    EXPECT_EQ(ui.MessageTexts().size(), 1u);

    arrows->Down()->click();
    QApplication::processEvents();
    EXPECT_EQ(form.txtBuymax.Text(), "29");
    EXPECT_EQ(box->text(), "29");
}

// An arrow held down whose next step is refused: one message, the box keeps its value, and
// the hold ends with the message, whenever the person closes it and lets the button go.
// Without that, each repeat came back through the box's own event loop with another
// message until the program died.
TEST(SpinButtonsView, AHeldArrowWhoseStepIsRefusedShowsOneMessageAndEndsTheHold) {
    test::EnsureApplication();
    struct Case {
        const char* arrows;
        const char* box;
        int closeAfterMs; // the person reads the message this long
        int holdMs;       // and keeps the button down this long
    };
    for (const Case& c :
         {Case{"spnSelmax", "txtSelmax", 100, 1500}, Case{"spnSelmax", "txtSelmax", 2000, 1000},
          Case{"spnBuymax", "txtBuymax", 400, 3000}, Case{"spnBuymax", "txtBuymax", 50, 2500}}) {
        SCOPED_TRACE(std::string(c.arrows) + " held " + std::to_string(c.holdMs) + " ms");
        FrmTab form;
        MarketData market = test::DailyMarket(400);
        test::RealMessageBoxes ui;
        ui.closeBox = [&c](std::chrono::milliseconds open) {
            return open.count() >= c.closeAfterMs;
        };
        FrmTabHandlers handlers(form, market, ui);
        test::FillStrategyList(form);
        form.cboStrategy.SetListIndex(0);
        form.txtDayone2.SetText("31");
        form.txtSelmin.SetText("10");
        FrmTabView view(form);
        ShowStrategyTab(view);
        auto* arrows = view.findChild<SpinArrows*>(c.arrows);
        ASSERT_NE(arrows, nullptr);
        auto& box = dynamic_cast<TextBox&>(*form.Find(c.box));
        box.SetText("30"); // day 31 leaves 30 market days before it: no step up fits

        test::PressAndHold(arrows->Up());
        test::RunFor(c.holdMs);
        test::ReleaseOver(arrows->Up());
        test::RunFor(c.closeAfterMs + 300); // the message closes; nothing comes after it

        ASSERT_EQ(ui.MessageTexts().size(), 1u);
        EXPECT_NE(ui.MessageTexts()[0].find("can not be greater"), std::string::npos)
            << ui.MessageTexts()[0];
        EXPECT_EQ(ui.deepest, 1);
        EXPECT_EQ(box.Text(), "30");
        EXPECT_FALSE(arrows->Up()->isDown());
    }
}

} // namespace
} // namespace kv
