// One spoiled price file in a sound data folder: a stray dated line, neighbouring days typed
// with a year far out in every kind of file, files of a few dates far apart, a date given
// twice, a price too small to compute with, a history longer than the calendar, a file far
// too large to be prices. The open names what it left out, Execute names a refused fund's
// file and lines, and every other fund's summary, detail and signal bytes equal those of
// the folder without the fault.
#include "regression/regression_program.h"

#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "forms/frm_tab/frm_tab.h"
#include "marketdata/market_data.h"
#include "platform/dataservice/data_service.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/fake_user_interface.h"
#include "strategy/strategy_record.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/startup.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace kv::regression {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> LinesOf(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void WriteLines(const fs::path& file, const std::vector<std::string>& lines) {
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

/// Adds a line to an issue's file, after its last.
std::function<void(const fs::path&)> Append(std::string symbol, std::string line) {
    return [=](const fs::path& data) {
        std::vector<std::string> lines = LinesOf(data / "issues" / (symbol + ".csv"));
        lines.push_back(line);
        WriteLines(data / "issues" / (symbol + ".csv"), lines);
    };
}

/// Puts a price on the 201st line of FUNDC's file, a day inside the run.
std::function<void(const fs::path&)> PriceOnLine201(std::string price) {
    return [=](const fs::path& data) {
        const fs::path file = data / "issues" / "FUNDC.csv";
        std::vector<std::string> lines = LinesOf(file);
        lines[200] = lines[200].substr(0, lines[200].find(',')) + "," + price;
        WriteLines(file, lines);
    };
}

/// Adds an issue and its line in the symbol index.
void AddIssue(const fs::path& data, const std::string& symbol, const std::string& text) {
    std::ofstream(data / "issues" / (symbol + ".csv"), std::ios::binary) << text;
    std::ofstream(data / "symbols.csv", std::ios::app) << symbol << "," << symbol << " Fund\n";
}

/// A fund of every weekday up to the market's last, 4 April 2001: `days` of them.
std::function<void(const fs::path&)> LongHistory(int days) {
    return [=](const fs::path& data) {
        std::vector<std::string> lines;
        for (Long serial = DateSerial(2001, 4, 4); static_cast<int>(lines.size()) < days;
             --serial) {
            const int weekday = Weekday(serial);
            if (weekday == weekday::Saturday || weekday == weekday::Sunday) continue;
            lines.push_back(FormatDate(serial, "mm/dd/yyyy") + "," +
                            std::to_string(40 + static_cast<int>(lines.size()) % 9));
        }
        std::string text = "Date,Price\n";
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) text += *line + "\n";
        AddIssue(data, "LONG", text);
    };
}

/// Re-types the years of `count` neighbouring lines of an issue's file from line `first`
/// (the header is line 1) by `years`; with 0 years leaves those lines out, as the folder
/// would be without the slip.
std::function<void(const fs::path&)> Retype(std::string symbol, std::size_t first,
                                            std::size_t count, int years) {
    return [=](const fs::path& data) {
        const fs::path file = data / "issues" / (symbol + ".csv");
        std::vector<std::string> lines = LinesOf(file);
        for (std::size_t i = first - 1; i < first - 1 + count; ++i)
            lines[i] =
                std::to_string(std::stoi(lines[i].substr(0, 4)) + years) + lines[i].substr(4);
        if (years == 0)
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first - 1),
                        lines.begin() + static_cast<std::ptrdiff_t>(first - 1 + count));
        WriteLines(file, lines);
    };
}

/// One change to the folder after another.
std::function<void(const fs::path&)> Then(std::function<void(const fs::path&)> a,
                                          std::function<void(const fs::path&)> b) {
    return [=](const fs::path& data) {
        if (a) a(data);
        b(data);
    };
}

struct Outcome {
    std::string leftOut;               ///< what the open left out
    std::vector<std::string> messages; ///< what Execute said
    std::vector<std::string> grid;     ///< the summary grid
    std::string summary, detail, signal;
};

// The run of the pinned screen, from the same date of the market whatever the calendar
// holds before it.
Outcome RunOn(const std::function<void(const fs::path&)>& prepare,
              const std::function<void(FrmTab&)>& screen = {}) {
    RegressionProgram p(prepare);
    p.frmTab.txtDayone2.SetText(std::to_string(p.market.NumDays - 320 + 60));
    if (screen) screen(p.frmTab);
    p.Execute();
    return {p.service.OpenLeftOut(),
            p.ui.MessageTexts(),
            p.GridLines(),
            Bytes(p.folder.File("RUN.SUM")),
            Bytes(p.folder.File("RUN.DET")),
            Bytes(p.folder.File("RUN.SIG"))};
}

void ExpectParts(const std::string& text, const std::vector<std::string>& parts) {
    for (const std::string& part : parts)
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

struct SpoiledCase {
    const char* name;
    std::function<void(const fs::path&)> sound;   ///< the folder without the fault
    std::function<void(const fs::path&)> spoiled; ///< the same with it
    std::vector<std::string> leftOut;             ///< parts of the open's words; none: empty
    std::vector<std::string> refusal; ///< parts of Execute's one message; none: no message
};

TEST(SpoiledPriceFileRun, OtherFundsRunAsWithoutTheFault) {
    const std::string leftOutHead = "These lines of the price files are left out: ";
    const std::vector<SpoiledCase> cases = {
        {"a Saturday in a run's fund",
         {},
         Append("FUNDC", "2000-06-03,31.5"),
         {leftOutHead, "issues/FUNDC.csv line 322: 06/03/2000, a Saturday"},
         {}},
        {"a Sunday in the money-market fund",
         {},
         Append("MMKT", "2000-06-04,1.01"),
         {"issues/MMKT.csv line 322: 06/04/2000, a Sunday"},
         {}},
        {"a day that does not exist in a run's fund",
         {},
         Append("FUNDC", "2000-02-30,31.5"),
         {"issues/FUNDC.csv line 322: 2000-02-30, no such day"},
         {}},
        {"a year's slip before the history",
         {},
         Append("FUNDB", "1901-01-02,20"),
         {"issues/FUNDB.csv line 322: 01/02/1901, far before the price files' other dates"},
         {}},
        // A slip of the year copied into two files is a slip in both.
        {"a year's slip before the history, in two funds",
         {},
         Then(Append("FUNDB", "1901-01-02,20"), Append("FUNDC", "1901-01-02,21")),
         {"issues/FUNDB.csv line 322: 01/02/1901, far before the price files' other dates",
          "issues/FUNDC.csv line 322: 01/02/1901, far before the price files' other dates"},
         {}},
        // A date after today is named as such alone, whatever else it may be.
        {"a year's slip after the history, in the index",
         {},
         Append("SP-CP", "2199-12-31,100"),
         {"These lines of the price files are dated after today",
          "issues/SP-CP.csv line 322: 12/31/2199"},
         {}},
        // A file of a symbol longer than a fund's, over years before the others', is named as
        // not offered and changes no day.
        {"a file no fund can be, from years before",
         {},
         [](const fs::path& data) {
             std::string text = "Date,Price\n";
             for (Long serial = DateSerial(1995, 1, 2); serial < DateSerial(2001, 4, 4); ++serial)
                 if (Weekday(serial) != weekday::Saturday && Weekday(serial) != weekday::Sunday)
                     text += FormatDate(serial, "mm/dd/yyyy") + ",1.5\n";
             AddIssue(data, "USDCHF", text);
         },
         {},
         {"These files are not offered in the lists:", "the fund USDCHF: its symbol is longer"}},
        {"a fund not in the run with a slip",
         [](const fs::path& data) { AddIssue(data, "OTHER", "2000-01-03,5\n2000-01-04,6\n"); },
         [](const fs::path& data) {
             AddIssue(data, "OTHER", "2000-01-03,5\n2199-12-31,7\n2000-01-04,6\n");
         },
         {"issues/OTHER.csv line 2: 12/31/2199"},
         {}},
        // Refused either way: a price too small to compute with as one too large.
        {"a price too small to compute with",
         PriceOnLine201("3e38"),
         PriceOnLine201("1e-40"),
         {},
         {"These files are not offered in the lists:",
          "the fund FUNDC: issues/FUNDC.csv, line 201: the price 1e-40 of ",
          "is below 0.000001, less than any share is worth; please correct it"}},
        {"a price below single precision",
         PriceOnLine201("3e38"),
         PriceOnLine201("1e-50"),
         {},
         {"the fund FUNDC: issues/FUNDC.csv, line 201: the price 1e-50 of "}},
        // The calendar keeps its latest 7560 days, as a history of only those gives.
        {"a history longer than the calendar",
         LongHistory(7560),
         LongHistory(7800),
         {"The calendar holds 7560 days at most: the prices before ",
          " are left out of these files.\nissues/LONG.csv"},
         {}},
        {"a file far larger than any history",
         {},
         [](const fs::path& data) {
             AddIssue(data, "HUGE", "Date,Price\n2000-01-03,1\n");
             fs::resize_file(data / "issues" / "HUGE.csv", std::uintmax_t(64) << 30);
         },
         {},
         {"the fund HUGE: issues/HUGE.csv, the file holds 68719476736 bytes"}},
        // Files of a few lines cannot tell their slips from their own dates; the other files
        // can.
        {"one sound date and two typed a century later",
         [](const fs::path& data) { AddIssue(data, "OTHER", "Date,Price\n2000-06-07,5\n"); },
         [](const fs::path& data) {
             AddIssue(data, "OTHER", "Date,Price\n2000-06-07,5\n2100-06-08,6\n2100-06-09,7\n");
         },
         {"issues/OTHER.csv line 3: 06/08/2100\n", "issues/OTHER.csv line 4: 06/09/2100"},
         {}},
        {"two dates far apart, one a century earlier",
         [](const fs::path& data) { AddIssue(data, "OTHER", "2000-06-07,5\n"); },
         [](const fs::path& data) { AddIssue(data, "OTHER", "1900-06-06,4\n2000-06-07,5\n"); },
         {"issues/OTHER.csv line 1: 06/06/1900, far before the price files' other dates"},
         {}},
        {"two dates far apart, one a century later",
         [](const fs::path& data) { AddIssue(data, "OTHER", "2000-06-07,5\n"); },
         [](const fs::path& data) { AddIssue(data, "OTHER", "2000-06-07,5\n2100-06-08,4\n"); },
         {"issues/OTHER.csv line 2: 06/08/2100"},
         {}},
        {"a file of two dates far from every other file's",
         {},
         [](const fs::path& data) { AddIssue(data, "OTHER", "1950-01-03,4\n1950-01-04,5\n"); },
         {"issues/OTHER.csv line 1: 01/03/1950, far before the price files' other dates",
          "issues/OTHER.csv line 2: 01/04/1950, far before the price files' other dates"},
         {"the fund OTHER: issues/OTHER.csv, every date is far from the price files' other "
          "dates"}},
        // A date given twice refuses the fund, naming both lines.
        {"a date given twice",
         PriceOnLine201("3e38"),
         [](const fs::path& data) {
             const std::vector<std::string> lines = LinesOf(data / "issues" / "FUNDC.csv");
             Append("FUNDC", lines[200].substr(0, 10) + ",31")(data);
         },
         {},
         {"the fund FUNDC: issues/FUNDC.csv, lines 201 and 322: the date ", " is given twice"}},
    };
    std::vector<SpoiledCase> all = cases;
    // Neighbouring days typed with a year far out, in every kind of file: a few dates apart
    // from the rest of their file are left out, each named.
    struct Target {
        const char* what;
        const char* symbol;
        std::function<void(const fs::path&)> add; ///< makes the file when the fixture has none
    };
    const Target targets[] = {
        {"a run's fund", "FUNDC", {}},
        {"the money-market fund", "MMKT", {}},
        {"the index", "SP-CP", {}},
        {"a fund not in the run", "OTHER",
         [](const fs::path& data) {
             std::vector<std::string> lines = LinesOf(data / "issues" / "FUNDB.csv");
             std::string text;
             for (const std::string& line : lines) text += line + "\n";
             AddIssue(data, "OTHER", text);
         }},
    };
    struct Slip {
        const char* what;
        std::size_t first, count;
        int years;
    };
    const Slip slips[] = {
        {"two neighbouring days a century later", 150, 2, 100},
        {"two neighbouring days a century earlier", 150, 2, -100},
        {"the first two days a century earlier", 2, 2, -100},
        {"the last two days a century later", 320, 2, 100},
        {"twenty neighbouring days a century later", 100, 20, 100},
        {"one day two years later", 200, 1, 2},
    };
    std::vector<std::string> names; // the cases' names live as long as the table
    names.reserve(std::size(targets) * std::size(slips));
    for (const Target& target : targets) {
        for (const Slip& slip : slips) {
            names.push_back(std::string(slip.what) + " in " + target.what);
            std::vector<std::string> named;
            for (std::size_t line = slip.first; line < slip.first + slip.count; ++line)
                named.push_back("issues/" + std::string(target.symbol) + ".csv line " +
                                std::to_string(line) + ": ");
            all.push_back(
                {names.back().c_str(),
                 Then(target.add, Retype(target.symbol, slip.first, slip.count, 0)),
                 Then(target.add, Retype(target.symbol, slip.first, slip.count, slip.years)),
                 named,
                 {}});
        }
    }
    for (const SpoiledCase& c : all) {
        SCOPED_TRACE(c.name);
        const Outcome sound = RunOn(c.sound);
        const Outcome spoiled = RunOn(c.spoiled);
        EXPECT_EQ(sound.leftOut, "");
        if (c.leftOut.empty()) {
            EXPECT_EQ(spoiled.leftOut, "");
        } else {
            ExpectParts(spoiled.leftOut, c.leftOut);
        }
        if (c.refusal.empty()) {
            EXPECT_EQ(spoiled.messages, sound.messages);
        } else {
            ASSERT_EQ(spoiled.messages.size(), 1u);
            ExpectParts(spoiled.messages[0], c.refusal);
        }
        EXPECT_EQ(spoiled.grid, sound.grid);
        EXPECT_GT(sound.grid.size(), 3u);
        EXPECT_EQ(spoiled.summary, sound.summary);
        EXPECT_EQ(spoiled.detail, sound.detail);
        EXPECT_EQ(spoiled.signal, sound.signal);
        EXPECT_FALSE(sound.detail.empty());
    }
}

// Real histories are taken whole: funds that start and end on other days than the rest,
// with holidays, and a folder of one fund and its money-market fund.
TEST(SpoiledPriceFileRun, RealHistoriesLeaveNothingOut) {
    const Outcome whole = RunOn({});
    EXPECT_EQ(whole.leftOut, "");
    EXPECT_EQ(whole.messages, std::vector<std::string>{});
    const Outcome staggered = RunOn([](const fs::path& data) {
        for (const char* symbol : {"FUNDD", "FUNDE"}) {
            std::vector<std::string> lines =
                LinesOf(data / "issues" / (std::string(symbol) + ".csv"));
            // Starts on the 30th day, ends 20 days early, misses a few days in between.
            std::vector<std::string> kept{lines[0]};
            for (std::size_t i = 30; i + 20 < lines.size(); ++i)
                if (i % 37 != 0) kept.push_back(lines[i]);
            WriteLines(data / "issues" / (std::string(symbol) + ".csv"), kept);
        }
    });
    EXPECT_EQ(staggered.leftOut, "");
    const Outcome single = RunOn(
        [](const fs::path& data) {
            for (const char* symbol : {"FUNDB", "FUNDC", "FUNDD", "FUNDE", "SP-CP"})
                fs::remove(data / "issues" / (std::string(symbol) + ".csv"));
            std::ofstream(data / "symbols.csv", std::ios::trunc)
                << "Symbol,Name\nFUNDA,Alder Trend Growth Fund\nMMKT,Money Market Reserve\n";
        },
        [](FrmTab& screen) { screen.txtStratIndex.SetText("FUNDA"); });
    EXPECT_EQ(single.leftOut, "");
    EXPECT_EQ(single.messages, std::vector<std::string>{});
    EXPECT_GT(single.grid.size(), 3u);
}

} // namespace
} // namespace kv::regression

namespace kv {
namespace {

namespace fs = std::filesystem;

// The program's start on a copy of the start-up data folder, spoiled by `spoil`.
struct SpoiledStart {
    explicit SpoiledStart(const std::function<void(const fs::path&)>& spoil) {
        fs::remove_all(data);
        fs::copy(fs::path(KV_FIXTURES_DIR) / "strategy_screen" / "startup", data,
                 fs::copy_options::recursive);
        fs::create_directories(data / "FTDEF");
        spoil(data);
        ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    }
    ~SpoiledStart() { fs::remove_all(data); }
    bool Run() { return FrmTabFormLoad(context); }

    fs::path data = fs::temp_directory_path() /
                    ("kv-spoiled-start-" +
                     std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    DataService service{FolderSource(data)};
    FrmTab tab;
    FrmMainForm frmMain;
    MarketData market;
    RunControl run;
    AppSettings settings;
    FakeUserInterface ui;
    StrategyRecord record;
    FrmTabHandlers handlers{tab, market, ui};
    StartupContext context{tab, frmMain, market, run, settings, service,
                           ui,  record,  "/tmp", {},  {}};
};

void AppendTo(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::app) << text;
}

TEST(SpoiledPriceFileStart, TheStartGoesOnAndSaysOnceWhatTheCalendarLeftOut) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> spoil;
        Integer days;                      ///< the calendar's days after the start
        std::vector<std::string> messages; ///< what the start said
    };
    const std::vector<Case> cases = {
        {"a Saturday",
         [](const fs::path& data) { AppendTo(data / "issues" / "GRWA.csv", "2023-02-04,11\n"); },
         80,
         {"These lines of the price files are left out: a date on a weekend is no trading day and "
          "would change every fund's days.\n"
          "issues/GRWA.csv line 82: 02/04/2023, a Saturday"}},
        {"a history longer than the calendar",
         [](const fs::path& data) {
             std::string text = "Date,Price\n";
             int written = 0;
             for (Long serial = DateSerial(1990, 1, 1); written < 7600; ++serial) {
                 const int weekday = Weekday(serial);
                 if (weekday == weekday::Saturday || weekday == weekday::Sunday) continue;
                 text += FormatDate(serial, "mm/dd/yyyy") + ",12\n";
                 ++written;
             }
             std::ofstream(data / "issues" / "LONG.csv") << text;
             AppendTo(data / "symbols.csv", "LONG,Long History Fund\n");
         },
         7560,
         {"The calendar holds 7560 days at most: the prices before 06/18/1990 are left out "
          "of these files.\nissues/LONG.csv"}},
        // The rebuilt index no longer holds the line: the name typed there is shown.
        {"a symbols.csv line whose price file is missing",
         [](const fs::path& data) { AppendTo(data / "symbols.csv", "GONE,Gone Away Fund\n"); },
         80,
         {"symbols.csv is rebuilt to match the price files in issues/; these lines of it are "
          "dropped, with the names they gave:\n"
          "symbols.csv line 5: GONE,Gone Away Fund (there is no issues/GONE.csv)"}},
        // Two neighbouring days typed a century later add no day.
        {"two neighbouring days typed a century later",
         [](const fs::path& data) {
             AppendTo(data / "issues" / "GRWA.csv", "2123-02-01,11\n2123-02-02,12\n");
         },
         80,
         {"These lines of the price files are dated after today and are left out until their day "
          "comes: this computer's clock gives today as " +
          FormatDate(ComputerDate(ComputerClock()), "mm/dd/yyyy") +
          ", and may be wrong.\n"
          "issues/GRWA.csv line 82: 02/01/2123\n"
          "issues/GRWA.csv line 83: 02/02/2123"}},
        // Refused unread, and named when a run needs its fund.
        {"a file far larger than any history",
         [](const fs::path& data) {
             std::ofstream(data / "issues" / "HUGE.csv") << "Date,Price\n2023-01-02,1\n";
             fs::resize_file(data / "issues" / "HUGE.csv", std::uintmax_t(64) << 30);
             AppendTo(data / "symbols.csv", "HUGE,Huge Fund\n");
         },
         80,
         {"These files are not offered in the lists:\nthe fund HUGE: issues/HUGE.csv, the file "
          "holds 68719476736 bytes, more than the 64 MB a daily price history can need"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpoiledStart s(c.spoil);
        ASSERT_TRUE(s.Run());
        EXPECT_FALSE(s.ui.ProgramEnding());
        EXPECT_EQ(s.market.MaxDays, c.days);
        EXPECT_EQ(s.ui.MessageTexts(), c.messages);
    }
}

// A clock behind the data: the lines after today everywhere are left out and the start says
// so once, with the computer's date; a clock before every line names itself too, never a
// corrupt database.
TEST(SpoiledPriceFileStart, AClockBehindTheDataIsNamedOnce) {
    // Noon UTC: the same date in the computer's zone, whichever side of UTC it is on.
    const auto noonOn = [](int year, int month, int day) -> Clock {
        const std::time_t now =
            static_cast<std::time_t>(DateSerial(year, month, day) - DateSerial(1970, 1, 1)) *
                86400 +
            12 * 3600;
        return [now] { return now; };
    };
    {
        SpoiledStart s([](const fs::path&) {});
        s.service = DataService(FolderSource(s.data, noonOn(2023, 4, 11)));
        ASSERT_TRUE(s.Run());
        EXPECT_FALSE(s.ui.ProgramEnding());
        // 12 April has come at UTC+14: 13 to 21 April, 7 weekdays, are left out of the 80.
        EXPECT_EQ(s.market.MaxDays, 73);
        ASSERT_EQ(s.ui.MessageTexts().size(), 1u);
        const std::string said = s.ui.MessageTexts()[0];
        EXPECT_EQ(said.find("These lines of the price files are dated after today and are left "
                            "out until their day comes: this computer's clock gives today as "
                            "04/11/2023, and may be wrong."),
                  0u)
            << said;
        EXPECT_NE(said.find("\nissues/CASH.csv line 75: 04/13/2023"), std::string::npos) << said;
        EXPECT_EQ(said.find("after today", 60), std::string::npos) << said; // said once
    }
    {
        SpoiledStart s([](const fs::path&) {});
        s.service = DataService(FolderSource(s.data, noonOn(2022, 12, 1)));
        EXPECT_FALSE(s.Run());
        EXPECT_TRUE(s.ui.ProgramEnding());
        ASSERT_EQ(s.ui.MessageTexts().size(), 1u);
        const std::string said = s.ui.MessageTexts()[0];
        EXPECT_NE(said.find("is dated after today, this computer's clock gives today as "
                            "12/01/2022, and may be wrong"),
                  std::string::npos)
            << said;
        EXPECT_EQ(said.find("corrupt"), std::string::npos) << said;
    }
}

} // namespace
} // namespace kv
namespace kv::regression {
namespace {

// The smallest and the largest price a file may give are prices a run computes with: a day
// at either, amid prices near 30, ends every strategy's run on this screen without a word.
TEST(SpoiledPriceFileRun, PricesAtTheLimitsAreUsable) {
    for (int strategy = 0; strategy < 10; ++strategy) {
        for (const char* price : {"0.000001", "100000000000"}) {
            SCOPED_TRACE(std::to_string(strategy) + " " + price);
            RegressionProgram p(PriceOnLine201(price));
            p.frmTab.cboStrategy.SetListIndex(strategy);
            p.Execute();
            EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{});
            EXPECT_GT(p.frmTab.grdSummary.Rows(), 3);
        }
    }
}

} // namespace
} // namespace kv::regression
