// The ends of every fixed limit of the option screens' number boxes: with the box's feature
// on and its boxes at the last value Start accepts, a tiny run goes on through its
// evaluations and breeds; one step past it, Start refuses naming the box and its screen.
// Ends that follow the market's days or the family's funds, or that no 16-bit count or
// single bounds, are left to the sweeps.
#include "option_box_cases.h"

#include <cfloat>
#include <cmath>

namespace kv {
namespace {

using namespace test;

struct End {
    double accepted; // the last value Start accepts
    double refused;  // the first it refuses
};

// The ends of a range worth trying: a fixed lowest and highest, not the 16-bit or single
// edge every reading has, nor the market's days.
std::vector<End> Ends(const OptionBoxRange& r, double marketDays) {
    std::vector<End> ends;
    // A fraction's end on the thousandths inside the range, as a person types it.
    const double step = r.whole ? 1 : 0.001;
    const double low = r.whole ? r.lowest : std::ceil(r.lowest / step) * step;
    const double high = r.whole ? r.highest : std::floor(r.highest / step) * step;
    const bool edgeLow = r.lowest <= -32768 || r.lowest <= -FLT_MAX;
    const bool edgeHigh = r.highest >= 32767 || r.highest >= FLT_MAX || r.highest == marketDays;
    if (!edgeLow)
        ends.push_back(r.aboveLowest ? End{std::floor(r.lowest / step) * step + step, r.lowest}
                                     : End{low, low - step});
    if (!edgeHigh) ends.push_back({high, high + step});
    return ends;
}

// Breeding counts are held to the population at Start, and an optimized family's size to its
// family file's funds, beside their own limits.
bool CountedAtStart(const OptionBoxLimit& limit) {
    const std::string& key = limit.keys.front();
    return key == "txtSelPct" || key == "txtPopSize(0)" || key == "txtNumFunds";
}

// The boxes of `limit` at `value`, the feature on: what went wrong, and whether Start ran.
std::string Try(const OptionBoxLimit& limit, double value, bool& ran, std::string& said) {
    SweepCase c;
    Form& form = OptionScreenForm(c.screens, limit.screen);
    SwitchOn(form, SwitchesOf(limit.screen, limit.keys));
    if (!limit.read(c.screens)) return "its switches do not bring it on";
    for (const std::string& key : limit.keys)
        dynamic_cast<TextBox&>(*form.Find(key)).SetText(GeneralText(value));
    const std::string problem = StartProblem(c);
    ran = c.executes > 0;
    if (!ran && problem.empty() && !c.f.ui.MessageTexts().empty())
        said = c.f.ui.MessageTexts().back();
    return problem;
}

TEST(OptionBoxBoundary, TheLastValueAcceptedRunsAndTheFirstRefusedIsRefusedNamingTheBox) {
    int tried = 0;
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        if (CountedAtStart(limit)) continue;
        SweepCase probe;
        SwitchOn(OptionScreenForm(probe.screens, limit.screen),
                 SwitchesOf(limit.screen, limit.keys));
        // A limit whose switches the designs cannot show (a signal file's risk) is left out.
        if (!limit.read(probe.screens)) continue;
        const OptionBoxRange range = UsableOptionRange(probe.screens, limit);
        for (const End& end : Ends(range, probe.f.market.NumDays)) {
            ++tried;
            SCOPED_TRACE(limit.keys.front() + " " + limit.caption);
            bool ran = false;
            std::string said;
            EXPECT_EQ(Try(limit, end.accepted, ran, said), "") << GeneralText(end.accepted);
            // A value that stretches the look-backs past this small market's in-sample days
            // is the look-back guard's to refuse, naming them.
            const bool tooShort =
                said.find("so the begin date cannot be earlier") != std::string::npos;
            EXPECT_TRUE(ran || tooShort) << GeneralText(end.accepted) << " did not run: " << said;
            const std::string refusal = Try(limit, end.refused, ran, said);
            EXPECT_EQ(refusal, "") << GeneralText(end.refused);
            EXPECT_FALSE(ran) << GeneralText(end.refused) << " ran";
            SweepCase shown;
            SwitchOn(OptionScreenForm(shown.screens, limit.screen),
                     SwitchesOf(limit.screen, limit.keys));
            Form& form = OptionScreenForm(shown.screens, limit.screen);
            for (const std::string& key : limit.keys)
                dynamic_cast<TextBox&>(*form.Find(key)).SetText(GeneralText(end.refused));
            // A box whose own rule moves the begin days past its look-back leaves the dates
            // too close: Start's refusal of them names the box.
            const std::optional<std::string> named = OptionBoxRefusal(shown.screens);
            const std::string naming = named ? *named : said;
            EXPECT_NE(naming.find(limit.caption), std::string::npos)
                << GeneralText(end.refused) << ": " << naming;
        }
    }
    EXPECT_GT(tried, 20);
}

} // namespace
} // namespace kv
