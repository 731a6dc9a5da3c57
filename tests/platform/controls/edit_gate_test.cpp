// A person's edit of a box or switch is made through its window's edit gate, which may put
// back what it changed. A person's click on a cell or
// line a view still shows after it went finds nothing; a tab change asks the press gate.
#include "platform/controls/controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kv {
namespace {

// Checks how edits and clicks made by a person differ from changes made by code on a form's
// controls. The form logs its control handlers' calls in one shared event list, and a test's gate
// can log there too, so a single comparison covers both what ran and in what order. Person edits
// reach the gate as a callable that the gate must run itself; assignments from code bypass it.
// Clicks outside a grid or list, and tab changes a gate refuses, must leave no trace.
struct EditForm : Form {
    EditForm() : Form("frmEdit") {
        group.Add(optA);
        group.Add(optB);
        optA.SetValue(true);
        txtBox.SetText("20");
        txtBox.Change = [this] { events.push_back("change " + txtBox.Text()); };
        chkOn.Click = [this] { events.push_back("click " + std::to_string(chkOn.Value())); };
        optA.Click = [this] { events.push_back("optA"); };
        optB.Click = [this] { events.push_back("optB"); };
        events.clear();
    }
    TextBox txtBox{this, "txtBox"};
    CheckBox chkOn{this, "chkOn"};
    OptionButton optA{this, "optA"};
    OptionButton optB{this, "optB"};
    OptionGroup group;
    Grid grd{this, "grd"};
    ListBox lst{this, "lst"};
    TabStrip tabs{this, "tabs"};
    std::vector<std::string> events;
};

struct EditCase {
    const char* what;
    std::function<void(EditForm&)> edit;
    std::vector<std::string> events; // the gate's, then the control's own
    std::function<bool(EditForm&)> asBefore;
};

TEST(EditGate, APersonsEditRunsThroughTheGateWhichMayPutItBack) {
    const EditCase cases[] = {
        {"typed text",
         [](EditForm& f) { f.txtBox.TypeText("abc"); },
         {"gate txtBox", "change abc"},
         [](EditForm& f) { return f.txtBox.Text() == "20"; }},
        {"check box",
         [](EditForm& f) { f.chkOn.PersonClick(); },
         {"gate chkOn", "click 1"},
         [](EditForm& f) { return f.chkOn.Value() == 0; }},
        {"option button",
         [](EditForm& f) { f.optB.PersonSelect(); },
         {"gate optB", "optB"},
         [](EditForm& f) { return f.optA.Value() && !f.optB.Value(); }},
    };
    for (const EditCase& ec : cases)
        for (const bool admit : {true, false}) {
            SCOPED_TRACE(std::string(ec.what) + (admit ? ", admitted" : ", put back"));
            EditForm f;
            // The control's handler runs inside edit(), so its entry follows the gate's, and even
            // a put-back edit has already raised its event.
            f.EditGate = [&](const Control& c, const std::function<void()>& edit) {
                f.events.push_back("gate " + c.Key());
                // The state must be saved before edit() runs, or there would be nothing older to
                // put back.
                const FormState before = SaveFormState(f);
                edit();
                if (!admit) PutFormState(f, before);
            };
            ec.edit(f);
            // The same list is expected in both passes, so restoring the state must raise no
            // events: a "change 20" after "change abc" would fail here.
            EXPECT_EQ(f.events, ec.events);
            EXPECT_EQ(ec.asBefore(f), !admit);
        }
}

TEST(EditGate, WhatCodeChangesIsNotAsked) {
    EditForm f;
    int asked = 0;
    f.EditGate = [&](const Control&, const std::function<void()>& edit) {
        ++asked;
        edit();
    };
    f.txtBox.SetText("30");
    f.chkOn.SetValue(1);
    // Choosing optB logs only "optB"; optA losing its choice adds no entry.
    f.optB.SetValue(true);
    f.optB.PersonSelect(); // already chosen: no edit
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(f.events, (std::vector<std::string>{"change 30", "click 1", "optB"}));
}

TEST(EditGate, ClicksOnCellsAndLinesGoneFindNothing) {
    EditForm f;
    f.grd.SetRows(3);
    f.grd.SetCols(3);
    f.lst.AddItem("one");
    int clicks = 0;
    f.grd.Click = [&] { ++clicks; };
    // With three rows and columns the valid indexes are 0 to 2, so 3 is the first one past the
    // end.
    for (const auto& [r, c] : std::vector<std::pair<int, int>>{{-1, 1}, {3, 1}, {1, 3}, {9, 9}})
        EXPECT_NO_THROW(f.grd.PersonClick(r, c)) << r << "," << c;
    EXPECT_EQ(clicks, 0);
    f.grd.PersonClick(2, 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(f.grd.Row(), 2);
    // The only line has index 0, so both clicks miss and the selection stays at -1.
    EXPECT_NO_THROW(f.lst.PersonClick(1));
    EXPECT_NO_THROW(f.lst.PersonClick(-2));
    EXPECT_EQ(f.lst.ListIndex(), -1);
}

TEST(EditGate, ATabChangeAsksThePressGate) {
    EditForm f;
    f.tabs.SetTabs(3);
    std::vector<int> changes;
    f.tabs.Click = [&](int previous) { changes.push_back(previous); };
    bool admit = false;
    // Captured by reference, so flipping admit later changes the answer without setting a new
    // gate.
    f.PressGate = [&](const Control&) { return admit; };
    f.tabs.PersonChoose(2);
    EXPECT_EQ(f.tabs.Tab(), 0);
    admit = true;
    f.tabs.PersonChoose(2);
    EXPECT_EQ(f.tabs.Tab(), 2);
    // The handler receives the tab being left, 0; a single entry also proves the refused attempt
    // raised nothing.
    EXPECT_EQ(changes, std::vector<int>{0});
}

} // namespace
} // namespace kv
