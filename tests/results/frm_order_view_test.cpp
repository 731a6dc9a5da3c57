// The fund-rank window on screen (offscreen): every control bound by name, the lists shown
// in their fixed-pitch font, a search reaching the model, and OK closing the modal window.
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/scripted_data_service.h"
#include "platform/qtview/form_view.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/fake_user_interface.h"
#include "results/frm_order.h"
#include "results/frm_order_handlers.h"
#include "results/frm_order_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

namespace kv {
namespace {

// Drives the fund-rank window through real Qt widgets and compares them with the FrmOrder model
// behind them. The window is modal, so the call that shows it does not return until the dialog
// closes. Each test therefore queues its checks on a zero-delay timer first, and the dialog's own
// event loop runs them. The dialog exists only while it is shown, so the checks must also close
// it. App must run before a widget is made. Its QApplication is built once and its argc is static,
// because Qt keeps a reference to it.
QApplication& App() {
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(FrmOrderViewTest, ListsShownSearchBoundAndOkCloses) {
    App();
    FrmTab frmTab;
    MarketData market;
    market.PriceTable.resize(3);
    market.PriceTable[1].Symbol = "FUNDA";
    market.PriceTable[2].Symbol = "MMKT ";
    market.NumLoadedFunds = 2;
    // TxtDayend2 holds day 1, so the caption checked at the end comes from entry 1, 9 March 2001.
    market.DateTable = {0, DateSerial(2001, 3, 9)};
    frmTab.TxtDayend2.SetText("1");
    ScriptedDataService service;
    FakeUserInterface ui;
    std::vector<Integer> sell{0, 2, 1};
    std::vector<Integer> buy{0, 1, 2};
    // Holding slot 1 names fund 1, so FUNDA carries the *** mark in the lists while MMKT does not.
    std::vector<Integer> holdings{0, 1};
    Integer slotCount = 1;
    Integer top = 1;
    Single fraction = 0.5f;
    FrmOrder form;
    FrmOrderWindow window(form, nullptr);
    int mainShown = 0;
    FrmOrderHooks hooks = window.Hooks();
    // Replaced before the hooks are handed to the handlers, so the test counts the return to the
    // main window instead of needing one.
    hooks.ShowMainWindow = [&] { ++mainShown; };
    FrmOrderHandlers handlers(form,
                              {frmTab, market, service, ui,
                               FundRankSource{sell, buy, holdings, slotCount, top, fraction}},
                              hooks);

    bool inspected = false;
    // A failed ASSERT leaves only this lambda, before OK is clicked, which would keep the dialog
    // open.
    QTimer::singleShot(0, [&] {
        QDialog* d = window.Dialog();
        ASSERT_NE(d, nullptr);
        inspected = true;
        EXPECT_EQ(d->windowTitle(), "Kelvidore Rank");
        auto* left = d->findChild<QListWidget*>("lstBuy");
        auto* right = d->findChild<QListWidget*>("lstSell");
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        ASSERT_EQ(left->count(), 2);
        EXPECT_EQ(left->item(0)->text(), "   1. MMKT     50%");
        EXPECT_EQ(right->item(0)->text(), "   1. FUNDA  *** 50%");
        EXPECT_TRUE(left->font().fixedPitch());
        EXPECT_DOUBLE_EQ(left->font().pointSizeF(), 8.25);
        auto* date = d->findChild<QWidget*>("lblDate");
        ASSERT_NE(date, nullptr);
        auto* box = d->findChild<QLineEdit*>("txtSellSearch");
        ASSERT_NE(box, nullptr);
        box->setText("mmkt");
        // Qt emits textEdited only for typing, not for setText, so the signal is sent by hand.
        emit box->textEdited(box->text()); // as typed
        d->findChild<QPushButton*>("cmdSellSearch")->click();
        // Lower-case "mmkt" finds the second row, index 1, and the widget's current row has to
        // follow the model.
        EXPECT_EQ(form.lstSell.ListIndex(), 1);
        EXPECT_EQ(right->currentRow(), 1);
        d->findChild<QPushButton*>("cmdOK")->click();
    });
    // A window left open by a failed check is closed all the same.
    QTimer::singleShot(5000, [&] {
        if (window.Dialog()) window.Dialog()->reject();
    });
    handlers.mnuFunctionRank_Click();
    EXPECT_TRUE(inspected);
    EXPECT_EQ(window.Dialog(), nullptr);
    EXPECT_EQ(mainShown, 1);
    EXPECT_EQ(form.lblDate.Caption(), "03/09/2001");
}

TEST(FrmOrderViewTest, EveryControlHasItsWidget) {
    App();
    FrmOrder form;
    FrmOrderWindow window(form, nullptr);
    FrmOrderHooks hooks = window.Hooks();
    // Overwritten only if the timer ran with the dialog up, so a window that never appeared fails
    // the last check.
    std::string problems = "not shown";
    QTimer::singleShot(0, [&] {
        FormView probe(form, window.Dialog());
        problems = probe.Problems();
        window.Dialog()->reject();
    });
    hooks.ShowModal();
    EXPECT_EQ(problems, "");
}

} // namespace
} // namespace kv
