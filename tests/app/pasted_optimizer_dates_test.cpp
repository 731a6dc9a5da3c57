// Dates pasted with the mouse into the Optimize Parameters screen, offscreen, then Save
// Parameters and Start from the main window with the last box still holding the focus: the
// file and the run take the dates shown.
#include "optimizer/run/param_restart_commands.h"
#include "optimizer/run/vuderav_ari.h"
#include "optimizer/run/whole_run_fixture.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/opt_screen_view.h"
#include "platform/runtime/date_serial.h"
#include "qt_app.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include <filesystem>
#include <memory>
#include <string>

namespace kv {
namespace {

// The fixture market's date of a day, worked out from its calendar of weekdays.
std::string Date(int day) {
    const std::vector<Long> days = test::TradingDays(DateSerial(2000, 1, 3), 300);
    return FormatDate(days[static_cast<std::size_t>(day - 1)], "mm/dd/yyyy");
}

// A tiny run's screens (in-sample days 60 to 220, out of sample 220 to 300) with the
// Optimize Parameters screen on show.
struct Screen {
    bool appReady = (test::App(), true);
    test::WholeRunFixture w;
    std::unique_ptr<FrmOptView> view;

    Screen() {
        view = std::make_unique<FrmOptView>(w.screens.frmOpt());
        view->resize(1280, 720);
        view->show();
        view->activateWindow();
        QApplication::processEvents();
    }
    // Pastes `text` over the box's text, as the context menu's Paste does.
    void Paste(const char* box, const std::string& text) {
        auto* edit = view->findChild<QLineEdit*>(box);
        ASSERT_NE(edit, nullptr) << box;
        edit->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
        QGuiApplication::clipboard()->setText(QString::fromStdString(text));
        edit->selectAll();
        edit->paste();
        QApplication::processEvents();
        ASSERT_EQ(edit->text().toStdString(), text);
        ASSERT_TRUE(edit->hasFocus());
    }
    void PasteDays() {
        Paste("txtEndDate", Date(200));
        Paste("txtOSbegdate", Date(230));
        Paste("txtOSenddate", Date(280));
    }
    // The days the screen holds, each with the date it shows.
    void ExpectPastedDays() {
        const FrmOpt& o1 = w.screens.frmOpt();
        EXPECT_EQ(o1.txtenddate2.Text(), "200");
        EXPECT_EQ(o1.txtOSbegdate2.Text(), "230");
        EXPECT_EQ(o1.txtOSenddate2.Text(), "280");
        EXPECT_EQ(o1.txtEndDate.Text(), Date(200));
        EXPECT_EQ(o1.txtOSbegdate.Text(), Date(230));
        EXPECT_EQ(o1.txtOSenddate.Text(), Date(280));
    }
};

TEST(PastedOptimizerDates, SaveParametersWritesThePastedDays) {
    Screen s;
    s.PasteDays();
    const std::filesystem::path file = s.w.programDir / "PASTED.GPF";
    s.w.f.ui.QueueSaveFile(FileDialogResult::Chosen(file.string()));
    mnuVexilSaveParam_Click(s.w.ctx);
    EXPECT_EQ(s.w.f.Messages(), std::vector<std::string>{});
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(s.w.settings.InSampleBeginDay, 60);
    EXPECT_EQ(s.w.settings.InSampleEndDay, 200);
    EXPECT_EQ(s.w.settings.OsBeginDay, 230);
    EXPECT_EQ(s.w.settings.OsEndDay, 280);
    s.ExpectPastedDays();
}

TEST(PastedOptimizerDates, StartRunsOverThePastedDays) {
    Screen s;
    s.PasteDays();
    VuderavAri(s.w.ctx);
    EXPECT_EQ(s.w.f.Messages(), std::vector<std::string>{});
    EXPECT_GT(s.w.executes, 0);
    s.ExpectPastedDays();
    // The last evaluation was a listed row's out-of-sample test over the pasted days.
    EXPECT_EQ(s.w.f.frmTab.txtDayone2.Text(), "230");
    EXPECT_EQ(s.w.f.frmTab.TxtDayend2.Text(), "280");
}

} // namespace
} // namespace kv
