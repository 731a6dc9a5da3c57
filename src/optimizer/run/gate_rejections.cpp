#include "optimizer/run/gate_rejections.h"

namespace kv {

namespace {

// A count with a comma between each group of three digits.
std::string Grouped(long n) {
    std::string digits = std::to_string(n < 0 ? -n : n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return (n < 0 ? "-" : "") + digits;
}

} // namespace

void GateRejections::Count(bool evaluated, const EvaluationStatistics& st) {
    if (!evaluated)
        ++Failed;
    else if (!(st.Ann > 0))
        ++NoGain;
    else if (!(st.Upi > 0 && st.Upi < 1000))
        ++BadUpi;
    else
        ++Fitness;
}

std::string UnfilledGenerationMessage(long tried, long accepted, long needed,
                                      const GateRejections& r) {
    std::string text =
        "The optimizer stopped after " + Grouped(tried) +
        " individuals, as many as one generation can try: " + Grouped(accepted) +
        " of the run's individuals passed the fitness gate, and its first "
        "generation needs " +
        Grouped(needed) +
        " (the First Population Size on the Genetic Algorithm Parameters screen, "
        "plus one).  Of those turned away, " +
        Grouped(r.NoGain) + " lost money or made nothing over the in-sample dates, " +
        Grouped(r.BadUpi) + " had a UPI of 0 or less or of 1000 or more, " + Grouped(r.Fitness) +
        " had a fitness the penalties put out of bounds, and " + Grouped(r.Failed) +
        " could not be evaluated.  Please choose in-sample dates or a family on "
        "the Optimize Parameters screen over which the strategies can gain, widen "
        "the ranges of the option screens";
    if (r.Fitness > 0) text += ", ease the penalties of the Genetic Algorithm Parameters screen";
    return text + " or lower its First Population Size, then start the optimizer again.";
}

} // namespace kv
