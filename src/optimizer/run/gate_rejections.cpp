/*
 * Explains to the user why a run stopped for want of accepted individuals. Count sorts each
 * rejected individual into a tally, and Since gives the tallies of one stretch of the run.
 * RefusalOptionBoxes traces a refusal text back to the option boxes behind it. The two message
 * functions put the tallies and box names into words through TurnedAway, which fits its advice to
 * the reasons that occurred.
 */
#include "optimizer/run/gate_rejections.h"

#include "forms/frm_tab/control_titles.h"
#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/option_screens.h"
#include "platform/controls/form.h"
#include "platform/controls/text_box.h"

#include <algorithm>

namespace kv {

namespace {

// A count with a comma between each group of three digits.
std::string Grouped(long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    // Works from the right so that an insertion never shifts the places still to come: 1234567
    // becomes 1234,567 and then 1,234,567. Three digits or fewer get no comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return (n < 0 ? "-" : "") + digits;
}

} // namespace

// Meant for rejected individuals only, since whatever passes the earlier tests lands in Fitness.
// The first matching reason wins, so a losing individual with a bad UPI counts as NoGain alone.
// Refused is a part of Failed, not a fifth group, and Refusal keeps the latest refusal text. The
// negated comparisons also put a NaN return or UPI among the rejections they test for.
void GateRejections::Count(bool evaluated, const EvaluationStatistics& st,
                           const std::string& refusal) {
    if (!evaluated) {
        ++Failed;
        if (!refusal.empty()) {
            ++Refused;
            Refusal = refusal;
        }
    } else if (!(st.Ann > 0))
        ++NoGain;
    else if (!(st.Upi > 0 && st.Upi < 1000))
        ++BadUpi;
    else
        ++Fitness;
}

std::vector<std::string> RefusalOptionBoxes(OptionScreens& screens, const std::string& refusal) {
    std::vector<std::string> boxes;
    if (refusal.empty()) return boxes;
    for (const OptionBoxLimit& limit : OptionBoxLimits()) {
        // A limit whose `read` test says no for these screens cannot be the source of the value.
        if (limit.read && !limit.read(screens)) continue;
        // The strategy screen's box the limit feeds, or the caption both screens share.
        const bool named = (!limit.feeds.empty() &&
                            refusal.find(FrmTabControlTitle(limit.feeds)) != std::string::npos) ||
                           refusal.find("the " + limit.caption + " box") != std::string::npos;
        if (!named) continue;
        // Only the limit's first key is looked up; the cast gives null when that control is absent
        // or is not a text box.
        auto* box =
            dynamic_cast<TextBox*>(OptionScreenForm(screens, limit.screen).Find(limit.keys[0]));
        if (!box) continue;
        std::string name = OptionBoxName(screens, *box);
        // Several limits can lead to the same box, which is listed once, at its first place.
        if (std::find(boxes.begin(), boxes.end(), name) == boxes.end()) boxes.push_back(name);
    }
    return boxes;
}

namespace {

// What turned the individuals away and what to change, from "Of those turned away" on;
// `lastChange` closes the list of changes.
std::string TurnedAway(const GateRejections& r, const std::vector<std::string>& boxes,
                       const std::string& lastChange) {
    std::string text = "Of those turned away, " + Grouped(r.NoGain) +
                       " lost money or made nothing over the in-sample dates, " +
                       Grouped(r.BadUpi) + " had a UPI of 0 or less or of 1000 or more, " +
                       Grouped(r.Fitness) + " had a fitness the penalties put out of bounds, and " +
                       Grouped(r.Failed) + " could not be evaluated";
    if (r.Refused > 0) {
        // Execute's own refusal, as it words the strategy screen's box: the strategies the
        // options give are ones it would not run.
        std::string refusal = r.Refusal;
        // The refusal's own closing advice is cut off because this message ends with its own
        // instruction.
        const std::string again = ", then press execute again";
        if (refusal.size() >= again.size() &&
            refusal.compare(refusal.size() - again.size(), again.size(), again) == 0)
            refusal.erase(refusal.size() - again.size());
        text += ", " + Grouped(r.Refused) + " of them refused by Execute's check of the strategy " +
                "screen, which said: \"" + refusal + "\".  ";
        if (!boxes.empty()) {
            text += "The option screens give that value in ";
            // Joins the names as a sentence would: "A", "A and B", "A, B and C".
            for (std::size_t i = 0; i < boxes.size(); ++i)
                text += (i == 0 ? "" : i + 1 == boxes.size() ? " and " : ", ") + boxes[i];
            text += ": please change ";
            text += boxes.size() == 1 ? "its range" : "their ranges";
        } else {
            text += "Please change the option screens' ranges or switches that give that value";
        }
        text += " so that Execute runs the strategies they give";
        // When every rejection was a refusal, say Failed 5, Refused 5 and the rest 0, changing
        // those ranges is the whole advice, so the hints on dates and penalties are left out.
        if (r.Failed == r.Refused && r.NoGain + r.BadUpi + r.Fitness == 0)
            return text + ", then start the optimizer again.";
        text += ", or";
    } else {
        text += ".  Please";
    }
    // Completes either opening, ", or" after a refusal or ".  Please" without one, so it has to
    // start with a space and a lower-case verb.
    text += " choose in-sample dates or a family on "
            "the Optimize Parameters screen over which the strategies can gain, widen "
            "the ranges of the option screens";
    if (r.Fitness > 0) text += ", ease the penalties of the Genetic Algorithm Parameters screen";
    return text + lastChange + ", then start the optimizer again.";
}

} // namespace

std::string UnfilledGenerationMessage(long tried, long accepted, long needed,
                                      const GateRejections& r,
                                      const std::vector<std::string>& boxes) {
    // `tried` and the tallies in `r` feed separate sentences and are not checked against each
    // other here.
    return "The optimizer stopped after " + Grouped(tried) +
           " individuals, as many as one generation can try: " + Grouped(accepted) +
           " of the run's individuals passed the fitness gate, and its first generation needs " +
           Grouped(needed) +
           " (the First Population Size on the Genetic Algorithm Parameters screen, plus one).  " +
           TurnedAway(r, boxes, " or lower its First Population Size");
}

// `before` must be an earlier copy of these same tallies, or the differences can go negative:
// Failed 12 now and 9 then gives 3.
GateRejections GateRejections::Since(const GateRejections& before) const {
    GateRejections d = *this;
    d.Failed -= before.Failed;
    d.NoGain -= before.NoGain;
    d.BadUpi -= before.BadUpi;
    d.Fitness -= before.Fitness;
    d.Refused -= before.Refused;
    // The text was copied from the running total, so with no refusal in this stretch it belongs to
    // an earlier one and is dropped.
    if (d.Refused == 0) d.Refusal.clear();
    return d;
}

std::string UnbredGenerationMessage(long generation, long tried, const GateRejections& r,
                                    const std::vector<std::string>& boxes) {
    // Passes an empty last change, so the advice on lowering the First Population Size appears
    // only in the unfilled-generation message.
    return "The optimizer stopped at the end of generation " + Grouped(generation) +
           ": none of its " + Grouped(tried) +
           " individuals passed the fitness gate (the limits and penalties of the Genetic "
           "Algorithm Parameters screen), so no generation can be bred from it.  Its lists "
           "are as that generation left them.  " +
           TurnedAway(r, boxes, "");
}

} // namespace kv
