// Random switches and random texts typed into random boxes of the five option screens, key by
// key, each box left as a person leaves it: when the look-backs move a begin date, leaving
// the box says so once, with the dates the boxes then show and the box whose look-back moved
// them; when they move none, nothing is said of the dates. Switches and a parameter file's
// values move the dates without a word. KV_SEED starts the seeds drawn, KV_RANDOM_RUNS
// counts them.
#include "begin_move_said.h"
#include "marketdata/day_index.h"
#include "option_box_random.h"
#include "random_seeds.h"

#include <algorithm>
#include <set>

namespace kv {
namespace {

using namespace test;

std::vector<std::string> SaidSince(SweepCase& c, std::size_t before) {
    const std::vector<std::string> all = c.f.ui.MessageTexts();
    return {all.begin() + std::ptrdiff_t(before), all.end()};
}

// A complete date of the calendar or a little beyond it, as the date box takes it from the
// tenth character on (a shorter or broken text is shown again as the day held, no move).
std::string RandomDate(std::mt19937& rng, const MarketData& m) {
    const int day = std::uniform_int_distribution<int>(1, m.NumDays)(rng);
    std::string date = DayIndexDateText(m, day);
    if (rng() % 6 == 0) date = "01/01/1900";
    if (rng() % 6 == 0) date = "12/31/2099";
    return date;
}

// The boxes whose leaving (or typing) runs a look-back guard, by name.
bool GuardsLookBack(const SweptBox& b) {
    static const std::set<std::string> names = {"txtBuyMax",
                                                "txtSellMax",
                                                "txtBuymin",
                                                "txtSellMin",
                                                "txtdynperiodmax",
                                                "txtDynPeriodMax2",
                                                "txtemamax",
                                                "txtEMAMax2",
                                                "txtkaseperiodmax",
                                                "txtKasePeriodMax2",
                                                "txtLongEMACrossMax",
                                                "txtLongEMACrossMax2",
                                                "txtselldaysmax",
                                                "txtSellDaysMax2",
                                                "txtShortEMACrossMax",
                                                "txtShortEMACrossMax2",
                                                "txtAdjFacMax",
                                                "txtpercorrmax",
                                                "txtadjemamax",
                                                "txtAdjemamax2",
                                                "txtadjpctmax",
                                                "txtAdjPctmax2",
                                                "txtbuydaysmax",
                                                "txtShortEMACrossBuyMax",
                                                "txtLongEMACrossBuyMax",
                                                "txtRSIBuyPeriodMax",
                                                "txtEMABuyPeriodMax",
                                                "TxtTLBuySizeMax",
                                                "txtTLBuySizeMin"};
    return names.count(b.key.substr(0, b.key.find('(')));
}

// A number of days up to a little past the calendar's, or any text a box can be typed with.
std::string RandomLookBack(std::mt19937& rng, const MarketData& m) {
    if (rng() % 2) return RandomText(rng);
    return std::to_string(std::uniform_int_distribution<int>(1, m.NumDays + 50)(rng));
}

// Types `text` key by key into `box`, each key released, then leaves it.
void TypeKeyByKey(TextBox& box, const std::string& text) {
    box.TypeText("");
    box.PersonKeyUp('0', 0);
    for (std::size_t n = 1; n <= text.size(); ++n) {
        box.PersonKeyDown();
        box.TypeText(text.substr(0, n));
        box.PersonKeyUp(text[n - 1], 0);
    }
    box.PersonLeaves();
}

// Every switch of the five screens a person may click (saving the strategies asks for a
// file; the hidden Top % model is not a person's choice).
std::vector<Control*> Switches(OptionScreens& s) {
    std::vector<Control*> switches;
    for (int n = 1; n <= 5; ++n)
        for (Control* c : OptionScreenForm(s, n).Controls()) {
            if (c->Name() == "chkToppct" || c->Name() == "chkSaveStrat" || !c->Visible()) continue;
            if (dynamic_cast<CheckBox*>(c) || dynamic_cast<OptionButton*>(c)) switches.push_back(c);
        }
    return switches;
}

// One thing a person does: a switch clicked, or a text typed into a box and the box left.
// What went wrong, "" when nothing did.
// `told` counts the moves said.
std::string Act(SweepCase& c, std::mt19937& rng, const std::vector<SweptBox>& boxes,
                std::string& steps, int& told) {
    OptionScreens& s = c.screens;
    const std::size_t said = c.f.ui.MessageTexts().size();
    if (rng() % 4 == 0) {
        const std::vector<Control*> switches = Switches(s);
        Control* sw =
            switches[std::uniform_int_distribution<std::size_t>(0, switches.size() - 1)(rng)];
        steps += "\n  clicked " + sw->Name() +
                 (sw->Index() >= 0 ? "(" + std::to_string(sw->Index()) + ")" : "");
        if (auto* b = dynamic_cast<CheckBox*>(sw))
            b->PersonClick();
        else
            dynamic_cast<OptionButton*>(sw)->PersonSelect();
        for (const std::string& m : SaidSince(c, said))
            if (TellsOfBeginMove(m)) return "a click said: " + m;
        return {};
    }
    TextBox* box = nullptr;
    std::string text;
    if (rng() % 5 == 0) {
        box = &s.frmOpt().txtBegDate;
        text = RandomDate(rng, c.f.market);
    } else {
        // Mostly a look-back box, its feature on as a person would have it.
        std::vector<SweptBox> pool;
        const bool lookBack = rng() % 4 != 0;
        for (const SweptBox& b : boxes)
            if (!lookBack || GuardsLookBack(b)) pool.push_back(b);
        const SweptBox& b =
            pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(rng)];
        if (lookBack && rng() % 2) {
            steps += "\n  switched on the feature of " + b.key;
            SwitchOn(OptionScreenForm(s, b.screen), b.switches);
            // Switching says nothing of the dates.
            for (const std::string& m : SaidSince(c, said))
                if (TellsOfBeginMove(m)) return "a switch said: " + m;
        }
        box = dynamic_cast<TextBox*>(OptionScreenForm(s, b.screen).Find(b.key));
        text = lookBack ? RandomLookBack(rng, c.f.market) : RandomText(rng);
    }
    steps += "\n  typed \"" + text + "\" in " + box->Key();
    // The dates as they stood before the first key: a box whose every change runs the guard
    // moves them as it is typed in, and says the whole move once it is left. The begin date
    // box itself: from the date typed, as its last key took it.
    ShownBegins begun = BeginsShown(s);
    if (box == &s.frmOpt().txtBegDate) {
        box->TypeText(text);
        box->PersonKeyUp('0', 0);
        begun = BeginsShown(s);
        box->PersonLeaves();
    } else {
        TypeKeyByKey(*box, text);
    }
    const ShownBegins now = BeginsShown(s);
    std::vector<std::string> moves;
    for (const std::string& m : SaidSince(c, said))
        if (TellsOfBeginMove(m)) moves.push_back(m);
    if (now == begun) {
        if (!moves.empty()) return "no begin date moved, but leaving the box said: " + moves[0];
        return {};
    }
    steps += "\n  the begin dates moved to " + now.inSample + " and " + now.outOfSample;
    ++told;
    if (moves.size() != 1)
        return "the begin dates moved from " + begun.inSample + " and " + begun.outOfSample +
               " and leaving the box said " + std::to_string(moves.size()) + " messages of it";
    return BeginMoveProblem(s, moves.front(), begun);
}

// Saves the screens to a parameter file and opens it in a fresh program: the values put
// back move the begin dates, if they do, without a word.
std::string LoadSaysNothing(SweepCase& c, const std::filesystem::path& file) {
    std::filesystem::remove(file);
    c.f.ui.QueueSaveFile(FileDialogResult::Chosen(file.string()));
    mnuVexilSaveParam_Click(c.ctx);
    if (!std::filesystem::exists(file)) return {}; // a number the file cannot hold
    SweepCase fresh;
    fresh.f.ui.QueueOpenFile(FileDialogResult::Chosen(file.string()));
    mnuvexilLoadParam_Click(fresh.ctx);
    for (const std::string& m : fresh.f.ui.MessageTexts())
        if (TellsOfBeginMove(m)) return "opening the parameter file said: " + m;
    return {};
}

TEST(BeginDayMoveRandom, LeavingABoxSaysEachMoveOfTheBeginDatesOnce) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (CaseFolder() + ".GPF");
    for (const unsigned seed : RandomSeedsFrom({20261217u, 20261218u, 20261219u, 20261220u})) {
        std::cout << "KV_SEED=" << seed << std::endl;
        const std::vector<SweptBox> boxes = NumberBoxes();
        int failures = 0, told = 0;
        for (int i = 0; i < 8; ++i) {
            std::mt19937 rng(seed * 1021u + unsigned(i));
            SweepCase c;
            const SweptBox& focus =
                boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)];
            RandomSwitches(c.screens, focus.screen, focus.switches, unsigned(rng()));
            std::string problem, steps;
            try {
                for (int step = 0; step < 12 && problem.empty(); ++step)
                    problem = Act(c, rng, boxes, steps, told);
                if (problem.empty() && rng() % 2) problem = LoadSaysNothing(c, file);
            } catch (const std::exception& e) {
                problem = std::string("threw ") + e.what();
            }
            if (problem.empty()) continue;
            ++failures;
            ADD_FAILURE() << "KV_SEED=" << seed << " case " << i << " switches"
                          << SwitchesShown(c.screens) << steps << "\n  " << problem;
        }
        EXPECT_EQ(failures, 0) << "KV_SEED=" << seed;
        std::cout << "  moves of the begin dates said: " << told << std::endl;
    }
    std::filesystem::remove(file);
}

// Look-backs the file holds past its begin day: the switches put back move the day, saying
// nothing, as the program's other loads do.
TEST(BeginDayMoveRandom, AParameterFileThatMovesTheBeginDatesSaysNothing) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (CaseFolder() + ".GPF");
    SweepCase c;
    FrmOpt& o1 = c.screens.frmOpt();
    o1.chkStrategy[0].SetValue(1);
    c.screens.frmOpt5().chkEMABuy.SetValue(1);
    o1.txtBuyMax[0].SetText("150");
    o1.txtbegdate2.SetText("2");
    StepDayIndex(c.f.market, o1.txtBegDate, o1.txtbegdate2, 0);
    o1.txtOSbegdate2.SetText("2");
    StepDayIndex(c.f.market, o1.txtOSbegdate, o1.txtOSbegdate2, 0);
    c.f.ui.QueueSaveFile(FileDialogResult::Chosen(file.string()));
    mnuVexilSaveParam_Click(c.ctx);
    ASSERT_TRUE(std::filesystem::exists(file));
    SweepCase fresh;
    const std::size_t before = fresh.f.ui.MessageTexts().size();
    fresh.f.ui.QueueOpenFile(FileDialogResult::Chosen(file.string()));
    mnuvexilLoadParam_Click(fresh.ctx);
    // The look-backs moved the begin day the file holds, and nothing was said.
    EXPECT_GT(std::stoi(fresh.screens.frmOpt().txtbegdate2.Text()), 2);
    EXPECT_EQ(fresh.f.ui.MessageTexts().size(), before);
    std::filesystem::remove(file);
}

} // namespace
} // namespace kv
