// The first stretch of decoding a chromosome: the strategy code with its slope types and
// POP, the buy and sell periods, the portfolio genes (number of funds, Top %, market
// risk, money-market exclusion, Dravenhold, user minimum hold) and the record fields
// every decoded strategy takes as fixed values or copies from the option screens.
#pragma once

#include "optimizer/chromosome/decode_context.h"
#include "platform/runtime/types.h"

#include <optional>
#include <string>

namespace kv {

class GeneTable;

/// Sets the record's strategy type, slope flags and POP from a strategy code (gene 6):
/// PopOn and the six slope flags first to 0, then the code's flags to -1 and, for the POP
/// codes 23 and 25 to 27, PopOn to 1. Codes 29 to 31 keep the record's Strategy.
void ApplyStrategyCode(StrategyRecord& record, int code);

/// The family code a decoded strategy ranks, from the family file's full path: the file
/// name without its extension, at most its first 8 characters, blank-padded to 8 (blank
/// when the path has no "."); "kvpro" when the family itself is optimized.
std::string FamilyCodeFromPath(const std::string& path, bool optimizeFamily);

/// True when a signal-file text names a file: it sorts after a single blank.
bool NamesSignalFile(const std::string& text);

/// Every decoded strategy's summary file: the program folder's "kvpro.sum", 40 characters.
std::string DecodedSummaryPath(const std::string& programDirectory);

/// True when "Force Short < Long" is ticked together with the "Short EMA / Long EMA"
/// strategy, so that decodes of that type keep the sell period at most the buy period.
bool ForceShortBelowLongApplies(const FrmOptValues& o1);

/// The longest buy period and the shortest sell period the codes of genes 7 and 8 give
/// "Short EMA / Long EMA", scaled by `factor`.
struct EmaRatioReach {
    Integer highestBuy = 0;
    Integer lowestSell = 0;
};

/// EmaRatioReach of the option screen; nothing when a gene decodes no code at all.
std::optional<EmaRatioReach> EmaRatioPeriodReach(const GeneTable& table, const FrmOptValues& o1,
                                                 Single factor);

/// Raises the ChromosomeDecodeError of "Force Short < Long" when no code of genes 7 and 8,
/// scaled by `factor`, gives an EMA-ratio sell period at most some buy period: redrawing
/// them could then never end.
void CheckForceShortBelowLong(const GeneTable& table, const FrmOptValues& o1, Single factor);

/// Decodes the strategy and portfolio genes (6, 9, 7, 16, 8, 15, 13, 4, 11, 14) into the
/// record and sets its fixed and copied fields up to the trading days, reading the option
/// screens as they stand. Under "Force Short < Long" with the EMA-ratio strategy it redraws
/// genes 7 and 8 until the sell period does not exceed the buy period; when no drawing can
/// ever give that, it raises a ChromosomeDecodeError naming the rule instead of drawing on.
void DecodeStrategyAndPortfolioGenes(DecodeContext& ctx, Single factor);

} // namespace kv
