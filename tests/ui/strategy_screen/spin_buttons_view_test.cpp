// The spin buttons on screen, offscreen: a click on an arrow reaches its handler and the
// box shows the stepped value; a refused click leaves the box as it was.
#include "screen_test_support.h"
#include "view_test_support.h"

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
    view.resize(1280, 820);
    view.show();
    view.Tabs()->setCurrentIndex(StrategyTab);
    QApplication::processEvents();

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

} // namespace
} // namespace kv
