// What a run checks before its first individual, for a fresh start and a resumed one
// alike: options that would make every evaluation fail, or a decode draw for ever, are
// refused with a message before anything is evaluated.
#pragma once

#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/restart_file.h"
#include "platform/runtime/types.h"

#include <optional>
#include <string>
#include <vector>

namespace kv {

class FrmOpt3;
class GeneTable;
class OptionScreens;
class RuntimeError;
class UserInterface;
struct OptimizerContext;

/// "An error has occurred", the error's number, two blanks and its description, with the
/// control a decode names in brackets: how a run reports an error that ends it.
std::string RunErrorMessage(const RuntimeError& e);

/// The message of a run that ends after generation `generation` because it can keep no more.
std::string GenerationsFullMessage(Long generation);

/// The first population's size from frmOpt3 for a `chromLen`-bit chromosome: twice the
/// rounded half of the box's count, or of the multiplier times the chromosome length.
/// Nothing, after a message, when the box cannot give one (Start's check, LayoutRefusal,
/// refuses such a box first, offering the values that work).
std::optional<Integer> FirstPopulationSize(OptionScreens& screens, Integer chromLen,
                                           UserInterface& ui);

/// The refusal of the first number of the option screens a run of the gene layout `table`
/// (`chromLen` genes) cannot use: a box's own (OptionBoxRefusal, an optimized family's counts
/// held to its family file's funds), a multiplier of the genes that gives a population fewer
/// than two individuals or more than a 16-bit count holds (either population), a survivor
/// share that leaves no survivor to breed from, or a lowest Top % whose lowest adjust factor
/// passes every fund; nothing when they all work.
std::optional<std::string> LayoutRefusal(OptionScreens& screens, const GeneTable& table,
                                         Integer chromLen);

/// The refusal of an index box every evaluation fetches: the Alpha Index (when the Alpha
/// strategy may be drawn), a merged system's symbol (when ticked) or the Beta/Corr Index empty, not
/// in the data or (Beta/Corr) without prices on a begin day; nothing when both work.
std::optional<std::string> IndexRefusal(OptionScreens& screens);

/// Every refusal LayoutRefusal and StartRefusal can make, in the order they name them: each
/// with the box it refuses and the values it offers there, when it does.
std::vector<OptionRefusal> LayoutRefusals(OptionScreens& screens, const GeneTable& table,
                                          Integer chromLen);
std::vector<OptionRefusal> StartRefusals(OptionScreens& screens, const GeneTable& table,
                                         Integer chromLen);

/// The first of `refusals`, offering only values that pass Start's whole check.
std::optional<std::string> FirstOfferedRefusal(OptionScreens& screens,
                                               const std::vector<OptionRefusal>& refusals,
                                               const GeneTable& table, Integer chromLen);

/// The first of the refusals RunCanStart makes, as its message; nothing when the run may
/// start. A run under way takes the person's edits of the screens through the same check.
std::optional<std::string> StartRefusal(OptionScreens& screens, const GeneTable& table,
                                        Integer chromLen);

/// True when the run may start with the gene layout `table` of `chromLen` genes. Otherwise
/// one message: a number box read by the run holding a value it cannot use (named with its
/// screen and the values that work: LayoutRefusal), an in-sample or
/// out-of-sample begin day after its end day (the look-back guard may have moved it there),
/// strategy rows whose every individual looks back past the in-sample begin day (each period
/// scaled by the "Adjust " factors as its ranking scales it), an
/// alpha index (when the Alpha strategy may be drawn) or Beta/Corr index that is empty, not in
/// the data or (Beta/Corr) without prices on a begin day, or a "Force Short < Long" that no buy
/// and sell period of the screen can meet, as decoded or moved by a robustness test; or a
/// money-market symbol that is empty or not in the data.
bool RunCanStart(OptimizerContext& ctx, const GeneTable& table, Integer chromLen);

} // namespace kv
