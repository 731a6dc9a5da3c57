// The optimizer's Start and its evaluations ask the Top % group's count as Execute does: a
// set-up whose every individual makes a group no run holds is refused at Start naming the box,
// an individual whose own group overflows is refused as Execute refuses it, and no run ends in
// an overflow. The lowest POP is judged as the Single the run keeps.
#include "app/run_session.h"
#include "platform/runtime/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace kv {
namespace {

void Type(TextBox& box, const std::string& text) {
    box.TypeText(text);
    box.PersonKeyUp('0', 0);
    box.PersonLeaves();
}

// A range's two boxes typed in the order that never leaves the lowest above the highest.
void TypeRange(TextBox& least, TextBox& most, const std::string& low, const std::string& high) {
    if (Val(low) <= Val(most.Text())) {
        Type(least, low);
        Type(most, high);
    } else {
        Type(most, high);
        Type(least, low);
    }
}

struct Started {
    Long evaluated = 0;
    std::string refusedByExecute;
    std::vector<std::string> said;
};

Started StartWith(const std::function<void(OptionScreens&)>& setUp) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    s.onBeforeStart = [&] { setUp(p.Options()); };
    s.StopPast(8);
    s.RunOptimizer();
    return {p.Run().EvaluationCount, p.Optimizer().state.ExecuteRefused, s.ui().MessageTexts()};
}

std::string All(const Started& o) {
    std::string all;
    for (const std::string& m : o.said) all += "\n  " + m;
    return all;
}

std::string ErrorIn(const Started& o) {
    for (const std::string& m : o.said)
        if (m.find("rror has occurred") != std::string::npos ||
            m.find("Overflow") != std::string::npos)
            return m;
    return {};
}

// "Adjust" on "Yes" over the index FUNDC and its EMA of 5 days, the Top % and its factor each
// from its lowest to its highest, the money market excluded from the ranking or not.
void TopGroup(OptionScreens& o, const std::string& topLeast, const std::string& topMost,
              const std::string& factorLeast, const std::string& factorMost, bool exclude = false) {
    FrmOpt4& o4 = o.frmOpt4();
    o4.optAdjust[0].PersonSelect();
    for (TextBox* index : {&o4.txtAdjIndex, &o4.txtAdjIndex2, &o4.txtAdjIndex3})
        Type(*index, "FUNDC");
    for (TextBox* b : {&o4.txtAdjEmamin, &o4.txtadjemamax, &o4.txtAdjemamin2, &o4.txtAdjemamax2,
                       &o4.txtAdjemamin3, &o4.txtAdjemamax3})
        Type(*b, "5");
    TypeRange(o4.txttoppctmin, o4.txttoppctmax, topLeast, topMost);
    TypeRange(o4.txtAdjPctmin3, o4.txtAdjPctMax3, factorLeast, factorMost);
    o4.optEXmmkt[exclude ? 0 : 1].PersonSelect();
}

// Top % -50 of the family's three funds and the money market times a factor of a million: no
// individual's group is a count a run holds. Start refuses, naming the factor's box.
TEST(TopGroupStart, EveryIndividualsGroupPastWhatARunHoldsIsRefusedAtStart) {
    const Started o =
        StartWith([](OptionScreens& s) { TopGroup(s, "-50", "-50", "1000000", "1000000"); });
    EXPECT_EQ(ErrorIn(o), "") << All(o);
    EXPECT_EQ(o.evaluated, 0);
    ASSERT_FALSE(o.said.empty());
    EXPECT_EQ(
        o.said.back().rfind("The lowest Adjust Top % Pct on the Options screen is 1000000", 0), 0u)
        << All(o);
}

// Factors from 0 to 30000: the individuals of small factors run, those whose group
// overflows are refused as Execute refuses them; none ends in an error.
TEST(TopGroupStart, AnIndividualWhoseGroupOverflowsIsRefusedAsExecuteRefusesIt) {
    const Started o = StartWith([](OptionScreens& s) { TopGroup(s, "-50", "-50", "0", "30000"); });
    EXPECT_EQ(ErrorIn(o), "") << All(o);
    EXPECT_GT(o.evaluated, 0) << All(o);
}

// With the money market excluded from every ranking, the three funds alone are counted: a
// factor whose group of three fits runs, though the four funds loaded would not hold it.
TEST(TopGroupStart, AMoneyMarketExcludedFromTheRankingIsNotCounted) {
    for (const bool exclude : {true, false}) {
        SCOPED_TRACE(exclude);
        const Started o = StartWith([exclude](OptionScreens& s) {
            TopGroup(s, "-100", "-100", "10000", "10000", exclude);
        });
        EXPECT_EQ(ErrorIn(o), "") << All(o);
        EXPECT_EQ(o.evaluated > 0, exclude) << All(o);
    }
}

// The least POP the strategy screen runs, as the Single the run keeps, is no refusal at Start.
TEST(TopGroupStart, TheLeastPopIsJudgedAsTheSingleTheRunKeeps) {
    const Started o = StartWith([](OptionScreens& s) {
        FrmOpt4& o4 = s.frmOpt4();
        if (o4.chkPOP.Value() != 1) o4.chkPOP.PersonClick();
        TypeRange(o4.txtpopmin, o4.txtpopmax, "5.5511157E-17", "5.5511157E-17");
    });
    EXPECT_EQ(ErrorIn(o), "") << All(o);
    EXPECT_GT(o.evaluated, 0) << All(o);
    for (const std::string& m : o.said) EXPECT_EQ(m.find("POP"), std::string::npos) << m;
}

} // namespace
} // namespace kv
