#include "optimizer/run/run_start_checks.h"

#include "marketdata/day_index.h"
#include "optimizer/chromosome/chromosome.h"
#include "optimizer/chromosome/decode_frame.h"
#include "optimizer/chromosome/gene_numbers.h"
#include "optimizer/chromosome/gene_table.h"
#include "optimizer/run/optimizer_context.h"
#include "optimizer/settings/box_number.h"
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt2.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/lookback_guard.h"
#include "optimizer/settings/opt_screen_rules.h"
#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/option_screens.h"
#include "platform/dataservice/data_service_api.h"
#include "platform/runtime/integer_math.h"
#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/user_interface.h"

namespace kv {

namespace {

// The date of a day index as the option screen shows it; the bare number past the data.
std::string DateOf(const MarketData& market, double index) {
    if (index >= 1 && index <= market.NumDays) return DayIndexDateText(market, Integer(index));
    return "day " + BoxNumberText(index);
}

// A begin day after its end day: no evaluation of that range can run.
bool RangeRefused(OptimizerContext& ctx, const std::string& name, const TextBox& begin,
                  const TextBox& end, const LookbackReach& lookback) {
    const double b = BoxNumber(begin);
    const double e = BoxNumber(end);
    if (!(b > e)) return false;
    const std::string from =
        lookback.box ? " (" + OptionBoxName(ctx.screens, *lookback.box) + ")" : "";
    ctx.ui.MsgBox("The " + name + " begin date " + DateOf(ctx.market, b) +
                  " is after its end date " + DateOf(ctx.market, e) + ". The options look back " +
                  std::to_string(lookback.days) + " days" + from +
                  ", so the begin date cannot be earlier. Choose a later end date or "
                  "shorter look-backs.");
    return true;
}

constexpr int AlphaStrategy = 11;

// An index box every evaluation fetches: empty, unknown, or with no price on a begin day
// of the run, each evaluation would end in error numbers.
bool IndexRefused(OptimizerContext& ctx, const TextBox& box, const std::string& where,
                  const FrmOpt& o1, bool betaCorr) {
    const std::string symbol = SymbolOf(box);
    DataServiceApi& service = ctx.screens.Service();
    std::string problem;
    if (symbol.empty()) {
        problem = "The " + where + " is empty.";
    } else if (!SymbolKnown(service, box)) {
        problem = "Unable to get prices for " + symbol +
                  ": no issue of the data has that "
                  "symbol, so every evaluation would fail.";
    } else if (betaCorr) {
        const Long first = service.FTgetStartDateBySym(symbol);
        for (const TextBox* begin : {&o1.txtbegdate2, &o1.txtOSbegdate2}) {
            const double day = BoxNumber(*begin);
            if (day >= 1 && first > day) {
                problem = "The Beta/Corr Index " + symbol + " has prices from " +
                          DateOf(ctx.market, double(first)) + " on, after the begin date " +
                          DateOf(ctx.market, day) + ", so every evaluation would fail.";
                break;
            }
        }
    }
    if (problem.empty()) return false;
    ctx.ui.MsgBox(problem +
                  "  Please type the symbol of an index in the data with prices from "
                  "the begin dates on in the " +
                  where + ", then start the optimizer again.");
    return true;
}

} // namespace

std::string RunErrorMessage(const RuntimeError& e) {
    std::string text =
        "An error has occurred" + std::to_string(e.Number()) + "  " + e.Description();
    if (const auto* d = dynamic_cast<const ChromosomeDecodeError*>(&e); d && !d->Control().empty())
        text += " (" + d->Control() + ")";
    return text;
}

std::string GenerationsFullMessage(Long generation) {
    return "The optimizer stopped at the end of generation " + std::to_string(generation) +
           ": a run keeps the ten best strategies of every generation for its restart file "
           "and its best-results files, and it can keep them for " +
           std::to_string(MaxKeptGenerations) +
           " generations.  Its lists are as that generation left them.  Please set Maximum "
           "Generations on the Genetic Algorithm Parameters screen to " +
           std::to_string(MaxKeptGenerations) +
           " or fewer, or save a restart file and start a new run from its best strategies.";
}

std::optional<Integer> FirstPopulationSize(const FrmOpt3& o3, Integer chromLen, UserInterface& ui) {
    const bool timesGenes = o3.optFirstPop[0].Value();
    const std::string text = timesGenes ? o3.txtFirstPop[0].Text() : o3.txtFirstPop[1].Text();
    try {
        const double value = StrictNumber(text);
        const double a = timesGenes ? value * chromLen / 2 : value / 2;
        return IntMul(2, CInt(a));
    } catch (const RuntimeError& e) {
        const std::string box =
            "The First Population Size \"" + text + "\" on the Genetic Algorithm Parameters screen";
        ui.MsgBox(e.Number() == err::TypeMismatch
                      ? box + " is not a number"
                      : box + " is too large: it must give at most 32766 individuals.  Please "
                              "lower it, then start the optimizer again.");
        return std::nullopt;
    }
}

bool RunCanStart(OptimizerContext& ctx, const GeneTable& table) {
    OptionScreens& s = ctx.screens;
    // A number the run cannot use is named before the look-backs it would stretch.
    // An optimized family is drawn from the funds its family file listed when the layout
    // was built.
    std::optional<double> familyFunds;
    if (table.IsPresent(gene::FamilyMembers)) familyFunds = table[gene::FamilyMembers].BitCount;
    if (const std::optional<std::string> refusal = OptionBoxRefusal(s, familyFunds)) {
        ctx.ui.MsgBox(*refusal);
        return false;
    }
    const FrmOpt& o1 = s.frmOpt();
    const LookbackReach lookback = LongestLookback(o1, s.frmOpt2(), s.frmOpt4(), s.frmOpt5());
    if (RangeRefused(ctx, "In Sample", o1.txtbegdate2, o1.txtenddate2, lookback) ||
        RangeRefused(ctx, "Out of Sample", o1.txtOSbegdate2, o1.txtOSenddate2, lookback))
        return false;
    if ((o1.chkStrategy[AlphaStrategy].Value() == 1 &&
         IndexRefused(ctx, o1.txtAlphaIndex, "Alpha Index box of the Optimize Parameters screen",
                      o1, false)) ||
        IndexRefused(ctx, s.frmOpt3().txtStratIndex,
                     "Beta/Corr Index box of the Genetic Algorithm Parameters screen", o1, true))
        return false;
    if (ForceShortBelowLongApplies(o1)) {
        try {
            CheckForceShortBelowLong(table, o1, 1.0f);
        } catch (const RuntimeError& e) {
            ctx.ui.MsgBox(RunErrorMessage(e));
            return false;
        }
    }
    return true;
}

} // namespace kv
