// The out-of-sample and generation windows on screen (offscreen): every control bound by
// name, lines and headings shown, and the generation window's OK ending its modal display.
#include "optimizer/run/frm_gen.h"
#include "optimizer/run/frm_gen_view.h"
#include "optimizer/run/frm_os.h"
#include "optimizer/run/frm_os_view.h"
#include "optimizer/run/frm_results.h"
#include "optimizer/run/frm_results_view.h"
#include "platform/qtview/form_view.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>

namespace kv {
namespace {

// Qt allows one application object in a process, so the tests share this one and take over any
// that already exists. It is never deleted and lasts until the process ends.
QApplication& App() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    // QApplication keeps references to argc and argv for its whole life, so these must be static
    // and not locals that vanish on return.
    static int argc = 1;
    static char name[] = "test_optimizer_run";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

TEST(FrmOsView, ControlsBoundAndLinesShown) {
    App();
    FrmOS form;
    QMdiArea area;
    FrmOsWindow window(form, &area);
    QMdiSubWindow* sub = window.Show();
    ASSERT_NE(sub, nullptr);
    auto* view = dynamic_cast<FrmOsView*>(sub->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Binding().Problems(), "");
    // The form is changed after its window was built, so the checks below show that later changes
    // reach the live widgets.
    form.lblOS.SetCaption("GEN IS ANN");
    form.lstOS.AddItem("03  12.00");
    EXPECT_EQ(view->findChild<QLabel*>("lblOS")->text(), "GEN IS ANN");
    EXPECT_EQ(view->findChild<QLabel*>("lblOS2")->text(), "Out of Sample Results");
    auto* list = view->findChild<QListWidget*>("lstOS");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "03  12.00");
    EXPECT_TRUE(list->font().fixedPitch());
    // Closing hides the one window; showing it again brings the same one back.
    sub->close();
    // The same pointer must come back, so closing may not delete the subwindow.
    EXPECT_EQ(window.Show(), sub);
}

TEST(FrmResultsView, ListsShownAndPauseButtonsHidden) {
    App();
    FrmResults form;
    QMdiArea area;
    FrmResultsWindow window(form, &area);
    QMdiSubWindow* sub = window.Show();
    ASSERT_NE(sub, nullptr);
    auto* view = dynamic_cast<FrmResultsView*>(sub->widget());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Binding().Problems(), "");
    form.lstBest.AddItem("030.00 row");
    EXPECT_EQ(view->findChild<QListWidget*>("lstBest")->count(), 1);
    EXPECT_TRUE(view->findChild<QListWidget*>("lstBest")->font().fixedPitch());
    // The area itself is never shown, so isVisible() would be false for every control.
    // isVisibleTo(view) asks whether the control would appear once the view does, which tells a
    // hidden button from one that is merely not on screen yet.
    EXPECT_FALSE(view->findChild<QPushButton*>("cmdCont")->isVisibleTo(view));
    EXPECT_FALSE(view->findChild<QListWidget*>("lstBest2")->isVisibleTo(view));
    form.cmdCont.SetVisible(true);
    EXPECT_TRUE(view->findChild<QPushButton*>("cmdCont")->isVisibleTo(view));
    EXPECT_EQ(window.Show(), sub);
}

TEST(FrmResultsView, ControlsScaleWithTheWindowSoCaptionsShowWhole) {
    App();
    FrmResults form;
    FrmResultsView view(form);
    view.resize(1600, 1000);
    view.show();
    // Lets the pending resize and layout events run; before that the widgets may still have their
    // old geometry.
    QCoreApplication::processEvents();
    // The lists take the window's width as the design's lists take the design's.
    EXPECT_GE(view.findChild<QListWidget*>("lstBest")->width(), 1580);
    EXPECT_GE(view.findChild<QListWidget*>("lstResults")->geometry().bottom(), 700);
    for (const char* name : {"Label1", "Label2", "Label3", "lblCurrGen", "lblCurrPop"}) {
        const auto* label = view.findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        // The size hint is the room the caption needs, so a narrower label would cut its text off.
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
    }
}

TEST(FrmResultsView, DiversityCaptionClearOfItsListAndButtons) {
    App();
    FrmResults form;
    // The pause buttons start hidden, so they are shown here to test the layout at its most
    // crowded.
    form.cmdCont.SetVisible(true);
    form.cmdStop.SetVisible(true);
    FrmResultsView view(form);
    // At the design's own size and maximised on a large screen.
    for (const QSize size : {view.minimumSize(), QSize(1600, 1000)}) {
        view.resize(size);
        view.show();
        QCoreApplication::processEvents();
        const auto* label = view.findChild<QLabel*>("Label3");
        // The area the text needs, cut to the label's own size. The label may be wider than its
        // caption, and its empty part may lie over a neighbour without hiding anything.
        const QRect caption(label->pos(), label->sizeHint().boundedTo(label->size()));
        EXPECT_GE(label->width(), label->sizeHint().width()) << size.width();
        for (const char* name : {"lstDiversity", "cmdCont", "cmdStop"}) {
            const auto* w = view.findChild<QWidget*>(name);
            EXPECT_FALSE(caption.intersects(w->geometry())) << name << " at " << size.width();
        }
        const auto* list = view.findChild<QWidget*>("lstDiversity");
        EXPECT_FALSE(list->geometry().intersects(view.findChild<QWidget*>("cmdCont")->geometry()))
            << size.width();
    }
}

TEST(FrmGenView, OkEndsTheModalDisplayWithTheChoices) {
    App();
    FrmGen form;
    form.cboGen.AddItem("Current Generation");
    form.cboGen.AddItem("Generation 1");
    form.cboGen.SetListIndex(0);
    // ShowFrmGenModal does not return until the dialog ends, so the person's actions are queued
    // beforehand. The zero timer fires once the dialog's own event loop is running.
    QTimer::singleShot(0, [&form] {
        // The person picks "Generation 1" in the dialog's combo box.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // Top-level widgets can include hidden ones and those of other tests, so only the
            // visible dialog is used.
            if (top->objectName() != "frmGen" || !top->isVisible()) continue;
            if (auto* combo = top->findChild<QComboBox*>("cboGen")) {
                combo->setCurrentIndex(1);
                // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so
                // the signal is sent by hand as a real choice would.
                emit combo->activated(1);
            }
        }
        form.chkCreateGenFNU.SetValue(1);
        // Pressing OK ends the modal display; without it the call below would never return and the
        // test would hang.
        form.cmdGen.Press();
    });
    ShowFrmGenModal(form, nullptr);
    EXPECT_EQ(form.chkCreateGenFNU.Value(), 1);
    // Read from the form after the dialog has ended: entry 1 replaces the entry 0 selected before
    // it opened, so the choice made in the widget has reached the form.
    EXPECT_EQ(form.cboGen.Text(), "Generation 1");
}

} // namespace
} // namespace kv
