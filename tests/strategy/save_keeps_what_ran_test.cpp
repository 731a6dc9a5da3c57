// A save keeps what a run of the screen uses, or says before it writes what the strategy file
// cannot keep (the families or funds beyond the one family it names, a text longer than its
// field), and Cancel keeps the file as it was. A file opened and saved untouched keeps its
// bytes, the fields the screen shows with its usual values included.
#include "marketdata/day_index.h"
#include "screen_fixture.h"
#include "strategy/collect_defaults.h"
#include "strategy/defaults_file.h"

#include "random_seeds.h"
#include "random_typed_text.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace kv::testing {
namespace {

class SaveKeepsWhatRan : public ScreenFixture {
protected:
    StrategyFileSession Session() { return StrategyFileSession{ui, record, current, Target()}; }

    // Puts a strategy on the screen as if the person had typed it.
    void ShowOnScreen(const StrategyRecord& r) {
        auto target = Target();
        ApplyDefaultsForLength(r, 873, target);
    }

    // File > Open of `path`; the messages it showed.
    std::vector<std::string> Open(const std::string& path) {
        const std::size_t before = ui.MessageTexts().size();
        ui.QueueOpenFile(FileDialogResult::Chosen(path));
        auto s = Session();
        OpenStrategyFile(s);
        const std::vector<std::string> all = ui.MessageTexts();
        return {all.begin() + std::ptrdiff_t(before), all.end()};
    }
    // File > Save As `path`, answering a question with `answer`; the messages it showed.
    std::vector<std::string> SaveAs(const std::string& path,
                                    MessageAnswer answer = MessageAnswer::Ok) {
        const std::size_t before = ui.MessageTexts().size();
        ui.QueueSaveFile(FileDialogResult::Chosen(path));
        ui.SetDefaultMessageAnswer(answer);
        auto s = Session();
        SaveStrategyFileAs(s);
        const std::vector<std::string> all = ui.MessageTexts();
        return {all.begin() + std::ptrdiff_t(before), all.end()};
    }

    StrategyRecord record;
    std::string current;
};

// The question a save asks about what the file cannot keep, with its lines.
std::string CannotKeep(const std::vector<std::string>& lines) {
    std::string text =
        "A strategy file cannot keep all that a run uses now; once the file is opened again:";
    for (const std::string& line : lines) text += "\n" + line;
    return text + "\n\nPress OK to save them so, or Cancel to keep the file as it is.";
}

TEST_F(SaveKeepsWhatRan, ASaveNamesWhatTheFileCannotKeepBeforeItWrites) {
    struct Case {
        const char* what;
        std::function<void(FrmTab&)> change;
        std::vector<std::string> lines; ///< none: the save asks nothing
    };
    const auto choose = [](FrmTab& t, std::vector<int> lines, int current) {
        for (int i = 0; i < t.lstNames.ListCount(); ++i) t.lstNames.SetSelected(i, false);
        t.lstNames.SetListIndex(current);
        for (int i = 0; i < t.lstNames.ListCount(); ++i) t.lstNames.SetSelected(i, false);
        for (int i : lines) t.lstNames.SetSelected(i, true);
    };
    const std::vector<Case> cases = {
        {"the family of the current line alone", [&](FrmTab& t) { choose(t, {1}, 1); }, {}},
        {"every family ticked",
         [&](FrmTab& t) {
             choose(t, {0, 1, 2}, 1);
         },
         {"Families: the run uses 3 (GROWTH, INCOME, SECTOR); the file keeps INCOME alone"}},
        {"a family other than the current line's",
         [&](FrmTab& t) { choose(t, {0}, 2); },
         {"Families: the run uses GROWTH; the file keeps SECTOR"}},
        {"several funds",
         [&](FrmTab& t) {
             t.optSelect[1].SetValue(true);
             choose(t, {0, 2}, 0);
         },
         {"Funds: the run uses 2 (GROWTH, SECTOR); the file keeps none"}},
        {"an end date before the last day",
         [&](FrmTab& t) {
             t.TxtDayend2.SetText("15");
             t.txtDayend.SetText(DayIndexDateText(market, 15));
         },
         {"\"End date\" on the Strategy tab: 01/15/2020 will reopen as 01/20/2020"}},
        {"a description longer than its field",
         [](FrmTab& t) {
             t.chkMakeSig.SetValue(1);
             t.txtMakeSigDesc.SetText("Momentum of the growth funds, switched weekly");
         },
         {"Signal description: \"Momentum of the growth funds, switched weekly\" will reopen as "
          "\"Momentum of the growth funds, switched w\""}},
        {"symbols longer than their fields",
         [](FrmTab& t) {
             t.txtFnuSymbol.SetText("EQUITY");
             t.txtAdjIndex[0].SetText("TRAILX");
             t.txtAdjIndex[2].SetText("EMABUY");
         },
         {"FNU symbol: \"EQUITY\" will reopen as \"EQUIT\"",
          "\"Index\" of \"Trailing\" on the Stop Loss tab: \"TRAILX\" will reopen as \"TRAIL\"",
          "\"Index\" of \"Exponential Moving Avg Buy Filter\" on the Buy Filters tab: \"EMABUY\" "
          "will reopen as \"EMABU\""}},
    };
    const Bytes old(873, 0x44);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShowOnScreen(FullScreenRecord());
        c.change(frmTab);
        const std::string path = WriteBytes(old, "kept.dft");
        const std::vector<std::string> said = SaveAs(path, MessageAnswer::Cancel);
        if (c.lines.empty()) {
            EXPECT_EQ(said, std::vector<std::string>{});
            EXPECT_NE(ReadBytes(path), old);
            continue;
        }
        EXPECT_EQ(said, std::vector<std::string>{CannotKeep(c.lines)});
        EXPECT_EQ(ReadBytes(path), old);
        // Told, the person saves it so.
        EXPECT_EQ(SaveAs(path, MessageAnswer::Ok), std::vector<std::string>{CannotKeep(c.lines)});
        EXPECT_EQ(ReadBytes(path).size(), 873u);
        EXPECT_NE(ReadBytes(path), old);
    }
}

// A strategy file as the optimizer writes one: the fields its decoder does not set hold 0 or
// blanks, which the screen shows with its usual values.
StrategyRecord OptimizerLikeRecord() {
    StrategyRecord r = FullScreenRecord();
    for (int k = 0; k < 4; ++k) {
        r.AdjOn[std::size_t(k)] = 0;
        r.AdjSymbol[std::size_t(k)] = Pad("", 5);
        r.AdjFactor[std::size_t(k)] = 0;
        r.AdjDays[std::size_t(k)] = 0;
    }
    r.MinBetaWithCorr = r.MinBetaWithoutCorr = 0;
    r.BetaBuyWithCorr = r.BetaBuyWithoutCorr = 0;
    r.BetaCorrSymbol = Pad("", 5);
    r.BetaCorrPeriod = 0;
    r.Sys1Symbol = r.Sys2Symbol = Pad("", 5);
    r.AdjustFactor2 = r.AdjustFactor3 = 0;
    r.AdjustSymbol2 = r.AdjustSymbol3 = Pad("", 5);
    r.EmaCrossoverStopOn = {};
    r.EmaCrossoverBuyFilterOn = 0;
    r.ShortEmaPeriod = {};
    r.LongEmaPeriod = {};
    r.EmaCrossoverStopDays = {};
    r.GenResultIndex = 3;
    return r;
}

TEST_F(SaveKeepsWhatRan, AFileOpenedAndSavedUntouchedKeepsItsBytes) {
    struct Case {
        const char* what;
        StrategyRecord record;
        std::function<void(FrmTab&)> touch; ///< what the person does before the save
        bool keeps;                         ///< the saved file holds the opened bytes
    };
    const auto nothing = [](FrmTab&) {};
    const std::vector<Case> cases = {
        {"a file the screen shows whole", FullScreenRecord(), nothing, true},
        {"a file as the optimizer writes one", OptimizerLikeRecord(), nothing, true},
        {"changed and changed back", OptimizerLikeRecord(),
         [](FrmTab& t) {
             t.txtBuymax.SetText("121");
             t.txtBuymax.SetText("120");
         },
         true},
        {"changed", OptimizerLikeRecord(), [](FrmTab& t) { t.txtBuymax.SetText("121"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = WriteRecord(c.record, 873, "opened.dft");
        ASSERT_EQ(Open(path), std::vector<std::string>{});
        const std::vector<std::string> screen = [&] {
            std::vector<std::string> texts;
            for (Control* k : frmTab.Controls())
                if (auto* b = dynamic_cast<TextBox*>(k)) texts.push_back(k->Key() + b->Text());
            return texts;
        }();
        c.touch(frmTab);
        // Save writes over the file it opened, and Save As a new one, the same.
        auto s = Session();
        SaveStrategyFile(s);
        EXPECT_EQ(ReadBytes(path) == EncodeStrategyRecord(c.record), c.keeps);
        const std::string copy = (dir / "copy.dft").string();
        EXPECT_EQ(SaveAs(copy), std::vector<std::string>{});
        EXPECT_EQ(ReadBytes(copy), ReadBytes(path));
        if (!c.keeps) {
            StrategyRecord saved = c.record;
            CollectDefaults(saved, frmTab, Target().programDirectory);
            EXPECT_EQ(ReadBytes(copy), EncodeStrategyRecord(saved));
            EXPECT_EQ(ReadStrategyFile(copy)->BuyRangeMax, 121);
        }
        // Either file opens to the screen the first file opened to, the change apart.
        ASSERT_EQ(Open(copy), std::vector<std::string>{});
        std::vector<std::string> reopened;
        for (Control* k : frmTab.Controls())
            if (auto* b = dynamic_cast<TextBox*>(k))
                reopened.push_back(k->Key() + (k == &frmTab.txtBuymax ? "120" : b->Text()));
        EXPECT_EQ(reopened, screen);
    }
}

// The texts a run writes into its own files (the signal file's description, the FNU file's
// title and symbol) open as they were typed, whatever they hold, without the blanks that
// padded them to their fields: a run of the reopened file writes what the first run wrote.
TEST_F(SaveKeepsWhatRan, TypedTextsOpenAsTheyWereTyped) {
    struct Typed {
        TextBox* box;
        std::string text;
    };
    for (const unsigned seed : test::RandomSeedsFrom({1, 2, 3, 4})) {
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        std::mt19937 rng(seed);
        for (int k = 0; k < test::RandomRuns(20); ++k) {
            ShowOnScreen(FullScreenRecord());
            frmTab.chkMakeSig.SetValue(1);
            frmTab.chkMakeFNU.SetValue(1);
            std::vector<Typed> typed = {{&frmTab.txtMakeSigDesc, test::RandomTypedText(rng, 40)},
                                        {&frmTab.txtFnutitle, test::RandomTypedText(rng, 40)},
                                        {&frmTab.txtFnuSymbol, test::RandomTypedText(rng, 5)}};
            if (k == 0)
                typed = {{&frmTab.txtMakeSigDesc, "Q \"q\", x, \"y\""},
                         {&frmTab.txtFnutitle, "a"},
                         {&frmTab.txtFnuSymbol, "ABC"}};
            for (const Typed& t : typed) t.box->SetText(t.text);
            const std::string path = (dir / "typed.dft").string();
            SaveAs(path, MessageAnswer::Ok);
            for (const Typed& t : typed) t.box->SetText("zz");
            ASSERT_EQ(Open(path), std::vector<std::string>{});
            for (const Typed& t : typed) {
                const std::string unpadded = t.text.substr(0, t.text.find_last_not_of(' ') + 1);
                EXPECT_EQ(t.box->Text(), unpadded) << t.box->Key() << " typed [" << t.text << "]";
            }
        }
    }
}

// A file of an older layout gets the screen's values for the fields it lacks: saved, it
// holds them, and opens as it ran.
TEST_F(SaveKeepsWhatRan, AnOlderFileIsSavedAsTheScreenShowsIt) {
    const std::string path = WriteRecord(FullScreenRecord(), 414, "old.dft");
    ASSERT_EQ(Open(path), std::vector<std::string>{});
    StrategyRecord shown;
    CollectDefaults(shown, frmTab, Target().programDirectory);
    const std::string copy = (dir / "copy.dft").string();
    EXPECT_EQ(SaveAs(copy), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(copy), EncodeStrategyRecord(shown));
}

} // namespace
} // namespace kv::testing
