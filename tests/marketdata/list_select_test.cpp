// Selecting lines by code and moving to a typed prefix, in list and combo boxes.
#include "marketdata/list_select.h"

#include "market_fixture.h"

#include "platform/controls/combo_box.h"
#include "platform/controls/list_box.h"
#include "platform/controls/text_box.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

std::vector<int> SelectedLines(const ListBox& list) {
    std::vector<int> lines;
    for (int i = 0; i < list.ListCount(); ++i)
        if (list.Selected(i)) lines.push_back(i);
    return lines;
}

class ByCode : public ::testing::Test {
protected:
    void SetUp() override {
        list_.SetMultiSelect(2);
        for (const char* line :
             {"GROWTH   Growth", "INCOME   Income", "income2  Income 2", "VALUE    Value"})
            list_.AddItem(line);
    }
    ListBox list_{nullptr, "lstNames"};
};

TEST_F(ByCode, EveryMatchSelectedAndTheLastCurrent) {
    list_.SetSelected(0, true);
    SelectListItemByCode(list_, "income", 6);
    EXPECT_EQ(SelectedLines(list_), (std::vector<int>{1, 2}));
    EXPECT_EQ(list_.ListIndex(), 2);
    SelectListItemByCode(list_, "INCOME  ", 8); // the whole code: one line
    EXPECT_EQ(SelectedLines(list_), (std::vector<int>{1}));
    EXPECT_EQ(list_.ListIndex(), 1);
}

TEST_F(ByCode, BlankCodeSelectsNothingAndClearsEverySelection) {
    list_.SetSelected(0, true);
    list_.SetSelected(3, true);
    SelectListItemByCode(list_, "        ", 8);
    EXPECT_TRUE(SelectedLines(list_).empty());
}

TEST(ByCodeOneLine, MoneyMarketListSelectsTheFundBySymbol) {
    ListBox list(nullptr, "lstIndex");
    for (const char* line : {"MMKT1   Cash", "SP-CP   Index", "VMMXX   Prime"}) list.AddItem(line);
    SelectListItemByCode(list, "vmmxx", 5);
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(SelectedLines(list), std::vector<int>{2});
}

// A sorted list as the search boxes see it.
class ByPrefix : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* line : {"AAAAX", "VANGX", "VFIAX", "VFINX", "VGHCX", "ZZZZX"})
            list_.AddItem(line);
    }
    ListBox list_{nullptr, "lstIndex"};
};

TEST_F(ByPrefix, WalksForwardAndBackward) {
    struct Case {
        int current;
        std::string text;
        Integer direction;
        int expected;
    };
    const std::vector<Case> cases = {
        {0, "VF", 1, 2},    // first line that begins with VF
        {0, "vfin", 1, 3},  // case does not matter
        {0, "VFZ", 1, 3},   // none: the line before the first that sorts after (VGHCX)
        {0, "B", 1, 0},     // VANGX sorts after: the line before it
        {4, "ZZZZX", 1, 5}, // found at the end
        {5, "ZZZZY", 1, 5}, // the end reached: unchanged
        {0, "AAAAX", 1, 0}, // the current line itself
        {5, "VF", -1, 3},   // backward: the nearest line that begins with VF
        {5, "VFB", -1, 2},  // none: the line after the first that sorts before (VANGX)
        {2, "A", -1, 0},    // found at the start
        {1, "AA0", -1, 1},  // passes the first line: unchanged
        {-1, "VG", 1, 4},   // no current line: from the first
        {-1, "VG", -1, -1}, // no current line backward: nothing to walk
        {3, "", 1, 0},      // empty text: the first line
        {3, "", -1, 0},
    };
    for (const auto& c : cases) {
        list_.SetListIndex(c.current);
        SelectListItemByPrefix(list_, c.text, c.direction);
        EXPECT_EQ(list_.ListIndex(), c.expected)
            << "from " << c.current << " typing " << c.text << " direction " << c.direction;
    }
}

TEST(ByPrefixTilde, LeadingTildeSortsAsA) {
    ListBox list(nullptr, "lstNames");
    for (const char* line : {"~TILDE", "BBB", "CCC"}) list.AddItem(line, -1);
    list.SetListIndex(0);
    // "~T" reads as "AT", before "B": the walk goes on past it and stops at BBB.
    SelectListItemByPrefix(list, "B", 1);
    EXPECT_EQ(list.ListIndex(), 1);
    list.SetListIndex(0);
    SelectListItemByPrefix(list, "AZ", 1); // "AT" < "AZ", "BB" > "AZ": the line before BBB
    EXPECT_EQ(list.ListIndex(), 0);
}

TEST(ByPrefixOtherControls, ComboBoxWorksAndOtherControlsAreLeftAlone) {
    ComboBox combo(nullptr, "cboStrategy");
    combo.SetStyle(ComboBox::DropDownList);
    for (const char* line : {"Alpha", "Beta", "Gamma"}) combo.AddItem(line);
    combo.SetListIndex(0);
    SelectListItemByPrefix(combo, "ga", 1);
    EXPECT_EQ(combo.ListIndex(), 2);

    ListBox empty(nullptr, "lstNames");
    SelectListItemByPrefix(empty, "", 1);
    EXPECT_EQ(empty.ListIndex(), -1);

    TextBox box(nullptr, "txtNames");
    box.SetText("keep");
    SelectListItemByPrefix(box, "x", 1);
    EXPECT_EQ(box.Text(), "keep");
}

} // namespace
} // namespace kv
