// The run parameters a person met with run-time errors or quiet changes: each is now refused
// up front naming the box and the values that work, or brought into range and named when a
// file holds it, and the start date and day ranges keep to what Execute allows.
#include "app/numeric_box_sweep.h"

#include "strategy/min_start_day.h"
#include "strategy/run_parameter_rules.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

using namespace box_sweep;

constexpr int RankRank = 0;

struct Said {
    bool ran = false;
    std::vector<std::string> messages;
};

Said ExecuteNow(SweepProgram& p) {
    p.runs.Engine().Records.Summary.HasValues = false;
    const std::size_t before = p.ui.MessageTexts().size();
    p.Execute();
    const std::vector<std::string> all = p.ui.MessageTexts();
    return {p.runs.Engine().Records.Summary.HasValues,
            {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()}};
}

std::string Joined(const std::vector<std::string>& v) {
    std::string all;
    for (const std::string& m : v) all += m + "\n";
    return all;
}

bool AnyRunTimeError(const std::vector<std::string>& said) {
    for (const std::string& m : said)
        for (const char* words : RunTimeErrorWords)
            if (m.find(words) != std::string::npos) return true;
    return false;
}

// One typed value, the switches that make the run read it, and what its refusal says.
struct Refusal {
    const char* what;
    SweptBox box;
    std::string typed;
    std::vector<std::string> says;
};

TEST(RunParameterCases, ValuesTheRunCannotUseAreRefusedNamingTheBoxAndTheValuesThatWork) {
    const std::string batTitle = FrmTabControlTitle("txtBatPeriod");
    const SweptBox bat{"txtBatPeriod", {"chkBat"}, RankRank};
    const SweptBox emaStop{"txtAdjFac(1)", {"chkStopLoss(4)", "chkAdj(1)"}, RankRank};
    const SweptBox emaFilter{"txtAdjFac(2)", {"chkStopLoss(9)", "chkAdj(2)"}, RankRank};
    const SweptBox topPct{"txtAdjustpct3", {"chkAdjust"}, RankRank};
    const SweptBox boomMin{"txtBOmin", {"chkBO"}, RankRank};
    const SweptBox adjustDays{"txtAdjDays(0)", {"chkStopLoss(0)", "chkAdj(0)"}, RankRank};
    const SweptBox boomDev{"txtBOstddev", {"chkBO"}, RankRank};
    for (const Refusal& c : std::vector<Refusal>{
             // BAT's bands are built whenever BAT is ticked, whatever the strategy.
             {"BAT period -1 under rank", bat, "-1", {batTitle, "from 2 to 32766"}},
             {"BAT period 0 under rank", bat, "0", {batTitle, "from 2 to 32766"}},
             {"BAT period 0.5 under rank", bat, "0.5", {batTitle}},
             {"BAT period 1 under rank", bat, "1", {batTitle}},
             {"EMA stop factor -1000",
              emaStop,
              "-1000",
              {FrmTabControlTitle("txtAdjFac(1)"), "Please type a number from 0 to"}},
             {"EMA buy filter factor -1000",
              emaFilter,
              "-1000",
              {FrmTabControlTitle("txtAdjFac(2)"), "Please type a number from 0 to"}},
             {"Adjust Top % Pct -10000",
              topPct,
              "-10000",
              {FrmTabControlTitle("txtAdjustpct3"), "Please type a number from -"}},
             // The run reads these boxes whole: a text that is no number is named.
             {"BOOM minimum emptied",
              boomMin,
              "",
              {FrmTabControlTitle("txtBOmin"), "reads the whole box as one number"}},
             {"BOOM minimum 12abc", boomMin, "12abc", {FrmTabControlTitle("txtBOmin")}},
             {"an Adjust Days box 1,5", adjustDays, "1,5", {FrmTabControlTitle("txtAdjDays(0)")}},
             {"BOOM std dev abc", boomDev, "abc", {FrmTabControlTitle("txtBOstddev")}},
         }) {
        SCOPED_TRACE(c.what);
        SweepProgram p;
        p.SetUp(c.box);
        static_cast<TextBox&>(ControlOf(p.frmTab, c.box.key)).SetText(c.typed);
        const Said said = ExecuteNow(p);
        EXPECT_FALSE(said.ran);
        EXPECT_FALSE(AnyRunTimeError(said.messages)) << Joined(said.messages);
        ASSERT_EQ(said.messages.size(), 1u) << Joined(said.messages);
        for (const std::string& words : c.says)
            EXPECT_NE(said.messages[0].find(words), std::string::npos)
                << words << " in " << said.messages[0];
    }
}

// Every box the run reads whole, holding what its leading number would have let through.
TEST(RunParameterCases, EveryBoxReadWholeRefusesATextThatIsNoNumber) {
    int tried = 0;
    std::vector<std::string> faults;
    for (const SweptBox& box : SweptBoxes()) {
        const RunParameterRule* rule = FindRunParameterRule(box.key);
        if (!rule || rule->reading != RunTextReading::Strict) continue;
        for (const char* text : {"12abc", "1,5", "abc", "", "  "}) {
            ++tried;
            SweepProgram p;
            p.SetUp(box);
            const std::map<std::string, std::string> set = Texts(p.frmTab);
            static_cast<TextBox&>(ControlOf(p.frmTab, box.key)).TypeText(text);
            if (std::string f = ExecuteFault(p, set, {box.key}, box.key + " = \"" + text + "\": ");
                !f.empty())
                faults.push_back(f);
        }
    }
    EXPECT_GT(tried, 200);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:\n" << Joined(faults);
}

TEST(RunParameterCases, AFilesValueTheRunCannotUseOpensBroughtIntoRangeAndNamed) {
    struct Case {
        const char* what;
        SweptBox box;
        double filed;
        std::string became;
    };
    for (const Case& c : std::vector<Case>{
             {"BOOM period -7", {"txtBOperiod", {"chkBO"}, RankRank}, -7, "2"},
             {"BAT period 32767 under rank",
              {"txtBatPeriod", {"chkBat"}, RankRank},
              32767,
              "32766"},
         }) {
        SCOPED_TRACE(c.what);
        SweepProgram p;
        p.SetUp(c.box);
        const std::size_t before = p.ui.MessageTexts().size();
        p.OpenWith(c.box.key, c.filed);
        const std::vector<std::string> all = p.ui.MessageTexts();
        const std::string opened =
            Joined({all.begin() + static_cast<std::ptrdiff_t>(before), all.end()});
        EXPECT_NE(opened.find("brought into range"), std::string::npos) << opened;
        EXPECT_NE(opened.find(FrmTabControlTitle(c.box.key)), std::string::npos) << opened;
        EXPECT_NE(opened.find(GeneralText(c.filed) + " became " + c.became), std::string::npos)
            << opened;
        EXPECT_EQ(static_cast<TextBox&>(ControlOf(p.frmTab, c.box.key)).Text(), c.became);
        const Said said = ExecuteNow(p);
        EXPECT_FALSE(AnyRunTimeError(said.messages)) << Joined(said.messages);
    }
}

// A trendline size past the market's room is refused once, with the sizes that work and the
// day range of its box; Save As does not write it, and a file holding it opens named.
TEST(RunParameterCases, ATrendlineSizeIsRefusedOnceWithTheSizesThatWorkAndNeverSaved) {
    for (int range : {0, 1}) {
        SCOPED_TRACE(range);
        const std::string key = "txtTLSize(" + std::to_string(range) + ")";
        SweptBox box{key, {"chkStopLoss(17)"}, RankRank};
        if (range == 1) box.ticks.push_back("chkStopLoss2(17)");
        SweepProgram p;
        p.SetUp(box);
        const int room = ScreenTrendlineRoom(p.frmTab, p.market.NumDays);
        ASSERT_GT(room, 0);
        TextBox& size = static_cast<TextBox&>(ControlOf(p.frmTab, key));
        size.SetText("99999");
        const Said first = ExecuteNow(p);
        ASSERT_EQ(first.messages.size(), 1u) << Joined(first.messages);
        const std::string works = "from 0 to " + std::to_string(room);
        EXPECT_NE(first.messages[0].find(works), std::string::npos) << first.messages[0];
        EXPECT_NE(first.messages[0].find(range == 0 ? "first day range" : "second day range"),
                  std::string::npos)
            << first.messages[0];
        // The value it names works.
        size.SetText(std::to_string(room));
        const Said next = ExecuteNow(p);
        EXPECT_FALSE(AnyRunTimeError(next.messages)) << Joined(next.messages);
        for (const std::string& m : next.messages)
            EXPECT_EQ(m.find("Size"), std::string::npos) << m;

        // Save As of 32767 writes no file.
        size.SetText("32767");
        const std::string saved = p.File("TL.DFT");
        p.ui.QueueSaveFile(FileDialogResult::Chosen(saved));
        StrategyFileSession session = p.Session();
        const std::size_t before = p.ui.MessageTexts().size();
        SaveStrategyFileAs(session);
        ASSERT_GT(p.ui.MessageTexts().size(), before);
        const std::string said = p.ui.MessageTexts().back();
        EXPECT_EQ(said.rfind("Default file not saved", 0), 0u) << said;
        EXPECT_NE(said.find(works), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(saved));

        // A file holding it opens with the size brought into the room, named.
        size.SetText("3");
        const std::size_t opening = p.ui.MessageTexts().size();
        p.OpenWith(key, 32767);
        const std::vector<std::string> all = p.ui.MessageTexts();
        const std::string opened =
            Joined({all.begin() + static_cast<std::ptrdiff_t>(opening), all.end()});
        EXPECT_NE(opened.find("32767 became " + std::to_string(room)), std::string::npos) << opened;
        EXPECT_FALSE(AnyRunTimeError(ExecuteNow(p).messages));
    }
}

// With BOOM ticked the start date steps down no further than Execute accepts.
TEST(RunParameterCases, TheStartDateStepsDownToTheDayExecuteAccepts) {
    for (int strategy : {0, 1, 10}) {
        SCOPED_TRACE(strategy);
        SweepProgram p;
        p.SetUp({"", {"chkBO"}, strategy});
        FrmTab& t = p.frmTab;
        t.txtBOperiod.SetText("60");
        t.txtBOmin.SetText("1");
        for (int i = 0; i < 400; ++i) t.spnDayone.PressDown();
        EXPECT_EQ(Val(t.txtDayone2.Text()), RunMinimumStartDay(t));
        const Said said = ExecuteNow(p);
        for (const std::string& m : said.messages)
            EXPECT_EQ(m.find("start date"), std::string::npos) << m;
        EXPECT_FALSE(AnyRunTimeError(said.messages)) << Joined(said.messages);
    }
}

// A day range's from day typed after its to day never stays after it.
TEST(RunParameterCases, AFromDayTypedAfterItsToDayDoesNotStayAfterIt) {
    SweepProgram p;
    p.SetUp({"", {"chkStopLoss(0)"}, RankRank});
    FrmTab& t = p.frmTab;
    t.txtSL0day[0].SetText("1");
    t.txtSL0day[1].SetText("1");
    t.txtSL0day[0].TypeText("5");
    t.txtSL0day[0].PersonLeaves();
    EXPECT_LE(Val(t.txtSL0day[0].Text()), Val(t.txtSL0day[1].Text()));
    EXPECT_EQ(t.txtSL0day[0].Text(), "1");
    EXPECT_EQ(t.txtSL0day[1].Text(), "1");
}

} // namespace
} // namespace kv
