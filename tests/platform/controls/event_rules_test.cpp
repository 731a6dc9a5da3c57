// Which handler runs when a value is set by code or by the person, changed or not.
#include "platform/controls/controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace kv {
namespace {

struct Log {
    std::vector<std::string> events;
    std::string Joined() const {
        std::string s;
        for (auto& e : events) s += (s.empty() ? "" : ",") + e;
        return s;
    }
};

struct RuleCase {
    const char* what;
    bool byPerson;
    bool changes;
    const char* expected;
};

/// Names the case in test listings.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.what;
}

class TextRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(TextRules, ChangeRunsOnEveryChangeOnly) {
    const RuleCase& rc = GetParam();
    TextBox box(nullptr, "txtBox");
    box.SetText("12");
    Log log;
    box.Change = [&] { log.events.push_back("Change"); };
    box.LostFocus = [&] { log.events.push_back("LostFocus"); };
    std::string next = rc.changes ? "13" : "12";
    if (rc.byPerson) {
        box.TypeText(next);
        box.PersonLeaves();
    } else {
        box.SetText(next);
    }
    EXPECT_EQ(log.Joined(), rc.expected);
    EXPECT_EQ(box.Text(), next);
}

INSTANTIATE_TEST_SUITE_P(All, TextRules,
                         ::testing::Values(RuleCase{"code, changed", false, true, "Change"},
                                           RuleCase{"code, same", false, false, ""},
                                           RuleCase{"person, changed", true, true,
                                                    "Change,LostFocus"},
                                           RuleCase{"person, same", true, false, "LostFocus"}));

class ClickRules : public ::testing::TestWithParam<RuleCase> {};

// Each kind of control under the same four cases: Click only when the value changes.
TEST_P(ClickRules, CheckBox) {
    const RuleCase& rc = GetParam();
    CheckBox chk(nullptr, "chk");
    Log log;
    chk.Click = [&] { log.events.push_back("Click"); };
    if (rc.byPerson) {
        // A person's click always changes the value; a disabled box takes none.
        if (!rc.changes) chk.SetEnabled(false);
        chk.PersonClick();
    } else {
        chk.SetValue(rc.changes ? 1 : 0);
    }
    EXPECT_EQ(log.Joined(), rc.changes ? "Click" : "");
}

TEST_P(ClickRules, OptionButton) {
    const RuleCase& rc = GetParam();
    OptionGroup group;
    OptionButton a(nullptr, "optA"), b(nullptr, "optB");
    group.Add(a);
    group.Add(b);
    a.SetValue(true);
    Log log;
    a.Click = [&] { log.events.push_back("ClickA"); };
    b.Click = [&] { log.events.push_back("ClickB"); };
    OptionButton& target = rc.changes ? b : a;
    if (rc.byPerson)
        target.PersonSelect();
    else
        target.SetValue(true);
    EXPECT_EQ(log.Joined(), rc.changes ? "ClickB" : "");
    EXPECT_EQ(a.Value(), !rc.changes);
    EXPECT_EQ(b.Value(), rc.changes);
    EXPECT_EQ(group.Selected(), &target);
}

TEST_P(ClickRules, ListBox) {
    const RuleCase& rc = GetParam();
    ListBox lst(nullptr, "lst");
    lst.AddItem("A");
    lst.AddItem("B");
    lst.SetListIndex(0);
    Log log;
    lst.Click = [&] { log.events.push_back("Click"); };
    int next = rc.changes ? 1 : 0;
    if (rc.byPerson)
        lst.PersonClick(next);
    else
        lst.SetListIndex(next);
    EXPECT_EQ(log.Joined(), rc.changes ? "Click" : "");
    EXPECT_EQ(lst.Text(), rc.changes ? "B" : "A");
}

TEST_P(ClickRules, ComboBox) {
    const RuleCase& rc = GetParam();
    ComboBox cbo(nullptr, "cbo");
    cbo.SetStyle(ComboBox::DropDownList);
    cbo.AddItem("One");
    cbo.AddItem("Two");
    cbo.SetListIndex(0);
    Log log;
    cbo.Click = [&] { log.events.push_back("Click"); };
    cbo.Change = [&] { log.events.push_back("Change"); };
    int next = rc.changes ? 1 : 0;
    if (rc.byPerson)
        cbo.PersonPick(next);
    else
        cbo.SetListIndex(next);
    EXPECT_EQ(log.Joined(), rc.changes ? "Click" : "");
    EXPECT_EQ(cbo.Text(), rc.changes ? "Two" : "One");
}

TEST_P(ClickRules, TabStrip) {
    const RuleCase& rc = GetParam();
    TabStrip tab(nullptr, "tabMain");
    tab.SetTabs(3);
    Log log;
    tab.Click = [&](int previous) { log.events.push_back("Click" + std::to_string(previous)); };
    int next = rc.changes ? 2 : 0;
    if (rc.byPerson)
        tab.PersonChoose(next);
    else
        tab.SetTab(next);
    EXPECT_EQ(log.Joined(), rc.changes ? "Click0" : "");
}

INSTANTIATE_TEST_SUITE_P(All, ClickRules,
                         ::testing::Values(RuleCase{"code, changed", false, true, ""},
                                           RuleCase{"code, same", false, false, ""},
                                           RuleCase{"person, changed", true, true, ""},
                                           RuleCase{"person, same", true, false, ""}));

TEST(TextBoxRules, MaxLengthLimitsOnlyTyping) {
    TextBox box(nullptr, "txtSym");
    box.SetMaxLength(5);
    box.SetText("ABCDEFG");
    EXPECT_EQ(box.Text(), "ABCDEFG");
    box.TypeText("VFINXX");
    EXPECT_EQ(box.Text(), "VFINX");
}

TEST(TextBoxRules, MaxLengthNeverSplitsATypedLetter) {
    TextBox box(nullptr, "txtTitle");
    box.SetMaxLength(3);
    box.TypeText("ab\xC3\xA9x"); // "abéx": a cut after 3 bytes falls inside "é"
    EXPECT_EQ(box.Text(), "ab");
}

// A box of one line keeps no line break the person puts in, wherever it stands and of either
// kind, before MaxLength cuts; one that holds lines keeps them. A text that differs only by
// its line breaks changes nothing.
TEST(TextBoxRules, ABoxOfOneLineKeepsNoLineBreak) {
    const struct {
        const char* put;
        const char* oneLine;
    } cases[] = {{"25\r\n", "25"},       {"25\n", "25"},           {"25\r", "25"},
                 {"\r\n25", "25"},       {"2\r\n5\r\n", "25"},     {"\r\n", ""},
                 {"1 5\t\r\n", "1 5\t"}, {"ABCDEFG\r\n", "ABCDE"}, {"AB\r\nCDEFG", "ABCDE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.put);
        TextBox box(nullptr, "txt");
        box.SetMaxLength(5);
        int changes = 0;
        box.Change = [&] { ++changes; };
        EXPECT_EQ(box.TypeText(c.put), c.oneLine);
        EXPECT_EQ(changes, std::string(c.oneLine).empty() ? 0 : 1);
        box.TypeText(std::string(c.oneLine) + "\n");
        EXPECT_EQ(changes, std::string(c.oneLine).empty() ? 0 : 1);

        TextBox lines(nullptr, "txtLines");
        lines.SetMultiLine(true);
        EXPECT_EQ(lines.TypeText(c.put), c.put);
    }
}

TEST(TextBoxRules, LockedOrDisabledBoxIgnoresTyping) {
    TextBox box(nullptr, "txt");
    box.SetText("1");
    int changes = 0;
    box.Change = [&] { ++changes; };
    box.SetLocked(true);
    box.TypeText("2");
    box.SetLocked(false);
    box.SetEnabled(false);
    box.TypeText("3");
    EXPECT_EQ(box.Text(), "1");
    EXPECT_EQ(changes, 0);
}

TEST(TextBoxRules, KeyUpCarriesKeyAndShift) {
    TextBox box(nullptr, "txt");
    int key = 0, shift = -1;
    box.KeyUp = [&](int k, int s) {
        key = k;
        shift = s;
    };
    box.PersonKeyUp(13, 1);
    EXPECT_EQ(key, 13);
    EXPECT_EQ(shift, 1);
}

// A text the person put in with no key (pasted or dropped with the mouse) is taken once, as
// a key release would take it, when the box is left or a command takes the window's texts.
TEST(TextBoxRules, ATextThatCameWithNoKeyIsTakenOnceWhenLeftOrReadByACommand) {
    struct Case {
        const char* what;
        std::function<void(TextBox&)> edit;
        bool ownTake;       // the box names its own way to take such a text
        bool byCommand;     // a command takes the window's texts, else the box is left
        const char* events; // handlers run by the take, then by a second take
    };
    const Case cases[] = {
        {"pasted, left", [](TextBox& b) { b.TypeText("12/31/2019"); }, false, false,
         "KeyUp 0,LostFocus|LostFocus"},
        {"pasted, read by a command", [](TextBox& b) { b.TypeText("12/31/2019"); }, false, true,
         "KeyUp 0|"},
        {"pasted, own take, left", [](TextBox& b) { b.TypeText("12/31/2019"); }, true, false,
         "Take,LostFocus|LostFocus"},
        {"pasted, own take, read by a command", [](TextBox& b) { b.TypeText("12/31/2019"); }, true,
         true, "Take|"},
        {"typed, left",
         [](TextBox& b) {
             b.TypeText("12/31/2019");
             b.PersonKeyUp('9', 0);
         },
         false, false, "LostFocus|LostFocus"},
        {"typed, read by a command",
         [](TextBox& b) {
             b.TypeText("12/31/2019");
             b.PersonKeyUp('9', 0);
         },
         false, true, "|"},
        {"pasted, then set by code",
         [](TextBox& b) {
             b.TypeText("12/31/2019");
             b.SetText("01/03/2000");
         },
         false, true, "|"},
        {"pasted the text it held", [](TextBox& b) { b.TypeText(b.Text()); }, false, true, "|"},
        {"set by code only", [](TextBox& b) { b.SetText("12/31/2019"); }, false, true, "|"},
        // A key still down is typing: a command takes nothing of it, leaving completes it.
        {"typed, key still down, read by a command",
         [](TextBox& b) {
             b.PersonKeyDown();
             b.TypeText("12/31/2019");
         },
         false, true, "|"},
        {"typed, key still down, left",
         [](TextBox& b) {
             b.PersonKeyDown();
             b.TypeText("12/31/2019");
         },
         false, false, "LostFocus|LostFocus"},
        {"pasted, then a key goes down, read by a command",
         [](TextBox& b) {
             b.TypeText("12/31/2019");
             b.PersonKeyDown();
         },
         false, true, "|"},
        {"typed with the key down, up again, then pasted",
         [](TextBox& b) {
             b.PersonKeyDown();
             b.TypeText("12/31/201");
             b.PersonKeyUp('1', 0);
             b.TypeText("12/31/2019");
         },
         false, true, "KeyUp 0|"},
    };
    for (const Case& c : cases) {
        Form form("frm");
        TextBox box(&form, "txtDate");
        box.SetText("04/29/2005");
        Log log;
        box.KeyUp = [&](int k, int) { log.events.push_back("KeyUp " + std::to_string(k)); };
        box.LostFocus = [&] { log.events.push_back("LostFocus"); };
        if (c.ownTake) box.KeylessTake = [&] { log.events.push_back("Take"); };
        c.edit(box);
        // Only a text that came with no key waits to be taken.
        const std::string events = c.events;
        EXPECT_EQ(box.HoldsKeylessText(), events.find("KeyUp 0") == 0 || events.find("Take") == 0)
            << c.what;
        log.events.clear();
        auto take = [&] {
            if (c.byCommand)
                TakeKeylessTexts(form);
            else
                box.PersonLeaves();
        };
        take();
        std::string got = log.Joined() + "|";
        log.events.clear();
        take();
        got += log.Joined();
        EXPECT_EQ(got, c.events) << c.what;
        EXPECT_FALSE(box.HoldsKeylessText()) << c.what;
    }
}

TEST(OptionRules, ClearingByCodeRunsNoClick) {
    OptionGroup group;
    OptionButton a(nullptr, "optA");
    group.Add(a);
    a.SetValue(true);
    int clicks = 0;
    a.Click = [&] { ++clicks; };
    a.SetValue(false);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(group.Selected(), nullptr);
}

TEST(TabRules, DisablingTheCurrentTabRunsNoClickAndKeepsIt) {
    TabStrip tab(nullptr, "tabMain");
    tab.SetTabs(7);
    tab.SetTab(6);
    int clicks = 0;
    tab.Click = [&](int) { ++clicks; };
    tab.SetTabEnabled(6, false);
    EXPECT_EQ(tab.Tab(), 6);
    tab.PersonChoose(6);
    tab.SetTab(1);
    tab.PersonChoose(6); // a disabled tab cannot be chosen by the person
    EXPECT_EQ(tab.Tab(), 1);
    EXPECT_EQ(clicks, 1);
}

TEST(SpinRules, DisabledOrHiddenSpinRaisesNothing) {
    SpinButton spn(nullptr, "spn");
    int ups = 0, downs = 0;
    spn.SpinUp = [&] { ++ups; };
    spn.SpinDown = [&] { ++downs; };
    spn.PressUp();
    spn.PressDown();
    spn.SetEnabled(false);
    spn.PressUp();
    spn.SetEnabled(true);
    spn.SetVisible(false);
    spn.PressDown();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 1);
}

// A press that comes while the arrow's own step is under way (its message up) is no step.
TEST(SpinRules, APressWhileTheArrowsOwnStepRunsRaisesNothing) {
    SpinButton spn(nullptr, "spn");
    int ups = 0, downs = 0;
    spn.SpinUp = [&] {
        ++ups;
        spn.PressUp(); // the arrow's repeat, while its message is up
        spn.PressDown();
    };
    spn.SpinDown = [&] { ++downs; };
    spn.PressUp();
    spn.PressDown();
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(downs, 1);
}

TEST(VisibleEnabled, AreTheControlsOwnFlags) {
    Form form("frm");
    Frame fra(&form, "fraStops");
    CheckBox chk(&form, "chkStop");
    fra.SetVisible(false);
    fra.SetEnabled(false);
    EXPECT_TRUE(chk.Visible());
    EXPECT_TRUE(chk.Enabled());
}

} // namespace
} // namespace kv
