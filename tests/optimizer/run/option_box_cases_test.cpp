// Values of the option screens that once passed Start and failed at every evaluation, or
// that the option screens refused though the run can use them: each is now refused at
// Start naming its box and screen with the values that work, or runs on and breeds.
#include "option_box_cases.h"

#include <memory>

namespace kv {
namespace {

using namespace test;

struct Case {
    std::vector<BoxText> texts;
    const char* refusal; // the start of Start's message; "" when the run goes on
    int alone = -1;      // the one strategy that may be drawn; -1 leaves the run's own
};

// Puts the texts into their boxes with their features on and starts a tiny run: what Start
// said first ("" when the run went on), or what went wrong.
std::string Outcome(const Case& c, bool& ran) {
    SweepCase run;
    if (c.alone >= 0)
        run.screens.frmOpt().chkStrategy.ForEach(
            [&c](int i, CheckBox& box) { box.SetValue(i == c.alone ? 1 : 0); });
    for (const BoxText& t : c.texts) {
        Form& form = OptionScreenForm(run.screens, t.screen);
        SwitchOn(form, SwitchesOf(t.screen, {t.key}));
        dynamic_cast<TextBox&>(*form.Find(t.key)).SetText(t.text);
    }
    const std::string problem = StartProblem(run);
    ran = run.executes > 0;
    if (!problem.empty()) return "problem: " + problem;
    const std::vector<std::string> said = run.f.ui.MessageTexts();
    return said.empty() ? std::string() : said.front();
}

TEST(OptionBoxCases, WhatARunCannotUseIsRefusedAtStartAndWhatItCanUseRuns) {
    const std::vector<Case> cases = {
        {{{3, "txtSys1Weight", "abc"}},
         "The Weight % of the first system on the Genetic Algorithm Parameters screen is \"abc\", "
         "not a number, but a run can use only values from 0 to 100 there."},
        {{{4, "txtMaxcorrmin", "12abc"}},
         "The lowest Max Correlation on the Options screen is \"12abc\", not a number"},
        {{{4, "txtShortLoss", ""}},
         "The Short Loss on the Options screen is \"\", not a number, but a run can use only "
         "values from 0 to 100 there."},
        {{{5, "txtbuyannmin", "1,5"}},
         "The lowest ROR Buy Ann % on the Buy Filters screen is \"1,5\", not a number"},
        {{{4, "txtDelay", "3"}},
         "The Delay on the Options screen is 3, but a run can use only values from 0 to 1 there."},
        {{{4, "TxtNumFundsMin", "0.5"}},
         "The lowest # of Funds on the Options screen is 0.5, but a run can use only values from "
         "1 to 3 there."},
        {{{3, "txtSelPct", "365"}},
         "The Survivor Selection Percentage on the Genetic Algorithm Parameters screen is 365"},
        {{{3, "txtMutPct", "1e30"}},
         "The Mutation Percentage on the Genetic Algorithm Parameters screen is 1E+30"},
        {{{4, "txtAdjEmamin", "32768"}},
         "The lowest Adjust Strategy Parm1 EMA Days on the Options"},
        {{{2, "txtdynperiodmax", "182"}},
         "The highest Dynamic Period stop on the Stop Loss Parameters screen is 182, but a run "
         "can use only values from 20 to 181 there."},
        {{{2, "txtTLSizeMin", "8"}, {2, "txtTLSizeMax", "5"}},
         "The lowest Trendline Size stop on the Stop Loss Parameters screen is 8, above its "
         "highest, 5"},
        // Below 2^-54 and a little, the weight of the fund of the largest draw-down rounds to 0.
        {{{4, "txtpopmin", "0"}, {4, "txtpopmax", "0"}},
         "The lowest POP on the Options screen is 0, but a run can use only values from 5.552E-17 "
         "to 100"},
        {{{4, "txtpopmin", "1E-30"}, {4, "txtpopmax", "1E-30"}},
         "The lowest POP on the Options screen is 1E-30, but a run can use only values from "
         "5.552E-17 to 100"},
        {{{4, "txtShortLoss", "-7"}}, "The Short Loss on the Options screen is -7"},
        {{{4, "txtShortLoss", "150"}}, "The Short Loss on the Options screen is 150"},
        {{{4, "txtAdjPctmin", "-1"}},
         "The lowest Adjust Strategy Parm1 on the Options screen is -1"},
        // A count held to an optimized family's funds names them at the first refusal.
        {{{1, "txtNumFunds", "1000"}},
         "The Min Family Size on the Optimize Parameters screen is 1000, but a run can use only "
         "values from 1 to 3 there."},
        {{{1, "txtNumFunds", "2"}, {4, "TxtNumFundsMin", "1000"}},
         "The lowest # of Funds on the Options screen is 1000, but a run can use only values "
         "from 1 to 3 there."},
        // Strategy 6 scales its periods by the adjust factor twice: the begin day moves past
        // the longest, 95 x 1.4 x 1.4 = 186 days, and every individual runs; 95 x 2 x 2 = 380
        // days leave the in-sample dates no market day, and the factor is named.
        {{{4, "txtadjpctmax", "1.4"}, {4, "txtAdjPctmax2", "1.4"}, {1, "txtBuyMax(6)", "95"}}, ""},
        {{{1, "txtBuyMax(6)", "95"}, {4, "txtadjpctmax", "2"}},
         "The In Sample begin date 02/23/2001 on the Optimize Parameters screen would move to "
         "day 381, after its end date 11/03/2000. The options look back 380 days (the highest "
         "Adjust Strategy Parm1 on the Options screen)"},
        // A factor every individual would be refused for is refused at Start, by each
        // strategy's own rule: the UPI needs a scaled period of 1 day or more, "Long Rank *
        // Short Rank" scales twice; the strategy drawn alone, its periods 20 or 95 days.
        {{{1, "txtBuymin(7)", "20"},
          {1, "txtBuyMax(7)", "20"},
          {1, "txtSellMin(7)", "20"},
          {1, "txtSellMax(7)", "20"},
          {4, "txtAdjPctmin", "0.025"}},
         "The lowest Adjust Strategy Parm1 on the Options screen is 0.025, but the factor "
         "scales the periods ranked by, which must stay periods the ranking can use and a run "
         "counts: a run can use only values above 0.025 and up to 2 there.",
         7},
        {{{1, "txtBuymin(7)", "20"},
          {1, "txtBuyMax(7)", "20"},
          {1, "txtSellMin(7)", "20"},
          {1, "txtSellMax(7)", "20"},
          {4, "txtAdjPctmin2", "0.026"}},
         "",
         7},
        {{{1, "txtBuymin(6)", "95"}, {1, "txtSellMin(6)", "95"}, {4, "txtAdjPctmax2", "18.6"}},
         "The highest Adjust Strategy Parm2 on the Options screen is 18.6, but the factor scales "
         "the periods ranked by, which must stay periods the ranking can use and a run counts: "
         "a run can use only values from 0.25 to 2 there.",
         6},
        // What the strategy screen runs, the option screens let through.
        {{{2, "txtlossmin", "120"}, {2, "txtlossmax", "150"}}, ""},
        {{{2, "txtsellannmin", "1000"}, {2, "txtsellannmax", "1500"}}, ""},
        {{{2, "txtAMAMin", "10000"}, {2, "txtAMAMax", "10001"}}, ""},
        {{{2, "txtkasestddevmin", "100"}, {2, "txtKasestddevmax", "150"}}, ""},
        {{{4, "txtBOstddevmin", "100"}, {4, "txtbostddevmax", "150"}}, ""},
    };
    for (const Case& c : cases) {
        std::string what;
        for (const BoxText& t : c.texts) what += t.key + "=\"" + t.text + "\" ";
        SCOPED_TRACE(what);
        bool ran = false;
        const std::string said = Outcome(c, ran);
        if (*c.refusal) {
            EXPECT_EQ(said.rfind(c.refusal, 0), 0u) << said;
            EXPECT_FALSE(ran);
        } else {
            EXPECT_EQ(said, "");
            EXPECT_TRUE(ran);
        }
    }
}

// The values a refusal offers its box, as numbers: both ends of "values from A to B", or the
// B of "up to B"; none when it offers no range.
std::vector<double> OfferedEnds(const std::string& said) {
    const auto only = said.find("can use only values ");
    if (only == std::string::npos) return {};
    std::string offer = said.substr(only + 20);
    offer = offer.substr(0, offer.find(" there"));
    std::vector<double> ends;
    for (const char* word : {"from ", " to ", "up to "}) {
        const auto at = offer.find(word);
        if (at == std::string::npos) continue;
        try {
            ends.push_back(Val(offer.substr(at + std::string(word).size())));
        } catch (const RuntimeError&) {
        }
    }
    return ends;
}

// A look-back box holding a text no run reads, under the tiny run's dates (in-sample days 60
// to 220, out-of-sample 220 to 300): Start names the box and offers only look-backs the
// dates leave a run's market days for, counted as the begin-day guard counts them. Each end
// of the offer typed there runs, or Start turns to another box; a refused start moves no date.
TEST(OptionBoxCases, ALookBackBoxIsOfferedOnlyWhatTheDatesHold) {
    const std::vector<Case> cases = {
        // Most anchored momentum looks back twice its period and a day.
        {{{1, "txtBuyMax(10)", "+-3"}},
         "The highest Parm1 of \"MAM (Most Anchored Momentum)\"",
         10},
        {{{1, "txtBuyMax(7)", "+-3"}}, "The highest Parm1 of \"Buy and Sell Using UPI\"", 7},
        {{{5, "txtRSIBuyPeriodMax", "0x1p3"}}, "The highest RSI Buy Period"},
        {{{5, "txtLongEMACrossBuyMax", "abc"}}, "The highest EMA Crossover Buy Long EMA"},
        {{{5, "TxtTLBuySizeMax", "abc"}}, "The highest Trendline Buy Filter Size"},
        {{{4, "txtpercorrmax", "12 days"}}, "The highest Correlation Period"},
        {{{2, "txtkaseperiodmax", "x"}}, "The highest Kase Dev Period stop"},
        {{{2, "txtdynperiodmax", "x"}}, "The highest Dynamic Period stop"},
        // "Long Rank * Short Rank" scales its periods by the factor twice.
        {{{4, "txtAdjPctmax2", "18.6"}, {1, "txtBuymin(6)", "95"}, {1, "txtSellMin(6)", "95"}},
         "The highest Adjust Strategy Parm2",
         6},
    };
    int followed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.front().key + "=\"" + c.texts.front().text + "\"");
        bool ran = false;
        const std::string said = Outcome(c, ran);
        ASSERT_FALSE(ran);
        ASSERT_EQ(said.rfind(c.refusal, 0), 0u) << said;
        const std::vector<double> ends = OfferedEnds(said);
        ASSERT_FALSE(ends.empty()) << said;
        for (const double end : ends) {
            ++followed;
            Case typed = c;
            typed.texts.front().text = GeneralText(end);
            const std::string next = Outcome(typed, ran);
            EXPECT_EQ(next.rfind("problem: ", 0), std::string::npos) << next;
            // Named first, or as the look-back that holds the dates back.
            const std::string box = std::string(c.refusal).substr(4);
            EXPECT_TRUE(ran || next.find(box) == std::string::npos)
                << "after \"" << said << "\", " << GeneralText(end) << " was refused: " << next;
        }
    }
    EXPECT_GE(followed, 12);
}

// Types `text` into `key` of the Genetic Algorithm Parameters screen and leaves it.
void TypeInto(SweepCase& c, const std::string& key, const std::string& text) {
    auto& box = dynamic_cast<TextBox&>(*c.screens.frmOpt3().Find(key));
    box.TypeText(text);
    box.PersonKeyUp('0', 0);
    box.PersonLeaves();
}

// A population box, its option button chosen, holding the first of `texts` typed and left as a
// person does (or, through `file`, saved in a parameter file by one session and opened by
// another), the others typed after it; then Start: what it said first ("" when the run went
// on), "not saved" when the file refused the text, or what went wrong.
std::string PopulationOutcome(const std::string& key, const std::vector<std::string>& texts,
                              bool& ran, const fs::path* file = nullptr) {
    ran = false;
    auto typed = std::make_unique<SweepCase>();
    SwitchOn(typed->screens.frmOpt3(), SwitchesOf(3, {key}));
    TypeInto(*typed, key, texts.front());
    std::unique_ptr<SweepCase> run = std::move(typed);
    if (file) {
        run->f.ui.QueueSaveFile(FileDialogResult::Chosen(file->string()));
        run->f.ui.QueueMessageAnswer(MessageAnswer::Ok);
        mnuVexilSaveParam_Click(run->ctx);
        for (const std::string& m : run->f.ui.MessageTexts())
            if (m.rfind("DI Vud Paramter file not saved\n", 0) == 0) return "not saved";
        run = std::make_unique<SweepCase>();
        run->f.ui.QueueOpenFile(FileDialogResult::Chosen(file->string()));
        mnuvexilLoadParam_Click(run->ctx);
        if (const std::vector<std::string> said = run->f.ui.MessageTexts(); !said.empty())
            return "problem: opening the file said: " + said.front();
    }
    for (std::size_t i = 1; i < texts.size(); ++i) TypeInto(*run, key, texts[i]);
    const std::string problem = StartProblem(*run);
    ran = run->executes > 0;
    if (!problem.empty()) return "problem: " + problem;
    const std::vector<std::string> said = run->f.ui.MessageTexts();
    return said.empty() ? std::string() : said.back();
}

// Each population box under its own option button, holding a value far above or below what a
// run holds, or no number, typed or opened from a parameter file: Start names the box and
// offers values worked out in individuals for the genes of the run, and each end of the offer
// typed there and left runs. "Times # Genes" once offered 1 to 32767 for 99999 and then refused
// 32767 as too many individuals.
TEST(OptionBoxCases, EachEndOfAPopulationOfferRuns) {
    const fs::path file = fs::temp_directory_path() / (CaseFolder() + ".GPF");
    const std::pair<const char*, const char*> boxes[] = {
        {"txtFirstPop(0)", "The First Population Size (Times # Genes)"},
        {"txtFirstPop(1)", "The First Population Size (Population #)"},
        {"txtPopSize(0)", "The Population Size (Times # Genes)"},
        {"txtPopSize(1)", "The Population Size (Population #)"}};
    const char* texts[] = {"99999", "0x10", "32767", "32768", "16384", "0",  "-5",
                           "1e308", ".",    "abc",   "",      "0.01",  "1.5"};
    int followed = 0, opened = 0;
    for (const fs::path* route : {static_cast<const fs::path*>(nullptr), &file})
        for (const auto& [key, caption] : boxes)
            for (const char* text : texts) {
                SCOPED_TRACE(std::string(key) + "=\"" + text + "\"" + (route ? ", opened" : ""));
                bool ran = false;
                const std::string said = PopulationOutcome(key, {text}, ran, route);
                ASSERT_EQ(said.rfind("problem: ", 0), std::string::npos) << said;
                if (ran || said == "not saved") continue;
                opened += route ? 1 : 0;
                ASSERT_EQ(said.rfind(std::string(caption) +
                                         " on the Genetic Algorithm Parameters screen is ",
                                     0),
                          0u)
                    << said;
                const std::vector<double> ends = OfferedEnds(said);
                ASSERT_EQ(ends.size(), 2u) << said;
                for (const double end : ends) {
                    ++followed;
                    const std::string next =
                        PopulationOutcome(key, {text, GeneralText(end)}, ran, route);
                    EXPECT_TRUE(ran) << "after \"" << said << "\", " << GeneralText(end)
                                     << " was refused: " << next;
                }
            }
    fs::remove(file);
    EXPECT_GE(followed, 60);
    EXPECT_GE(opened, 6);
}

} // namespace
} // namespace kv
