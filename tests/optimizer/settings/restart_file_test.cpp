// Restart files: the block offsets of the worked example, the file's bytes laid out by
// hand, reading the lists back, and short or malformed files refused.
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/restart_file.h"
#include "optimizer/settings/settings_files.h"
#include "option_screens_test_support.h"
#include "platform/runtime/file_bytes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::ScreensWorld;

// Counters of the worked example: chromosome of 9 bits (rows of 160), two best rows, four
// ranked rows, one out-of-sample line, one completed generation.
OptimizerSettings Example() {
    // BestLast and OsLast are indexes of the last entry, so 1 means two rows and 0 means one line.
    // ResultsCount is likewise one below the number of ranked rows stored: 3 stands for rows 0 to
    // 3.
    OptimizerSettings s;
    s.SavedChromLen = 9;
    s.BestLast = 1;
    s.ResultsCount = 3;
    s.OsLast = 0;
    s.GenerationsDone = 1;
    return s;
}

RestartBlocks ExampleBlocks() {
    RestartBlocks b;
    // The first row is exactly full, 151 + 9 = 160 characters; the second is short, so that
    // padding is exercised. The 200-character ranked row does the same for cutting.
    b.bestRows = {std::string(151, 'B') + "010101010", "short best"};
    b.rankedRows = {"r0", "r1", "r2", std::string(200, 'R')};
    b.osLines = {"gen 1 out of sample"};
    // The best list held three rows at the breeding: seven history rows never filled.
    b.historyRows = {"h0", "h1", "h2"};
    // One item for the completed generation and a blank one after it. The first is longer than the
    // 15 characters an item keeps.
    b.diversity = {"diversity of gen 1 is long", ""};
    return b;
}

// Brings a text to the stored width: shorter ones get trailing blanks, longer ones are cut.
std::string Padded(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

// Each block starts where the one before ends: 1096 + 2 × 160 = 1416, + 4 × 160 = 2056, + 1 × 85 =
// 2141, + 10 × 160 for the one generation = 3741, + 2 × 19 = 3779. The needed size leaves out the
// last, blank diversity item: 3779 - 19 = 3760.
TEST(RestartLayout, WorkedExample) {
    const RestartLayout l = RestartLayoutOf(Example());
    EXPECT_EQ(RestartRowWidth(9), 160);
    EXPECT_EQ(l.best, 1096);
    EXPECT_EQ(l.ranked, 1416);
    EXPECT_EQ(l.os, 2056);
    EXPECT_EQ(l.history, 2141);
    EXPECT_EQ(l.diversity, 3741);
    EXPECT_EQ(l.written, 3779);
    EXPECT_EQ(l.needed, 3760);
}

TEST(RestartLayout, EmptyBestListPutsTheRankedRowsAtTheSettingsEnd) {
    OptimizerSettings s = Example();
    // An index of -1 means an empty list, so the best block takes no bytes.
    s.BestLast = -1;
    EXPECT_EQ(RestartLayoutOf(s).ranked, 1096);
}

// Builds the expected bytes without the layout function, so a mistake shared by the encoder and
// the layout cannot hide.
TEST(RestartFile, EncodesToHandLaidBytes) {
    const OptimizerSettings s = Example();
    Bytes expected = EncodeOptimizerSettings(s);
    auto put = [&](const std::string& text) {
        expected.insert(expected.end(), text.begin(), text.end());
    };
    put(std::string(151, 'B') + "010101010");
    put(Padded("short best", 160));
    put(Padded("r0", 160));
    put(Padded("r1", 160));
    put(Padded("r2", 160));
    put(std::string(160, 'R')); // cut to the row width
    put(Padded("gen 1 out of sample", 85));
    put(Padded("h0", 160));
    put(Padded("h1", 160));
    put(Padded("h2", 160));
    // History has ten rows per generation whatever was filled, so rows 3 to 9 are written as
    // blanks. Skipping them would shift the diversity block.
    for (int i = 3; i < 10; ++i) put(std::string(160, ' '));
    for (const char* text : {"diversity of ge", "               "}) {
        // Each diversity item has a four-byte header of two words, low byte first: 8, the mark of
        // a text item, and 15, the length. With its 15 characters that makes 19 bytes.
        for (int v : {8, 0, 15, 0}) expected.push_back(static_cast<std::uint8_t>(v));
        put(text);
    }
    // Checks the hand layout itself first, so a slip in this test is not reported as an encoder
    // failure.
    ASSERT_EQ(expected.size(), 3779u);
    EXPECT_EQ(EncodeRestartFile(s, ExampleBlocks()), expected);
}

// The file keeps no original lengths. Rows therefore come back at full width, padded or cut, and
// the unfilled history rows come back as blanks.
TEST(RestartFile, DecodesTheListsBack) {
    const Bytes bytes = EncodeRestartFile(Example(), ExampleBlocks());
    RestartFileContents c;
    std::string problem;
    ASSERT_TRUE(DecodeRestartFile(bytes, c, problem)) << problem;
    EXPECT_EQ(c.blocks.generationsDone, 1);
    ASSERT_EQ(c.blocks.bestRows.size(), 2u);
    EXPECT_EQ(c.blocks.bestRows[0], std::string(151, 'B') + "010101010");
    EXPECT_EQ(c.blocks.bestRows[1], Padded("short best", 160));
    ASSERT_EQ(c.blocks.rankedRows.size(), 4u);
    EXPECT_EQ(c.blocks.rankedRows[3], std::string(160, 'R'));
    ASSERT_EQ(c.blocks.osLines.size(), 1u);
    EXPECT_EQ(c.blocks.osLines[0], Padded("gen 1 out of sample", 85));
    ASSERT_EQ(c.blocks.historyRows.size(), 10u);
    EXPECT_EQ(c.blocks.historyRows[2], Padded("h2", 160));
    EXPECT_EQ(c.blocks.historyRows[9], std::string(160, ' '));
    // Only the completed generation's item is read, with its trailing blanks.
    EXPECT_EQ(c.blocks.diversity, std::vector<std::string>{"diversity of ge"});
    EXPECT_EQ(c.settings.SavedChromLen, 9);
}

TEST(RestartFile, RowsWiderThanAThousandCharactersComeBackWhole) {
    OptimizerSettings s = Example();
    s.SavedChromLen = 900; // rows of 1051
    s.BestLast = 0;
    s.ResultsCount = 0;
    RestartBlocks b;
    // 151 + 899 + 1 = 1051 characters. The single 1 at the very end would be lost if a reader cut
    // the row anywhere.
    const std::string row = std::string(151, 'S') + std::string(899, '0') + "1";
    b.bestRows = {row};
    b.rankedRows = {row};
    RestartFileContents c;
    std::string problem;
    ASSERT_TRUE(DecodeRestartFile(EncodeRestartFile(s, b), c, problem)) << problem;
    EXPECT_EQ(c.blocks.bestRows[0], row);
    EXPECT_EQ(c.blocks.rankedRows[0].size(), 1051u);
}

TEST(RestartFile, AcceptsAFileWithoutTheBlankLastItem) {
    Bytes bytes = EncodeRestartFile(Example(), ExampleBlocks());
    // Drops the 19 bytes of the last item, which leaves exactly the needed size. One byte less is
    // refused in the next test.
    bytes.resize(3760);
    RestartFileContents c;
    std::string problem;
    EXPECT_TRUE(DecodeRestartFile(bytes, c, problem)) << problem;
}

// Each case damages a copy of one good file in a single respect, and the exact wording shows which
// check refused it.
TEST(RestartFile, RefusesShortOrMalformedFiles) {
    const Bytes good = EncodeRestartFile(Example(), ExampleBlocks());
    struct Case {
        const char* what;
        Bytes bytes;
        const char* problem;
    };
    std::vector<Case> cases;
    cases.push_back({"one byte short", Bytes(good.begin(), good.begin() + 3759),
                     "it holds 3759 bytes of the 3760 its counters call for"});
    cases.push_back({"settings only", Bytes(good.begin(), good.begin() + 1096),
                     "it holds 1096 bytes of the 3760 its counters call for"});
    // With fewer than 1096 bytes the counters themselves cannot be relied on, so the message
    // speaks of the settings and not of a size derived from counters.
    cases.push_back({"no settings", Bytes(good.begin(), good.begin() + 500),
                     "it holds 500 bytes, less than the 1096 of its settings"});
    Bytes noGeneration = good;
    noGeneration[726] = 0; // GenerationsDone
    cases.push_back({"no generation", noGeneration, "its count of completed generations is 0"});
    Bytes badCount = good;
    // The bytes FE FF, low byte first, are -2. The lowest meaningful value is -1, the empty list.
    badCount[730] = 0xFE; // BestLast -2
    badCount[731] = 0xFF;
    cases.push_back({"bad count", badCount, "its list counts are out of range"});
    Bytes badItem = good;
    // 3741 is the first header byte of diversity item 0, where 8 is expected.
    badItem[3741] = 9;
    cases.push_back({"bad item", badItem, "its diversity item 0 is not a text item"});
    Bytes huge = good;
    // The size called for is far beyond a 16-bit counter, so it must be computed in a wider type;
    // a sum that wrapped round could look small enough to accept.
    huge[726] = 0xFF; // 32767 generations: 2141 + 160 × 327670 + 19 × 32767
    huge[727] = 0x7F;
    cases.push_back({"huge", huge, "it holds 3779 bytes of the 53051914 its counters call for"});
    for (const Case& c : cases) {
        RestartFileContents contents;
        std::string problem;
        EXPECT_FALSE(DecodeRestartFile(c.bytes, contents, problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
}

struct TempDir {
    TempDir() {
        // The prefix differs from that of the parameter file tests, so tests of the same name in
        // the two files do not delete each other's folder.
        path = fs::temp_directory_path() /
               ("kv_grf_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

TEST(RestartFile, SavedRunComesBackThroughTheLoad) {
    TempDir dir;
    const fs::path file = dir.path / "run.GRF";
    ScreensWorld a;
    a.screens.frmOpt3().txtSelPct.SetText("40");
    OptimizerSettings saved;
    RestartBlocks blocks = ExampleBlocks();
    // Two completed generations need 2 × 10 history rows. The resize keeps h0 to h2 and fills rows
    // 3 to 19 with the same text.
    blocks.historyRows.resize(20, "hist");
    blocks.diversity = {"d1", "d2", ""};
    // Generation 3 in progress: two completed; the run's own list counts disagree with the
    // lists, which decide.
    SaveRestartFile(file, saved, a.screens, {"3", 99, 99, 99, 9, 1}, blocks);
    EXPECT_EQ(saved.GenerationsDone, 2);
    // The counters are taken from the lists: two best rows give last index 1, four ranked rows
    // give 3, one line gives 0. The 99s passed in are ignored.
    EXPECT_EQ(saved.BestLast, 1);
    EXPECT_EQ(saved.ResultsCount, 3);
    EXPECT_EQ(saved.OsLast, 0);
    EXPECT_EQ(fs::file_size(file), std::uintmax_t(RestartLayoutOf(saved).written));

    ScreensWorld b;
    OptimizerSettings loaded;
    RestartBlocks restored;
    std::vector<std::string> calls;
    SettingsLoadTarget t{loaded, b.screens, {}, {}};
    t.resetRun = [&](Integer chromLen) {
        calls.push_back("reset " + std::to_string(chromLen));
        // The screens are back before the run is reset.
        EXPECT_EQ(b.screens.frmOpt3().txtSelPct.Text(), "40");
    };
    t.restoreRun = [&](const RestartBlocks& r) {
        calls.push_back("restore");
        restored = r;
    };
    ASSERT_TRUE(LoadOptimizerParams(file, RestartMode, t));
    // The order matters as much as the calls: screens first, then the reset with the stored
    // length, then the lists. The restore comes last, so the reset cannot wipe what it brought
    // back.
    EXPECT_EQ(calls, (std::vector<std::string>{"reset 9", "restore"}));
    EXPECT_EQ(restored.generationsDone, 2);
    EXPECT_EQ(restored.bestRows.size(), 2u);
    EXPECT_EQ(restored.rankedRows.size(), 4u);
    EXPECT_EQ(restored.osLines.size(), 1u);
    ASSERT_EQ(restored.historyRows.size(), 20u);
    EXPECT_EQ(restored.historyRows[19], Padded("hist", 160));
    // Three items were saved, but only those of the two completed generations are handed over, at
    // their stored width.
    EXPECT_EQ(restored.diversity, (std::vector<std::string>{Padded("d1", 15), Padded("d2", 15)}));
}

TEST(RestartFile, ShortFileIsRefusedThroughTheLoad) {
    TempDir dir;
    const fs::path file = dir.path / "cut.GRF";
    const Bytes good = EncodeRestartFile(Example(), ExampleBlocks());
    // 2000 bytes hold the whole settings record but end inside the ranked rows, which run from
    // 1416 to 2056. The counters can be read, and they expose the cut.
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(good.data()), 2000);
    ScreensWorld w;
    w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    w.screens.frmOpt3().txtSelPct.SetText("45");
    OptimizerSettings loaded;
    int runCalls = 0;
    SettingsLoadTarget t{loaded, w.screens, [&](Integer) { ++runCalls; },
                         [&](const RestartBlocks&) { ++runCalls; }};
    EXPECT_FALSE(LoadOptimizerParams(file, RestartMode, t));
    EXPECT_EQ(w.ui.MessageTexts(),
              std::vector<std::string>{"The file " + file.string() +
                                       " is not a complete restart file: it holds 2000 bytes of "
                                       "the 3760 its counters call for. Nothing was loaded."});
    EXPECT_EQ(w.screens.frmOpt3().txtSelPct.Text(), "45");
    EXPECT_EQ(runCalls, 0);
    // The file's record says 9; the zero shows that the target's settings were not filled before
    // the refusal.
    EXPECT_EQ(loaded.SavedChromLen, 0);
}

} // namespace
} // namespace kv
