// What a person types into the texts the run's text files keep (the signal file's
// description, the FNU file's symbol and title) is written so that a reader of the file takes
// it as that one text: a signal file used by a later run gives the results of the same
// signals described plainly, and every line of the FNU file stays one line.
#include "regression_program.h"

#include "engine/signal_choices.h"
#include "engine/signal_items.h"
#include "engine/signal_tables.h"
#include "platform/runtime/one_line.h"
#include "random_seeds.h"
#include "random_typed_text.h"
#include "ui/batch/batch_test_support.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace kv::regression {
namespace {

namespace fs = std::filesystem;

// The lines after the first.
std::vector<std::string> AfterHeader(const std::vector<std::string>& lines) {
    return lines.empty() ? lines : std::vector<std::string>(lines.begin() + 1, lines.end());
}

struct SignalRuns : RegressionProgram {
    // Makes `name` with the description `description`; the file's bytes.
    std::string MakeSignals(const std::string& name, const std::string& description) {
        frmTab.chkUseSigFile.SetValue(0);
        frmTab.chkMakeSig.SetValue(1);
        frmTab.txtMakeSig.SetText(folder.File(name));
        frmTab.txtMakeSigDesc.SetText(description);
        Execute();
        return test::ReadWhole(folder.File(name));
    }
    // What a run that uses the signal file `name` leaves: its grid and its result files.
    std::vector<std::string> UseSignals(const std::string& name) {
        frmTab.chkMakeSig.SetValue(0);
        frmTab.chkUseSigFile.SetValue(1);
        frmTab.txtSigfile.SetText(folder.File(name));
        Execute();
        std::vector<std::string> left = GridLines();
        left.push_back(test::ReadWhole(folder.File("RUN.SUM")));
        left.push_back(test::ReadWhole(folder.File("RUN.DET")));
        return left;
    }
    // The market letters the signal file `name` gives the days, as a run builds them.
    std::string SignalDays(const std::string& name) {
        SignalChoices choices;
        choices.UseSignalFile = true;
        choices.SignalFile = folder.File(name);
        SignalTables tables;
        tables.Size(market.NumDays);
        EXPECT_EQ(BuildSignalTable(tables, choices, market.DateTable, market.NumDays, ui),
                  SignalBuild::Built);
        return tables.SignalTable;
    }
};

TEST(TypedTexts, ASignalFileDescribedWithQuotesAndCommasSignalsAsOneDescribedPlainly) {
    SignalRuns p;
    const std::string plain = p.MakeSignals("plain.SIG", "m");
    const std::string quoted = p.MakeSignals("quote.SIG", "Q \"q\", x, \"y\"");
    ASSERT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
    const std::vector<std::string> plainLines = test::CrLfLines(plain);
    ASSERT_GT(plainLines.size(), 2u) << plain; // the run leaves the market now and then
    EXPECT_EQ(plainLines[0], "\"314m\"");
    EXPECT_EQ(test::CrLfLines(quoted)[0], "\"314Q \"\"q\"\", x, \"\"y\"\"\"");
    EXPECT_EQ(AfterHeader(test::CrLfLines(quoted)), AfterHeader(plainLines));
    EXPECT_EQ(SplitSignalItems(quoted)[0], "314Q \"q\", x, \"y\"");

    const std::vector<std::string> usedPlain = p.UseSignals("plain.SIG");
    const std::vector<std::string> usedQuoted = p.UseSignals("quote.SIG");
    EXPECT_EQ(usedQuoted, usedPlain);
    EXPECT_EQ(p.UseSignals("plain.SIG"), usedPlain);
    EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
}

// Random descriptions through the real Execute, read back by the run's own reader: the
// header is the description, the letters and dates are the plain file's, and a run built on
// the file gives every day the plain file's letter.
TEST(TypedTexts, AnyDescriptionReadsBackAsItselfAndSignalsAsThePlainOne) {
    SignalRuns p;
    const std::string plain = p.MakeSignals("plain.SIG", "m");
    const std::vector<std::string> plainItems = SplitSignalItems(plain);
    const std::string plainDays = p.SignalDays("plain.SIG");
    for (unsigned seed : test::RandomSeedsFrom({1u, 2u, 85u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        std::mt19937 rng(seed);
        for (int run = 0; run < test::RandomRuns(3); ++run) {
            const std::string description = test::RandomTypedText(rng);
            SCOPED_TRACE("description: " + description);
            const std::string made = p.MakeSignals("typed.SIG", description);
            const std::vector<std::string> lines = test::CrLfLines(made);
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(AfterHeader(lines), AfterHeader(test::CrLfLines(plain)));
            std::vector<std::string> items = SplitSignalItems(made);
            ASSERT_FALSE(items.empty());
            EXPECT_EQ(items[0], "314" + description);
            items[0] = plainItems[0];
            EXPECT_EQ(items, plainItems);
            EXPECT_EQ(p.SignalDays("typed.SIG"), plainDays);
        }
    }
    EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
}

// The FNU file's symbol and title are printed lines: whatever they hold, the file keeps two
// header lines and its day lines below them.
TEST(TypedTexts, FnuSymbolAndTitleStayTheirLines) {
    RegressionProgram p;
    p.frmTab.chkMakeSig.SetValue(0);
    p.frmTab.chkMakeFNU.SetValue(1);
    p.frmTab.txtFnufile.SetText(p.folder.File("RUN.FNU"));
    const struct {
        std::string symbol, title;
    } cases[] = {
        {"KV", "plain"},
        {"\"Q\"", "Q \"q\", x, \"y\""},
        {" a,b", "\ttab\t, \"alone"},
        {"\xE9\xFC", "caf\xE9 \xA3"},
        {"A\r\nB", "two\nlines"}, // a text put in by code keeps no line break here either
    };
    std::vector<std::string> dayLines;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        p.frmTab.txtFnuSymbol.SetText(c.symbol);
        p.frmTab.txtFnutitle.SetText(c.title);
        p.Execute();
        const std::vector<std::string> lines =
            test::CrLfLines(test::ReadWhole(p.folder.File("RUN.FNU")));
        ASSERT_GT(lines.size(), 2u);
        EXPECT_EQ(lines[0], OneLine(c.symbol));
        EXPECT_EQ(lines[1], OneLine(c.title));
        const std::vector<std::string> days(lines.begin() + 2, lines.end());
        if (dayLines.empty()) dayLines = days;
        EXPECT_EQ(days, dayLines);
        EXPECT_EQ(days.front().substr(0, 1), "\"");
    }
    EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
}

} // namespace
} // namespace kv::regression
