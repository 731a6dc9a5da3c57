/*
 * Works out how many test cases the strategy screen's period loops make, and which box values keep
 * that number within MostTestCases. ScreenTestCaseLoops picks the one or two loops in force, Read
 * turns their boxes into numbers, and the product of the loops' periods is the count. From the
 * same readings come the range allowed for one box, the box to refuse when the count is too high,
 * and the sentence explaining it.
 */
#include "strategy/test_case_count.h"

#include "forms/frm_tab/frm_tab.h"
#include "marketdata/fund_prices.h"
#include "strategy/loaded_value_bounds.h"

#include <cmath>
#include <limits>

namespace kv {

namespace {

// A loop's boxes read as the run reads them.
struct LoopValues {
    double min = 0;
    double max = 0;
    double step = 0;
    // The division is cut to whole steps: 10 to 52 by 5 gives 8 steps and so 9 periods. A step
    // below 1 counts as no periods, which also avoids dividing by zero.
    long long Cases() const {
        return max < min || step < 1 ? 0 : static_cast<long long>((max - min) / step) + 1;
    }
};

// A tried value stands in for the box's text, so a count can be made for values not yet on the
// screen.
std::optional<double> Read(const TextBox& box, const TriedValues& tried) {
    if (const double* v = TriedValueOf(tried, box)) return *v;
    const RunParameterRule* rule = FindRunParameterRule(box.Key());
    if (!rule) return std::nullopt;
    return ReadAsRun(*rule, box.Text());
}

std::optional<LoopValues> Read(const TestCaseLoop& loop, const TriedValues& tried = {}) {
    const auto min = Read(*loop.min, tried), max = Read(*loop.max, tried),
               step = Read(*loop.step, tried);
    if (!min || !max || !step) return std::nullopt;
    return LoopValues{*min, *max, *step};
}

// "1,234,567"
std::string Grouped(long long n) {
    std::string digits = std::to_string(n);
    // Works from the right so that positions still to come don't shift: 1234567 gets its commas at
    // 4, then at 1.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return digits;
}

} // namespace

std::vector<TestCaseLoop> ScreenTestCaseLoops(const FrmTab& t) {
    const bool pairwise = t.cboStrategy.ListIndex() == PairwiseStrengthIndex;
    std::vector<TestCaseLoop> loops;
    if (pairwise)
        loops.push_back({&t.txtMinTS1, &t.txtMaxTS1, &t.txtDeltaTS1});
    else
        loops.push_back({&t.txtBuymin, &t.txtBuymax, &t.txtBuyDelta});
    // One loop means the sell periods add no factor; the callers below check for two loops before
    // using the second.
    if (Ticked(t.chkBuysel)) return loops;
    if (pairwise)
        loops.push_back({&t.txtMinTS2, &t.txtMaxTS2, &t.txtDeltaTS2});
    else
        loops.push_back({&t.txtSelmin, &t.txtSelmax, &t.txtSelDelta});
    return loops;
}

std::optional<long long> ScreenTestCaseCount(const FrmTab& t, const TriedValues& tried) {
    long long count = 1;
    for (const TestCaseLoop& loop : ScreenTestCaseLoops(t)) {
        const std::optional<LoopValues> v = Read(loop, tried);
        if (!v) return std::nullopt;
        count *= v->Cases();
    }
    return count;
}

std::optional<RunValueRange> TestCaseCountRange(const FrmTab& t, const TextBox& box) {
    const std::vector<TestCaseLoop> loops = ScreenTestCaseLoops(t);
    if (loops.size() != 2) return std::nullopt;
    for (std::size_t own = 0; own < 2; ++own) {
        const TestCaseLoop& loop = loops[own];
        // Boxes are matched by address, so the caller must pass the form's own control.
        if (&box != loop.min && &box != loop.max && &box != loop.step) continue;
        const std::optional<LoopValues> a = Read(loop), b = Read(loops[1 - own]);
        // With no periods in the other loop the product is 0 whatever this box holds, and k below
        // would divide by zero.
        if (!a || !b || b->Cases() < 1) return std::nullopt;
        // The periods this loop may make with the other's.
        const double k = std::floor(static_cast<double>(MostTestCases) / b->Cases());
        // When k is below 1 the other loop alone exceeds the limit, so no value of this box could
        // help.
        if (k < 1 || a->step < 1) return std::nullopt;
        constexpr double none = std::numeric_limits<double>::infinity();
        RunValueRange r{-none, none, RunNumberKind::Whole};
        // A last below the first runs no period of the loop: it starts from the first.
        if (&box == loop.max) {
            r.lowest = a->min;
            // Highest last value that still makes k periods: from 10 by 5 with k = 4 it is 29, as
            // 30 would start a fifth.
            r.highest = a->min + k * a->step - 1;
        } else if (&box == loop.min)
            r.lowest = a->max - k * a->step + 1;
        else if (a->max >= a->min)
            r.lowest = std::floor((a->max - a->min) / k) + 1;
        return r;
    }
    return std::nullopt;
}

const TextBox* TestCaseCountBox(const FrmTab& t) {
    const std::optional<long long> count = ScreenTestCaseCount(t);
    if (!count || *count <= MostTestCases) return nullptr;
    const std::vector<TestCaseLoop> loops = ScreenTestCaseLoops(t);
    if (loops.size() != 2) return nullptr;
    const long long buy = Read(loops[0])->Cases(), sell = Read(loops[1])->Cases();
    // The loop with more periods is blamed, through its last-value box; a tie goes to the second
    // loop.
    return buy > sell ? loops[0].max : loops[1].max;
}

std::string TestCaseCountWhy(const FrmTab& t) {
    const TextBox* box = TestCaseCountBox(t);
    if (!box) return {};
    const std::vector<TestCaseLoop> loops = ScreenTestCaseLoops(t);
    const bool first = box == loops[0].max;
    const TestCaseLoop& own = loops[first ? 0 : 1];
    const TestCaseLoop& other = loops[first ? 1 : 0];
    // The loops' boxes stand on the refused box's tab: named by their captions alone.
    const std::string named = StrategyBoxTitle(t, box->Key());
    // Keeps what follows the title's last quote mark, the part that title() strips from the other
    // boxes when they end the same way.
    const std::string tab = named.substr(named.rfind('"') + 1);
    const auto title = [&t, &tab](const TextBox& b) {
        std::string text = StrategyBoxTitle(t, b.Key());
        if (text.size() > tab.size() &&
            text.compare(text.size() - tab.size(), tab.size(), tab) == 0)
            text.erase(text.size() - tab.size());
        return text;
    };
    return "the " + Grouped(Read(own)->Cases()) + " periods from " + title(*own.min) +
           " to it, times the " + Grouped(Read(other)->Cases()) + " from " + title(*other.min) +
           " to " + title(*other.max) + ", make " + Grouped(*ScreenTestCaseCount(t)) +
           " test cases, and a run numbers at most " + Grouped(MostTestCases) + " of them";
}

} // namespace kv
