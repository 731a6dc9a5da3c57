// The optimizer works with the values Start's whole check took: what Start must refuse, boxes
// the set-up does not read, and a person's edits during the run, typed key by key, followed
// once complete or refused with one message naming the box.
#include "app/run_session.h"
#include "marketdata/day_index.h"
#include "optimizer/settings/option_box_limits.h"
#include "platform/runtime/number_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

bool IsErrorBox(const std::string& text) {
    return text.find("rror has occurred") != std::string::npos ||
           text.find("Error is:") != std::string::npos;
}

std::vector<std::string> SaidFrom(Session& s, std::size_t before) {
    const std::vector<std::string>& all = s.ui().MessageTexts();
    return {all.begin() + long(before), all.end()};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Start pressed with the screens as `setUp` leaves them: refused with one message holding
// `words`, nothing evaluated; or (no words) run to its end without a message.
struct StartCase {
    const char* name;
    std::function<void(OptionScreens&)> setUp;
    std::vector<std::string> words;
};

TEST(RunValues, StartRefusesWhatTheRunCannotDoAndConvertsNoBoxItDoesNotRead) {
    const std::vector<StartCase> cases = {
        {"a money market fund no issue has, typed and not left",
         [](OptionScreens& o) { TypeKeys(o.frmOpt().txtMMKT, "RSVX"); },
         {"RSVX", "MMKT box of the Optimize Parameters screen"}},
        {"Force Short < Long that a robustness move breaks",
         [](OptionScreens& o) {
             FrmOpt& o1 = o.frmOpt();
             o1.chkStrategy.ForEach([](int i, CheckBox& c) { c.SetValue(i == 8 ? 1 : 0); });
             o1.chkBuySell.SetValue(0);
             o1.txtBuymin[8].SetText("15");
             o1.txtBuyMax[8].SetText("19");
             o1.txtSellMin[8].SetText("18");
             o1.txtSellMax[8].SetText("75");
             o1.chkEMAForce.SetValue(1);
             o.frmOpt3().chkMaxRobust.SetValue(1);
         },
         {"Force Short < Long", "Robust Factor"}},
        {"POP lowest no number under a ranking that weighs nothing by POP",
         [](OptionScreens& o) {
             o.frmOpt().chkStrategy.ForEach([](int i, CheckBox& c) { c.SetValue(i == 4); });
             o.frmOpt4().chkPOP.SetValue(1);
             TypeKeys(o.frmOpt4().txtpopmin, "12 abc");
         },
         {}},
        {"POP lowest of 300 digits under a ranking that weighs nothing by POP",
         [](OptionScreens& o) {
             o.frmOpt().chkStrategy.ForEach([](int i, CheckBox& c) { c.SetValue(i == 4); });
             o.frmOpt4().chkPOP.SetValue(1);
             o.frmOpt4().txtpopmin.TypeText(std::string(300, '7'));
             o.frmOpt4().txtpopmin.PersonLeaves();
         },
         {}},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        Session s(Disturb::Nothing);
        Program& p = s.program();
        s.onBeforeStart = [&] { c.setUp(p.Options()); };
        const std::size_t before = s.ui().MessageTexts().size();
        s.RunOptimizer();
        const std::vector<std::string> said = SaidFrom(s, before);
        for (const std::string& m : said) EXPECT_FALSE(IsErrorBox(m)) << m;
        if (c.words.empty()) {
            EXPECT_EQ(said, std::vector<std::string>{});
            EXPECT_GT(p.Run().EvaluationCount, 0);
        } else {
            ASSERT_EQ(said.size(), 1u) << Joined(said);
            for (const std::string& w : c.words) EXPECT_TRUE(Contains(said[0], w)) << said[0];
            EXPECT_EQ(p.Run().EvaluationCount, 0);
        }
        EXPECT_FALSE(p.Optimizer().state.RunActive);
    }
}

// Edits during the run, typed key by key: the keys on the way are not taken; a complete
// value that works is followed; one Start would refuse is put back with one message.
TEST(RunValues, EditsDuringARunAreTakenWhenCompleteThroughStartsWholeCheck) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "running");
        Session s(Disturb::Nothing);
        Program& p = s.program();
        OptionScreens& o = p.Options();
        FrmOpt& o1 = o.frmOpt();
        FrmOpt3& o3 = o.frmOpt3();
        FrmOpt4& o4 = o.frmOpt4();
        s.onBeforeStart = [&] { o4.OptBO[0].SetValue(true); }; // BOOM "Yes"
        auto runs = [&](const TextBox& box) {
            const auto* t = dynamic_cast<const TextBox*>(
                OptionScreenForm(*o.RunValues(), box.Owner() == &o1   ? 1
                                                 : box.Owner() == &o3 ? 3
                                                                      : 4)
                    .Find(box.Key()));
            return t ? t->Text() : std::string("?");
        };
        const std::size_t before = s.ui().MessageTexts().size();
        std::vector<std::string> refusals;
        auto said = [&] {
            std::vector<std::string> now = SaidFrom(s, before);
            return std::vector<std::string>(now.begin() + long(refusals.size()), now.end());
        };
        std::string end6; // six market days after the in-sample begin
        // The box, what the run goes on with and when it can be changed.
        const std::string mmktRefused =
            "The money market fund Z in the MMKT box of the Optimize Parameters screen is not in "
            "the data: no issue has that symbol, so every evaluation would stop for want of its "
            "prices.  The \"MMKT\" box on the Optimize Parameters screen keeps \"MMKT\", which "
            "the run goes on with; a value that works there can be typed at any time.";
        std::string boom;
        StepsAtTakes steps{s,
                           {[&] {
                                // BOOM Parameter 1 to 15 and Maximum Generations to 14, key by key.
                                boom = runs(o4.txtBOperiodmin);
                                o4.txtBOperiodmin.SetText("");
                                TypeKeys(o4.txtBOperiodmin, "15");
                                o3.txtMaxGens.SetText("");
                                TypeKeys(o3.txtMaxGens, "1");
                            },
                            [&] {
                                EXPECT_EQ(runs(o4.txtBOperiodmin), boom) << "taken on its way";
                                EXPECT_EQ(runs(o3.txtMaxGens), "2") << "a key on the way taken";
                                o4.txtBOperiodmin.PersonKeyUp(13, 0);
                                TypeKeys(o3.txtMaxGens, "14");
                                o3.txtMaxGens.PersonLeaves();
                            },
                            [&] {
                                EXPECT_EQ(runs(o4.txtBOperiodmin), "15");
                                EXPECT_EQ(runs(o3.txtMaxGens), "14");
                                EXPECT_EQ(said(), std::vector<std::string>{});
                                // The in-sample end six market days after its begin, typed as a
                                // date.
                                end6 = DayIndexDateText(p.Market(),
                                                        Integer(Val(o1.txtbegdate2.Text()) + 5));
                                o1.txtEndDate.SetText("");
                                TypeKeys(o1.txtEndDate, end6);
                                o1.txtEndDate.PersonLeaves();
                            },
                            [&] {
                                const std::vector<std::string> now = said();
                                ASSERT_EQ(now.size(), 1u) << Joined(now);
                                EXPECT_TRUE(Contains(now[0], "In Sample")) << now[0];
                                EXPECT_TRUE(Contains(now[0], "6 market days")) << now[0];
                                refusals.push_back(now[0]);
                                EXPECT_EQ(o1.txtenddate2.Text(), "220");
                                EXPECT_EQ(runs(o1.txtenddate2), "220");
                                // The money market fund to one no issue has.
                                o1.txtMMKT.SetText("");
                                TypeKeys(o1.txtMMKT, "Z");
                                o1.txtMMKT.PersonLeaves();
                            },
                            [&] {
                                const std::vector<std::string> now = said();
                                ASSERT_EQ(now.size(), 1u) << Joined(now);
                                // The run's one message, as for a pasted symbol.
                                EXPECT_EQ(now[0], mmktRefused);
                                refusals.push_back(now[0]);
                                EXPECT_EQ(o1.txtMMKT.Text(), "MMKT");
                                EXPECT_EQ(runs(o1.txtMMKT), "MMKT");
                                // Maximum Generations back to 3: the run ends after its third.
                                o3.txtMaxGens.SetText("");
                                TypeKeys(o3.txtMaxGens, "3");
                                o3.txtMaxGens.PersonKeyUp(13, 0);
                            }},
                           paused};
        s.onPump = [&steps] { steps(); };
        s.RunOptimizer();
        ASSERT_EQ(steps.next, steps.steps.size());
        for (const std::string& m : SaidFrom(s, before)) EXPECT_FALSE(IsErrorBox(m)) << m;
        EXPECT_EQ(SaidFrom(s, before).size(), 2u) << Joined(SaidFrom(s, before));
        EXPECT_EQ(p.Optimizer().state.Generation, 4) << "the third generation was the last";
        EXPECT_FALSE(p.Optimizer().state.RunActive);
    }
}

// "Force Short < Long" ticked during a run whose EMA-ratio sell periods are all longer than
// its buy periods: refused at once, with one message, and the switch stays unticked.
TEST(RunValues, ForceShortBelowLongTickedDuringARunThatCannotMeetItIsRefused) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    FrmOpt& o1 = p.Options().frmOpt();
    s.onBeforeStart = [&] {
        o1.chkStrategy[8].SetValue(1);
        o1.txtBuymin[8].SetText("10");
        o1.txtBuyMax[8].SetText("12");
        o1.txtSellMin[8].SetText("20");
        o1.txtSellMax[8].SetText("30");
        o1.chkEMAForce.SetValue(0);
    };
    const std::size_t before = s.ui().MessageTexts().size();
    StepsAtTakes steps{s, {[&] { o1.chkEMAForce.PersonClick(); }}};
    s.onPump = [&steps] { steps(); };
    s.RunOptimizer();
    ASSERT_EQ(steps.next, 1u);
    const std::vector<std::string> said = SaidFrom(s, before);
    ASSERT_EQ(said.size(), 1u) << Joined(said);
    EXPECT_TRUE(Contains(said[0], "Force Short < Long")) << said[0];
    EXPECT_FALSE(IsErrorBox(said[0]));
    EXPECT_EQ(o1.chkEMAForce.Value(), 0);
}

} // namespace
} // namespace kv

namespace kv {
namespace {

// Every box of the run's values blanked or garbled at each turn of the event loop, past any
// check: the run works from the numbers its check took, so it lists what an undisturbed run
// lists, and says nothing.
TEST(RunValues, ARunWorksFromTheNumbersItTookNotFromBoxes) {
    auto run = [](bool garble) {
        Session s(Disturb::Nothing);
        Program& p = s.program();
        // Robustness moves and out-of-sample tests decode and read again within each
        // individual, with the event loop turning between.
        s.onBeforeStart = [&] {
            p.Options().frmOpt3().chkMaxRobust.SetValue(1);
            p.Options().frmOpt3().txtRobust.SetText("10");
        };
        long garbled = 0;
        if (garble)
            s.onPump = [&] {
                OptionScreens* values = p.Options().RunValues();
                if (!values) return;
                for (int n = 1; n <= 5; ++n)
                    for (Control* c : OptionScreenForm(*values, n).Controls())
                        if (auto* box = dynamic_cast<TextBox*>(c)) {
                            box->SetText(garbled % 2 ? "" : "12 abc");
                            ++garbled;
                        }
            };
        const std::size_t before = s.ui().MessageTexts().size();
        s.RunOptimizer();
        EXPECT_EQ(SaidFrom(s, before), std::vector<std::string>{});
        EXPECT_GT(p.Run().EvaluationCount, 0);
        if (garble) {
            EXPECT_GT(garbled, 0);
        }
        return s.left().optimizer;
    };
    const std::vector<std::string> undisturbed = run(false);
    EXPECT_EQ(run(true), undisturbed);
}

} // namespace
} // namespace kv
