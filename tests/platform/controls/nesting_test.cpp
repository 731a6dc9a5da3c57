// Handlers that set controls back re-enter themselves and must end.
#include "platform/controls/controls.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Nesting, ARefusalThatSetsTheBoxBackTerminates) {
    // A Change handler that refuses values above 100 and writes the ceiling back.
    TextBox box(nullptr, "txtBuyMin");
    int calls = 0;
    box.Change = [&] {
        ++calls;
        if (std::stoi(box.Text()) > 100) box.SetText("100");
    };
    box.TypeText("250");
    EXPECT_EQ(box.Text(), "100");
    EXPECT_EQ(calls, 2); // the person's change, then the set-back; the same value runs none
}

TEST(Nesting, ACheckBoxRefusalUnticksAndEnds) {
    CheckBox chk(nullptr, "chkStopLoss2", 3);
    int clicks = 0;
    chk.Click = [&] {
        ++clicks;
        if (chk.Value() == 1) chk.SetValue(0); // refused: the first range is off
    };
    chk.PersonClick();
    EXPECT_EQ(chk.Value(), 0);
    EXPECT_EQ(clicks, 2);
}

TEST(Nesting, TwoBoxesKeepingEachOtherInStepEnd) {
    TextBox date(nullptr, "txtStartDate"), day(nullptr, "txtStartDay");
    date.Change = [&] { day.SetText(date.Text() == "01/02/2000" ? "2" : "1"); };
    day.Change = [&] { date.SetText(day.Text() == "2" ? "01/02/2000" : "01/01/2000"); };
    date.SetText("01/02/2000");
    EXPECT_EQ(day.Text(), "2");
    EXPECT_EQ(date.Text(), "01/02/2000");
}

TEST(Nesting, AHandlerThatNeverSettlesRaisesErrorTwentyEight) {
    TextBox box(nullptr, "txt");
    int n = 0;
    box.Change = [&] { box.SetText(std::to_string(++n)); };
    try {
        box.SetText("start");
        FAIL() << "no error";
    } catch (const ControlError& e) {
        EXPECT_EQ(e.Number(), 28);
    }
    EXPECT_EQ(n, Control::MaxNesting);
    // The guard unwinds: the box works normally afterwards.
    box.Change = nullptr;
    box.SetText("ok");
    EXPECT_EQ(box.Text(), "ok");
}

} // namespace
} // namespace kv
