// Refusals of the option screens whose offer once ignored the partner box or the population:
// the values offered now work with everything else as the person set it. Each case is typed
// and left as a person does, Start pressed, then each end of the offer typed in the same box
// and Start pressed again: the run goes on.
#include "option_box_cases.h"

namespace kv {
namespace {

using namespace test;

struct OfferCase {
    std::vector<BoxText> typed; // the last is the box refused
    const char* offered;        // what the refusal offers there
    std::vector<std::string> ends;
};

TEST(OptionOfferCases, EachEndOfTheOfferRuns) {
    const std::vector<OfferCase> cases = {
        // The lowest offered no higher than its highest.
        {{{2, "txtparastartmin", "."}},
         "The lowest Parabolic Start stop on the Stop Loss Parameters screen is \".\", not a "
         "number, but a run can use only values from 0 to 0.03 there.",
         {"0", "0.03"}},
        {{{2, "txtparastartmax", "abc"}},
         "The highest Parabolic Start stop on the Stop Loss Parameters screen is \"abc\", not a "
         "number, but a run can use only values from 0.01 to 1 there.",
         {"0.01", "1"}},
        // Survivors of the population as it stands.
        {{{3, "txtPopSize(1)", "50"}, {3, "txtFirstPop(1)", "50"}, {3, "txtSelPct", "."}},
         "The Survivor Selection Percentage on the Genetic Algorithm Parameters screen is \".\", "
         "not a number, but a run can use only values from 0 to 99 there.",
         {"0", "99"}},
        {{{3, "txtPopSize(1)", "50"}, {3, "txtFirstPop(1)", "50"}, {3, "txtSelPct", "100"}},
         "The Survivor Selection Percentage on the Genetic Algorithm Parameters screen is 100, "
         "which leaves no survivor of a population of 50 to breed from: values from 0 to 99 work "
         "there.",
         {"0", "99"}},
    };
    for (const OfferCase& oc : cases) {
        std::string what;
        for (const BoxText& t : oc.typed) what += t.key + "=\"" + t.text + "\" ";
        SCOPED_TRACE(what);
        for (const std::string& end : oc.ends) {
            SCOPED_TRACE("typed " + end);
            SweepCase run;
            run.screens.frmOpt().chkStrategy.ForEach(
                [](int i, CheckBox& box) { box.SetValue(i == 4 ? 1 : 0); });
            for (const BoxText& t : oc.typed)
                SwitchOn(OptionScreenForm(run.screens, t.screen), SwitchesOf(t.screen, {t.key}));
            for (const BoxText& t : oc.typed) TypeAndLeave(run.screens, t);
            VuderavAri(run.ctx);
            const std::vector<std::string> said = run.f.ui.MessageTexts();
            ASSERT_EQ(run.executes, 0);
            ASSERT_FALSE(said.empty());
            EXPECT_EQ(said.back().rfind(oc.offered, 0), 0u) << said.back();
            TypeAndLeave(run.screens, {oc.typed.back().screen, oc.typed.back().key, end});
            EXPECT_EQ(StartProblem(run), "");
            EXPECT_GT(run.executes, 0) << run.f.ui.MessageTexts().back();
        }
    }
}

// A Stop Begin Day past the market's days leaves no day range that works: the refusal names it
// as the box to change too, and typing what it says runs.
TEST(OptionOfferCases, ADayRangePastTheMarketNamesTheStopBeginDayToChangeToo) {
    SweepCase run;
    FrmOpt2& o2 = run.screens.frmOpt2();
    o2.chkEMA.SetValue(1);
    TypeAndLeave(run.screens, {2, "txtStopBegDay", "57385,5"});
    VuderavAri(run.ctx);
    ASSERT_EQ(run.executes, 0);
    const std::string said = run.f.ui.MessageTexts().back();
    EXPECT_EQ(said.rfind("The lowest EMA stop Day Range on the Stop Loss Parameters screen is ", 0),
              0u)
        << said;
    EXPECT_NE(said.find("No value there works while the Stop Begin Day on the Stop Loss "
                        "Parameters screen is 9999"),
              std::string::npos)
        << said;
    EXPECT_EQ(said.find("values from"), std::string::npos) << said;
    TypeAndLeave(run.screens, {2, "txtStopBegDay", "1"});
    EXPECT_EQ(StartProblem(run), "");
    EXPECT_GT(run.executes, 0) << run.f.ui.MessageTexts().back();
}

} // namespace
} // namespace kv
