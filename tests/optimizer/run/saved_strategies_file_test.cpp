/*
 * Checks what the saved-strategies file holds after individuals are listed with its box ticked and
 * unticked, and that a file which could not be opened takes the later calls quietly.
 */
#include "listing_test_support.h"
#include "optimizer/run/saved_strategies_file.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace kv {
namespace {

using test::Listing;
using test::Texts;

TEST(SavedStrategies, HeaderThenOneLinePerAcceptedIndividual) {
    const auto path = std::filesystem::temp_directory_path() / "kv_t2_saved_strategies.prn";
    {
        // Leaves earlier text at the path, so the exact comparison below also shows that Open
        // starts the file afresh instead of appending.
        std::ofstream old(path);
        old << "an earlier run's lines\n";
    }
    Listing l;
    l.frmOpt3.chkSaveStrat.SetValue(1);
    l.annualReturns = std::vector<Single>(10, 12.0f);
    ASSERT_TRUE(l.file.Open(path.string()));
    l.List(FitnessCriterion::AnnualPct, 7.5f);
    // The box counts at each listing: 8 comes while it is unticked, so 009.00 directly follows
    // 007.50.
    l.frmOpt3.chkSaveStrat.SetValue(0);
    l.List(FitnessCriterion::AnnualPct, 8);
    l.frmOpt3.chkSaveStrat.SetValue(1);
    l.List(FitnessCriterion::AnnualPct, 9);
    l.file.Close();
    // Binary mode keeps the \r\n endings as written.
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
