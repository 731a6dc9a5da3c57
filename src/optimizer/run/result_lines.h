// The optimizer's result line: one accepted individual as fixed columns of its statistics,
// its strategy code and option letters, followed by its chromosome; and the matching line
// of the saved-strategies file.
#pragma once

#include "platform/runtime/types.h"

#include <array>
#include <string>
#include <string_view>

namespace kv {

struct StrategyRecord;

/// Columns of a result line before its chromosome.
inline constexpr int ResultLineColumns = 151;
/// Column (from 1) where the chromosome starts.
inline constexpr int ResultLineChromosomeColumn = 152;
/// Characters of a strategy type's listing code.
inline constexpr int StrategyTypeCodeChars = 5;

/// The listing codes of the 13 strategy types, five characters each.
using StrategyTypeCodeTable = std::array<std::string, 13>;

/// The table as every run starts it ("Rank ", "R & S", ... "SHARP").
StrategyTypeCodeTable InitialStrategyTypeCodes();

/// The code of `record`'s strategy type; for types 1 to 3 the table's entry is first
/// overwritten with the code showing the slope letters ("R&SL ", "SN&R ", "SL&SQ").
/// A type outside 0 to 12 is error 9.
std::string StrategyTypeCodeFor(StrategyTypeCodeTable& codes, const StrategyRecord& record);

/// The six groups of option letters ("CAHPB", "BEW", "LPKDESBRXT", "LE", "OEPRCBXT", "BE").
struct OptionLetters {
    std::string cahpb;        ///< correlation, adjust, Dravenhold, POP, BOOM
    std::string bew;          ///< BAT, RAT except BAT, RAT with BAT
    std::string sellStops;    ///< the ten sell stops
    std::string stopAdjust;   ///< trailing-loss and EMA stop adjustments
    std::string buyFilters;   ///< the eight buy filters
    std::string filterAdjust; ///< beta and EMA buy-filter adjustments
};

/// The option letters of a decoded strategy: "Y"/"N", the two trendline letters "L"/"Y"/"N".
OptionLetters OptionLettersOf(const StrategyRecord& record);

/// One individual as the listing sees it.
struct ListingValues {
    Single fitness = 0;         ///< "ADJ %"
    Single annualPct = 0;       ///< "ANN %"
    Single upi = 0;             ///< "UPI"
    Single mddPct = 0;          ///< "MDD"
    Single switchesPerYear = 0; ///< "S/Y"
    Single beta = 0;            ///< "BETA"
    Single correlation = 0;     ///< "CORR"
    Single alpha = 0;           ///< "ALPHA"
    Single robustness = 0;      ///< "Rob#" from the fitness (0 when it is not part of it)
    Long generation = 0;        ///< "Gen#"
    Integer strategyType = 0;   ///< the record's Strategy
    std::string typeCode;       ///< its listing code, five characters
    OptionLetters letters;      ///< the option letters
    std::string chromosome;     ///< the individual's "0"/"1" text
    Integer topHoldPct = 0;     ///< the Top % it ran with (not shown in its row)
};

/// The values that come from the decoded record (type, code, letters); the statistics,
/// fitness, generation and chromosome are the caller's to fill.
ListingValues ListingValuesFromRecord(StrategyTypeCodeTable& codes, const StrategyRecord& record);

/// The result line with `robustness` in the "Rob#" column. A generation, beta, correlation
/// or alpha wider than its column moves the later columns right, taking the room from the
/// blanks before the chromosome, so the chromosome always starts at column 152.
std::string BuildResultLine(const ListingValues& v, Single robustness);

/// The header line of the saved-strategies file.
inline constexpr std::string_view SavedStrategiesHeader =
    "ADJ %,ANN %,UPI,MDD,S/Y,Gen#,Rob#,Strategy,Beta,Corr,Alpha,CAHPB,BEW,LPKDESBRXT,LE,"
    "OEPRCBXT,BE";

/// The 17 comma-separated fields of one accepted individual (numbers never cut).
std::string BuildSavedStrategyLine(const ListingValues& v);

/// The leading number of a row's first six characters (its fitness).
Single RowFitness(std::string_view row);

/// The chromosome of a row: its text from column 152 ("" for a shorter row).
std::string RowChromosome(std::string_view row);

} // namespace kv
