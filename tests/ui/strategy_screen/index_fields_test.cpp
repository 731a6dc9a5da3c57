// The symbol fields looked up in the data service, the adjust factors that lengthen the
// look-back, and the merged systems' names and weights.
#include "services_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kv {
namespace {

// Drives the strategy screen the way a person would, setting a box's text or clicking a tick box,
// then compares the texts, messages and focus counts that the screen's own handlers leave behind.
// The inherited services screen supplies the form, the fake data service with its log of calls and
// the fake user interface. Messages pile up in that interface, so table-driven tests assign a
// fresh one before each case. Ticks are state too: the adjust, weight and name checks act only
// while their box is ticked.
class IndexFields : public ::testing::Test, protected test::ServicesScreen {
protected:
    IndexFields() { ui.SetDefaultMessageAnswer(MessageAnswer::Ok); }
    void Leave(TextBox& box, const std::string& typed) {
        box.SetText(typed);
        box.PersonLeaves();
    }
    // Matches the whole logged call, so case and blanks count: text typed as " sp-cp " has to
    // reach the service as "SP-CP".
    bool Asked(const std::string& symbol) const {
        const std::string call = "FTisFTIssue " + symbol;
        return std::find(service.calls.begin(), service.calls.end(), call) != service.calls.end();
    }
};

TEST_F(IndexFields, IndexSymbolsTheServiceKnowsStayAsTyped) {
    for (TextBox* box :
         {&f.txtAdjustIndex, &f.txtAdjustIndex2, &f.txtAdjustIndex3, &f.txtAlphaIndex}) {
        SCOPED_TRACE(box->Name());
        Leave(*box, " sp-cp ");
        EXPECT_EQ(box->Text(), " sp-cp ");
    }
    EXPECT_TRUE(Asked("SP-CP"));
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(IndexFields, AnUnknownIndexIsEmptiedWithAMessageAndKeepsTheFocus) {
    // The message quotes the symbol as looked up, trimmed and in upper case: "XX " gives "XX". An
    // empty box is looked up too, which is why its message starts with a blank.
    const struct {
        TextBox* box;
        const char* typed;
        const char* message;
    } cases[] = {
        {&f.txtAdjustIndex, "nope", "NOPE is not a FastTrack fund"},
        {&f.txtAdjustIndex2, "XX ", "XX is not a FastTrack fund"},
        {&f.txtAdjustIndex3, "", " is not a FastTrack fund"},
        {&f.txtAlphaIndex, "qqq", "QQQ is not a FastTrack fund"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box->Name());
        FakeUserInterface fresh;
        fresh.SetDefaultMessageAnswer(MessageAnswer::Ok);
        // The assignment replaces the default answer along with the old messages, so the answer
        // has to be set on the fresh object first.
        ui = fresh;
        CountFocus(*c.box);
        c.box->SetText(c.typed);
        c.box->PersonLeaves();
        EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{c.message});
        EXPECT_EQ(c.box->Text(), "");
        EXPECT_EQ(focus[c.box->Key()], 1);
    }
}

TEST_F(IndexFields, AdjustFactorsRaiseTheStartDayOnlyWhileAdjustIsTicked) {
    f.txtBuymax.SetText("29");
    f.txtSelmax.SetText("50");
    f.txtDayone2.SetText("40");
    Leave(f.txtAdjustPct, "2");
    // Unticked, the factor is ignored; ticked, the same 2 would ask for day 59.
    EXPECT_EQ(f.txtDayone2.Text(), "40");
    f.chkAdjust.SetValue(1);
    Leave(f.txtAdjustPct, "2");
    EXPECT_EQ(f.txtDayone2.Text(), "59"); // 2 x 29 + 1
    Leave(f.txtAdjustPct2, "1.5");
    EXPECT_EQ(f.txtDayone2.Text(), "76"); // 1.5 x 50 + 1
    // .5 x 29 + 1 is 15.5, below the 76 already reached, so the start day stays.
    Leave(f.txtAdjustPct, ".5");
    EXPECT_EQ(f.txtDayone2.Text(), "76"); // never lowered
}

// One case: the ticks and weights put on the screen, the box that is left, and the texts and
// messages expected afterwards, in order.
struct Weights {
    const char* name;
    bool sys1, sys2;
    const char* w1;
    const char* w2;
    int leaving; // 1 or 2
    const char* want1;
    const char* want2;
    std::vector<std::string> messages;
};

TEST_F(IndexFields, MergedSystemWeights) {
    const std::string sum = "System 1 weight + System 2 weight must be <= 100";
    // Each weight is bounded before the sum is tested. With both ticked, 150 and 10 first become
    // 100 and 10; 110 is still too much, so the box being left drops to 0 and the other keeps its
    // value. With system 2 unticked the sum is not tested and 100 stays.
    const Weights cases[] = {
        {"sum above 100, leaving the second", true, true, "60", "50", 2, "60", "0", {sum}},
        {"sum above 100, leaving the first", true, true, "60", "50", 1, "0", "50", {sum}},
        {"above 100, then the sum",
         true,
         true,
         "150",
         "10",
         1,
         "0",
         "10",
         {"System 1 weight must be <= 100", sum}},
        {"above 100 alone",
         true,
         false,
         "150",
         "10",
         1,
         "100",
         "10",
         {"System 1 weight must be <= 100"}},
        {"second above 100",
         false,
         true,
         "90",
         "101",
         2,
         "90",
         "100",
         {"System 2 weight must be <= 100"}},
        {"below 0", true, false, "-5", "0", 1, "0", "0", {"System 1 weight must be > 0"}},
        {"0 passes", true, true, "0", "100", 1, "0", "100", {}},
        {"not a number reads 0", true, true, "abc", "100", 1, "abc", "100", {}},
        {"unticked system is not checked", false, false, "500", "0", 1, "500", "0", {}},
        {"sum exactly 100", true, true, "40", "60", 2, "40", "60", {}},
    };
    for (const Weights& c : cases) {
        SCOPED_TRACE(c.name);
        // Known names and zero weights go in before the ticks, so nothing left from the previous
        // case can upset a check.
        f.txtSys1Name.SetText("SP-CP");
        f.txtSys2Name.SetText("SP-CP");
        f.txtSys1Weight.SetText("0");
        f.txtSys2Weight.SetText("0");
        f.chkSys1.SetValue(c.sys1 ? 1 : 0);
        f.chkSys2.SetValue(c.sys2 ? 1 : 0);
        f.txtSys1Weight.SetText(c.w1);
        f.txtSys2Weight.SetText(c.w2);
        FakeUserInterface fresh;
        fresh.SetDefaultMessageAnswer(MessageAnswer::Ok);
        // Swapped in after the set-up, so only messages caused by leaving the box are compared.
        ui = fresh;
        (c.leaving == 1 ? f.txtSys1Weight : f.txtSys2Weight).PersonLeaves();
        EXPECT_EQ(f.txtSys1Weight.Text(), c.want1);
        EXPECT_EQ(f.txtSys2Weight.Text(), c.want2);
        EXPECT_EQ(ui.MessageTexts(), c.messages);
    }
}

TEST_F(IndexFields, TickingASystemChecksItsNameThenItsWeight) {
    CountFocus(f.txtSys1Name);
    f.txtSys1Name.SetText("");
    f.chkSys1.PersonClick();
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"System 1 Name is not valid"});
    EXPECT_EQ(focus["txtSys1Name"], 1);

    FakeUserInterface fresh;
    fresh.SetDefaultMessageAnswer(MessageAnswer::Ok);
    ui = fresh;
    f.txtSys2Name.SetText("");
    f.txtSys2Weight.SetText("120");
    f.chkSys2.PersonClick();
    // A bad name does not stop the weight check: both messages appear, name first, and 120 is cut
    // to 100.
    EXPECT_EQ(ui.MessageTexts(), (std::vector<std::string>{"System 2 Name is not valid",
                                                           "System 2 weight must be <= 100"}));
    EXPECT_EQ(f.txtSys2Weight.Text(), "100");

    // Unticking checks nothing.
    ui = fresh;
    // Both boxes were ticked by the clicks above and both names are still empty, so a name check
    // would show a message here.
    f.chkSys1.PersonClick();
    f.chkSys2.PersonClick();
    EXPECT_TRUE(ui.MessageTexts().empty());
}

TEST_F(IndexFields, MergedSystemNames) {
    // System 2 stays unticked throughout; the last step relies on that.
    f.chkSys1.SetValue(1);
    FakeUserInterface fresh;
    fresh.SetDefaultMessageAnswer(MessageAnswer::Ok);

    ui = fresh;
    Leave(f.txtSys1Name, "funda");
    EXPECT_EQ(f.txtSys1Name.Text(), "funda");
    EXPECT_TRUE(ui.MessageTexts().empty());

    ui = fresh;
    CountFocus(f.txtSys1Name);
    Leave(f.txtSys1Name, "zz9");
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"System 1 Name ZZ9 is not a FastTrack fund"});
    EXPECT_EQ(f.txtSys1Name.Text(), "");
    EXPECT_EQ(focus["txtSys1Name"], 1);

    // Blanks are not empty: they are looked up as an empty symbol.
    ui = fresh;
    Leave(f.txtSys1Name, "   ");
    // The two blanks in a row are the ones on either side of the empty symbol.
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<std::string>{"System 1 Name  is not a FastTrack fund"});

    // An unticked system's name is not checked.
    ui = fresh;
    Leave(f.txtSys2Name, "zz9");
    EXPECT_EQ(f.txtSys2Name.Text(), "zz9");
    EXPECT_TRUE(ui.MessageTexts().empty());
}

} // namespace
} // namespace kv
