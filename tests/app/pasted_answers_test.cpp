// Answers given with line breaks (CR, LF or CR LF, at their end, their start or in their
// middle, as a text copied from an editor comes) in every input box the strategy screen asks
// and in the file dialogs of its file options and of its strategy file: the program takes
// each as one line, so the signal file's description, the FNU file's symbol and title and
// the strategy file keep their lines, and every file is written under the name chosen.
#include "app/run_session.h"

#include "platform/runtime/file_bytes.h"
#include "random_seeds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

// Where a break goes into an answer, and which break.
struct Paste {
    const char* name;
    const char* lineBreak;
    enum { End, Start, Middle } at;
};

const Paste Pastes[] = {
    {"CR after", "\r", Paste::End},
    {"LF after", "\n", Paste::End},
    {"CR LF after", "\r\n", Paste::End},
    {"CR LF twice after", "\r\n\r\n", Paste::End},
    {"CR LF before", "\r\n", Paste::Start},
    {"LF in the middle", "\n", Paste::Middle},
    {"CR LF in the middle", "\r\n", Paste::Middle},
    {"CR in the middle", "\r", Paste::Middle},
};

// The pastes tried: under the sanitizers, a line's own ending and a break inside it.
std::vector<Paste> TriedPastes() {
    std::vector<Paste> tried;
    for (const Paste& paste : Pastes)
        if (test::LongRuns() || std::string(paste.name) == "CR LF after" ||
            std::string(paste.name) == "CR LF in the middle")
            tried.push_back(paste);
    return tried;
}

std::string Pasted(const Paste& paste, std::string text) {
    switch (paste.at) {
    case Paste::End:
        return text + paste.lineBreak;
    case Paste::Start:
        return paste.lineBreak + text;
    case Paste::Middle:
        break;
    }
    return text.insert(text.size() / 2, paste.lineBreak);
}

// The answers a person gives: the three files' names and the three texts asked.
struct Answers {
    std::string detail, signal, fnu, summary;
    std::string description = "Trend of FUNDA", title = "Curve of the pinned run", symbol = "KVCRV";
};

Answers PastedAnswers(const Paste& paste, const Answers& typed) {
    Answers a;
    for (auto field : {&Answers::detail, &Answers::signal, &Answers::fnu, &Answers::summary,
                       &Answers::description, &Answers::title, &Answers::symbol})
        a.*field = Pasted(paste, typed.*field);
    return a;
}

// What Execute and File > Save As wrote after the strategy screen's options were answered.
struct Written {
    Bytes detail, signal, fnu, summary, strategy;
    std::vector<std::string> signalLines, fnuLines;
    std::vector<std::string> said;
    std::vector<std::string> oddNames; ///< files written under a name holding a break
};

// Switches the file options off and on again through the person's clicks, answering their
// dialogs and input boxes with `a`, presses the summary button, then Execute and File >
// Save As (saved to `strategy`).
Written AnswerAndRun(Session& s, const Answers& a, const std::string& strategy,
                     const Answers& clean) {
    Program& p = s.program();
    FrmTab& t = p.StrategyScreen();
    for (const std::string* name :
         {&clean.detail, &clean.signal, &clean.fnu, &clean.summary, &strategy})
        fs::remove(*name);
    for (CheckBox* c : {&t.chkPrintDetail, &t.chkMakeSig, &t.chkMakeFNU})
        if (c->Value() == 1) c->PersonClick();
    const std::size_t before = s.ui().MessageTexts().size();
    s.ui().QueueSave(a.detail);
    t.chkPrintDetail.PersonClick();
    s.ui().QueueSave(a.signal);
    s.ui().QueueText(a.description);
    t.chkMakeSig.PersonClick();
    s.ui().QueueSave(a.fnu);
    s.ui().QueueText(a.title);
    s.ui().QueueText(a.symbol);
    t.chkMakeFNU.PersonClick();
    s.ui().QueueSave(a.summary);
    EXPECT_TRUE(t.cmdSummary.PersonPress());
    EXPECT_TRUE(p.MainForm().cmdExecute.PersonPress());
    s.ui().QueueSave(strategy);
    EXPECT_TRUE(p.MainForm().mnuFileSaveAs.PersonPress());
    Written w;
    const auto read = [](const std::string& name) {
        return fs::exists(name) ? ReadFileBytes(name) : Bytes{};
    };
    w.detail = read(clean.detail);
    w.signal = read(clean.signal);
    w.fnu = read(clean.fnu);
    w.summary = read(clean.summary);
    w.strategy = read(strategy);
    w.signalLines = FileLines(clean.signal);
    w.fnuLines = FileLines(clean.fnu);
    const std::vector<std::string>& all = s.ui().MessageTexts();
    w.said.assign(all.begin() + long(before), all.end());
    for (const auto& e : fs::directory_iterator(s.Folder()))
        if (e.path().filename().string().find_first_of("\r\n") != std::string::npos)
            w.oddNames.push_back(e.path().filename().string());
    return w;
}

TEST(PastedAnswers, TheFilesKeepTheirLinesAndTheirNames) {
    Session s(Disturb::Nothing);
    s.RunExecute(); // the screen set up for a run over the test funds
    Program& p = s.program();
    Answers typed;
    typed.detail = s.Folder() / "ASKED.DET";
    typed.signal = s.Folder() / "ASKED.SIG";
    typed.fnu = s.Folder() / "ASKED.FNU";
    typed.summary = s.Folder() / "ASKED.SUM";
    const std::string strategy = (s.Folder() / "ASKED.DFT").string();

    const Written clean = AnswerAndRun(s, typed, strategy, typed);
    ASSERT_EQ(clean.said, SessionFundsNamed());
    // The files as a run answered without breaks writes them.
    ASSERT_GE(clean.signalLines.size(), 3u);
    EXPECT_EQ(clean.signalLines[0], "\"314" + typed.description + "\"\r");
    EXPECT_EQ(clean.signalLines[1], "B,09/01/1988\r");
    ASSERT_GE(clean.fnuLines.size(), 3u);
    EXPECT_EQ(clean.fnuLines[0], typed.symbol + "\r");
    EXPECT_EQ(clean.fnuLines[1], typed.title + "\r");
    for (std::size_t i = 2; i < clean.fnuLines.size(); ++i)
        EXPECT_EQ(clean.fnuLines[i].rfind("\"", 0), 0u)
            << "line " << i << ": " << clean.fnuLines[i];
    for (const Bytes* b : {&clean.detail, &clean.summary, &clean.strategy})
        ASSERT_FALSE(b->empty());

    for (const Paste& paste : TriedPastes()) {
        SCOPED_TRACE(paste.name);
        const Written w = AnswerAndRun(s, PastedAnswers(paste, typed), strategy, typed);
        EXPECT_EQ(w.said, SessionFundsNamed());
        EXPECT_EQ(w.oddNames, std::vector<std::string>{});
        EXPECT_EQ(w.signalLines, clean.signalLines);
        EXPECT_EQ(w.fnuLines, clean.fnuLines);
        EXPECT_TRUE(w.detail == clean.detail) << "the detail file differs";
        EXPECT_TRUE(w.summary == clean.summary) << "the summary file differs";
        EXPECT_TRUE(w.strategy == clean.strategy) << "the strategy file differs";
    }

    // The strategy file opens again from a pasted name, with the answers it holds.
    FrmTab& t = p.StrategyScreen();
    const auto opened = [&](const std::string& name) {
        for (TextBox* b : {&t.txtMakeSigDesc, &t.txtFnutitle, &t.txtFnuSymbol}) b->SetText("");
        s.ui().QueueOpen(name);
        EXPECT_TRUE(p.MainForm().mnuFileOpen.PersonPress());
        return std::vector<std::string>{t.txtMakeSigDesc.Text(), t.txtFnutitle.Text(),
                                        t.txtFnuSymbol.Text()};
    };
    const std::size_t before = s.ui().MessageTexts().size();
    const std::vector<std::string> typedOpen = opened(strategy);
    ASSERT_EQ(typedOpen[1].rfind(typed.title, 0), 0u) << typedOpen[1];
    for (const Paste& paste : TriedPastes()) {
        SCOPED_TRACE(paste.name);
        EXPECT_EQ(opened(Pasted(paste, strategy)), typedOpen);
    }
    const std::vector<std::string>& all = s.ui().MessageTexts();
    EXPECT_EQ(std::vector<std::string>(all.begin() + long(before), all.end()),
              std::vector<std::string>{});
}

} // namespace
} // namespace kv
