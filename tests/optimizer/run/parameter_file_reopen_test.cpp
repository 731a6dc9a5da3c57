// A parameter or restart file keeps what a run reads, or says before it writes which boxes
// will come back as another number: random texts (fractions, long decimals, values about each
// box's design value, 0, any value a field holds, the ends of what it holds and just past
// them) in random number boxes of the five option screens, a save, a load in a fresh session
// and a save again. Every box that reopened as another number was named with what it reopens
// as, no other box was, and the second save asks nothing, refuses nothing and writes the same
// bytes unless a load put a field's default in place of its 0. A value a field or a run cannot
// take is refused, naming its box, and the seed draws again until a file is reopened.
// KV_SEED=s with KV_RANDOM_RUNS=n runs seeds s to s+n-1.
#include "option_box_cases.h"
#include "random_seeds.h"

#include "optimizer/settings/box_number.h"
#include "optimizer/settings/settings_transfer.h"
#include "platform/runtime/file_bytes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <sstream>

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

// Texts at the ends of what a field holds and just past them: a word's -32768 and 32767, a
// Single's largest and smallest of each sign as a load shows them and as a person types them.
const std::vector<std::string>& EdgeTexts(bool single) {
    static const std::vector<std::string> words = {
        "32767", "-32768", "32767.4", "32767.5", "-32768.5", "-32768.6", "-0.5", "0.5", "1.5"};
    static const std::vector<std::string> singles = {
        "3.4028235E+38", "-3.4028235E+38", "3.4028234e38", "-3.4028234e38", "3.40282356E+38",
        "3.4028236E+38", "-3.4028236E+38", "1.401298E-45", "-1.401298E-45", "1E-45",
        "7E-46",         "-7.1E-46",       "1.175494E-38", "-1.175494E-38", "3.4E+38",
        "3.5E+38",       "-32768",         "32767",        "1E-30",         "-1E-30"};
    return single ? singles : words;
}

// A text about `design`: a fraction, a long decimal, a whole number, 0 (which a load may
// take for a field never set), a value at an end of what the field holds, or any value it
// holds, as a load shows it.
std::string RandomText(std::mt19937& rng, double design, bool single) {
    const double at = design + std::uniform_real_distribution<double>(-3, 3)(rng);
    const std::vector<std::string>& edges = EdgeTexts(single);
    char text[64];
    switch (std::uniform_int_distribution<int>(0, 7)(rng)) {
    case 7:
    case 6:
        return edges[std::uniform_int_distribution<std::size_t>(0, edges.size() - 1)(rng)];
    case 5: {
        if (!single) return std::to_string(std::uniform_int_distribution<int>(-32768, 32767)(rng));
        Single x = 0;
        do {
            const std::uint32_t bits = std::uniform_int_distribution<std::uint32_t>()(rng);
            std::memcpy(&x, &bits, sizeof x);
        } while (!std::isfinite(x));
        return GeneralTextSingleExact(x);
    }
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

// How a message names `b` of `screens`, from a capital letter.
std::string CapitalName(OptionScreens& screens, const FileBox& b) {
    std::string name = OptionBoxName(screens, BoxOf(screens, b));
    name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

// Whether a field cannot hold the number `text` means, judged from the text itself: no
// Single is as near to it as half the largest's step, or it rounds past a 16-bit word.
bool PastField(const std::string& text, bool single) {
    if (single) return !std::isfinite(std::strtof(text.c_str(), nullptr));
    const double whole = std::nearbyint(std::strtod(text.c_str(), nullptr));
    return whole < -32768 || whole > 32767;
}

// What a draw did: compared a reopened file, or was refused (rightly) before anything was
// written, or went wrong.
struct Draw {
    bool compared = false;
    std::string failure;
};

// A save refused naming only boxes the draw typed, each number it calls past what `file`
// holds past its field, and writing nothing: "" when it was so.
std::string RefusalProblem(const std::string& warning, const std::string& file, SweepCase& c,
                           const std::vector<FileBox>& typed, const fs::path& first) {
    if (fs::exists(first)) return "refused, yet saved";
    const std::size_t at = warning.find("\n\n");
    if (at == std::string::npos) return "refused naming no box: " + warning;
    std::istringstream lines(warning.substr(at + 2));
    for (std::string line; std::getline(lines, line);) {
        const auto of = std::find_if(typed.begin(), typed.end(), [&](const FileBox& b) {
            return line.rfind(CapitalName(c.screens, b) + ": ", 0) == 0;
        });
        if (of == typed.end()) return "refused a box not typed: " + line;
        const std::string text = BoxOf(c.screens, *of).Text();
        if (line.find(" is out of range; " + file + " holds ") != std::string::npos &&
            !PastField(text, of->single))
            return "refused a number its field holds: " + line;
    }
    return {};
}

// One draw: random texts in 1 to 4 random boxes, a save of a parameter or a restart file, a
// load in a fresh session and a save again.
Draw RunDraw(std::mt19937& rng, const std::string& seed, const std::vector<FileBox>& all,
             const fs::path& folder) {
    SweepCase c;
    std::vector<FileBox> typed, singles;
    std::copy_if(all.begin(), all.end(), std::back_inserter(singles),
                 [](const FileBox& b) { return b.single; });
    const bool restart = rng() % 3 == 0;
    std::string where = seed + (restart ? " restart file:" : " parameter file:");
    const int boxes = std::uniform_int_distribution<int>(1, 4)(rng);
    for (int k = 0; k < boxes; ++k) {
        // Half the boxes are single-precision ones, whose ends a word's outnumber otherwise,
        // and half the draws hold an end of a field's numbers.
        const std::vector<FileBox>& from = rng() % 2 ? singles : all;
        const FileBox& b =
            from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
        TextBox& box = BoxOf(c.screens, b);
        const std::vector<std::string>& edges = EdgeTexts(b.single);
        // Typed and left as a person does: the box's own checks (a look-back moving the begin
        // day) see it.
        box.TypeText(
            k == 0 && rng() % 2
                ? edges[std::uniform_int_distribution<std::size_t>(0, edges.size() - 1)(rng)]
                : RandomText(rng, BoxNumber(box), b.single));
        box.PersonKeyUp('0', 0);
        box.PersonLeaves();
        typed.push_back(b);
        where += " " + b.key + "=\"" + box.Text() + "\"";
    }
    where += ": ";
    const std::string ext = restart ? ".GRF" : ".GPF";
    const fs::path first = folder / ("first" + ext), second = folder / ("second" + ext);
    fs::remove(first);
    fs::remove(second);
    // A restart file is saved after a complete generation.
    const auto save = [restart](SweepCase& s) {
        if (!restart) return mnuVexilSaveParam_Click(s.ctx);
        s.state.frmResults.txtCurrGen.SetText("3");
        mnuVexilSaveRestart_Click(s.ctx);
    };
    c.f.ui.QueueSaveFile(FileDialogResult::Chosen(first.string()));
    c.f.ui.QueueMessageAnswer(MessageAnswer::Ok);
    const std::size_t typing = c.f.ui.MessageTexts().size(); // what the boxes' checks said
    save(c);
    const std::vector<std::string> said = c.f.ui.MessageTexts();
    const std::string warning = said.size() > typing ? said[typing] : std::string();
    const std::string notSaved =
        restart ? "DI Vud Restart file not saved\n" : "DI Vud Paramter file not saved\n";
    if (warning.rfind(notSaved, 0) == 0) {
        const std::string problem = RefusalProblem(
            warning, restart ? "a restart file" : "a parameter file", c, typed, first);
        return {false, problem.empty() ? problem : where + problem};
    }
    const std::string asked =
        restart ? "A restart file holds these numbers" : "A parameter file holds these numbers";
    if (!warning.empty() && warning.rfind(asked, 0) != 0)
        return {false, where + "the save said: " + warning};
    if (!fs::exists(first)) return {false, where + "nothing was saved"};

    // A restart file's first bytes are its settings, as a parameter file's.
    SweepCase fresh;
    fresh.f.ui.QueueOpenFile(FileDialogResult::Chosen(first.string()));
    mnuvexilLoadParam_Click(fresh.ctx);
    if (!fresh.f.ui.MessageTexts().empty())
        return {false, where + "the load said: " + fresh.f.ui.MessageTexts().front()};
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
            return {false, where + b.key + " \"" + before.Text() + "\" reopened as \"" +
                               after.Text() + "\" unnamed: " + warning};
        if (BoxNumber(before) == BoxNumber(after) && warning.find(line) != std::string::npos)
            return {false, where + b.key + " \"" + before.Text() +
                               "\" reopened as it was, yet named: " + warning};
    }
    fresh.f.ui.QueueSaveFile(FileDialogResult::Chosen(second.string()));
    save(fresh);
    if (!fresh.f.ui.MessageTexts().empty())
        return {false, where + "the second save said: " + fresh.f.ui.MessageTexts().front()};
    if (!fs::exists(second)) return {false, where + "the second save wrote nothing"};
    if (!defaulted && ReadFileBytes(first) != ReadFileBytes(second))
        return {false, where + "saved again, the file holds other bytes"};
    return {true, {}};
}

// What went wrong with the seed, "" when nothing did. A draw refused before anything was
// written compares nothing: the seed draws again, up to `Draws` times.
std::string RunCase(unsigned seed, const std::vector<FileBox>& all, const fs::path& folder) {
    constexpr int Draws = 20;
    std::mt19937 rng(seed);
    const std::string where = "KV_SEED=" + std::to_string(seed);
    for (int d = 0; d < Draws; ++d) {
        const Draw draw = RunDraw(rng, where + " draw " + std::to_string(d + 1), all, folder);
        if (!draw.failure.empty()) return draw.failure;
        if (draw.compared) return {};
    }
    return where + ": no draw of " + std::to_string(Draws) + " saved a file to reopen";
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
    for (const unsigned seed : RandomSeedsFrom(
             // 800120: a Single box at -0.0000000000 saved with its sign and reopened as 0.
             {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,     11,
              12, 13, 14, 15, 16, 17, 18, 19, 20, 740221, 800120})) {
        if (const std::string f = RunCase(seed, all, folder); !f.empty()) {
            ++failures;
            ADD_FAILURE() << f;
        }
    }
    EXPECT_EQ(failures, 0);
}

// The largest Single of each sign, and the smallest, typed as a person would and as a load
// shows them: a save asks only about a text that reopens as another, the file opens showing
// the Single's shortest text, which Start takes and a save, untouched, writes again unasked
// as the same bytes; for a parameter and a restart file alike.
TEST_F(ParameterFileReopen, TheEndsOfASingleSaveAgainAsTheyOpen) {
    const struct {
        int screen;
        const char* key;
        const char* typed;
        const char* shown; // once the file is opened again
    } cases[] = {{4, "txtpopmin", "3.4028234e38", "3.4028235E+38"},
                 {4, "txtpopmax", "-3.4028234e38", "-3.4028235E+38"},
                 {4, "txtpopmax", "3.4028235E+38", "3.4028235E+38"},
                 {3, "txtOptCrit(0)", "3.40282356E+38", "3.4028235E+38"},
                 {3, "txtPenStop", "-3.4028235E+38", "-3.4028235E+38"},
                 {4, "txtpopmin", "1E-45", "1.401298E-45"},
                 {4, "txtpopmin", "-1.401298E-45", "-1.401298E-45"}};
    for (const bool restart : {false, true}) {
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(restart ? "restart " : "parameter ") + k.key + " = " +
                         k.typed);
            const auto save = [restart](SweepCase& s, const fs::path& path, bool ask) {
                s.f.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
                if (ask) s.f.ui.QueueMessageAnswer(MessageAnswer::Ok);
                if (!restart) return mnuVexilSaveParam_Click(s.ctx);
                s.state.frmResults.txtCurrGen.SetText("3");
                mnuVexilSaveRestart_Click(s.ctx);
            };
            const fs::path first = folder / (restart ? "first.GRF" : "first.GPF");
            const fs::path second = folder / (restart ? "second.GRF" : "second.GPF");
            fs::remove(first);
            fs::remove(second);
            SweepCase c;
            auto& box = dynamic_cast<TextBox&>(*OptionScreenForm(c.screens, k.screen).Find(k.key));
            box.SetText(k.typed);
            const bool reopensOtherwise = std::string(k.typed) != k.shown;
            save(c, first, reopensOtherwise);
            ASSERT_TRUE(fs::exists(first)) << ::testing::PrintToString(c.f.ui.MessageTexts());
            if (reopensOtherwise) {
                ASSERT_EQ(c.f.ui.MessageTexts().size(), 1u);
                EXPECT_NE(c.f.ui.MessageTexts().front().find(std::string(": ") + k.typed +
                                                             " will reopen as " + k.shown + "\n"),
                          std::string::npos)
                    << c.f.ui.MessageTexts().front();
            } else {
                EXPECT_TRUE(c.f.ui.MessageTexts().empty())
                    << ::testing::PrintToString(c.f.ui.MessageTexts());
            }

            SweepCase fresh;
            fresh.f.ui.QueueOpenFile(FileDialogResult::Chosen(first.string()));
            mnuvexilLoadParam_Click(fresh.ctx);
            const auto& opened =
                dynamic_cast<TextBox&>(*OptionScreenForm(fresh.screens, k.screen).Find(k.key));
            EXPECT_EQ(opened.Text(), k.shown);
            EXPECT_FALSE(OptionBoxProblem(fresh.screens, opened).has_value());
            save(fresh, second, false);
            EXPECT_TRUE(fresh.f.ui.MessageTexts().empty())
                << ::testing::PrintToString(fresh.f.ui.MessageTexts());
            ASSERT_TRUE(fs::exists(second));
            EXPECT_EQ(ReadFileBytes(first), ReadFileBytes(second));
        }
    }
}

// Every box a parameter or restart file holds as a Single, at a signed zero and at the ends of
// what a Single holds, typed and left as a person does: saved, opened in a fresh session and
// saved untouched, the file keeps its bytes. A value a run cannot take is refused, writing
// nothing.
TEST_F(ParameterFileReopen, EverySingleBoxAtASignedZeroOrAnEndSavesAgainAsItWas) {
    SweepCase boxes;
    std::vector<std::pair<int, std::string>> singles;
    for (const TextBox* box : SingleBoxes(boxes.screens))
        for (int n = 1; n <= 5; ++n)
            if (OptionScreenForm(boxes.screens, n).Find(box->Key()) == box)
                singles.emplace_back(n, box->Key());
    ASSERT_GT(singles.size(), 30u);
    const char* const texts[] = {
        "-0", "-0.0", "0", "1.401298E-45", "-1.401298E-45", "3.4028235E+38", "-3.4028235E+38"};
    int saved = 0;
    for (const bool restart : {false, true}) {
        const fs::path first = folder / (restart ? "first.GRF" : "first.GPF");
        const fs::path second = folder / (restart ? "second.GRF" : "second.GPF");
        const auto save = [restart](SweepCase& s, const fs::path& path) {
            s.f.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
            s.f.ui.QueueSaveFile(FileDialogResult::Chosen(path.string()));
            if (!restart) return mnuVexilSaveParam_Click(s.ctx);
            s.state.frmResults.txtCurrGen.SetText("3");
            mnuVexilSaveRestart_Click(s.ctx);
        };
        for (const auto& [screen, key] : singles)
            for (const std::string text : texts) {
                SCOPED_TRACE(std::string(restart ? "restart " : "parameter ") + key + " = " + text);
                fs::remove(first);
                fs::remove(second);
                SweepCase c;
                auto& box = dynamic_cast<TextBox&>(*OptionScreenForm(c.screens, screen).Find(key));
                box.TypeText(text);
                box.PersonKeyUp('0', 0);
                box.PersonLeaves();
                save(c, first);
                if (!fs::exists(first)) continue; // refused
                ++saved;
                SweepCase fresh;
                fresh.f.ui.QueueOpenFile(FileDialogResult::Chosen(first.string()));
                mnuvexilLoadParam_Click(fresh.ctx);
                EXPECT_TRUE(fresh.f.ui.MessageTexts().empty())
                    << ::testing::PrintToString(fresh.f.ui.MessageTexts());
                const std::size_t opened = fresh.f.ui.MessageTexts().size();
                save(fresh, second);
                EXPECT_EQ(fresh.f.ui.MessageTexts().size(), opened)
                    << ::testing::PrintToString(fresh.f.ui.MessageTexts());
                ASSERT_TRUE(fs::exists(second));
                const auto& reopened =
                    dynamic_cast<TextBox&>(*OptionScreenForm(fresh.screens, screen).Find(key));
                EXPECT_TRUE(ReadFileBytes(first) == ReadFileBytes(second))
                    << "typed \"" << box.Text() << "\", opened as \"" << reopened.Text() << "\"";
            }
    }
    // Most values save: a run refuses only some ends of some boxes.
    EXPECT_GT(saved, int(singles.size() * std::size(texts)));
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
