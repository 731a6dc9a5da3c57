// A list whose lines come and go between turns of the event loop (a run's paced turns) is
// painted with its lines at the next turn, however its lines changed.
#include "platform/controls/controls.h"
#include "platform/qtview/form_view.h"
#include "platform/qtview/painted_lines.h"
#include "qt_app.h"

#include <QListWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kv {
namespace {

// The form and its list carry the same names, "frmList" and "lstBest", that the test gives the Qt
// widgets it hands to FormView; change them together.
struct ListForm : Form {
    ListForm() : Form("frmList") {}
    ListBox lstBest{this, "lstBest"};
};

// Leaves ten lines whatever was there before, from "090.00 turn N" down to "081.00 turn N", so
// between refills the count stays the same and only the turn number differs.
void Refill(ListBox& list, int turn) {
    list.Clear();
    for (int i = 0; i < 10; ++i)
        list.AddItem("0" + std::to_string(90 - i) + ".00 turn " + std::to_string(turn));
}

struct Change {
    const char* name;
    std::function<void(ListForm&, int turn)> change;
};

// Each change runs three times on one form that starts with ten lines: adding ends at 13 and
// removing at 7, so the first line checked for text is there every time.
const Change Changes[] = {
    {"cleared and refilled", [](ListForm& f, int turn) { Refill(f.lstBest, turn); }},
    {"cleared and refilled while the form's views are held",
     [](ListForm& f, int turn) {
         // Lives to the end of the lambda, so the clear and all ten additions happen under the
         // hold, which ends before the event loop turns.
         ViewHold hold(f);
         Refill(f.lstBest, turn);
     }},
    {"refilled with redraw off",
     [](ListForm& f, int turn) {
         f.lstBest.SetRedraw(false);
         Refill(f.lstBest, turn);
         f.lstBest.SetRedraw(true);
     }},
    {"a line added first",
     [](ListForm& f, int turn) { f.lstBest.AddItem("099.00 turn " + std::to_string(turn), 0); }},
    {"the first line removed", [](ListForm& f, int) { f.lstBest.RemoveItem(0); }},
};

TEST(ListPaintsLines, EachTurnAfterAChangePaintsTheLines) {
    test::App();
    for (const Change& c : Changes) {
        ListForm form;
        QWidget root;
        root.setObjectName("frmList");
        new QVBoxLayout(&root);
        auto* lst = new QListWidget(&root);
        lst->setObjectName("lstBest");
        root.layout()->addWidget(lst);
        FormView view(form, &root);
        root.resize(400, 300);
        root.show();
        Refill(form.lstBest, 0);
        // Lets the first show and fill settle, so the check below proves text is painted before
        // any change is tried.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        ASSERT_GT(test::PaintedTextInFirstLine(lst), 0) << c.name;
        for (int turn = 1; turn <= 3; ++turn) {
            c.change(form, turn);
            // One turn, as a run gives the windows between its evaluations.
            QCoreApplication::processEvents();
            ASSERT_EQ(lst->count(), form.lstBest.ListCount()) << c.name;
            EXPECT_GT(test::PaintedTextInFirstLine(lst), 0) << c.name << ", turn " << turn;
        }
    }
}

} // namespace
} // namespace kv
