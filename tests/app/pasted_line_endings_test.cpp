// A number with line breaks (CR, LF or CR LF, before or after it, blanks and tabs beside), as a
// spreadsheet or a text editor copies it, put into a box through every way a text reaches a
// box of the real window (offscreen): the box keeps no line break, and Execute, File > Save
// As, the parameter file's save, Start and a run under way all take it as the number typed,
// with nothing said.
#include "app/person_hands.h"
#include "optimizer/run/tiny_run_options.h"
#include "platform/runtime/file_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// How a number comes with line breaks and blanks: "#" stands for the number.
const char* const Pastes[] = {"#",         "#\r",   "#\n",      "#\r\n",
                              "#\r\n\r\n", "\r\n#", " #\t\r\n", "#\t\n"};

std::string Pasted(const char* paste, const std::string& number) {
    std::string text = paste;
    return text.replace(text.find('#'), 1, number);
}

// True when the box's text is the number, with at most blanks and tabs about it.
bool HoldsNumber(const std::string& shown, const std::string& number) {
    const std::size_t first = shown.find_first_not_of(" \t");
    const std::size_t last = shown.find_last_not_of(" \t");
    return first != std::string::npos && shown.substr(first, last - first + 1) == number;
}

// The text with its line breaks written out, for a failure's words.
std::string Spelt(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\r' ? "\\r" : c == '\n' ? "\\n" : std::string(1, c);
    return out;
}

bool Keyless(Way way) {
    return way == Way::MiddleTaken || way == Way::Dropped;
}

// What the strategy screen's Sell max gives Execute and File > Save As (the one or the other
// first), once the text is put in through `way` and (unless it came with no key) the box is
// left.
struct StrategyOutcome {
    std::string shown;
    std::vector<std::string> said;
    Bytes summary, saved;
};

StrategyOutcome PutInSellMax(Session& s, Way way, const std::string& text, bool saveFirst) {
    Program& p = s.program();
    FrmTab& t = p.StrategyScreen();
    t.txtSelmax.SetText("35"); // another value than any put in
    t.tabMain.PersonChoose(StrategyTab);
    Hands hands(p, "frmTab", t.txtSelmax);
    EXPECT_TRUE(hands.Usable());
    const std::size_t before = s.ui().MessageTexts().size();
    hands.Put(way, text);
    if (!Keyless(way)) hands.Leave();
    StrategyOutcome out;
    // Execute and Save read a text that came with no key as the box shows it.
    const fs::path summary = s.Folder() / "RUN.SUM", saved = s.Folder() / "PASTED.DFT";
    fs::remove(summary);
    fs::remove(saved);
    const auto save = [&] {
        s.ui().QueueSave(saved.string());
        EXPECT_TRUE(p.MainForm().mnuFileSaveAs.PersonPress());
    };
    if (saveFirst) save();
    EXPECT_TRUE(p.MainForm().cmdExecute.PersonPress());
    if (!saveFirst) save();
    out.shown = t.txtSelmax.Text();
    const std::vector<std::string>& all = s.ui().MessageTexts();
    out.said.assign(all.begin() + long(before), all.end());
    if (fs::exists(summary)) out.summary = ReadFileBytes(summary);
    if (fs::exists(saved)) out.saved = ReadFileBytes(saved);
    return out;
}

TEST(PastedLineEndings, SellMaxRunsAndSavesAsTheNumberTyped) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    s.RunExecute(); // the screen set up for a run over the test funds
    FrmTab& t = p.StrategyScreen();
    t.chkPrintDetail.SetValue(0);
    t.chkMakeSig.SetValue(0);
    t.chkBuysel.SetValue(0); // Sell max ranks the sell side
    t.txtSelmin.SetText("20");
    const StrategyOutcome typed = PutInSellMax(s, Way::Keys, "25", false);
    ASSERT_EQ(typed.said, SessionFundsNamed());
    ASSERT_FALSE(typed.summary.empty());
    ASSERT_FALSE(typed.saved.empty());
    for (const bool saveFirst : {false, true})
        for (const char* paste : Pastes)
            for (const Way way : Ways) {
                const std::string text = Pasted(paste, "25");
                SCOPED_TRACE(Spelt(text) + " " + NameOf(way) + (saveFirst ? ", saved first" : ""));
                const StrategyOutcome o = PutInSellMax(s, way, text, saveFirst);
                EXPECT_TRUE(HoldsNumber(o.shown, "25")) << Spelt(o.shown);
                EXPECT_EQ(o.said, SessionFundsNamed());
                EXPECT_TRUE(o.summary == typed.summary) << "Execute ran other figures";
                EXPECT_TRUE(o.saved == typed.saved) << "File > Save As wrote other bytes";
            }
}

// The highest Parm1 of the first strategy row, in the option screens the tiny run sets up.
TextBox& HighestParm1(Program& p) {
    return p.Options().frmOpt().txtBuyMax[0];
}

void PutInBox(Program& p, TextBox& box, Way way, const std::string& text) {
    Hands hands(p, "frmOpt", box);
    EXPECT_TRUE(hands.Usable());
    hands.Put(way, text);
    if (!Keyless(way)) hands.Leave();
}

// The parameter file's save takes the number as typed, the text left or not.
TEST(PastedLineEndings, TheHighestParm1SavesAsTheNumberTyped) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    OptionScreens& screens = p.Options();
    screens.OptimizerDataDirectory = (s.Folder() / "data").string();
    SetTinyRun(screens, s.Folder() / "data" / "FTDEF" / "TESTFAM.FAM", "300");
    TextBox& box = HighestParm1(p);
    const auto saved = [&](Way way, const std::string& text) {
        box.SetText("30");
        PutInBox(p, box, way, text);
        const fs::path file = s.Folder() / "PASTED.GPF";
        fs::remove(file);
        s.ui().QueueSave(file.string());
        EXPECT_TRUE(p.MainForm().mnuVexilSaveParam.PersonPress());
        return fs::exists(file) ? ReadFileBytes(file) : Bytes{};
    };
    const std::size_t before = s.ui().MessageTexts().size();
    const Bytes typed = saved(Way::Keys, "25");
    ASSERT_FALSE(typed.empty());
    for (const char* paste : Pastes)
        for (const Way way : Ways) {
            const std::string text = Pasted(paste, "25");
            SCOPED_TRACE(Spelt(text) + " " + NameOf(way));
            EXPECT_TRUE(saved(way, text) == typed) << "the save wrote other bytes";
            EXPECT_TRUE(HoldsNumber(box.Text(), "25")) << Spelt(box.Text());
        }
    const std::vector<std::string>& all = s.ui().MessageTexts();
    EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()),
              std::vector<std::string>{});
}

// Put in before Start, the number starts a run, which works with it.
TEST(PastedLineEndings, TheHighestParm1StartsAsTheNumberTyped) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    struct Outcome {
        std::string shown, taken;
        std::vector<std::string> said;
        bool ran = false;
    };
    const auto start = [&](Way way, const std::string& text) {
        Outcome out;
        std::size_t before = 0;
        s.onBeforeStart = [&] {
            before = s.ui().MessageTexts().size();
            PutInBox(p, HighestParm1(p), way, text);
        };
        // The run's own copy of the box, once it is under way; then the run is stopped.
        s.onPump = [&] {
            const RunUnderWay run = p.RunNow();
            if (run == RunUnderWay::OptimizerPaused) {
                EXPECT_TRUE(p.Optimizer().state.frmResults.cmdStop.PersonPress());
            } else if (run == RunUnderWay::Optimizer && p.Run().PauseRequest.empty()) {
                out.ran = true;
                out.taken = p.Options().RunValues()->frmOpt().txtBuyMax[0].Text();
                EXPECT_TRUE(p.MainForm().cmdPause.PersonPress());
            }
        };
        s.RunOptimizer();
        out.shown = HighestParm1(p).Text();
        const std::vector<std::string>& all = s.ui().MessageTexts();
        out.said.assign(all.begin() + long(before), all.end());
        return out;
    };
    const Outcome typed = start(Way::Keys, "25");
    ASSERT_TRUE(typed.ran) << ::testing::PrintToString(typed.said);
    ASSERT_EQ(typed.taken, "25");
    for (const char* paste : Pastes)
        for (const Way way : Ways) {
            const std::string text = Pasted(paste, "25");
            SCOPED_TRACE(Spelt(text) + " " + NameOf(way));
            const Outcome o = start(way, text);
            EXPECT_TRUE(HoldsNumber(o.shown, "25")) << Spelt(o.shown);
            EXPECT_TRUE(o.ran) << ::testing::PrintToString(o.said);
            EXPECT_EQ(o.taken, o.shown);
            EXPECT_EQ(o.said, typed.said);
        }
}

// During a run: the run follows the number, whatever ending came with it, through every way,
// and says nothing.
TEST(PastedLineEndings, ARunUnderWayFollowsTheNumber) {
    Session s(Disturb::Nothing);
    Program& p = s.program();
    s.onBeforeStart = [&p] { p.Options().frmOpt3().txtMaxGens.SetText("200"); };
    TextBox& box = HighestParm1(p);
    std::vector<std::function<void()>> steps;
    std::unique_ptr<Hands> hands;
    std::size_t before = 0;
    int number = 24;
    for (const char* paste : Pastes)
        for (const Way way : Ways) {
            const std::string value = std::to_string(++number % 2 ? 25 : 26);
            const std::string text = Pasted(paste, value);
            steps.push_back([&, text, way] {
                hands = std::make_unique<Hands>(p, "frmOpt", box);
                ASSERT_TRUE(hands->Usable());
                before = s.ui().MessageTexts().size();
                hands->Put(way, text);
                if (!Keyless(way)) hands->Leave();
            });
            steps.push_back([&, text, value, way] {
                SCOPED_TRACE(Spelt(text) + " " + NameOf(way));
                if (Keyless(way)) hands->Leave();
                const std::vector<std::string>& all = s.ui().MessageTexts();
                EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()),
                          std::vector<std::string>{});
                EXPECT_TRUE(HoldsNumber(box.Text(), value)) << Spelt(box.Text());
                ASSERT_NE(p.Options().CheckedValues(), nullptr);
                EXPECT_EQ(p.Options().CheckedValues()->frmOpt().txtBuyMax[0].Text(), box.Text());
            });
        }
    EXPECT_EQ(RunStepsThenStop(s, steps), steps.size());
}

} // namespace
} // namespace kv
