// A parameter file keeps what a run reads, or says before it writes which boxes will come
// back as another number: random texts (fractions, long decimals, values about each box's
// design value, 0) in random number boxes of the five option screens, Save Parameters, Load
// Parameters in a fresh session and Save again. Every box that reopened as another number was
// named with what it reopens as, no other box was, and the second save asks nothing and
// writes the same bytes unless a load put a field's default in place of its 0. A value no
// run can use is refused, naming its box. KV_SEED=s with KV_RANDOM_RUNS=n runs seeds s to
// s+n-1.
#include "option_box_cases.h"
#include "random_seeds.h"

#include "optimizer/settings/box_number.h"
#include "optimizer/settings/settings_transfer.h"
#include "platform/runtime/file_bytes.h"

#include <cmath>
#include <cstdio>
#include <random>

namespace kv {
namespace {

using namespace test;

struct FileBox {
    int screen = 0;
    std::string key;
    bool single = false; ///< the file holds a single-precision number, else a 16-bit word
};

// The number boxes a parameter file holds as a word or a single.
std::vector<FileBox> FileBoxes() {
    SweepCase c;
    const std::vector<const TextBox*> words = WordBoxes(c.screens);
    const std::vector<const TextBox*> singles = SingleBoxes(c.screens);
    std::vector<FileBox> boxes;
    for (const SweptBox& b : NumberBoxes()) {
        const Control* box = OptionScreenForm(c.screens, b.screen).Find(b.key);
        const bool single = std::find(singles.begin(), singles.end(), box) != singles.end();
        if (single || std::find(words.begin(), words.end(), box) != words.end())
            boxes.push_back({b.screen, b.key, single});
    }
    return boxes;
}

TextBox& BoxOf(OptionScreens& screens, const FileBox& b) {
    return dynamic_cast<TextBox&>(*OptionScreenForm(screens, b.screen).Find(b.key));
}

// A text about `design`: a fraction, a long decimal, a whole number, 0 (which a load may
// take for a field never set), or a value at the edge of what a field holds.
std::string RandomText(std::mt19937& rng, double design) {
    const double at = design + std::uniform_real_distribution<double>(-3, 3)(rng);
    static const std::vector<std::string> edges = {"32767",    "32767.4", "32767.5", "-32768.5",
                                                   "-32768.6", "-0.5",    "0.5",     "1.5",
                                                   "3.4E+38",  "3.5E+38", "1E-45",   "-1E-30"};
    char text[64];
    switch (std::uniform_int_distribution<int>(0, 5)(rng)) {
    case 5:
        return edges[std::uniform_int_distribution<std::size_t>(0, edges.size() - 1)(rng)];
    case 4:
        return "0";
    case 0:
        return GeneralText(std::floor(at) + std::vector<double>{0.25, 0.5, 0.75}[rng() % 3]);
    case 1:
        std::snprintf(text, sizeof text, "%.10f", at);
        return text;
    case 2:
        std::snprintf(text, sizeof text, "%.10f",
                      design * std::uniform_real_distribution<double>(0.5, 1.5)(rng));
        return text;
    default:
        return GeneralText(std::round(at));
    }
}

// What went wrong with the seed's case, "" when nothing did.
std::string RunCase(unsigned seed, const std::vector<FileBox>& all, const fs::path& folder) {
    std::mt19937 rng(seed);
    SweepCase c;
    std::vector<FileBox> typed;
    std::string where = "KV_SEED=" + std::to_string(seed) + ":";
    for (int k = std::uniform_int_distribution<int>(1, 4)(rng); k > 0; --k) {
        const FileBox& b = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(rng)];
        TextBox& box = BoxOf(c.screens, b);
        box.SetText(RandomText(rng, BoxNumber(box)));
        typed.push_back(b);
        where += " " + b.key + "=\"" + box.Text() + "\"";
    }
    where += ": ";
    const fs::path first = folder / "first.GPF", second = folder / "second.GPF";
    fs::remove(first);
    fs::remove(second);
    c.f.ui.QueueSaveFile(FileDialogResult::Chosen(first.string()));
    c.f.ui.QueueMessageAnswer(MessageAnswer::Ok);
    mnuVexilSaveParam_Click(c.ctx);
    const std::vector<std::string> said = c.f.ui.MessageTexts();
    const std::string warning = said.empty() ? std::string() : said.front();
    // A value the run cannot use (a Stop Begin Day of 0) is refused, naming its box.
    if (warning.rfind("DI Vud Paramter file not saved\n", 0) == 0 &&
        warning.find(" screen: ") != std::string::npos)
        return fs::exists(first) ? where + "refused, yet saved" : std::string();
    if (!warning.empty() && warning.rfind("A parameter file holds these numbers", 0) != 0)
        return where + "the save said: " + warning;
    if (!fs::exists(first)) return where + "nothing was saved";

    SweepCase fresh;
    fresh.f.ui.QueueOpenFile(FileDialogResult::Chosen(first.string()));
    mnuvexilLoadParam_Click(fresh.ctx);
    bool defaulted = false; // a load put a field's default in place of the 0 it held
    for (const FileBox& b : typed) {
        const TextBox& before = BoxOf(c.screens, b);
        const TextBox& after = BoxOf(fresh.screens, b);
        if (!b.single && BoxNumber(after) != std::nearbyint(BoxNumber(before))) defaulted = true;
        // The box's line: its name (from its second letter, the first is a capital there).
        const std::string name = OptionBoxName(c.screens, before).substr(1);
        const std::string line = name + ": " + before.Text() + " will reopen as ";
        const bool named = warning.find(line + after.Text() + "\n") != std::string::npos;
        if (BoxNumber(before) != BoxNumber(after) && !named)
            return where + b.key + " \"" + before.Text() + "\" reopened as \"" + after.Text() +
                   "\" unnamed: " + warning;
        if (BoxNumber(before) == BoxNumber(after) && warning.find(line) != std::string::npos)
            return where + b.key + " \"" + before.Text() +
                   "\" reopened as it was, yet named: " + warning;
    }
    fresh.f.ui.QueueSaveFile(FileDialogResult::Chosen(second.string()));
    mnuVexilSaveParam_Click(fresh.ctx);
    if (!fresh.f.ui.MessageTexts().empty())
        return where + "the second save said: " + fresh.f.ui.MessageTexts().front();
    if (!defaulted && ReadFileBytes(first) != ReadFileBytes(second))
        return where + "saved again, the file holds other bytes";
    return {};
}

struct ParameterFileReopen : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / CaseFolder();
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(ParameterFileReopen, ASaveKeepsWhatTheRunReadsOrNamesWhatComesBackOtherwise) {
    const std::vector<FileBox> all = FileBoxes();
    ASSERT_GT(all.size(), 100u);
    int failures = 0;
    for (const unsigned seed :
         RandomSeedsFrom({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20})) {
        if (const std::string f = RunCase(seed, all, folder); !f.empty()) {
            ++failures;
            ADD_FAILURE() << f;
        }
    }
    EXPECT_EQ(failures, 0);
}

// A long decimal in a single-precision box and a fraction in a whole-number box, named before
// the save writes: Cancel writes nothing, OK writes, and the file opens showing the single
// in as many digits as name it.
TEST_F(ParameterFileReopen, TheSaveNamesBoxesAndCancelWritesNothing) {
    SweepCase c;
    FrmOpt3& o3 = c.screens.frmOpt3();
    o3.txtPenStop.SetText("0.0212345678"); // the Single 0.0212345682084560394287109375
    o3.txtMaxGens.SetText("12.5");
    o3.txtMinDiversity.SetText("0"); // a load takes 0 for a field never set: 20
    const fs::path file = folder / "named.GPF";
    c.f.ui.QueueMessageAnswer(MessageAnswer::Cancel);
    mnuVexilSaveParam_Click(c.ctx);
    EXPECT_FALSE(fs::exists(file));
    ASSERT_EQ(c.f.ui.MessageTexts().size(), 1u);
    const std::string said = c.f.ui.MessageTexts().front();
    EXPECT_NE(said.find(": 0.0212345678 will reopen as 0.021234568\n"), std::string::npos) << said;
    EXPECT_NE(said.find(": 12.5 will reopen as 12\n"), std::string::npos) << said;
    EXPECT_NE(said.find(": 0 will reopen as 20\n"), std::string::npos) << said;

    c.f.ui.QueueMessageAnswer(MessageAnswer::Ok);
    c.f.ui.QueueSaveFile(FileDialogResult::Chosen(file.string()));
    mnuVexilSaveParam_Click(c.ctx);
    ASSERT_TRUE(fs::exists(file));
    SweepCase fresh;
    fresh.f.ui.QueueOpenFile(FileDialogResult::Chosen(file.string()));
    mnuvexilLoadParam_Click(fresh.ctx);
    EXPECT_EQ(fresh.screens.frmOpt3().txtPenStop.Text(), "0.021234568");
    EXPECT_EQ(fresh.screens.frmOpt3().txtMaxGens.Text(), "12");
    EXPECT_EQ(fresh.screens.frmOpt3().txtMinDiversity.Text(), "20");

    // A restart file holds the same record: its save asks the same.
    c.state.frmResults.txtCurrGen.SetText("3");
    const std::size_t before = c.f.ui.MessageTexts().size();
    c.f.ui.QueueMessageAnswer(MessageAnswer::Cancel);
    mnuVexilSaveRestart_Click(c.ctx);
    ASSERT_EQ(c.f.ui.MessageTexts().size(), before + 1);
    EXPECT_EQ(c.f.ui.MessageTexts().back().rfind("A restart file holds these numbers", 0), 0u);
}

} // namespace
} // namespace kv
