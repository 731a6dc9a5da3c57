// The holdings whose minimum hold is over, as the Dravenhold rotation counts them, found by
// runs of slots that hold the same fund from the same day: such slots are alike to the
// test, so each run is tested once (the slots beyond what the market can fill are one run).
#pragma once

#include "platform/runtime/types.h"

#include <optional>
#include <vector>

namespace kv {

struct MarketData;
struct RunParameters;
struct SimulationState;

/// Whether slot j's minimum hold is over on st.CurrentDay (error 6 past an Integer's days).
bool MinHoldOver(const SimulationState& st, const RunParameters& p, const MarketData& md,
                 Integer j);

/// The runs of slots, in slot order, and whether their minimum hold is over. Within a day
/// only the slots that had their day since the last look can have changed.
class MinHoldRuns {
public:
    struct Run {
        Integer From = 0;
        Integer Last = 0;
        Integer Fund = 0;
        Integer HoldStart = 0;
        bool Over = false;
        Integer Count() const { return Last - From + 1; }
    };

    /// The slots' day `st.CurrentDay` starts: every slot is looked at again.
    void StartDay() { known_ = false; }
    /// Brings the runs up to the slot under test's day (slots before it may have changed since
    /// the last look; a first look tests every slot in slot order, one test per run) and
    /// returns how many slots are over.
    Integer Find(const SimulationState& st, const RunParameters& p, const MarketData& md);
    /// Every slot's run, in slot order.
    const std::vector<Run>& Runs() const { return runs_; }
    /// The run that holds `slot`; nullptr when its minimum hold is not over.
    const Run* RunOf(Integer slot) const;
    /// Slot `slot`'s place (1 = best) among the runs' slots as the walk down `order`
    /// (places 1..funds) meets them: the slots of better-placed funds, then those of its own
    /// fund `own` up to `slot`; nullopt when the walk never meets `own`.
    std::optional<Integer> PlaceInOrder(const std::vector<Integer>& order, Integer funds,
                                        Integer own, Integer slot);

private:
    void Scan(const SimulationState& st, const RunParameters& p, const MarketData& md, Integer from,
              Integer to, std::vector<Run>& into) const;

    std::vector<Run> runs_;
    std::vector<Run> next_;
    bool known_ = false;
    Integer day_ = 0;
    Integer looked_ = 0;           // the slot under test at the last look
    std::vector<Integer> perFund_; // slots over, by fund
};

} // namespace kv
