#include "optimizer/run/best_list.h"

#include "optimizer/run/ranked_list.h"
#include "optimizer/run/saved_strategies_file.h"
#include "optimizer/settings/frm_opt3.h"
#include "platform/controls/list_box.h"
#include "platform/runtime/number_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace kv {
namespace {

// The four lists and the listing's other inputs, with scripted robustness runs.
struct Listing {
    ListBox lstResult2{nullptr, "lstResult2"};
    ListBox lstResults{nullptr, "lstResults"};
    ListBox lstBest2{nullptr, "lstBest2"};
    ListBox lstBest{nullptr, "lstBest"};
    FrmOpt3 frmOpt3;
    SavedStrategiesFile file;
    Integer accepted = 0;
    std::vector<Integer> topPctModes;
    std::vector<Single> factors;
    std::vector<Single> annualReturns; // what the moved runs give, in order
    ListingContext ctx{{lstResult2, lstResults, lstBest2, lstBest},
                       accepted,
                       frmOpt3,
                       file,
                       [this](Integer mode) { topPctModes.push_back(mode); },
                       [this](Single factor) {
                           factors.push_back(factor);
                           const Single a = annualReturns.at(0);
                           annualReturns.erase(annualReturns.begin());
                           return a;
                       }};
    Listing() {
        lstResult2.SetSorted(true);
        lstBest2.SetSorted(true);
    }
    void List(FitnessCriterion c, Single fitness, Single ann = 12, std::string chrom = "0101") {
        ListingValues v;
        v.fitness = fitness;
        v.annualPct = ann;
        v.upi = 1;
        v.mddPct = 5;
        v.switchesPerYear = 2;
        v.generation = 1;
        v.typeCode = "Rank ";
        v.letters = {"NNNNN", "NNN", "NNNNNNNNNN", "NN", "NNNNNNNN", "NN"};
        v.chromosome = std::move(chrom);
        ListAcceptedIndividual(c, v, ctx);
    }
    static std::vector<std::string> Fitnesses(const ListBox& l) {
        std::vector<std::string> out;
        for (int i = 0; i < l.ListCount(); ++i) out.push_back(l.List(i).substr(0, 6));
        return out;
    }
};

using Texts = std::vector<std::string>;

TEST(RankedList, ShownBestFirstUnderEachCriterion) {
    for (auto c : {FitnessCriterion::AnnualPct, FitnessCriterion::Upi}) {
        Listing l;
        l.annualReturns = std::vector<Single>(10, 12.0f);
        for (Single f : {10.0f, 30.0f, 20.0f}) l.List(c, f);
        EXPECT_EQ(Listing::Fitnesses(l.lstResults), (Texts{"030.00", "020.00", "010.00"}));
        EXPECT_EQ(Listing::Fitnesses(l.lstResult2), (Texts{"010.00", "020.00", "030.00"}));
        EXPECT_EQ(l.accepted, 3);
    }
    Listing l;
    l.annualReturns = std::vector<Single>(2, 12.0f);
    for (Single f : {10.0f, 30.0f, 20.0f}) l.List(FitnessCriterion::Mdd, f);
    EXPECT_EQ(Listing::Fitnesses(l.lstResults), (Texts{"010.00", "020.00", "030.00"}));
    EXPECT_EQ(Listing::Fitnesses(l.lstBest), (Texts{"010.00", "020.00", "030.00"}));
    // Under MDD an empty best list admits nothing; 30 does not beat the shown last row 10,
    // and 20 beats the shown last row 30.
    EXPECT_EQ(l.topPctModes, (std::vector<Integer>{3}));
}

TEST(BestList, EqualLeadingColumnsReachTheBestListOnce) {
    Listing l;
    l.annualReturns = {13, 11};
    l.List(FitnessCriterion::AnnualPct, 25, 12, "0000");
    l.List(FitnessCriterion::AnnualPct, 25, 12, "1111");
    EXPECT_EQ(l.lstResults.ListCount(), 2);
    EXPECT_EQ(l.lstBest.ListCount(), 1);
    EXPECT_EQ(RowChromosome(l.lstBest.List(0)), "0000");
    EXPECT_EQ(l.topPctModes, (std::vector<Integer>{3}));
    EXPECT_EQ(l.factors.size(), 2u);
}

TEST(BestList, KeepsTheTenBestAndDropsAWorseNewcomer) {
    Listing l;
    l.annualReturns = std::vector<Single>(40, 12.0f);
    for (int f = 11; f <= 20; ++f) l.List(FitnessCriterion::AnnualPct, Single(f));
    const Texts before = Listing::Fitnesses(l.lstBest);
    ASSERT_EQ(before.size(), 10u);
    const auto modes = l.topPctModes.size();
    l.List(FitnessCriterion::AnnualPct, 5);
    EXPECT_EQ(Listing::Fitnesses(l.lstBest), before);
    EXPECT_EQ(l.topPctModes.size(), modes);
    l.List(FitnessCriterion::AnnualPct, 30);
    EXPECT_EQ(l.lstBest.List(0).substr(0, 6), "030.00");
    EXPECT_EQ(l.lstBest.List(9).substr(0, 6), "012.00");
}

TEST(BestList, UnderMddTheHighestRowGoesBeyondTen) {
    Listing l;
    l.annualReturns = std::vector<Single>(40, 12.0f);
    for (int f = 20; f >= 11; --f) l.List(FitnessCriterion::Mdd, Single(f));
    l.List(FitnessCriterion::Mdd, 30);
    EXPECT_EQ(l.lstBest.ListCount(), 10);
    EXPECT_EQ(l.lstBest.List(0).substr(0, 6), "011.00");
    EXPECT_EQ(l.lstBest.List(9).substr(0, 6), "020.00");
}

TEST(BestList, AdmissionDecidesOnlyTheModelAndTheRobustnessTest) {
    Listing l;
    l.annualReturns = std::vector<Single>(8, 12.0f);
    for (Single f : {50.0f, 40.0f, 30.0f, 20.0f}) l.List(FitnessCriterion::AnnualPct, f);
    ASSERT_EQ(l.topPctModes.size(), 1u); // only the first beat the list's last row
    l.annualReturns = {14, 11};
    l.List(FitnessCriterion::AnnualPct, 15, 20);
    EXPECT_EQ(l.topPctModes.size(), 1u);
    EXPECT_EQ(l.lstBest.ListCount(), 5);
    EXPECT_EQ(l.lstBest.List(4).substr(0, 6), "015.00");
    EXPECT_EQ(l.lstBest.List(4).substr(37, 4), "0.00");
    // "Lowest" is the default: 20 with moved runs 22 and 14 gives 0.7.
    l.annualReturns = {22, 14};
    l.List(FitnessCriterion::AnnualPct, 25, 20);
    EXPECT_EQ(l.topPctModes.size(), 2u);
    EXPECT_EQ(Listing::Fitnesses(l.lstBest),
              (Texts{"050.00", "040.00", "030.00", "025.00", "020.00", "015.00"}));
    EXPECT_EQ(l.lstBest.List(3).substr(37, 4), "0.70");
    EXPECT_FLOAT_EQ(l.factors.back(), 0.9f);
    EXPECT_FLOAT_EQ(l.factors[l.factors.size() - 2], 1.1f);
    // The ranked row keeps the fitness step's robustness.
    EXPECT_EQ(l.lstResults.List(3).substr(37, 4), "0.00");
}

TEST(BestList, NoTestWhenRobustnessIsPartOfTheFitness) {
    Listing l;
    l.frmOpt3.chkMaxRobust.SetValue(1);
    l.List(FitnessCriterion::AnnualPct, 25);
    EXPECT_EQ(l.topPctModes.size(), 1u);
    EXPECT_TRUE(l.factors.empty());
}

TEST(BestList, FirstIndividualWithZeroFitnessEntersWithoutAdmission) {
    Listing l;
    l.List(FitnessCriterion::AnnualPct, 0);
    EXPECT_EQ(l.lstBest.ListCount(), 1);
    EXPECT_TRUE(l.topPctModes.empty());
}

TEST(BestList, RobustnessFormulas) {
    EXPECT_NEAR(BestRobustness(20, 22, 14, true), 0.93333f, 1e-5);
    EXPECT_FLOAT_EQ(BestRobustness(20, 22, 14, false), 0.7f);
    EXPECT_FLOAT_EQ(BestRobustness(20, 22, -4, false), 0.0f);
    EXPECT_FLOAT_EQ(BestRobustness(20, -30, -40, true), 0.0f);
}

TEST(SavedStrategies, HeaderThenOneLinePerAcceptedIndividual) {
    const auto path = std::filesystem::temp_directory_path() / "kv_t2_saved_strategies.prn";
    {
        std::ofstream old(path);
        old << "an earlier run's lines\n";
    }
    Listing l;
    l.frmOpt3.chkSaveStrat.SetValue(1);
    l.annualReturns = std::vector<Single>(10, 12.0f);
    ASSERT_TRUE(l.file.Open(path.string()));
    l.List(FitnessCriterion::AnnualPct, 7.5f);
    l.frmOpt3.chkSaveStrat.SetValue(0);
    l.List(FitnessCriterion::AnnualPct, 8);
    l.frmOpt3.chkSaveStrat.SetValue(1);
    l.List(FitnessCriterion::AnnualPct, 9);
    l.file.Close();
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string rest =
        ",012.00,001.00,005.00,002,0001,0.00,Rank ,00.00,00.00,0000.0,NNNNN,NNN,"
        "NNNNNNNNNN,NN,NNNNNNNN,NN\r\n";
    EXPECT_EQ(text.str(),
              std::string(SavedStrategiesHeader) + "\r\n007.50" + rest + "009.00" + rest);
    std::filesystem::remove(path);
}

TEST(SavedStrategies, UnopenableFileIsPassedOver) {
    SavedStrategiesFile f;
    EXPECT_FALSE(f.Open(""));
    EXPECT_FALSE(f.Open("/nonexistent-folder-kv/x.prn"));
    f.WriteLine("ignored");
    f.Close();
}

} // namespace
} // namespace kv
