/*
 * Drives the menu commands that save and load parameter and restart files, with scripted dialog
 * answers and real files in a temporary folder. A save first checks that the option boxes fit
 * their fields, then asks for a file, then writes it; the tests tell these stages apart by the
 * messages shown, the dialogs opened and the files left on disk. A restart file is the parameter
 * file's 1096-byte settings block followed by the run's lists, so both kinds share the same box
 * checks. Dialog and message answers are queued before the command that uses them, and the
 * messages pile up through a test.
 */
#include "optimizer/run/param_restart_commands.h"

#include "optimizer/settings/frm_opt3.h"
#include "optimizer/settings/option_box_limits.h"
#include "optimizer/settings/settings_files.h"
#include "optimizer/settings/settings_transfer.h"
#include "platform/fsync_log.h"
#include "platform/runtime/file_bytes.h"
#include "platform/runtime/runtime_error.h"
#include "run_test_support.h"

#include "optimizer/settings/frm_opt2.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kv {
namespace {

// Parallel test processes each get their own folder.
inline std::string TestFolderName(const std::string& stem) {
    // GoogleTest gives the current test only while one is running. That holds here because the
    // fixture, whose member initialiser makes this call, is built as part of its test.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return stem + "_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "." +
           info->name();
}

namespace fs = std::filesystem;
using test::RunWorld;

// Cuts a longer text as well as filling a shorter one, just as a fixed-width field does.
std::string Padded(std::string s, std::size_t width) {
    s.resize(width, ' ');
    return s;
}

// Nothing checks the range, so the caller must first make sure that at + n is within the bytes.
std::string Slice(const Bytes& b, std::size_t at, std::size_t n) {
    return std::string(b.begin() + std::ptrdiff_t(at), b.begin() + std::ptrdiff_t(at + n));
}

// Members are initialised in the order they are declared: ctx is built from w and random, so both
// must stay above it.
struct Commands : ::testing::Test {
    RunWorld w;
    UniformRandom random;
    OptimizerContext ctx = w.Context(random);
    fs::path dir = fs::temp_directory_path() / TestFolderName("kv_t2_param_restart");

    void SetUp() override {
        // Clears what a killed run may have left under the same process number, so that checks for
        // a file's absence start from an empty folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A run in generation 3 (two complete) with a 9-bit chromosome (rows of 160).
    void TwoGenerationsDone() {
        // The Last fields hold the index of the last row, not a count: 1 for two best rows and 2
        // for three ranked ones. The rows' chromosomes must be as long as ChromLen, since the
        // saved row width includes it.
        OptimizerState& st = w.state;
        w.chromosome.ChromLen = 9;
        st.frmResults.txtCurrGen.SetText("3");
        st.Generation = 3;
        st.BestRows = {test::Row("020.00", "110011001"), test::Row("010.00", "000011111")};
        st.BestRowsLast = 1;
        st.RankedRows = {test::Row("030.00", "111111111"), test::Row("015.00", "101010101"),
                         test::Row("005.00", "010101010")};
        st.RankedRowsLast = 2;
        st.frmOS.lstOS.AddItem("01  12.00");
        // Longer than the 85 characters a restart file keeps of such a line, so the tests can see
        // it cut.
        st.frmOS.lstOS.AddItem(std::string(90, 'O'));
        // Twenty slots of which 0, 1, 10 and 11 are filled. The empty strings between them must
        // keep their places in the file, or the later rows would shift.
        for (int i = 0; i < 20; ++i)
            st.HistoryRows.push_back(i % 10 < 2 ? test::Row("00" + std::to_string(i % 10) + ".00",
                                                            "00000000" + std::to_string(i % 2))
                                                : std::string());
        st.HistoryCount = 20;
        st.frmResults.lstDiversity.AddItem("1   17.36842");
        st.frmResults.lstDiversity.AddItem("2   12.5 and a long tail");
    }
};

TEST_F(Commands, SaveRestartBeforeACompleteGenerationIsRefused) {
    // Generation 1 is still under way, so no generation is complete. The refusal has to come
    // before the file dialog, which the last check confirms.
    w.state.frmResults.txtCurrGen.SetText("1");
    mnuVexilSaveRestart_Click(ctx);
    EXPECT_EQ(w.ui.MessageTexts(),
              (std::vector<std::string>{
                  "You must run atleast one complete generation before saving a resart file"}));
    EXPECT_TRUE(w.ui.CallsOf(UiCallKind::SaveFile).empty());
}

TEST_F(Commands, CancelledSavesSayNothingWasSaved) {
    TwoGenerationsDone();
    // Each answer is queued just before its command; the two messages then show that each command
    // reports the cancel in its own words.
    w.ui.QueueSaveFile(FileDialogResult::Cancelled());
    mnuVexilSaveRestart_Click(ctx);
    w.ui.QueueSaveFile(FileDialogResult::Cancelled());
    mnuVexilSaveParam_Click(ctx);
    EXPECT_EQ(w.ui.MessageTexts(), (std::vector<std::string>{"DI Vud Restart file not saved",
                                                             "DI Vud Paramter file not saved"}));
    const auto dialogs = w.ui.CallsOf(UiCallKind::SaveFile);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[0].title, "Select DI Vud Restart Save File");
    EXPECT_EQ(dialogs[1].title, "Select DI Vud Parameters Save File");
}

// Every box a settings file keeps in a 16-bit word, holding a number the word cannot hold:
// both saves are refused, naming the box and what the file holds there, and write nothing.
TEST_F(Commands, NumbersBeyondA16BitFieldAreNotSaved) {
    // Without completed generations the restart save would be refused for that reason, and the box
    // check would not be reached.
    TwoGenerationsDone();
    const fs::path gpf = dir / "kept.GPF";
    const fs::path grf = dir / "kept.GRF";
    // These choices are there to be left unused. Should a save get past the check, it would take
    // one, and the dialog and file checks at the end would fail.
    w.ui.QueueSaveFile(FileDialogResult::Chosen(gpf.string()));
    w.ui.QueueSaveFile(FileDialogResult::Chosen(grf.string()));
    const std::vector<const TextBox*> boxes = WordBoxes(w.screens);
    // Guards against a list that has come back short, which would let the loop pass while testing
    // little.
    ASSERT_GT(boxes.size(), 100u);
    for (const TextBox* box : boxes) {
        // The list hands out const pointers, but the boxes belong to the fixture's own non-const
        // screens, so writing through the cast is allowed.
        auto& edited = const_cast<TextBox&>(*box);
        const std::string before = edited.Text();
        std::string name = OptionBoxName(w.screens, *box);
        // Named as the screen captions it, never by its internal key.
        if (box->Visible()) {
            EXPECT_EQ(name.find(box->Key()), std::string::npos) << name;
        }
        // The name opens a line of the message and is capitalised there. The cast to unsigned char
        // is needed because toupper is undefined for negative char values.
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
        // One value past each end of the 16-bit range, so both the upper and the lower bound are
        // tested.
        for (const char* value : {"99999", "-40000"}) {
            SCOPED_TRACE(box->Key() + std::string(" = ") + value);
            edited.SetText(value);
            const std::size_t said = w.ui.MessageTexts().size();
            mnuVexilSaveParam_Click(ctx);
            mnuVexilSaveRestart_Click(ctx);
            const std::vector<std::string> all = w.ui.MessageTexts();
            // One message from each command. Fewer would mean a silent save, and more would mean
            // that a second box was named too.
            ASSERT_EQ(all.size(), said + 2);
            const std::string line = "\n" + name + ": " + value + " is out of range; ";
            EXPECT_EQ(all[said], "DI Vud Paramter file not saved\n" + line +
                                     "a parameter file holds a whole number from -32768 to "
                                     "32767 there.");
            EXPECT_EQ(all[said + 1], "DI Vud Restart file not saved\n" + line +
                                         "a restart file holds a whole number from -32768 to "
                                         "32767 there.");
        }
        // Put back before the next box is tried; otherwise the next save would name this box as
        // well.
        edited.SetText(before);
    }
    EXPECT_TRUE(w.ui.CallsOf(UiCallKind::SaveFile).empty());
    EXPECT_FALSE(fs::exists(gpf));
    EXPECT_FALSE(fs::exists(grf));
}

// A file stores what each box holds or is not saved: a text Start reads whole that is no
// number (the file would keep its leading number: " " as 0, "1 000" as 1, "0x10" as 0), or a
// number beyond a single's field (1e40 kept as 3.4028235E+38), is refused naming the box.
TEST_F(Commands, TextsAFileWouldNotStoreAsHeldAreNotSaved) {
    TwoGenerationsDone();
    const fs::path gpf = dir / "kept.GPF";
    w.ui.QueueSaveFile(FileDialogResult::Chosen(gpf.string()));
    // The screens must be fit to save as they stand, so that each refusal below can only come from
    // the text just put in.
    ASSERT_EQ(WordsRefusal(w.screens, "x", "a parameter file"), std::nullopt);
    int strict = 0;
    for (const bool single : {false, true}) {
        for (const TextBox* box : single ? SingleBoxes(w.screens) : WordBoxes(w.screens)) {
            // The boxes Start reads by their whole text.
            bool whole = false;
            // A box counts when a limit lists it without the leading flag. Boxes read by their
            // leading number accept texts such as "1 000", so they are left out here.
            for (const OptionBoxLimit& limit : OptionBoxLimits())
                for (const std::string& key : limit.keys)
                    if (OptionScreenForm(w.screens, limit.screen).Find(key) == box &&
                        !limit.leading)
                        whole = true;
            if (!whole) continue;
            ++strict;
            auto& edited = const_cast<TextBox&>(*box);
            const std::string before = edited.Text();
            std::string name = OptionBoxName(w.screens, *box);
            name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
            for (const char* text : {" ", "1 000", "0x10"}) {
                SCOPED_TRACE(box->Key() + " = \"" + text + "\"");
                edited.SetText(text);
                const std::size_t said = w.ui.MessageTexts().size();
                mnuVexilSaveParam_Click(ctx);
                const std::vector<std::string> all = w.ui.MessageTexts();
                ASSERT_EQ(all.size(), said + 1);
                // rfind with position 0 tests for a prefix; the end of the message differs between
                // word and single fields and is left open.
                EXPECT_EQ(all[said].rfind("DI Vud Paramter file not saved\n\n" + name + ": \"" +
                                              text + "\" is not a number; a parameter file holds ",
                                          0),
                          0u)
                    << all[said];
            }
            if (single) {
                // Unlike the texts above, this is a well-formed number, so it must be refused for
                // its size and not as something that is no number.
                edited.SetText("1e40");
                const std::size_t said = w.ui.MessageTexts().size();
                mnuVexilSaveParam_Click(ctx);
                const std::vector<std::string> all = w.ui.MessageTexts();
                ASSERT_EQ(all.size(), said + 1);
                EXPECT_EQ(all[said].rfind("DI Vud Paramter file not saved\n\n" + name + ": ", 0),
                          0u);
                EXPECT_NE(all[said].find(" is out of range; a parameter file holds a number from "
                                         "-3.4028235E+38 to 3.4028235E+38 there."),
                          std::string::npos)
                    << all[said];
            }
            edited.SetText(before);
        }
    }
    // Shows that the filter above did not skip nearly every box and leave the loop with nothing to
    // test.
    EXPECT_GT(strict, 100);
    EXPECT_TRUE(w.ui.CallsOf(UiCallKind::SaveFile).empty());
    EXPECT_FALSE(fs::exists(gpf));
}

// A text longer than its field in a parameter or restart file is named, with what a load
// gives back, before the file dialog: Cancel saves nothing, OK saves it so.
TEST_F(Commands, TextsLongerThanTheirFieldsAreNamedBeforeTheSave) {
    TwoGenerationsDone();
    struct Case {
        TextBox* box;
        std::string text;
        std::string reopened;
    };
    // Each text is longer than its field: the money market keeps 8 characters, so the nine of
    // VMMXXLONG lose the G, and the other three keep 5.
    const std::vector<Case> cases = {
        {&w.screens.frmOpt().txtMMKT, "VMMXXLONG", "VMMXXLON"},
        {&w.screens.frmOpt3().txtStratIndex, "SPXLONG", "SPXLO"},
        {&w.screens.frmOpt().txtAlphaIndex, "NDX100", "NDX10"},
        {&w.screens.frmOpt3().txtSys1Name, "ABCDEFG", "ABCDE"},
    };
    for (const Case& c : cases) c.box->SetText(c.text);
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart file" : "parameter file");
        const fs::path file = dir / (restart ? "kept.GRF" : "kept.GPF");
        const auto save = [&](MessageAnswer answer) {
            w.ui.QueueMessageAnswer(answer);
            // Cancel ends the save before its file dialog.
            if (answer == MessageAnswer::Ok)
                w.ui.QueueSaveFile(FileDialogResult::Chosen(file.string()));
            // Taken before the command, so that all[said] is the message this save shows and not
            // one from an earlier pass.
            const std::size_t said = w.ui.MessageTexts().size();
            if (restart)
                mnuVexilSaveRestart_Click(ctx);
            else
                mnuVexilSaveParam_Click(ctx);
            const std::vector<std::string> all = w.ui.MessageTexts();
            EXPECT_EQ(all.size(), said + 1);
            // EXPECT_EQ does not stop the lambda, so the index is checked again to avoid reading
            // past the end when no message came.
            return all.size() > said ? all[said] : std::string();
        };
        // The second pass starts with the first pass's dialog already counted, so Cancel is
        // checked against this number and not against zero.
        const std::size_t dialogs = w.ui.CallsOf(UiCallKind::SaveFile).size();
        const std::string asked = save(MessageAnswer::Cancel);
        EXPECT_EQ(asked.rfind(std::string(restart ? "A restart" : "A parameter") +
                                  " file cannot keep all that a run uses now; once the file is "
                                  "loaded again:\n",
                              0),
                  0u)
            << asked;
        for (const Case& c : cases) {
            std::string name = OptionBoxName(w.screens, *c.box);
            name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
            EXPECT_NE(asked.find("\n" + name + ": \"" + c.text + "\" will reopen as \"" +
                                 c.reopened + "\""),
                      std::string::npos)
                << asked;
        }
        EXPECT_FALSE(fs::exists(file));
        EXPECT_EQ(w.ui.CallsOf(UiCallKind::SaveFile).size(), dialogs);
        // Cancel must leave the boxes alone: the second try asks exactly the same question.
        EXPECT_EQ(save(MessageAnswer::Ok), asked);
        ASSERT_TRUE(fs::exists(file));
        // The same decoder serves both kinds of file, because a restart file begins with the
        // settings block.
        const OptimizerSettings kept = DecodeOptimizerSettings(ReadFileBytes(file));
        EXPECT_EQ(kept.MoneyMarket, "VMMXXLON");
        EXPECT_EQ(kept.StratIndex, "SPXLO");
    }
}

// The Stop Begin Day is read by its leading number: a text whose number Start refuses is not
// saved, named in Start's own words, for the file would keep 0 and open it as 1; one Start
// takes is saved and opens as it ran.
TEST_F(Commands, AStopBeginDayStartRefusesIsNotSaved) {
    TwoGenerationsDone();
    const fs::path gpf = dir / "kept.GPF";
    FrmOpt2& o2 = w.screens.frmOpt2();
    std::string name = OptionBoxName(w.screens, o2.txtStopBegDay);
    name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    // The three wordings differ for one text: "0x10" is "read as 0" to Start, but "is not a
    // number" to the save. The blank is shown as "" in both.
    const struct {
        const char* text;
        const char* held;  // as Start names it
        const char* saved; // as the save names it
    } refused[] = {{" ", "\"\", not a number", "\"\" is not a number"},
                   {"a", "\"a\", not a number", "\"a\" is not a number"},
                   {"0x10", "\"0x10\", read as 0", "\"0x10\" is not a number"},
                   {"-3", "-3", "-3 is out of range"}};
    // Leaving the box keeps it at 9999 at most while no second set is ticked.
    const std::string values = "values from 1 to 9999";
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        o2.txtStopBegDay.SetText(c.text);
        // Asked directly first, so that a mismatch in the messages below can be traced either to
        // the box's own rule or to the wording around it.
        const std::optional<OptionBoxUnusable> problem =
            OptionBoxProblem(w.screens, o2.txtStopBegDay);
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(problem->held, c.held);
        EXPECT_EQ(problem->values, values);
        const std::size_t said = w.ui.MessageTexts().size();
        mnuVexilSaveParam_Click(ctx);
        const std::vector<std::string> all = w.ui.MessageTexts();
        ASSERT_EQ(all.size(), said + 1);
        EXPECT_EQ(all[said], "DI Vud Paramter file not saved\n\n" + name + ": " + c.saved +
                                 "; a run can use only " + values + " there.");
        // Start refuses it naming the same values.
        const std::optional<std::string> start = OptionBoxRefusal(w.screens);
        ASSERT_TRUE(start.has_value());
        EXPECT_NE(start->find(" screen is " + std::string(c.held) + ", but a run can use only " +
                              values + " there.  Please change it"),
                  std::string::npos)
            << *start;
    }
    EXPECT_FALSE(fs::exists(gpf));
    // A leading number Start takes is what the file keeps.
    o2.txtStopBegDay.SetText("3 days");
    // "3 days" reads as 3, which lies within 1 to 9999, so neither the box's rule nor the save's
    // check objects, though the whole text is no number.
    EXPECT_FALSE(OptionBoxProblem(w.screens, o2.txtStopBegDay).has_value());
    EXPECT_EQ(WordsRefusal(w.screens, "x", "a parameter file"), std::nullopt);
}

TEST_F(Commands, RestartFileLaidOutBlockByBlock) {
    TwoGenerationsDone();
    const auto path = dir / "run.grf";
    w.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
    mnuVexilSaveRestart_Click(ctx);
    const Bytes b = ReadFileBytes(path);
    // 151 characters of text plus the 9-bit chromosome.
    const std::size_t W = 160;
    // Slice does not check its range, so the length is settled first: 1096 + 800 + 170 + 3200 + 38
    // = 5304 bytes for settings, best and ranked rows, out-of-sample lines, history and diversity.
    ASSERT_GE(b.size(), 1096 + 5 * W + 2 * 85 + 20 * W + 2 * 19);
    // The save also fills in the settings in memory. Generation 3 is unfinished, so 2 are done.
    EXPECT_EQ(w.settings.GenerationsDone, 2);
    EXPECT_EQ(w.settings.BestLast, 1);
    // Three ranked rows give 2 here: despite its name, this field holds the last index, as
    // BestLast and OsLast do.
    EXPECT_EQ(w.settings.ResultsCount, 2);
    EXPECT_EQ(w.settings.OsLast, 1);
    EXPECT_EQ(w.settings.SavedChromLen, 9);
    // From here on, at moves to the start of each block in turn, so changing a block's size or
    // place shifts every check after it.
    std::size_t at = 1096;
    EXPECT_EQ(Slice(b, at, W), Padded("020.00", 151) + "110011001");
    EXPECT_EQ(Slice(b, at + W, W), Padded("010.00", 151) + "000011111");
    at += 2 * W;
    EXPECT_EQ(Slice(b, at + 2 * W, W), Padded("005.00", 151) + "010101010");
    at += 3 * W;
    EXPECT_EQ(Slice(b, at, 85), Padded("01  12.00", 85));
    EXPECT_EQ(Slice(b, at + 85, 85), std::string(85, 'O'));
    at += 2 * 85;
    EXPECT_EQ(Slice(b, at + W, W), Padded("001.00", 151) + "000000001");
    EXPECT_EQ(Slice(b, at + 2 * W, W), std::string(W, ' ')); // an empty slot, full width
    // Slot 11 repeats the text of slot 1, which shows that the empty slots between them took up
    // their full 160 bytes each.
    EXPECT_EQ(Slice(b, at + 11 * W, W), Padded("001.00", 151) + "000000001");
    at += 20 * W;
    // The explicit length 4 is needed because the literal contains zero bytes and would otherwise
    // end at the first. The second pair, low byte first, is 15, the length of the text that
    // follows.
    EXPECT_EQ(Slice(b, at, 4), std::string("\x08\x00\x0f\x00", 4));
    EXPECT_EQ(Slice(b, at + 4, 15), "1   17.36842   ");
    // Each entry takes 19 bytes, 4 ahead of the text and 15 of text, so the longer entry loses its
    // tail.
    EXPECT_EQ(Slice(b, at + 19 + 4, 15), "2   12.5 and a ");
}

TEST_F(Commands, RestartListsComeBackAsTheyWere) {
    TwoGenerationsDone();
    const auto path = dir / "run.grf";
    w.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
    mnuVexilSaveRestart_Click(ctx);
    RestartFileContents contents;
    std::string problem;
    ASSERT_TRUE(DecodeRestartFile(ReadFileBytes(path), contents, problem)) << problem;

    OptimizerState fresh;
    // Leftovers from an earlier run: the counts of 2 and 3 below hold only if restoring empties
    // the lists before it fills them.
    fresh.frmResults.lstBest.AddItem("an old row");
    fresh.frmResults.lstResult2.AddItem("an old row");
    RestoreRunLists(fresh, contents.blocks);
    // The run was saved during generation 3, but it comes back at 2, the last complete one.
    EXPECT_EQ(fresh.Generation, 2);
    EXPECT_EQ(fresh.frmResults.txtCurrGen.Text(), "2");
    ASSERT_EQ(fresh.frmResults.lstBest.ListCount(), 2);
    EXPECT_EQ(fresh.frmResults.lstBest.List(0), w.state.BestRows[0]);
    EXPECT_EQ(fresh.frmResults.lstBest2.ListCount(), 2);
    ASSERT_EQ(fresh.frmResults.lstResults.ListCount(), 3);
    EXPECT_EQ(fresh.frmResults.lstResults.List(2), w.state.RankedRows[2]);
    EXPECT_EQ(fresh.frmResults.lstResult2.ListCount(), 3);
    ASSERT_EQ(fresh.frmOS.lstOS.ListCount(), 2);
    // The 90 characters come back as the 85 that were stored, so a long line does not survive the
    // round trip whole.
    EXPECT_EQ(fresh.frmOS.lstOS.List(1), std::string(85, 'O'));
    EXPECT_EQ(fresh.HistoryRows.size(), 20u);
    EXPECT_EQ(fresh.HistoryRows[10], w.state.HistoryRows[10]);
    // All 20 slots return, yet the restored count is 10, so the two must not be taken for the same
    // number.
    EXPECT_EQ(fresh.HistoryCount, 10);
    ASSERT_EQ(fresh.frmResults.lstDiversity.ListCount(), 2);
    EXPECT_EQ(fresh.frmResults.lstDiversity.List(0), "1   17.36842   ");
}

TEST_F(Commands, ParameterFileReplacedWholeAndKeptWhenAWriteFails) {
    const auto path = dir / "opt.gpf";
    w.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
    mnuVexilSaveParam_Click(ctx);
    w.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
    mnuVexilSaveParam_Click(ctx);
    const Bytes first = ReadFileBytes(path);
    // Saving twice to one path leaves a single block of 1096 bytes, so the second save replaced
    // the file and did not append to it.
    EXPECT_EQ(first.size(), 1096u);

    // A failing write keeps the file and shows the dialog again; Cancel then ends it.
    w.screens.frmOpt3().txtMaxGens.SetText("77");
    w.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
    w.ui.QueueSaveFile(FileDialogResult::Cancelled());
    // The writer is an argument of the command, which lets the test raise a full disk without
    // touching a real one.
    mnuVexilSaveParam_Click(
        ctx, [](const fs::path&, std::span<const std::uint8_t>) { RaiseError(err::DiskFull); });
    EXPECT_EQ(ReadFileBytes(path), first);
    // Two from the good saves, one for the failed write and one that was cancelled. A missing
    // fourth would mean the user was given no second chance to pick a file.
    EXPECT_EQ(w.ui.CallsOf(UiCallKind::SaveFile).size(), 4u);
    // The failed write is named with its reason before the dialog comes again.
    EXPECT_EQ(w.ui.MessageTexts(), (std::vector<std::string>{"DI Vud Paramter file not saved\n\n" +
                                                                 path.string() + ": Disk full",
                                                             "DI Vud Paramter file not saved"}));

    // A file replaced before its folder's flush failed is saved: said so, and no other name
    // is asked for.
    testing::FsyncLog::Get().Reset();
    // Makes the flush of the folder fail, which comes after the new file has taken the old one's
    // place. The log is shared by the whole process, so it is reset on both sides to keep the
    // failure out of other tests.
    testing::FsyncLog::Get().failFor = dir.string();
    w.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
    mnuVexilSaveParam_Click(ctx);
    testing::FsyncLog::Get().Reset();
    EXPECT_EQ(w.ui.CallsOf(UiCallKind::SaveFile).size(), 5u);
    // Two messages from the failed and cancelled save above, and one more for this save.
    EXPECT_EQ(w.ui.MessageTexts().size(), 3u);
    EXPECT_EQ(w.ui.MessageTexts().back().rfind(FileReplacedText, 0), 0u)
        << w.ui.MessageTexts().back();
    EXPECT_NE(ReadFileBytes(path), first); // the new options
}

TEST_F(Commands, LoadParametersPutsTheOptionsBack) {
    const auto path = dir / "opt.gpf";
    w.screens.frmOpt3().txtMaxGens.SetText("42");
    w.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
    mnuVexilSaveParam_Click(ctx);
    // The box and the generation counter are moved away from their saved state, so the checks
    // below pass only if the load really sets them.
    w.screens.frmOpt3().txtMaxGens.SetText("5");
    w.state.frmResults.txtCurrGen.SetText("7");
    w.ui.QueueOpenFile(FileDialogResult::Chosen(path.string()));
    mnuvexilLoadParam_Click(ctx);
    EXPECT_EQ(w.screens.frmOpt3().txtMaxGens.Text(), "42");
    EXPECT_EQ(w.state.frmResults.txtCurrGen.Text(), "0");
    EXPECT_EQ(w.state.frmResults.txtCurrPop.Text(), "0");
    const auto dialogs = w.ui.CallsOf(UiCallKind::OpenFile);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, "Select DI Vud Parameter File");

    w.ui.QueueOpenFile(FileDialogResult::Cancelled());
    mnuvexilLoadParam_Click(ctx);
    // A cancelled load is silent, unlike a cancelled save. The empty list also shows that the save
    // and the load before it had nothing to report.
    EXPECT_TRUE(w.ui.MessageTexts().empty());
}

TEST_F(Commands, LoadRestartRefusesAShortFileAndStartsNoRun) {
    const auto path = dir / "short.grf";
    // The temporary stream closes at the end of this statement, so the 18 bytes are on disk before
    // the load reads them, far fewer than the settings block needs.
    std::ofstream(path) << "not a restart file";
    w.ui.QueueOpenFile(FileDialogResult::Chosen(path.string()));
    mnuVexilLoadrestart_Click(ctx);
    EXPECT_EQ(w.ui.MessageTexts().size(), 1u);
    // A refused load must leave no restart pending and the button usable, or the next ordinary run
    // would be affected.
    EXPECT_EQ(w.state.RestartFlag, 0);
    EXPECT_TRUE(w.frmMain.cmdVexil.Enabled());
    EXPECT_EQ(w.ui.CallsOf(UiCallKind::OpenFile)[0].title, "Select DI Vud Restart File");
}

TEST_F(Commands, LoadRestartIsRefusedDuringARun) {
    // The flag alone must stop the command before it opens a dialog, since loading would replace
    // lists that the run is still using.
    w.state.RunActive = true;
    mnuVexilLoadrestart_Click(ctx);
    EXPECT_EQ(w.ui.MessageTexts(), (std::vector<std::string>{"The optimizer is already running"}));
    EXPECT_TRUE(w.ui.CallsOf(UiCallKind::OpenFile).empty());
}

} // namespace
} // namespace kv
