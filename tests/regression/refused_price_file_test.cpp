// A price file the service refuses is not offered in the lists, named so at the start, and
// named once a session when a run needs it, however often its fund is loaded:
// in two chosen families, at two Executes, at an optimizer start and at a Load Restart, as a
// fund whose prices end early is. The fund-rank lists show the funds the run used: the same
// lists as a folder whose families never held the fund.
#include "optimizer_run_harness.h"

#include "platform/dataservice/demo_family_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace kv::regression {
namespace {

namespace fs = std::filesystem;

/// A generated market with two families of the user's that both hold the first fund; with
/// `spoiled`, a line of that fund's price file holds no number, so the service refuses it.
struct TwoFamilyMarket {
    bench::ScratchFolder folder{"refused-price-file"};
    std::vector<std::string> funds; ///< the generated funds, in symbol order
    std::string refused;            ///< the fund in both families

    explicit TwoFamilyMarket(bool spoiled) {
        DemoDataOptions options;
        options.fundCount = 6;
        options.dayCount = 400;
        GenerateDemoData(Data(), options);
        for (const auto& e : fs::directory_iterator(Data() / "issues")) {
            const std::string symbol = e.path().stem().string();
            if (bench::IsDemoFundLine(symbol)) funds.push_back(symbol);
        }
        std::sort(funds.begin(), funds.end());
        refused = funds.at(0);
        const auto family = [&](const std::string& code, std::vector<std::string> members) {
            if (!spoiled)
                members.erase(std::remove(members.begin(), members.end(), refused), members.end());
            std::ofstream(Data() / "USERDEF" / (code + ".FAM"), std::ios::binary)
                << FamilyFileBytes(code, code + " family", members);
        };
        family("TWICEA", {funds[0], funds[1], funds[2]});
        family("TWICEB", {funds[3], funds[0], funds[4]});
        if (spoiled) SpoilLine(Data() / "issues" / (refused + ".csv"), 10);
    }
    fs::path Data() const { return folder.Path() / "data"; }

    static void SpoilLine(const fs::path& file, std::size_t at) {
        std::vector<std::string> lines;
        {
            std::ifstream in(file);
            for (std::string line; std::getline(in, line);) lines.push_back(line);
        }
        lines.at(at) = lines[at].substr(0, lines[at].find(',')) + ",abc";
        std::ofstream out(file, std::ios::trunc);
        for (const std::string& line : lines) out << line << "\n";
    }
};

/// Both families chosen, RankRank on one fund held, and the money-market fund.
void ChooseBothFamilies(bench::BenchProgram& p) {
    p.SetRankRank({20, 40, 10}, {20, 40, 10}, 1, 60);
    p.frmTab.chkBuysel.SetValue(1);
    p.frmTab.optSelect[0].SetValue(true);
    for (int i = 0; i < p.frmTab.lstNames.ListCount(); ++i) {
        const std::string line = p.frmTab.lstNames.List(i);
        p.frmTab.lstNames.SetSelected(i, line.rfind("TWICE", 0) == 0);
    }
    for (int i = 0; i < p.frmTab.lstIndex.ListCount(); ++i)
        if (p.frmTab.lstIndex.List(i).rfind(DemoMoneyMarket, 0) == 0)
            p.frmTab.lstIndex.SetListIndex(i);
}

std::size_t MessagesNaming(const FakeUserInterface& ui, const std::string& text) {
    const std::vector<std::string> messages = ui.MessageTexts();
    return std::size_t(std::count_if(messages.begin(), messages.end(), [&](const std::string& m) {
        return m.find(text) != std::string::npos;
    }));
}

TEST(RefusedPriceFile, IsNamedOnceASessionWhateverLoadsItsFund) {
    for (int threads : {1, 2}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        TwoFamilyMarket m(true);
        const std::string named = "issues/" + m.refused + ".csv";
        bench::BenchProgram p{m.Data()};
        ASSERT_TRUE(p.Start());
        p.run.Threads = threads;
        ChooseBothFamilies(p);

        // The start names it as not offered in the lists, the first run that needs it once.
        EXPECT_EQ(MessagesNaming(p.ui, named), 1u) << "the start";
        p.Execute();
        EXPECT_EQ(MessagesNaming(p.ui, named), 2u) << "the first Execute";
        const int rowsAfterOne = p.frmTab.grdSummary.Rows();
        EXPECT_GT(rowsAfterOne, 3) << "the run went on without the fund";
        p.Execute();

        // An optimizer run over one of the families, its restart file saved and loaded.
        p.ui.PresetSetting("kelvdor6p", "startup", "directory", m.Data().string());
        test::ProgramOptimizer<bench::BenchProgram> optimizer(p);
        SetTinyRun(optimizer.screens, m.Data() / "USERDEF" / "TWICEA.FAM",
                   std::to_string(p.market.NumDays));
        FrmOpt& o1 = optimizer.screens.frmOpt();
        o1.txtMMKT.SetText(DemoMoneyMarket);
        o1.txtAlphaIndex.SetText(DemoMarketIndex);
        optimizer.screens.frmOpt3().txtStratIndex.SetText(DemoMarketIndex);
        optimizer.screens.frmOpt3().txtMaxGens.SetText("1");
        p.ui.SetEventPumpHook([&p] {
            if (p.run.EvaluationCount > 2000) {
                p.run.PauseRequest = "pause";
                p.run.PauseAnswer = "stop";
            }
        });
        p.form.cmdVexil.SetEnabled(true);
        VuderavAri(optimizer.ctx);
        EXPECT_GT(p.run.EvaluationCount, 0);

        const std::string restart = p.File("run.grf");
        optimizer.screens.frmOpt3().txtMaxGens.SetText("2");
        p.ui.QueueSaveFile(FileDialogResult::Chosen(restart));
        mnuVexilSaveRestart_Click(optimizer.ctx);
        ASSERT_TRUE(fs::exists(restart));
        const long evaluationsBefore = p.run.EvaluationCount;
        p.ui.QueueOpenFile(FileDialogResult::Chosen(restart));
        mnuVexilLoadrestart_Click(optimizer.ctx);
        EXPECT_GT(p.run.EvaluationCount, 0);
        EXPECT_NE(p.run.EvaluationCount, evaluationsBefore);

        EXPECT_EQ(MessagesNaming(p.ui, named), 2u);
        EXPECT_EQ(MessagesNaming(p.ui, "Unable to get prices for " + m.refused), 1u);
    }
}

TEST(RefusedPriceFile, FundRankShowsTheFundsTheRunUsed) {
    auto rankLines = [](bool spoiled, std::string& refused) {
        TwoFamilyMarket m(spoiled);
        refused = m.refused;
        bench::BenchProgram p{m.Data()};
        EXPECT_TRUE(p.Start());
        ChooseBothFamilies(p);
        p.Execute();
        return RankLinesOf(p.frmTab, p.runs, p.market, p.service, p.ui);
    };
    std::string refused;
    const std::vector<std::string> withRefused = rankLines(true, refused);
    const std::vector<std::string> without = rankLines(false, refused);
    for (const std::string& line : withRefused)
        EXPECT_EQ(line.find(refused), std::string::npos) << line;
    EXPECT_EQ(withRefused, without);
}

} // namespace
} // namespace kv::regression
