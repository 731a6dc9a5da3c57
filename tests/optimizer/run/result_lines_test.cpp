#include "optimizer/run/result_lines.h"

#include "strategy/strategy_record.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// A 151-column line of blanks with texts put at the given 1-based columns.
struct HandLine {
    std::string text = std::string(151, ' ');
    HandLine& At(int column, const std::string& s) {
        text.replace(std::size_t(column - 1), s.size(), s);
        return *this;
    }
};

// The worked example: type 0, generation 3, trailing stop only.
ListingValues ExampleValues() {
    StrategyRecord record;
    record.Strategy = 0;
    record.TrailingStopOn = 1;
    StrategyTypeCodeTable codes = InitialStrategyTypeCodes();
    ListingValues v = ListingValuesFromRecord(codes, record);
    v.fitness = 7.5f;
    v.annualPct = 12.34f;
    v.upi = 0.5f;
    v.mddPct = 10;
    v.switchesPerYear = 5.6f;
    v.robustness = 0;
    v.generation = 3;
    v.beta = 0.85f;
    v.correlation = -0.25f;
    v.alpha = 1.5f;
    v.chromosome = "0110100111";
    return v;
}

TEST(ResultLine, WorkedExampleColumnByColumn) {
    HandLine hand;
    hand.At(1, "007.50").At(8, "012.34").At(15, "000.50").At(22, "010.00").At(29, "006");
    hand.At(33, "0003").At(38, "0.00").At(43, "Rank ").At(49, "00.85").At(55, "-0.25");
    hand.At(61, "0001.5").At(68, "NNNNN").At(74, "NNN").At(78, "YNNNNNNNNN").At(89, "NN");
    hand.At(92, "NNNNNNNN").At(101, "NN");
    const ListingValues v = ExampleValues();
    const std::string line = BuildResultLine(v, v.robustness);
    EXPECT_EQ(line, hand.text + "0110100111");
    EXPECT_EQ(line.substr(151), "0110100111");
    EXPECT_EQ(RowChromosome(line), "0110100111");
    EXPECT_FLOAT_EQ(RowFitness(line), 7.5f);
}

TEST(ResultLine, SavedStrategyLineOfTheWorkedExample) {
    EXPECT_EQ(BuildSavedStrategyLine(ExampleValues()),
              "007.50,012.34,000.50,010.00,006,0003,0.00,Rank ,00.85,-0.25,0001.5,NNNNN,NNN,"
              "YNNNNNNNNN,NN,NNNNNNNN,NN");
    EXPECT_EQ(SavedStrategiesHeader,
              "ADJ %,ANN %,UPI,MDD,S/Y,Gen#,Rob#,Strategy,Beta,Corr,Alpha,CAHPB,BEW,"
              "LPKDESBRXT,LE,OEPRCBXT,BE");
}

TEST(ResultLine, WideValuesAreCutInTheLineButWholeInTheFile) {
    ListingValues v = ExampleValues();
    v.fitness = 1234.5f;
    v.switchesPerYear = 1005;
    const std::string line = BuildResultLine(v, 0);
    EXPECT_EQ(line.substr(0, 6), "1234.5");
    // Three columns cannot show 1005: they show the most they hold, never "005".
    EXPECT_EQ(line.substr(28, 3), "999");
    const std::string file = BuildSavedStrategyLine(v);
    EXPECT_EQ(file.substr(0, 8), "1234.50,");
    EXPECT_NE(file.find(",1005,0003,"), std::string::npos);
}

TEST(ResultLine, FiguresPastTheirColumnsReadAsTheMostTheColumnsHold) {
    ListingValues v = ExampleValues();
    v.fitness = 1234567.0f;  // "1234567.00": cut to six it would read 123456
    v.annualPct = -123456.f; // "-123456.00": cut it would read -12345
    v.upi = 999999.4f;       // "999999.40" loses decimals only
    v.mddPct = 100.f;
    v.switchesPerYear = 128400;
    const std::string line = BuildResultLine(v, 12.345f);
    EXPECT_EQ(line.substr(0, 31), "999999 -99999 999999 100.00 999");
    EXPECT_EQ(line.substr(37, 4), "12.3");
    EXPECT_FLOAT_EQ(RowFitness(line), 999999.f);
    EXPECT_EQ(line.substr(151), "0110100111");
}

TEST(ResultLine, WideBetaMovesLaterColumnsButNotTheChromosome) {
    ListingValues v = ExampleValues();
    v.beta = -12.5f;
    const std::string line = BuildResultLine(v, 0);
    EXPECT_EQ(line.substr(48, 6), "-12.50");
    EXPECT_EQ(line.substr(54, 6), " -0.25"); // correlation one place right, column 56
    EXPECT_EQ(line.substr(151), "0110100111");
    EXPECT_EQ(line.size(), 151u + 10u);
}

TEST(ResultLine, RobustnessColumnTakesTheGivenValue) {
    const std::string line = BuildResultLine(ExampleValues(), 0.9333333f);
    EXPECT_EQ(line.substr(37, 4), "0.93");
}

TEST(StrategyTypeCodes, SlopeTypesShowTheirLetters) {
    StrategyTypeCodeTable codes = InitialStrategyTypeCodes();
    StrategyRecord r;
    r.Strategy = 3;
    r.BuySlopeNonLinear = -1;
    r.SellSlopeQuadratic = -1;
    EXPECT_EQ(StrategyTypeCodeFor(codes, r), "SN&SQ");
    r.Strategy = 1;
    r.SellSlopeLinear = -1;
    EXPECT_EQ(StrategyTypeCodeFor(codes, r), "R&SL ");
    r.Strategy = 2;
    r.BuySlopeNonLinear = 0;
    r.BuySlopeLinear = -1;
    EXPECT_EQ(StrategyTypeCodeFor(codes, r), "SL&R ");
    EXPECT_EQ(codes[1], "R&SL ");
    EXPECT_EQ(codes[3], "SN&SQ");
    r.Strategy = 7;
    EXPECT_EQ(StrategyTypeCodeFor(codes, r), "UPI  ");
    EXPECT_EQ(InitialStrategyTypeCodes()[1], "R & S");
}

TEST(OptionLetters, TrendlineLettersAndGroupOrder) {
    struct Case {
        Integer stop, buy, log;
        char at87, at99;
    };
    for (const Case c :
         {Case{1, 1, 1, 'L', 'L'}, Case{1, 0, 0, 'Y', 'N'}, Case{0, 1, 0, 'N', 'Y'}}) {
        ListingValues v = ExampleValues();
        StrategyRecord r;
        r.TrendlineStopOn[0] = c.stop;
        r.TrendlineBuyFilterOn = c.buy;
        r.LogTrendlineOn = c.log;
        v.letters = OptionLettersOf(r);
        const std::string line = BuildResultLine(v, 0);
        EXPECT_EQ(line[86], c.at87);
        EXPECT_EQ(line[98], c.at99);
    }
    StrategyRecord r;
    r.AdjOn = {0, 1, 0, 1}; // EMA stop adjustment; beta buy-filter adjustment
    r.BoomOn = 1;
    r.RatWithBat = 1;
    r.EmaCrossoverStopOn = {1, 0};
    r.EmaCrossoverBuyFilterOn = 1;
    const OptionLetters l = OptionLettersOf(r);
    EXPECT_EQ(l.cahpb, "NNNNY");
    EXPECT_EQ(l.bew, "NNY");
    EXPECT_EQ(l.sellStops, "NNNNNNNNYN");
    EXPECT_EQ(l.stopAdjust, "NY");
    EXPECT_EQ(l.buyFilters, "NNNNNNYN");
    EXPECT_EQ(l.filterAdjust, "YN");
}

} // namespace
} // namespace kv
