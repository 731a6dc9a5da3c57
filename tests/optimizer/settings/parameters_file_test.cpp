// Parameter files: saved whole and safely, loaded back into the screens, and refused with
// a message (changing nothing) when missing, short or not a settings file.
#include "optimizer/settings/frm_opt1.h"
#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/frm_opt4.h"
#include "optimizer/settings/frm_opt5.h"
#include "optimizer/settings/settings_files.h"
#include "optimizer/settings/settings_transfer.h"
#include "option_screens_test_support.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kv {
namespace {

namespace fs = std::filesystem;
using test::ScreensWorld;

// A fresh folder per test.
struct TempDir {
    // The folder name joins the run's random seed to the name of the running test, so the tests
    // here do not share files. It asks googletest for the current test, which is null outside a
    // running one, so build a TempDir only inside a test body.
    TempDir() {
        path = fs::temp_directory_path() /
               ("kv_gpf_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clearing comes before creating: a run that was killed never reached the destructor, and
        // its leftover files would otherwise be found by this one.
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~TempDir() { fs::remove_all(path); }
    fs::path path;
};

// Replaces the whole file, since opening an ofstream for output truncates it. The stream is a
// temporary, so it is flushed and closed at the end of the statement and the next line of a test
// can already read the file.
void WriteRaw(const fs::path& p, const Bytes& b) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// A load target over `w` that records what the run was asked to do.
struct Target {
    // Binds the load target to this object's own settings and to the screens of w. The callbacks
    // capture this, so a Target must stay where it was built: a copy's callbacks would still count
    // into the original.
    explicit Target(ScreensWorld& w) : t{settings, w.screens, {}, {}} {
        t.resetRun = [this](Integer chromLen) { resets.push_back(chromLen); };
        t.restoreRun = [this](const RestartBlocks&) { ++restores; };
    }
    OptimizerSettings settings;
    SettingsLoadTarget t;
    // Chromosome lengths passed to resetRun, in call order; an empty list means the run was never
    // reset.
    std::vector<Integer> resets;
    int restores = 0;
};

// Checks the file against the encoder's bytes and spot-checks two counters. MaxGens comes from its
// text box on the screen, while the chromosome length 42 comes from the run's counters in the
// braces.
TEST(ParametersFile, SavesExactlyTheRecord) {
    TempDir dir;
    const fs::path file = dir.path / "A.GPF";
    WriteRaw(file, Bytes(5000, 'x')); // an older, longer file of the same name
    ScreensWorld w;
    w.screens.frmOpt3().txtMaxGens.SetText("35");
    OptimizerSettings s;
    SaveParametersFile(file, s, w.screens, {"1", -1, -1, 0, 42, 0});
    const Bytes b = ReadFileBytes(file);
    ASSERT_EQ(b.size(), 1096u);
    EXPECT_EQ(b, EncodeOptimizerSettings(s));
    // One byte is enough here because words are stored low byte first and both values are below
    // 256.
    EXPECT_EQ(b[736], 35); // MaxGens
    EXPECT_EQ(b[734], 42); // SavedChromLen
    // The intermediate file that carries the extra suffix must be gone once the save has
    // succeeded.
    EXPECT_FALSE(fs::exists(dir.path / "A.GPF.saving"));
}

// The writer passed in leaves a partial file and then throws. The old content can survive only if
// the save writes under another name first and replaces the target after a complete write.
TEST(ParametersFile, FailedWriteKeepsTheOldFile) {
    TempDir dir;
    const fs::path file = dir.path / "A.GPF";
    const Bytes old(1096, 7);
    WriteRaw(file, old);
    ScreensWorld w;
    OptimizerSettings s;
    // A disk that fills up after 100 bytes.
    FileWriter failing = [](const fs::path& p, std::span<const std::uint8_t> bytes) {
        // Bytes reach the disk before the throw, so the test covers a half-written file and its
        // removal, not merely a write that never began.
        WriteFileBytes(p, bytes.first(100));
        throw RuntimeError(err::DiskFull);
    };
    EXPECT_THROW(SaveParametersFile(file, s, w.screens, {}, failing), RuntimeError);
    EXPECT_EQ(ReadFileBytes(file), old);
    EXPECT_FALSE(fs::exists(dir.path / "A.GPF.saving"));
}

// Round trip through a file between two separate sets of screens, so nothing can come back by
// still being on the screen that saved it.
TEST(ParametersFile, LoadsWhatWasSaved) {
    TempDir dir;
    const fs::path file = dir.path / "B.GPF";
    ScreensWorld a;
    a.screens.frmOpt().txtMMKT.SetText("FMMKT");
    a.screens.frmOpt4().optBat[0].SetValue(true);
    a.screens.frmOpt3().txtPenStop.SetText(".95");
    OptimizerSettings saved;
    SaveParametersFile(file, saved, a.screens, {"4", 10, 9, 11, 77, 3});

    ScreensWorld b;
    Target t(b);
    ASSERT_TRUE(LoadOptimizerParams(file, ParametersMode, t.t));
    // Besides filling the screens, the load puts the file's record into the target's settings.
    EXPECT_EQ(EncodeOptimizerSettings(t.settings), EncodeOptimizerSettings(saved));
    // The money market field is eight wide, so the five letters come back with three blanks. The
    // path fields are treated differently, as a later test shows.
    EXPECT_EQ(b.screens.frmOpt().txtMMKT.Text(), "FMMKT   ");
    EXPECT_TRUE(b.screens.frmOpt4().optBat[0].Value());
    // Button 2 is the one a fresh screen has selected; choosing button 0 from the file must clear
    // it.
    EXPECT_FALSE(b.screens.frmOpt4().optBat[2].Value());
    EXPECT_EQ(b.screens.frmOpt3().txtPenStop.Text(), "0.95");
    // The run is reset exactly once, with the chromosome length that was stored.
    EXPECT_EQ(t.resets, std::vector<Integer>{77});
    EXPECT_EQ(t.restores, 0); // the result lists are left alone
    EXPECT_TRUE(b.ui.MessageTexts().empty());
}

// The screens' look-back checks bring their screen forward when the person ticks a box; a
// file's values going back bring none forward (the Buy Filters screen stayed in front).
TEST(ParametersFile, LoadingBringsNoScreenForward) {
    TempDir dir;
    const fs::path file = dir.path / "C.GPF";
    ScreensWorld a;
    a.screens.frmOpt5().chkBuy.SetValue(1);
    a.screens.frmOpt4().optBat[0].SetValue(true);
    OptimizerSettings saved;
    SaveParametersFile(file, saved, a.screens, {"4", 10, 9, 11, 77, 3});

    ScreensWorld typed;
    std::vector<int> broughtForward;
    // This first world gives the record back directly, without the file load, as the comparison
    // case: it proves that these values do make the checks ask for a screen. Without it the empty
    // list further down could simply mean that no check ran.
    typed.screens.Activate = [&](int n) { broughtForward.push_back(n); };
    typed.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    GiveBackOptimizerParams(saved, typed.screens);
    ASSERT_FALSE(broughtForward.empty()) << "the checks run as the values go back";

    ScreensWorld b;
    b.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    b.screens.frmOpt5(); // open, as when its window was shown
    // Both worlds record into the same vector, so the requests of the first must be dropped before
    // the load is watched.
    broughtForward.clear();
    b.screens.Activate = [&](int n) { broughtForward.push_back(n); };
    Target t(b);
    ASSERT_TRUE(LoadOptimizerParams(file, ParametersMode, t.t));
    EXPECT_TRUE(b.screens.frmOpt5().chkBuy.Value() == 1);
    EXPECT_EQ(broughtForward, std::vector<int>{});
    // The screens still come forward for the person afterwards.
    ASSERT_TRUE(b.screens.Activate);
    // A load that silenced the hook and never put it back would pass the empty-list check above
    // but fail here.
    b.screens.ActivateScreen(2);
    EXPECT_EQ(broughtForward, std::vector<int>{2});
}

TEST(ParametersFile, PathsComeBackWithoutTheBlanksThatPadTheirFields) {
    TempDir dir;
    const fs::path file = dir.path / "P.GPF";
    ScreensWorld a;
    // This path has 25 characters in a field of 60, so 35 blanks follow it in the file. Left in
    // the box, they would become part of the file name.
    a.screens.frmOpt().txtFamily.SetText("/data/ft/FTDEF/GROWTH.FAM");
    a.screens.frmOpt3().txtSaveStrat.SetText("/runs/saved.prn");
    a.screens.frmOpt4().txtSignal.SetText("/runs/opt.sig");
    OptimizerSettings saved;
    SaveParametersFile(file, saved, a.screens, {"1", 0, 0, 0, 40, 0});

    ScreensWorld b;
    Target t(b);
    ASSERT_TRUE(LoadOptimizerParams(file, ParametersMode, t.t));
    EXPECT_EQ(b.screens.frmOpt().txtFamily.Text(), "/data/ft/FTDEF/GROWTH.FAM");
    EXPECT_EQ(b.screens.frmOpt3().txtSaveStrat.Text(), "/runs/saved.prn");
    EXPECT_EQ(b.screens.frmOpt4().txtSignal.Text(), "/runs/opt.sig");
}

// A restart file begins with the same 1096-byte record. In parameters mode the load takes that
// part, accepts the extra length and leaves the stored lists alone.
TEST(ParametersFile, RestartFileOpenedAsParametersGivesItsSettings) {
    TempDir dir;
    const fs::path file = dir.path / "R.GRF";
    ScreensWorld a;
    a.screens.frmOpt3().txtMutPct.SetText("7");
    OptimizerSettings saved;
    RestartBlocks blocks;
    blocks.bestRows = {"best"};
    SaveRestartFile(file, saved, a.screens, {"2", 0, 0, 1, 9, 1}, blocks);
    ASSERT_GT(fs::file_size(file), 1096u);

    ScreensWorld b;
    Target t(b);
    ASSERT_TRUE(LoadOptimizerParams(file, ParametersMode, t.t));
    EXPECT_EQ(b.screens.frmOpt3().txtMutPct.Text(), "7");
    EXPECT_EQ(t.restores, 0);
}

// A load that is refused shows one message and leaves screens, record and run alone.
void ExpectRefused(const fs::path& file, Integer mode, const std::string& message) {
    // The screen holds 33 and the record 12 before the attempt, two different values, so a refusal
    // that had already written either one, or copied one into the other, would show.
    ScreensWorld w;
    w.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    w.screens.frmOpt3().txtMaxGens.SetText("33");
    Target t(w);
    t.settings.MaxGens = 12;
    const Bytes before = EncodeOptimizerSettings(t.settings);
    EXPECT_FALSE(LoadOptimizerParams(file, mode, t.t));
    // Fatal on purpose: the next line indexes the first message and must not run on an empty list.
    ASSERT_EQ(w.ui.MessageTexts().size(), 1u);
    EXPECT_EQ(w.ui.MessageTexts()[0], message);
    EXPECT_EQ(w.screens.frmOpt3().txtMaxGens.Text(), "33");
    EXPECT_EQ(EncodeOptimizerSettings(t.settings), before);
    EXPECT_TRUE(t.resets.empty());
    EXPECT_EQ(t.restores, 0);
}

TEST(ParametersFile, RefusesAMissingFile) {
    TempDir dir;
    const fs::path file = dir.path / "none.GPF";
    ExpectRefused(file, ParametersMode,
                  "The file " + file.string() +
                      " cannot be read (File not found). Nothing was loaded.");
}

// Covers both ends of the length check: one byte below the full 1096, and a file that exists but
// is empty.
TEST(ParametersFile, RefusesAShortFile) {
    TempDir dir;
    const fs::path file = dir.path / "short.GPF";
    Bytes b = EncodeOptimizerSettings(OptimizerSettings{});
    b.resize(1095);
    WriteRaw(file, b);
    ExpectRefused(file, ParametersMode,
                  "The file " + file.string() +
                      " is not a complete parameter file: it holds 1095 bytes of 1096. Nothing "
                      "was loaded.");
    // Writing nothing still truncates the file, so the 1095 bytes from above are gone.
    WriteRaw(file, {});
    ExpectRefused(file, ParametersMode,
                  "The file " + file.string() +
                      " is not a complete parameter file: it holds 0 bytes of 1096. Nothing was "
                      "loaded.");
}

TEST(ParametersFile, RefusesAFileThatIsNoSettings) {
    TempDir dir;
    const fs::path file = dir.path / "text.GPF";
    // At 1200 bytes the file passes the length check, so the refusal has to come from the content:
    // 0x61 × 256 + 0x61 = 24929.
    WriteRaw(file, Bytes(1200, 'a')); // every check-box word reads 0x6161
    ExpectRefused(file, ParametersMode,
                  "The file " + file.string() +
                      " is not an optimizer settings file: a check box holds 24929. Nothing was "
                      "loaded.");
}

} // namespace
} // namespace kv
