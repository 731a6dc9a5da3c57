// A price file with a finite but absurd price: Execute names the fund, the file's line and
// its date, and the run goes on with the other funds instead of ending in an overflow.
#include "regression/regression_program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kv::regression {
namespace {

TEST(AbsurdPriceRun, TheFundAndTheDayAreNamedAndTheRunGoesOn) {
    RegressionProgram p;
    const std::filesystem::path file = p.folder.path / "data" / "issues" / "FUNDC.csv";
    std::vector<std::string> lines;
    {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    // Line 201 of the file: a day inside the run, between its start day 60 and its end.
    ASSERT_GT(lines.size(), 201u);
    const std::string date = lines[200].substr(0, lines[200].find(','));
    lines[200] = date + ",3e38";
    {
        std::ofstream out(file, std::ios::trunc);
        for (const std::string& line : lines) out << line << "\n";
    }
    ASSERT_EQ(p.service.FTopen(), 0);
    // Ranking by slope squares the prices: the absurd one overflowed that run.
    p.frmTab.cboStrategy.SetListIndex(1);

    p.Execute();
    const std::vector<std::string> messages = p.ui.MessageTexts();
    ASSERT_EQ(messages.size(), 1u) << (messages.empty() ? "" : messages.back());
    const std::string& m = messages[0];
    for (const std::string& part : {std::string("Unable to get prices for FUNDC"),
                                    "issues/FUNDC.csv, line 201: the price 3e38 of " + date,
                                    std::string("more than any share is worth; please correct it")})
        EXPECT_NE(m.find(part), std::string::npos) << part << "\n" << m;
    // The run went on with the other funds: one row per buy period.
    EXPECT_EQ(p.frmTab.grdSummary.Rows(), 3 + 3);
}

} // namespace
} // namespace kv::regression
