// The optimizer's Start against the evaluations it starts: a set-up Start accepts has an
// individual Execute's own check runs, and a set-up it refuses is told with the box to change.
// Through the person's path: boxes typed and left, strategies ticked, Start pressed.
#include "app/run_session.h"
#include "app/top_group_fits.h"
#include "forms/frm_tab/frm_tab_design.h"
#include "marketdata/day_index.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/lookback_guard.h"
#include "optimizer/settings/option_control_titles.h"
#include "platform/runtime/number_text.h"
#include "strategy/min_start_day.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace kv {
namespace {

// The person types `text` into `box` and leaves it.
void Type(TextBox& box, const std::string& text) {
    box.TypeText(text);
    box.PersonKeyUp('0', 0);
    box.PersonLeaves();
}

// The person ticks only the strategy rows of `rows`.
void TickOnly(FrmOpt& o1, const std::vector<int>& rows) {
    o1.chkStrategy.ForEach([&](int i, CheckBox& c) {
        const bool want = std::find(rows.begin(), rows.end(), i) != rows.end();
        if ((c.Value() == 1) != want) c.PersonClick();
    });
}

// One row's four period boxes.
void Periods(FrmOpt& o1, int row, int buyMin, int buyMax, int sellMin, int sellMax) {
    Type(o1.txtBuymin[row], std::to_string(buyMin));
    Type(o1.txtBuyMax[row], std::to_string(buyMax));
    Type(o1.txtSellMin[row], std::to_string(sellMin));
    Type(o1.txtSellMax[row], std::to_string(sellMax));
}

// "Adjust :" on "Yes" with both period factors from `least` to `most`, the adjust EMAs short.
void AdjustFactors(FrmOpt4& o4, const std::string& least, const std::string& most) {
    o4.optAdjust[0].PersonSelect();
    Type(o4.txtAdjPctmin, least);
    Type(o4.txtadjpctmax, most);
    Type(o4.txtAdjPctmin2, least);
    Type(o4.txtAdjPctmax2, most);
    for (TextBox* b : {&o4.txtAdjEmamin, &o4.txtadjemamax, &o4.txtAdjemamin2, &o4.txtAdjemamax2,
                       &o4.txtAdjemamin3, &o4.txtAdjemamax3})
        Type(*b, "10");
}

// What a Start of a session's set-up came to.
struct Outcome {
    Long evaluated = 0;            ///< individuals Execute's check let run
    std::string refusedByExecute;  ///< the last refusal of an individual by Execute's check
    std::vector<std::string> said; ///< every message shown
    double begin = 0;              ///< the in-sample begin day the look-back guard gives
    double osBegin = 0;            ///< the out-of-sample begin day the look-back guard gives
    double end = 0, osEnd = 0;     ///< the end days
};

constexpr Long MostEvaluations = 8;

Outcome StartWith(const std::function<void(Program&)>& setUp) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    s.onBeforeStart = [&] { setUp(p); };
    s.StopPast(MostEvaluations);
    s.RunOptimizer();
    OptionScreens& o = p.Options();
    const double lookback = FullLookback(o.frmOpt(), o.frmOpt2(), o.frmOpt4(), o.frmOpt5());
    const double set = Val(o.frmOpt().txtbegdate2.Text());
    const double osSet = Val(o.frmOpt().txtOSbegdate2.Text());
    return {p.Run().EvaluationCount,
            p.Optimizer().state.ExecuteRefused,
            s.ui().MessageTexts(),
            set - 1 < lookback ? lookback + 1 : set,
            osSet - 1 < lookback ? lookback + 1 : osSet,
            Val(o.frmOpt().txtenddate2.Text()),
            Val(o.frmOpt().txtOSenddate2.Text())};
}

std::string Said(const Outcome& o) {
    std::string all;
    for (const std::string& m : o.said) all += "\n  " + m;
    return all;
}

// Only "L*S R" ticked, its periods 20, both factors from 5 to 5: the ranking of the ranks
// scales each period twice, 500 days, past the market's; with factors 2 it runs.
TEST(StartAgainstEvaluations, TheProductOfRanksIsJudgedByThePeriodsItScalesTwice) {
    const Outcome refused = StartWith([](Program& p) {
        OptionScreens& o = p.Options();
        TickOnly(o.frmOpt(), {6});
        Periods(o.frmOpt(), 6, 20, 20, 20, 20);
        AdjustFactors(o.frmOpt4(), "5", "5");
    });
    EXPECT_EQ(refused.evaluated, 0);
    EXPECT_EQ(refused.refusedByExecute, "") << "Start accepted what no evaluation runs";
    // Leaving the highest factor said how its look-back moved the begin dates; Start refused
    // once.
    ASSERT_EQ(refused.said.size(), 2u) << Said(refused);
    EXPECT_EQ(refused.said[0].rfind("The highest Adjust Strategy Parm1 on the Options screen "
                                    "holds 5, which makes a look-back of 500 days that moved the "
                                    "In Sample begin date from ",
                                    0),
              0u)
        << refused.said[0];
    const std::string factor = "the lowest Adjust Strategy Parm1 on the Options screen";
    EXPECT_NE(refused.said[1].find("with " + factor +
                                   " holding 5, looks back 500 days as its "
                                   "ranking scales its periods"),
              std::string::npos)
        << refused.said[1];
    EXPECT_NE(refused.said[1].find("Please type a smaller number in " + factor), std::string::npos)
        << refused.said[1];

    const Outcome ran = StartWith([](Program& p) {
        OptionScreens& o = p.Options();
        TickOnly(o.frmOpt(), {6});
        Periods(o.frmOpt(), 6, 20, 20, 20, 20);
        AdjustFactors(o.frmOpt4(), "2", "2");
    });
    EXPECT_GT(ran.evaluated, 0) << Said(ran);
    EXPECT_EQ(ran.refusedByExecute, "");
}

// "L*S G" scales the buy period by the second factor and the sell period by the first: a long
// sell period under a large first factor reaches past the market, though the buy period under
// it would not.
TEST(StartAgainstEvaluations, TheProductOfGainsIsJudgedWithItsFactorsCrossed) {
    const Outcome refused = StartWith([](Program& p) {
        OptionScreens& o = p.Options();
        TickOnly(o.frmOpt(), {5});
        if (o.frmOpt().chkBuySell.Value() == 1) o.frmOpt().chkBuySell.PersonClick();
        Periods(o.frmOpt(), 5, 10, 10, 100, 100);
        FrmOpt4& o4 = o.frmOpt4();
        AdjustFactors(o4, "1", "1");
        Type(o4.txtAdjPctmin, "4");
        Type(o4.txtadjpctmax, "4");
    });
    EXPECT_EQ(refused.evaluated, 0);
    EXPECT_EQ(refused.refusedByExecute, "") << "Start accepted what no evaluation runs";
    // Leaving the sell period and then the highest factor each said how its look-back moved
    // the begin dates; Start refused once.
    ASSERT_EQ(refused.said.size(), 3u) << Said(refused);
    EXPECT_EQ(refused.said[0].rfind("The highest Parm2 of \"Long Gain * Short Gain\" on the "
                                    "Optimize Parameters screen holds 100, a look-back that moved "
                                    "the In Sample begin date from ",
                                    0),
              0u)
        << refused.said[0];
    EXPECT_EQ(refused.said[1].rfind("The highest Adjust Strategy Parm1 on the Options screen "
                                    "holds 4, which makes a look-back of 400 days that moved ",
                                    0),
              0u)
        << refused.said[1];
    EXPECT_NE(refused.said[2].find("with the lowest Adjust Strategy Parm1 on the Options screen "
                                   "holding 4, looks back 400 days"),
              std::string::npos)
        << refused.said[2];
}

// An in-sample begin date after its end date is the dates' fault, whatever the look-backs:
// the message says so and names the date boxes, and shorter look-backs do not change it.
TEST(StartAgainstEvaluations, ABeginDateAfterItsEndDateNamesTheDateBoxes) {
    for (const char* longest : {"30", "5"}) {
        SCOPED_TRACE(longest);
        std::string begin;
        const Outcome o = StartWith([longest, &begin](Program& p) {
            FrmOpt& o1 = p.Options().frmOpt();
            begin = DayIndexDateText(p.Market(), 200);
            Periods(o1, 0, 5, std::stoi(longest), 5, std::stoi(longest));
            Type(o1.txtEndDate, DayIndexDateText(p.Market(), 150));
            Type(o1.txtBegDate, begin);
        });
        EXPECT_EQ(o.evaluated, 0);
        ASSERT_EQ(o.said.size(), 1u) << Said(o);
        const std::string& m = o.said[0];
        EXPECT_EQ(m.rfind("The In Sample begin date " + begin, 0), 0u) << m;
        EXPECT_EQ(m.find("look back"), std::string::npos) << m;
        EXPECT_EQ(m.find("look-back"), std::string::npos) << m;
        EXPECT_NE(m.find(" is after its end date "), std::string::npos) << m;
        EXPECT_NE(m.find("or earlier in the \"IS Start Date\" box on the Optimize Parameters "
                         "screen, or "),
                  std::string::npos)
            << m;
        EXPECT_NE(m.find("or later in the \"IS End Date\" box"), std::string::npos) << m;
    }
}

// What DrawSetUp drew of the strategy rows: each row's shortest periods and the lowest
// factors while "Adjust :" is on "Yes".
struct DrawnRows {
    std::vector<std::pair<int, std::pair<int, int>>> rows; ///< row, shortest buy and sell
    bool sellIsBuy = true;
    std::optional<std::pair<std::string, std::string>> factors;
    int sma = 1;                ///< the shortest GAM smoothing period
    bool linearBuy = false;     ///< the slope row's buy side offers only a linear slope
    bool linearSell = false;    ///< and its sell side
    std::optional<int> boomMin; ///< BOOM on "Yes": its highest minimum
    int boomPeriod = 0;         ///< and its shortest period
    std::optional<int> batMin;  ///< BAT on "Yes": its highest minimum
    int batPeriod = 0;          ///< and its shortest period
};

// A set-up drawn from `seed`: strategy rows and their periods, the "Adjust :" choice and
// factor ranges, stops, buy filters and the in-sample dates, each typed as a person would.
void DrawSetUp(Program& p, unsigned seed, std::string& drawn, DrawnRows& least) {
    std::mt19937 random(seed);
    const auto between = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const auto note = [&drawn](const std::string& what) { drawn += what + "; "; };
    OptionScreens& o = p.Options();
    FrmOpt& o1 = o.frmOpt();
    std::vector<int> rows{between(0, 12)};
    // A second row, another than the first: a row drawn twice holds its second periods.
    if (between(0, 2) == 0)
        if (const int second = between(0, 12); second != rows.front()) rows.push_back(second);
    TickOnly(o1, rows);
    if (between(0, 1) == 0) {
        o1.chkBuySell.PersonClick();
        note("sell = buy " + std::to_string(o1.chkBuySell.Value()));
    }
    for (int row : rows) {
        const int buyMin = between(1, 40), sellMin = between(1, 40);
        const int buyMax = buyMin + between(0, 60), sellMax = sellMin + between(0, 60);
        Periods(o1, row, buyMin, buyMax, sellMin, sellMax);
        least.rows.push_back({row, {buyMin, sellMin}});
        note("row " + std::to_string(row) + " " + std::to_string(buyMin) + ".." +
             std::to_string(buyMax) + "/" + std::to_string(sellMin) + ".." +
             std::to_string(sellMax));
    }
    least.sellIsBuy = o1.chkBuySell.Value() == 1;
    // The slope row's types: each side keeps at least one.
    for (auto [side, linear] :
         {std::pair{std::array{&o1.chkSlope3L, &o1.chkSlope3N, &o1.chkSlope3Q}, &least.linearBuy},
          std::pair{std::array{&o1.chkSlope4L, &o1.chkSlope4N, &o1.chkSlope4Q},
                    &least.linearSell}}) {
        if (std::find(rows.begin(), rows.end(), 3) == rows.end() || between(0, 1) == 0) continue;
        const int kept = between(0, 2);
        for (int k = 0; k < 3; ++k)
            if ((side[k]->Value() == 1) != (k == kept || between(0, 1) == 0))
                side[k]->PersonClick();
        note("slopes " + std::to_string(side[0]->Value()) + std::to_string(side[1]->Value()) +
             std::to_string(side[2]->Value()));
    }
    least.linearBuy = o1.chkSlope3N.Value() != 1 && o1.chkSlope3Q.Value() != 1;
    least.linearSell = o1.chkSlope4N.Value() != 1 && o1.chkSlope4Q.Value() != 1;
    if (between(0, 2) == 0) {
        const int sma = between(1, 60), smaMax = sma + between(0, 120);
        Type(o1.txtSMAMax, std::to_string(smaMax));
        Type(o1.txtSMAMin, std::to_string(sma));
        note("sma " + std::to_string(sma) + ".." + std::to_string(smaMax));
    }
    least.sma = static_cast<int>(Val(o1.txtSMAMin.Text()));
    FrmOpt4& o4 = o.frmOpt4();
    // The bands: "Yes", "No" or "Optimize", their minima and periods.
    struct Band {
        ControlArray<OptionButton>& choice;
        TextBox &minLeast, &minMost, &periodLeast, &periodMost;
        std::optional<int>& leastMin;
        int& leastPeriod;
        const char* name;
    };
    for (const Band& b : {Band{o4.OptBO, o4.txtBOminmin, o4.txtBOminmax, o4.txtBOperiodmin,
                               o4.txtboperiodmax, least.boomMin, least.boomPeriod, "boom"},
                          Band{o4.optBat, o4.txtBatminmin, o4.txtBatminMax, o4.txtBatPeriodMin,
                               o4.txtBatPeriodMax, least.batMin, least.batPeriod, "bat"}}) {
        if (between(0, 1) == 0) {
            const int choice = between(0, 2);
            const int minLow = between(1, 40), minHigh = minLow + between(0, 60);
            const int periodLow = between(2, 150), periodHigh = periodLow + between(0, 100);
            Type(b.minMost, std::to_string(minHigh));
            Type(b.minLeast, std::to_string(minLow));
            Type(b.periodMost, std::to_string(periodHigh));
            Type(b.periodLeast, std::to_string(periodLow));
            b.choice[choice].PersonSelect();
            note(std::string(b.name) + " " + std::to_string(choice) + " min " +
                 std::to_string(minLow) + ".." + std::to_string(minHigh) + " period " +
                 std::to_string(periodLow) + ".." + std::to_string(periodHigh));
        }
        if (b.choice[0].Value()) {
            b.leastMin = static_cast<int>(Val(b.minMost.Text()));
            b.leastPeriod = static_cast<int>(Val(b.periodLeast.Text()));
        }
    }
    if (const int choice = between(0, 2); choice != 1) {
        static const char* const lowest[] = {".25", ".5", "1", "1.5", "2", "3"};
        const std::string f1 = lowest[between(0, 5)], f2 = lowest[between(0, 5)];
        const std::string m1 = BoxNumberText(std::stod(f1) + 0.5 * between(0, 2));
        const std::string m2 = BoxNumberText(std::stod(f2) + 0.5 * between(0, 2));
        AdjustFactors(o4, "1", "1");
        Type(o4.txtAdjPctmin, f1);
        Type(o4.txtadjpctmax, m1);
        Type(o4.txtAdjPctmin2, f2);
        Type(o4.txtAdjPctmax2, m2);
        o4.optAdjust[choice].PersonSelect();
        if (choice == 0) least.factors = std::pair{f1, f2};
        note("adjust " + std::to_string(choice) + " " + f1 + ".." + m1 + ", " + f2 + ".." + m2);
    }
    FrmOpt2& o2 = o.frmOpt2();
    FrmOpt5& o5 = o.frmOpt5();
    struct Ranged {
        CheckBox& on;
        TextBox& least;
        TextBox& most;
        const char* name;
    };
    for (const Ranged& r :
         {Ranged{o2.chkKasedev, o2.txtkaseperiodmin, o2.txtkaseperiodmax, "kase"},
          Ranged{o2.chkDynamic, o2.txtdynperiodmin, o2.txtdynperiodmax, "dyn"},
          Ranged{o2.chkEMA, o2.txtemamin, o2.txtemamax, "ema"},
          Ranged{o5.chkBuy, o5.txtbuydaysmin, o5.txtbuydaysmax, "ror buy"},
          Ranged{o5.chkEMABuy, o5.txtEMABuyPeriodMin, o5.txtEMABuyPeriodMax, "ema buy"}}) {
        if (between(0, 3) != 0) continue;
        const int least = between(2, 60), most = least + between(0, 80);
        if (r.on.Value() != 1) r.on.PersonClick();
        Type(r.least, std::to_string(least));
        Type(r.most, std::to_string(most));
        note(std::string(r.name) + " " + std::to_string(least) + ".." + std::to_string(most));
    }
    const int last = p.Market().NumDays;
    const int begin = between(1, last / 2);
    const int end = std::clamp(begin + between(-20, 250), 1, last);
    Type(o1.txtEndDate, DayIndexDateText(p.Market(), end));
    Type(o1.txtBegDate, DayIndexDateText(p.Market(), begin));
    note("days " + std::to_string(begin) + ".." + std::to_string(end));
    if (between(0, 2) == 0) {
        const int osBegin = between(1, last - 20);
        const int osEnd = std::clamp(osBegin + between(-10, 250), 1, last);
        Type(o1.txtOSenddate, DayIndexDateText(p.Market(), osEnd));
        Type(o1.txtOSbegdate, DayIndexDateText(p.Market(), osBegin));
        note("out of sample " + std::to_string(osBegin) + ".." + std::to_string(osEnd));
    }
}

// What is wrong with a Start of the set-up of `seed`: "" when an individual ran, or Start
// refused naming a box.
// How the set-ups came out: individuals evaluated, refused at Start, refused at Start for the
// look-back of every individual.
struct Tally {
    int ran = 0, refused = 0, everyIndividual = 0;
    std::map<std::string, int> heads; ///< the refusals by their first words, digits as #
};

std::string StartFault(unsigned seed, Tally& tally) {
    std::string drawn;
    DrawnRows least;
    const Outcome o = StartWith([&](Program& p) { DrawSetUp(p, seed, drawn, least); });
    const std::string where = "KV_SEED=" + std::to_string(seed) + " (" + drawn + "): ";
    for (const std::string& m : o.said)
        if (m.find("rror has occurred") != std::string::npos) return where + m;
    if (o.evaluated > 0) {
        ++tally.ran;
        return {};
    }
    if (!o.refusedByExecute.empty())
        return where + "Start accepted, and Execute's check refused every individual: " +
               o.refusedByExecute;
    if (o.said.empty()) return where + "no individual evaluated, nothing said";
    // A box is named with its screen, and the person is told what to type or change there.
    const std::string& m = o.said.back();
    bool named = false;
    for (int screen = 1; screen <= 5; ++screen)
        named = named ||
                m.find(" on the " + OptionScreenCaption(screen) + " screen") != std::string::npos;
    if (!named || (m.find("Please type") == std::string::npos &&
                   m.find("Please change") == std::string::npos))
        return where + "Start refused naming no box: " + m;
    ++tally.refused;
    std::string head = m.substr(0, 80);
    for (char& c : head)
        if (std::isdigit(static_cast<unsigned char>(c))) c = '#';
    ++tally.heads[head];
    // A refusal for the look-back of every individual: the least-reaching one of each row,
    // on the strategy screen from the begin day, is refused by Execute's own check.
    if (m.rfind("Even the strategy", 0) == 0) ++tally.everyIndividual;
    // The range it names: the least-reaching individual of every row can start neither on
    // its begin day nor early enough to test its market days before its end day.
    const bool outOfSample = m.find("Out of Sample") != std::string::npos;
    const double begin = outOfSample ? o.osBegin : o.begin;
    const double latest = (outOfSample ? o.osEnd : o.end) - MinimumRunDays + 1;
    if (m.rfind("Even the strategy", 0) == 0)
        for (const auto& [row, periods] : least.rows) {
            FrmTab tab;
            for (const char* caption : StrategyListCaptions) tab.cboStrategy.AddItem(caption);
            tab.cboStrategy.SetListIndex(row);
            tab.txtBuymax.SetText(std::to_string(periods.first));
            tab.txtSelmax.SetText(std::to_string(periods.second));
            tab.txtMaxTS1.SetText(std::to_string(periods.first));
            tab.txtMaxTS2.SetText(std::to_string(periods.second));
            tab.txtSMAPeriod.SetText(std::to_string(least.sma));
            tab.chkBuysel.SetValue(least.sellIsBuy ? 1 : 0);
            tab.chkAdjust.SetValue(least.factors ? 1 : 0);
            if (least.factors) {
                tab.txtAdjustPct.SetText(least.factors->first);
                tab.txtAdjustPct2.SetText(least.factors->second);
            }
            tab.optBuySlope[row == 3 && least.linearBuy ? 0 : 1].SetValue(true);
            tab.optSellSlope[row == 3 && least.linearSell ? 0 : 1].SetValue(true);
            // Decoding draws BOOM for the strategies that measure with it, BAT for slopes.
            const bool boom = row == 0 || row == 3 || row == 7 || row == 10 || row == 12;
            tab.chkBO.SetValue(least.boomMin && boom ? 1 : 0);
            tab.txtBOmin.SetText(std::to_string(least.boomMin.value_or(0)));
            tab.txtBOperiod.SetText(std::to_string(least.boomPeriod));
            tab.chkBat.SetValue(least.batMin && row == 3 ? 1 : 0);
            tab.txtBatmin.SetText(std::to_string(least.batMin.value_or(0)));
            tab.txtBatPeriod.SetText(std::to_string(least.batPeriod));
            const double first = RunMinimumStartDay(tab);
            if (first <= begin && first <= latest)
                return where + "Start refused, but row " + std::to_string(row) +
                       " at its shortest runs from day " + BoxNumberText(begin) + ": " + m;
        }
    return {};
}

// Random set-ups: the seed is printed with a failure, KV_SEED and KV_RANDOM_RUNS run others.
TEST(StartAgainstEvaluations, AStartAcceptedRunsAnIndividualAndARefusalNamesABox) {
    std::vector<std::string> faults;
    Tally tally;
    for (unsigned seed :
         test::RandomSeedsFrom({1, 2, 3, 4, 5, 6, 7, 8, 800097, 50293, 200178, 200284}))
        try {
            if (std::string f = StartFault(seed, tally); !f.empty()) faults.push_back(f);
        } catch (const std::exception& e) {
            faults.push_back("KV_SEED=" + std::to_string(seed) + ": " + e.what());
        }
    std::cout << tally.ran << " set-ups ran, " << tally.refused << " refused at Start, "
              << tally.everyIndividual << " of them for every individual's look-back\n";
    for (const auto& [head, count] : tally.heads) std::cout << "  " << count << " " << head << "\n";
    std::string all;
    for (std::size_t k = 0; k < faults.size() && k < 25; ++k) all += faults[k] + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " set-ups failed\n" << all;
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

// A run-time error a run ended in, among the messages; "" when none.
std::string ErrorIn(const Outcome& o) {
    for (const std::string& m : o.said)
        if (m.find("rror has occurred") != std::string::npos ||
            m.find("Overflow") != std::string::npos)
            return m;
    return {};
}

// "Adjust :" on `adjust` (0 "Yes", 1 "No", 2 "Optimize") over the index FUNDC and its EMA of
// 5 days, the Top % and its factor each from its lowest to its highest, "Exclude MMKT from
// Rank" on `exclude`.
void TopGroup(OptionScreens& o, const std::string& topLeast, const std::string& topMost,
              const std::string& factorLeast, const std::string& factorMost, int exclude = 1,
              int adjust = 0) {
    FrmOpt4& o4 = o.frmOpt4();
    for (TextBox* index : {&o4.txtAdjIndex, &o4.txtAdjIndex2, &o4.txtAdjIndex3})
        Type(*index, "FUNDC");
    AdjustFactors(o4, "1", "1");
    for (TextBox* b : {&o4.txtAdjEmamin, &o4.txtadjemamax, &o4.txtAdjemamin2, &o4.txtAdjemamax2,
                       &o4.txtAdjemamin3, &o4.txtAdjemamax3})
        Type(*b, "5");
    o4.optAdjust[adjust].PersonSelect();
    TypeRange(o4.txttoppctmin, o4.txttoppctmax, topLeast, topMost);
    TypeRange(o4.txtAdjPctmin3, o4.txtAdjPctMax3, factorLeast, factorMost);
    o4.optEXmmkt[exclude].PersonSelect();
}

// Top % -50 of the family's three funds and the money market times a factor of a million: no
// individual's group is a count a run holds. Start refuses, naming the factor's box.
TEST(StartAgainstEvaluations, EveryIndividualsTopGroupPastWhatARunHoldsIsRefusedAtStart) {
    const Outcome o =
        StartWith([](Program& p) { TopGroup(p.Options(), "-50", "-50", "1000000", "1000000"); });
    EXPECT_EQ(ErrorIn(o), "") << Said(o);
    EXPECT_EQ(o.evaluated, 0);
    ASSERT_FALSE(o.said.empty());
    EXPECT_EQ(
        o.said.back().rfind("The lowest Adjust Top % Pct on the Options screen is 1000000", 0), 0u)
        << Said(o);
}

// Factors from 0 to 30000: the individuals of small factors run, those whose group overflows
// are refused as Execute refuses them; none ends in an error.
TEST(StartAgainstEvaluations, AnIndividualWhoseTopGroupOverflowsIsRefusedAsExecuteRefusesIt) {
    const Outcome o =
        StartWith([](Program& p) { TopGroup(p.Options(), "-50", "-50", "0", "30000"); });
    EXPECT_EQ(ErrorIn(o), "") << Said(o);
    EXPECT_GT(o.evaluated, 0) << Said(o);
}

// With the money market excluded from every ranking, the three funds alone are counted: a
// factor whose group of three fits runs, though the four funds loaded would not hold it.
TEST(StartAgainstEvaluations, AMoneyMarketExcludedFromTheRankingIsNotCounted) {
    for (const bool exclude : {true, false}) {
        SCOPED_TRACE(exclude);
        const Outcome o = StartWith([exclude](Program& p) {
            TopGroup(p.Options(), "-100", "-100", "10000", "10000", exclude ? 0 : 1);
        });
        EXPECT_EQ(ErrorIn(o), "") << Said(o);
        EXPECT_EQ(o.evaluated > 0, exclude) << Said(o);
    }
}

// An edit during a run asks the same count as Start: the factor's range typed, while the run
// goes on, to where no individual's group is a count a run holds is refused naming its box;
// the run goes on and ends in no error.
TEST(StartAgainstEvaluations, AnEditDuringARunAsksTheTopGroupCountAsStartDoes) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    s.onBeforeStart = [&] { TopGroup(p.Options(), "-50", "-50", "0", "30000"); };
    s.StopPast(8);
    const std::function<void()> stopPast = s.onPump;
    std::size_t before = 0;
    bool edited = false;
    s.onPump = [&] {
        stopPast();
        if (edited || p.RunNow() != RunUnderWay::Optimizer || p.Run().EvaluationCount < 1) return;
        edited = true;
        before = s.ui().MessageTexts().size();
        FrmOpt4& o4 = p.Options().frmOpt4();
        Type(o4.txtAdjPctMax3, "1000000");
        Type(o4.txtAdjPctmin3, "1000000");
    };
    s.RunOptimizer();
    const Outcome o{p.Run().EvaluationCount, p.Optimizer().state.ExecuteRefused,
                    s.ui().MessageTexts()};
    ASSERT_TRUE(edited);
    EXPECT_EQ(ErrorIn(o), "") << Said(o);
    bool named = false;
    for (std::size_t k = before; k < o.said.size(); ++k)
        named =
            named || o.said[k].find("Adjust Top % Pct on the Options screen") != std::string::npos;
    EXPECT_TRUE(named) << Said(o);
    EXPECT_GT(o.evaluated, 1) << Said(o);
}

// The least POP the strategy screen runs, as the Single the run keeps, is no refusal at Start.
TEST(StartAgainstEvaluations, TheLeastPopIsJudgedAsTheSingleTheRunKeeps) {
    const Outcome o = StartWith([](Program& p) {
        FrmOpt4& o4 = p.Options().frmOpt4();
        if (o4.chkPOP.Value() != 1) o4.chkPOP.PersonClick();
        TypeRange(o4.txtpopmin, o4.txtpopmax, "5.5511157E-17", "5.5511157E-17");
    });
    EXPECT_EQ(ErrorIn(o), "") << Said(o);
    EXPECT_GT(o.evaluated, 0) << Said(o);
    for (const std::string& m : o.said) EXPECT_EQ(m.find("POP"), std::string::npos) << m;
}

// Random Top % groups of the test family (three funds and the money market), each Top % and
// factor one value, near the edges the run's count has: Start refuses naming a box exactly
// when no individual's group fits, and otherwise individuals run; none ends in an error.
TEST(StartAgainstEvaluations, RandomTopGroupsRunOrAreRefusedAtStart) {
    std::vector<std::string> faults;
    int ran = 0, refused = 0;
    std::vector<unsigned> seeds = test::RandomSeedsFrom({31, 32, 33, 34, 35, 36, 37, 38});
    // Under the sanitizers a few set-ups: each starts a whole program.
    if (!test::LongRuns() && seeds.size() > 3) seeds.resize(3);
    for (unsigned seed : seeds) {
        std::mt19937 random(seed);
        const auto between = [&random](int lo, int hi) {
            return std::uniform_int_distribution<int>(lo, hi)(random);
        };
        const bool exclude = between(0, 1) == 0;
        const bool adjust = between(0, 3) != 0;
        const int funds = exclude ? 3 : 4;
        const int top = between(0, 2) == 0 ? between(-100, 100) : -between(1, 50) * 2;
        const double share = static_cast<float>(top / 100.0) * funds;
        double factor = between(-20, 20) / 4.0;
        if (share != 0 && between(0, 2) != 0)
            factor =
                std::round(32768 / std::fabs(share)) * (between(0, 1) ? 1 : -1) + between(-2, 2);
        // A positive Top % times its factor holds at most every fund.
        const bool fits = test::GroupFits(top, 1, funds) &&
                          (!adjust || (test::GroupFits(top, factor, funds) &&
                                       !(top > 0 && top * std::fabs(factor) > 100)));
        const std::string drawn = "KV_SEED=" + std::to_string(seed) + " (Top % " +
                                  std::to_string(top) + ", factor " + BoxNumberText(factor) +
                                  (adjust ? "" : " unused") + (exclude ? ", excluded" : "") + "): ";
        const Outcome o = StartWith([&](Program& p) {
            TopGroup(p.Options(), std::to_string(top), std::to_string(top), BoxNumberText(factor),
                     BoxNumberText(factor), exclude ? 0 : 1, adjust ? 0 : 1);
        });
        if (const std::string m = ErrorIn(o); !m.empty()) {
            faults.push_back(drawn + m);
        } else if (fits != (o.evaluated > 0)) {
            faults.push_back(drawn + (fits ? "no individual ran: " : "individuals ran") + Said(o));
        } else if (!fits && (!o.refusedByExecute.empty() || o.said.empty() ||
                             o.said.back().find(" on the Options screen") == std::string::npos)) {
            faults.push_back(drawn + "Start did not refuse naming a box of the Options screen" +
                             Said(o));
        } else {
            ++(fits ? ran : refused);
        }
    }
    std::cout << ran << " Top % groups ran, " << refused << " were refused at Start\n";
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " set-ups failed\n" << all;
}

} // namespace
} // namespace kv
