/*
 * Turns one accepted strategy into text: a fixed-column row and a comma-separated line. The
 * decoded record first yields the type code and option letters, the caller then adds statistics
 * and chromosome, and both builders lay the values out in the same order. The row is also read
 * back by position, so widths, order and the padding before the chromosome must stay in step with
 * its readers.
 */
#include "optimizer/run/result_lines.h"

#include "platform/runtime/number_text.h"
#include "platform/runtime/runtime_error.h"
#include "strategy/strategy_record.h"

namespace kv {

namespace {

// Only 1 counts as on here, so a flag holding -1 comes out as N; the slope flags below use -1
// instead.
std::string Letter(Integer field) {
    return field == 1 ? "Y" : "N";
}

// A trendline letter: "L" on log prices, "Y" on plain prices, "N" when off.
std::string TrendLetter(Integer field, Integer logTrendline) {
    if (field != 1) return "N";
    return logTrendline == 1 ? "L" : "Y";
}

// Linear is tested first, so it wins when both flags are -1; with neither set the letter is Q.
char SlopeLetter(Integer linear, Integer nonLinear) {
    if (linear == -1) return 'L';
    return nonLinear == -1 ? 'N' : 'Q';
}

} // namespace

StrategyTypeCodeTable InitialStrategyTypeCodes() {
    return {"Rank ", "R & S", "S & R", "Slope", "Tals ", "L*S G", "L*S R",
            "UPI  ", "S/L E", "GAM  ", "MAM  ", "ALPHA", "SHARP"};
}

// Types 1 to 3 rewrite their own entry in the caller's table, which keeps those letters until the
// next record of that type. For type 3 with a linear buy slope and neither flag set for the sell
// slope, the entry becomes SL&SQ.
std::string StrategyTypeCodeFor(StrategyTypeCodeTable& codes, const StrategyRecord& record) {
    const int type = record.Strategy;
    if (type < 0 || type > 12) RaiseError(err::SubscriptOutOfRange);
    const char buy = SlopeLetter(record.BuySlopeLinear, record.BuySlopeNonLinear);
    const char sell = SlopeLetter(record.SellSlopeLinear, record.SellSlopeNonLinear);
    if (type == 1)
        codes[1] = FieldText(std::string("R&S") + sell + " ", StrategyTypeCodeChars);
    else if (type == 2)
        codes[2] = FieldText(std::string("S") + buy + "&R ", StrategyTypeCodeChars);
    else if (type == 3)
        codes[3] = FieldText(std::string("S") + buy + "&S" + sell, StrategyTypeCodeChars);
    return FieldText(codes[std::size_t(type)], StrategyTypeCodeChars);
}

OptionLetters OptionLettersOf(const StrategyRecord& r) {
    OptionLetters l;
    l.cahpb = Letter(r.CorrelationLimitOn) + Letter(r.AdjustByIndexOn) +
              Letter(r.DravenholdRuleOn) + Letter(r.PopOn) + Letter(r.BoomOn);
    l.bew = Letter(r.BatAnchorOn) + Letter(r.RatExceptBat) + Letter(r.RatWithBat);
    l.sellStops = Letter(r.TrailingStopOn) + Letter(r.ParabolicStopOn) + Letter(r.KaseDevStopOn) +
                  Letter(r.DynamicStopOn) + Letter(r.EmaAvgStopOn) + Letter(r.MinRorSellStopOn) +
                  Letter(r.BossStopOn) + Letter(r.RsiStopOn) + Letter(r.EmaCrossoverStopOn[0]) +
                  TrendLetter(r.TrendlineStopOn[0], r.LogTrendlineOn);
    l.stopAdjust = Letter(r.AdjOn[0]) + Letter(r.AdjOn[1]);
    l.buyFilters =
        Letter(r.MinRorBuyFilterOn) + Letter(r.EmaBuyFilterOn) + Letter(r.ParabolicBuyFilterOn) +
        Letter(r.RsiBuyFilterOn) + Letter(r.CorrelationBuyFilterOn) + Letter(r.BetaBuyFilterOn) +
        Letter(r.EmaCrossoverBuyFilterOn) + TrendLetter(r.TrendlineBuyFilterOn, r.LogTrendlineOn);
    // The beta filter's adjustment comes before the EMA filter's.
    l.filterAdjust = Letter(r.AdjOn[3]) + Letter(r.AdjOn[2]);
    return l;
}

ListingValues ListingValuesFromRecord(StrategyTypeCodeTable& codes, const StrategyRecord& record) {
    ListingValues v;
    v.strategyType = record.Strategy;
    v.typeCode = StrategyTypeCodeFor(codes, record);
    v.letters = OptionLettersOf(record);
    v.topHoldPct = record.TopHoldPct;
    return v;
}

// With every column at its usual width the statistics, code and letters take 102 characters, so 49
// blanks follow before the chromosome. Annual return starts at column 8, UPI at 15, drawdown at 22
// and robustness at 38, where the progress charts read them, so a changed width here must be
// matched in their table.
std::string BuildResultLine(const ListingValues& v, Single robustness) {
    std::string line;
    // The fixed columns are read back as numbers (the fitness by the admission test and the
    // selection weights): a figure too wide for its column shows the most the column holds.
    line += NumberFieldText(FormatMask(v.fitness, "000.00"), 6) + " ";
    line += NumberFieldText(FormatMask(v.annualPct, "000.00"), 6) + " ";
    line += NumberFieldText(FormatMask(v.upi, "000.00"), 6) + " ";
    line += NumberFieldText(FormatMask(v.mddPct, "000.00"), 6) + " ";
    line += NumberFieldText(FormatMask(v.switchesPerYear, "000"), 3) + " ";
    line += FormatMask(v.generation, "0000") + " ";
    line += NumberFieldText(FormatMask(robustness, "0.00"), 4) + " ";
    line += FieldText(v.typeCode, StrategyTypeCodeChars) + " ";
    // The negative section of the mask gives up one digit to the minus sign, keeping five
    // characters: 1.25 becomes 01.25 and -1.25 stays -1.25.
    line += FormatMask(v.beta, "00.00;-0.00") + " ";
    line += FormatMask(v.correlation, "00.00;-0.00") + " ";
    line += FormatMask(v.alpha, "0000.0;-000.0") + " ";
    line += v.letters.cahpb + " " + v.letters.bew + " " + v.letters.sellStops + " ";
    line += v.letters.stopAdjust + " " + v.letters.buyFilters + " " + v.letters.filterAdjust;
    // The blanks up to column 151 absorb a column that came out wider than usual, so that
    // every reader finds the chromosome at column 152.
    if (line.size() < std::size_t(ResultLineColumns))
        line.append(std::size_t(ResultLineColumns) - line.size(), ' ');
    return line + v.chromosome;
}

std::string BuildSavedStrategyLine(const ListingValues& v) {
    const std::string fields[] = {
        FormatMask(v.fitness, "000.00"),
        FormatMask(v.annualPct, "000.00"),
        FormatMask(v.upi, "000.00"),
        FormatMask(v.mddPct, "000.00"),
        FormatMask(v.switchesPerYear, "000"),
        FormatMask(v.generation, "0000"),
        FormatMask(v.robustness, "0.00"),
        FieldText(v.typeCode, StrategyTypeCodeChars),
        FormatMask(v.beta, "00.00;-0.00"),
        FormatMask(v.correlation, "00.00;-0.00"),
        FormatMask(v.alpha, "0000.0;-000.0"),
        v.letters.cahpb,
        v.letters.bew,
        v.letters.sellStops,
        v.letters.stopAdjust,
        v.letters.buyFilters,
        v.letters.filterAdjust,
    };
    std::string line;
    for (const auto& f : fields) {
        // An empty line marks the first field, which works because the fitness mask always gives
        // digits.
        if (!line.empty()) line += ',';
        line += f;
    }
    return line;
}

Single RowFitness(std::string_view row) {
    return static_cast<Single>(Val(row.substr(0, 6)));
}

// Position 151 counted from 0 is column 152. The length test also keeps substr from getting a
// start past the end of a short row, which would throw.
std::string RowChromosome(std::string_view row) {
    if (row.size() <= std::size_t(ResultLineColumns)) return {};
    return std::string(row.substr(std::size_t(ResultLineColumns)));
}

} // namespace kv
