// The date boxes on screen, offscreen: a date pasted or dropped into a box comes without a
// key release; once the person leaves the box it is the day the run uses. Typed dates keep
// their key-by-key bounds. Day d of the calendar is 1 January 2020 + d days.
#include "screen_test_support.h"
#include "view_test_support.h"

#include "marketdata/day_index.h"
#include "platform/ui/fake_user_interface.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/frm_tab_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>

#include <functional>
#include <string>

namespace kv {
namespace {

// The strategy screen on its Strategy tab, RankRank with Buy max 29 and Sell max 50 (the
// minimum start day is 51), days 100 (04/10/2020) to 200 (07/19/2020).
struct Screen {
    bool appReady = (test::EnsureApplication(), true);
    FrmTab form;
    MarketData market = test::DailyMarket(400);
    FakeUserInterface ui;
    FrmTabHandlers handlers{form, market, ui};
    std::unique_ptr<FrmTabView> view;

    Screen() {
        test::FillStrategyList(form);
        form.cboStrategy.SetListIndex(0);
        form.txtBuymax.SetText("29");
        form.txtSelmax.SetText("50");
        form.chkCorr.SetValue(0);
        form.txtDayone2.SetText("100");
        form.TxtDayend2.SetText("200");
        StepDayIndex(market, form.txtDayone, form.txtDayone2, 0);
        StepDayIndex(market, form.txtDayend, form.TxtDayend2, 0);
        view = std::make_unique<FrmTabView>(form);
        view->resize(1280, 820);
        view->show();
        view->activateWindow();
        view->Tabs()->setCurrentIndex(StrategyTab);
        QApplication::processEvents();
    }
    QLineEdit* Box(const char* name) const { return view->findChild<QLineEdit*>(name); }
    int Start() const { return std::stoi(form.txtDayone2.Text()); }
    int End() const { return std::stoi(form.TxtDayend2.Text()); }
    // The person moves on to the Buy max box.
    void Leave() {
        Box("txtBuymax")->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
};

// Ways a text reaches a box with no key released in it.
void Paste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->selectAll();
    box->paste();
}

void Drop(QLineEdit* box, const QString& text) {
    box->selectAll();
    box->insert(text);
}

struct Arrival {
    const char* name;
    const char* box;
    std::function<void(QLineEdit*, const QString&)> put;
    const char* text;
    const char* shown; // what the box shows once left
    int start, end;
};

TEST(DateFieldsView, ADatePastedOrDroppedIsUsedOnceTheBoxIsLeft) {
    const Arrival cases[] = {
        {"end, pasted", "txtDayend", Paste, "03/01/2020", "03/01/2020", 100, 60},
        {"end, dropped", "txtDayend", Drop, "12/31/2020", "12/31/2020", 100, 365},
        {"end, a short date pasted", "txtDayend", Paste, "7/1/2020", "07/01/2020", 100, 182},
        {"start, pasted", "txtDayone", Paste, "03-01-2020", "03/01/2020", 60, 200},
        {"start, dropped", "txtDayone", Drop, "06/30/2020", "06/30/2020", 181, 200},
    };
    for (const Arrival& c : cases) {
        SCOPED_TRACE(c.name);
        Screen s;
        QLineEdit* box = s.Box(c.box);
        ASSERT_NE(box, nullptr);
        box->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        c.put(box, QString::fromLatin1(c.text));
        QApplication::processEvents();
        EXPECT_EQ(box->text().toStdString(), c.text); // shown, and so held by the box
        s.Leave();
        EXPECT_EQ(box->text().toStdString(), c.shown);
        EXPECT_EQ(s.Start(), c.start);
        EXPECT_EQ(s.End(), c.end);
        EXPECT_TRUE(s.ui.Calls().empty());
    }
}

// Typing keeps its bounds key by key: an end typed before the start becomes the day after it
// as the last key is released, and leaving keeps that day.
TEST(DateFieldsView, ATypedEndBeforeTheStartStillBecomesTheDayAfterIt) {
    Screen s;
    QLineEdit* end = s.Box("txtDayend");
    end->setFocus(Qt::MouseFocusReason);
    end->selectAll();
    for (QChar ch : QStringLiteral("03/01/2020")) {
        QKeyEvent press(QEvent::KeyPress, ch.unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(end, &press);
        QKeyEvent release(QEvent::KeyRelease, ch.unicode(), Qt::NoModifier, QString(ch));
        QApplication::sendEvent(end, &release);
    }
    EXPECT_EQ(s.End(), 101);
    EXPECT_EQ(end->text(), "04/11/2020");
    s.Leave();
    EXPECT_EQ(s.End(), 101);
    EXPECT_EQ(end->text(), "04/11/2020");
}

} // namespace
} // namespace kv
