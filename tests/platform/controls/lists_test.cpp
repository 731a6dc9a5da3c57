// List and combo items: sorted order, selection bookkeeping, bad indexes.
#include "platform/controls/controls.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

std::vector<std::string> Lines(const ListBox& l) {
    std::vector<std::string> r;
    for (int i = 0; i < l.ListCount(); ++i) r.push_back(l.List(i));
    return r;
}

// Lines compare without regard to case, and an equal one goes after those already there, so
// "fdgrx" follows "FDGRX". NewIndex gives the place where the last added line, "SPCP", landed: 3.
TEST(ListBox, SortedKeepsUpperCaseOrder) {
    ListBox lst(nullptr, "lstNames");
    lst.SetSorted(true);
    for (const char* s : {"vfinx", "FDGRX", "_cash", "Vanguard", "fdgrx", "SP-CP", "SPCP"})
        lst.AddItem(s);
    // Upper-cased byte order: '-' (45) < 'C' (67); '_' (95) after the letters.
    EXPECT_EQ(Lines(lst), (std::vector<std::string>{"FDGRX", "fdgrx", "SP-CP", "SPCP", "Vanguard",
                                                    "vfinx", "_cash"}));
    EXPECT_EQ(lst.NewIndex(), 3);
}

TEST(ListBox, CurrentLineFollowsInsertsAndRemovals) {
    ListBox lst(nullptr, "lst");
    lst.AddItem("A");
    lst.AddItem("B");
    // "B" is current at 1. Inserting "Z" at 0 moves it to 2, and the index moves with it; removing
    // the current line itself leaves none current, which is -1.
    lst.SetListIndex(1);
    lst.AddItem("Z", 0);
    EXPECT_EQ(lst.ListIndex(), 2);
    EXPECT_EQ(lst.Text(), "B");
    lst.RemoveItem(2);
    EXPECT_EQ(lst.ListIndex(), -1);
}

TEST(ListBox, SeveralLineSelectionIsIndependentOfTheCurrentLine) {
    ListBox lst(nullptr, "lstFunds");
    lst.SetMultiSelect(1);
    for (const char* s : {"A", "B", "C", "D"}) lst.AddItem(s);
    int clicks = 0;
    lst.Click = [&] { ++clicks; };
    lst.SetSelected(0, true);
    lst.SetSelected(2, true);
    lst.SetSelected(2, true); // unchanged
    lst.SetListIndex(3);
    EXPECT_EQ(lst.SelCount(), 2);
    EXPECT_TRUE(lst.Selected(0));
    EXPECT_FALSE(lst.Selected(3));
    EXPECT_EQ(clicks, 3);
}

TEST(ListBox, BadIndexesRaiseTheRunTimesErrors) {
    ListBox lst(nullptr, "lst");
    lst.AddItem("A");
    EXPECT_THROW(lst.SetListIndex(1), ControlError);
    try {
        (void)lst.List(5);
    } catch (const ControlError& e) {
        EXPECT_EQ(e.Number(), 381);
    }
    EXPECT_THROW(lst.RemoveItem(3), ControlError);
}

TEST(ComboBox, ListStyleTextMustMatchALine) {
    ComboBox cbo(nullptr, "cboStrategy");
    cbo.SetStyle(ComboBox::DropDownList);
    cbo.AddItem("Rank Rank");
    cbo.AddItem("Rank Slope");
    int clicks = 0;
    cbo.Click = [&] { ++clicks; };
    cbo.SetText("rank slope");
    EXPECT_EQ(cbo.ListIndex(), 1);
    EXPECT_EQ(clicks, 1);
    try {
        cbo.SetText("Nonsense");
        FAIL();
    } catch (const ControlError& e) {
        EXPECT_EQ(e.Number(), 383);
    }
}

TEST(ComboBox, EditableTextRunsChangeNotClick) {
    ComboBox cbo(nullptr, "cboSym");
    cbo.AddItem("VFINX");
    int clicks = 0, changes = 0;
    cbo.Click = [&] { ++clicks; };
    cbo.Change = [&] { ++changes; };
    cbo.TypeText("VFI");
    cbo.TypeText("VFINX");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(cbo.ListIndex(), 0);
}

} // namespace
} // namespace kv
