// A start or end date pasted into the strategy screen with the mouse, then Execute from the
// main window with the date box still holding the focus: the run covers the dates shown.
#include "app/frm_main.h"
#include "app/program_runs.h"

#include "engine/engine_context_fixture.h"
#include "engine/engine_state.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "marketdata/day_index.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/app_settings.h"
#include "qt_app.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/frm_tab_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTabWidget>

namespace kv {
namespace {

// The fixture market's date of a day, worked out from its calendar of weekdays.
QString Date(int day) {
    const std::vector<Long> days = test::TradingDays(DateSerial(2000, 1, 3), 300);
    return QString::fromStdString(
        FormatDate(days[static_cast<std::size_t>(day - 1)], "mm/dd/yyyy"));
}

// The engine's fixture with the strategy screen's handlers and view, days 60 to 300 shown,
// and the main window's Execute over the program's runs.
struct Program {
    bool appReady = (test::App(), true);
    test::EngineFixture f;
    AppSettings settings;
    FrmTabHandlers handlers{f.frmTab, f.market, f.ui};
    ProgramRuns runs{f.market, f.service, f.ui, f.frmTab, f.frmMain, f.control, settings};
    FrmMain main{f.frmMain, f.control, f.ui, Hooks()};
    FrmTabView view{f.frmTab};

    Program() {
        f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
        StepDayIndex(f.market, f.frmTab.txtDayone, f.frmTab.txtDayone2, 0);
        StepDayIndex(f.market, f.frmTab.txtDayend, f.frmTab.TxtDayend2, 0);
        view.resize(1280, 820);
        view.show();
        view.activateWindow();
        view.Tabs()->setCurrentIndex(StrategyTab);
        QApplication::processEvents();
    }
    FrmMainHooks Hooks() {
        FrmMainHooks h;
        h.Runner = &runs;
        h.tabMain = &f.frmTab.tabMain;
        h.chkPrintDetail = &f.frmTab.chkPrintDetail;
        return h;
    }
    // Pastes `text` over the box's text, as the context menu's Paste does.
    void Paste(const char* box, const QString& text) {
        auto* edit = view.findChild<QLineEdit*>(box);
        ASSERT_NE(edit, nullptr);
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QGuiApplication::clipboard()->setText(text);
        edit->selectAll();
        edit->paste();
        QApplication::processEvents();
        ASSERT_EQ(edit->text(), text);
        ASSERT_TRUE(edit->hasFocus());
    }
};

TEST(PastedDates, ExecuteRunsOverThePastedDates) {
    Program p;
    p.Paste("txtDayend", Date(200));
    p.Paste("txtDayone", Date(80));
    p.f.frmMain.cmdExecute.Press();
    EXPECT_EQ(p.f.Messages(), std::vector<std::string>{});
    EXPECT_EQ(p.runs.Engine().Params.StartDay, 80);
    EXPECT_EQ(p.runs.Engine().Params.EndDay, 200);
    EXPECT_EQ(p.f.frmTab.txtDayone2.Text(), "80");
    EXPECT_EQ(p.f.frmTab.TxtDayend2.Text(), "200");
    EXPECT_EQ(p.f.frmTab.grdSummary.Rows(), 6); // three test cases ran
}

// A pasted start day too early for the look-back is named before any run, as a typed one is.
TEST(PastedDates, APastedStartTooEarlyIsNamedNotRun) {
    Program p;
    p.Paste("txtDayone", Date(10));
    p.f.frmMain.cmdExecute.Press();
    ASSERT_EQ(p.f.Messages().size(), 1u);
    EXPECT_NE(p.f.Messages()[0].find("The start date " + Date(10).toStdString()), std::string::npos)
        << p.f.Messages()[0];
    EXPECT_EQ(p.f.frmTab.grdSummary.Rows(), 3); // no run
}

} // namespace
} // namespace kv
