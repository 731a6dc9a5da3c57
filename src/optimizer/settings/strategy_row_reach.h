// How far back the individuals of one strategy row of the optimizer reach: the one that
// reaches furthest and the one that reaches least, each counted as Execute's check counts the
// strategy an individual decodes to.
#pragma once

namespace kv {

class FrmOpt;
class FrmOpt4;
class TextBox;

/// Which individual of a row.
enum class RowExtreme {
    Most,  ///< its longest periods, largest factors, widest bands
    Least, ///< its shortest periods, and factors and bands only where every individual has them
};

/// The first day an individual of a row can start on, and the option box whose value gives it.
struct RowReach {
    double day = 0;
    const TextBox* box = nullptr;
};

/// The `extreme` individual of strategy row `row`. Without `opt4` the row is taken without the
/// "Adjust :" factors and the BOOM and BAT bands.
RowReach StrategyRowReach(const FrmOpt& opt, const FrmOpt4* opt4, int row, RowExtreme extreme);

} // namespace kv
