// Opening a data service: where the folder comes from, and every failure status.
#include "platform/dataservice/content_hash.h"
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/ft_status.h"
#include "platform/dataservice/price_cache.h"

#include "clock_at.h"
#include "platform/fsync_log.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;

/// The time the calendar tests' histories, which run into 2029, are read at: after them all.
std::time_t ReadAfterEveryDate() {
    // The service leaves out dates after its clock's day, so with the computer's own clock the day
    // counts below would depend on when the tests run. FolderSource takes this function as the
    // clock.
    return testing::ClockAt(NoDayIsAfterToday);
}
using testing::TempFolder;
using testing::WriteText;

TEST(DataServiceOpen, MissingFolderIsNoDatabase) {
    DataService service(FolderSource("/nonexistent/kelvidore/data"));
    EXPECT_EQ(service.FTopen(), ftstatus::NoDatabase);
    EXPECT_FALSE(service.IsOpen());
    // The rebuild opens the service as well, so it fails with the same status when there is no
    // folder to work on.
    EXPECT_EQ(service.FTrebuildSymbols(), ftstatus::NoDatabase);
}

TEST(DataServiceOpen, FolderWithoutIssuesIsNoDatabase) {
    TempFolder temp;
    // An index by itself is no database; the issues folder has to be there too.
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\n");
    DataService service(FolderSource(temp.Path()));
    EXPECT_EQ(service.FTopen(), ftstatus::NoDatabase);
}

TEST(DataServiceOpen, NoIniAndNoFallbackIsNoDatabase) {
    // The INI file does not exist and the fallback is an empty path, so there is no folder left to
    // try.
    DataService service(DataServiceSource{"/nonexistent/kelvidore/dataservice.ini", {}});
    EXPECT_EQ(service.FTopen(), ftstatus::NoDatabase);
}

TEST(DataServiceOpen, IssuesFolderFoundWithoutRegardToCase) {
    TempFolder temp;
    // Folder, price file and index are all spelled differently from the usual issues/, ABC.csv and
    // symbols.csv. On a file system that tells case apart, they are found only if names are
    // compared without it.
    WriteText(temp.Path() / "ISSUES" / "abc.csv", "2021-06-01,2\n");
    WriteText(temp.Path() / "Symbols.CSV", "Symbol,Name\nABC,Alphabet Soup Fund\n");
    DataService service(FolderSource(temp.Path()));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    EXPECT_EQ(service.FTisFTIssue("ABC"), -1);
}

TEST(DataServiceOpen, EmptyIssuesFolderIsCorruptDatabase) {
    TempFolder temp;
    fs::create_directories(temp.Path() / "issues");
    // With no price files and no symbols, index and folder agree. That rules out BadSymbols and
    // leaves the lack of any trading day as the reason to refuse.
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\n");
    DataService service(FolderSource(temp.Path()));
    EXPECT_EQ(service.FTopen(), ftstatus::DatabaseCorrupt);
}

TEST(DataServiceOpen, OnlyUnusableFilesIsCorruptDatabase) {
    TempFolder temp;
    WriteText(temp.Path() / "issues" / "BAD.csv", "Date,Price\n2024-01-02,abc\n");
    // The index is in step here too, so the refusal comes from the prices. In the folder "basic" a
    // file like this one does not stop the open, because others there give usable days.
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\nBAD,Bad Fund\n");
    DataService service(FolderSource(temp.Path()));
    EXPECT_EQ(service.FTopen(), ftstatus::DatabaseCorrupt);
}

// ---- the INI file ----

class IniSource : public ::testing::Test {
protected:
    // Writes the text as the INI file and returns its path. It lies one folder down, in config, so
    // that "../basic" in it leads to basic_. A second call replaces the first one's text.
    fs::path Ini(std::string_view text) {
        const fs::path ini = temp_.Path() / "config" / "dataservice.ini";
        WriteText(ini, text);
        return ini;
    }
    // Has to be declared before basic_, whose initializer copies the fixture into it.
    TempFolder temp_;
    fs::path basic_ = temp_.CopyFixture("basic");
};

TEST_F(IniSource, IniNamesTheFolder) {
    const fs::path ini =
        Ini("; where the prices are\n[DataService]\nDataFolder=" + basic_.string() + "\n");
    // The fallback does not exist either, so an Ok can only come from the folder the INI file
    // names.
    DataService service(DataServiceSource{ini, "/nonexistent/fallback"});
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    EXPECT_EQ(service.DataFolder(), basic_);
}

TEST_F(IniSource, RelativeQuotedFolderAndAnyCase) {
    // The key under [other] must be passed over, and the wanted section and key are matched
    // without case. Blanks, the carriage return and the quotes go, and the relative path starts at
    // the INI file's own folder: config/../basic becomes basic.
    const fs::path ini = Ini("[other]\nDataFolder=/elsewhere\n\n[dataservice]\r\n"
                             "  datafolder = \"../basic\"  \r\n# comment\n");
    DataService service(DataServiceSource{ini, {}});
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    EXPECT_EQ(service.DataFolder(), basic_);
}

TEST_F(IniSource, IniWinsOverTheFallback) {
    const fs::path ini = Ini("[DataService]\nDataFolder=/nonexistent/kelvidore\n");
    // The fallback would open, so getting NoDatabase shows that it was not tried: an INI file that
    // is there decides, even when its folder is not.
    DataService service(DataServiceSource{ini, basic_});
    EXPECT_EQ(service.FTopen(), ftstatus::NoDatabase);
}

TEST_F(IniSource, WithoutIniTheFallbackFolderOpens) {
    DataService service(DataServiceSource{temp_.Path() / "none.ini", basic_});
    EXPECT_EQ(service.FTopen(), ftstatus::Ok);
}

TEST_F(IniSource, BadIniFiles) {
    using namespace std::string_literals;
    // Each text is tried with a fallback that would open, so BadIni also means that an unusable
    // INI file is not passed over in silence. The last entry needs the s suffix: built from a
    // plain literal the string would end at the NUL and become a good file naming /tmp.
    const std::string bad[] = {
        "",                                         // names no folder
        "[DataService]\n",                          // no key
        "[DataService]\nDataFolder=\n",             // empty value
        "[DataService]\nDataFolder=\"\"\n",         // empty quoted value
        "DataFolder=/tmp\n",                        // key outside the section
        "[DataService\nDataFolder=/tmp\n",          // broken section line
        "[DataService]\nthis line means nothing\n", // not key=value
        "[DataService]\n=/tmp\n",                   // no key name
        "[DataService]\nDataFolder=/tmp\0/x\n"s,    // a NUL would cut the path short
    };
    for (const std::string& text : bad) {
        const fs::path ini = Ini(text);
        DataService service(DataServiceSource{ini, basic_});
        EXPECT_EQ(service.FTopen(), ftstatus::BadIni) << text;
        // The rebuild reads the INI file by the same rules, so it must not write an index into the
        // fallback folder either.
        EXPECT_EQ(service.FTrebuildSymbols(), ftstatus::BadIni) << text;
    }
}

// The folder a person chose, written and read back: blanks around its name and quotes
// around it are its own, and a name without them keeps its bytes.
TEST_F(IniSource, AChosenFolderReadsBackAsItself) {
    // A folder's name and the line it must be written as. A pair of quotes is put around a name
    // that starts or ends with a blank, or that is itself in quotes. A quote at the end alone
    // needs none, and neither does a tab or comma inside.
    const struct {
        const char* folder;
        const char* line;
    } cases[] = {
        {"/k/data", "DataFolder=/k/data"},       {"/k/my \"data\"", "DataFolder=/k/my \"data\""},
        {"/k/a,b\tc", "DataFolder=/k/a,b\tc"},   {"/k/data ", "DataFolder=\"/k/data \""},
        {" /k/data", "DataFolder=\" /k/data\""}, {"\"/k/data\"", "DataFolder=\"\"/k/data\"\""},
        {"/k/caf\xE9", "DataFolder=/k/caf\xE9"},
    };
    for (const auto& c : cases) {
        const fs::path ini = temp_.Path() / "written.ini";
        ASSERT_TRUE(WriteDataServiceIni(ini, c.folder));
        // The file's bytes are compared before it is read back, so a writer and a reader that were
        // wrong in the same way could not hide each other. The \xE9 must come out as that single
        // byte.
        EXPECT_EQ(ReadText(ini), std::string("[DataService]\n") + c.line + "\n");
        fs::path read;
        ASSERT_EQ(ReadDataServiceIni(ini, read), 0) << c.folder;
        // A folder not from the root lies beside the INI file.
        const fs::path folder(c.folder);
        // The names that begin with a blank or a quote do not start with a slash and so count as
        // relative; for those, reading back gives the name joined to the INI file's folder.
        EXPECT_EQ(read,
                  (folder.is_relative() ? ini.parent_path() / folder : folder).lexically_normal());
    }
}

TEST_F(IniSource, IniThatIsAFolderIsBad) {
    // Something is at the path but cannot be read as a file. That is BadIni, and not the fallback
    // that an absent INI file leads to.
    fs::create_directories(temp_.Path() / "dir.ini");
    DataService service(DataServiceSource{temp_.Path() / "dir.ini", basic_});
    EXPECT_EQ(service.FTopen(), ftstatus::BadIni);
}

TEST_F(IniSource, UserIniFollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because the setenv below may invalidate the pointer getenv returned;
    // after that, old is just tested for null.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/some/config", 1);
    EXPECT_EQ(UserDataServiceIni(), fs::path("/some/config/kelvidore/dataservice.ini"));
    // The variable belongs to the whole process, so it is put back for later tests, and unset if
    // it was unset, since an empty value is not the same thing. The check above is an EXPECT so
    // that a failure still gets here.
    if (old) {
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_CONFIG_HOME");
    }
}

TEST(DemoFolderSearch, BesideAboveOrSharedFromTheExecutable) {
    TempFolder temp;
    const fs::path bin = temp.Path() / "build" / "bin";
    // The folders are made from the last choice to the first, so each step adds one that must win
    // over those already there: share/kelvidore beside bin, then demo-data beside bin, then
    // demo-data inside bin.
    fs::create_directories(bin);
    EXPECT_EQ(FindDemoDataFolderFrom(bin), fs::path());
    fs::create_directories(temp.Path() / "build" / "share" / "kelvidore" / "demo-data");
    EXPECT_EQ(FindDemoDataFolderFrom(bin),
              temp.Path() / "build" / "share" / "kelvidore" / "demo-data");
    fs::create_directories(temp.Path() / "build" / "demo-data"); // ./run.sh: build/bin/kelvidore
    EXPECT_EQ(FindDemoDataFolderFrom(bin), temp.Path() / "build" / "demo-data");
    fs::create_directories(bin / "demo-data");
    EXPECT_EQ(FindDemoDataFolderFrom(bin), bin / "demo-data");
    EXPECT_EQ(FindDemoDataFolderFrom(fs::path()), fs::path());
}

TEST(DemoFolderSearch, DefaultSourceIsUserIniThenDemoFolder) {
    // The two parts are compared with the functions that supply them, so the result does not
    // depend on whether this computer has an INI file or a demo folder.
    const DataServiceSource source = DefaultDataServiceSource();
    EXPECT_EQ(source.iniFile, UserDataServiceIni());
    EXPECT_EQ(source.fallbackFolder, FindDemoDataFolder());
}

// ---- the symbol index: -4 and the rebuild ----

TEST(SymbolIndex, MissingIndexNeedsRebuildThenNamesAreSymbols) {
    TempFolder temp;
    const fs::path folder = temp.CopyFixture("no_symbols");
    DataService service(FolderSource(folder));
    // Opening does not write an index on its own account: it reports BadSymbols and stays closed,
    // and the caller decides whether to rebuild.
    EXPECT_EQ(service.FTopen(), ftstatus::BadSymbols);
    EXPECT_FALSE(service.IsOpen());
    EXPECT_EQ(service.FTgetMaxDays(), ftstatus::GeneralFailure);
    ASSERT_EQ(service.FTrebuildSymbols(), ftstatus::Ok);
    EXPECT_TRUE(service.IsOpen());
    // With no old index to take names from, each symbol serves as its own name. The lines are in
    // symbol order under a header.
    EXPECT_EQ(ReadText(folder / "symbols.csv"), "Symbol,Name\nLATE,LATE\nSP-CP,SP-CP\n");
    std::string name(10, ' ');
    EXPECT_EQ(service.FTgetIssueName("SP-CP", name), ftstatus::Ok);
    EXPECT_EQ(name, "SP-CP     ");
    // The rebuilt index is in step: the next service opens at once.
    DataService again(FolderSource(folder));
    EXPECT_EQ(again.FTopen(), ftstatus::Ok);
}

TEST(SymbolIndex, StaleIndexIsRebuiltKeepingKnownNames) {
    TempFolder temp;
    // The index in this folder has a line for GONE, which has no price file, and none for NEW,
    // which has one.
    const fs::path folder = temp.CopyFixture("stale_symbols");
    DataService service(FolderSource(folder));
    EXPECT_EQ(service.FTopen(), ftstatus::BadSymbols);
    ASSERT_EQ(service.FTrebuildSymbols(), ftstatus::Ok);
    // Three outcomes in one file: LATE and SP-CP keep the names they had, NEW is named by its
    // symbol, and GONE's line is no longer there.
    EXPECT_EQ(ReadText(folder / "symbols.csv"),
              "Symbol,Name\nLATE,Latecomer Growth Fund\nNEW,NEW\nSP-CP,Broad Stock Composite "
              "Index\n");
    EXPECT_EQ(service.FTisFTIssue("GONE"), 0);
    EXPECT_EQ(service.FTgetStartDateBySym("NEW"), 4); // 5 Jan is day 4 of SP-CP's calendar
    // The name typed for a fund whose file is gone is shown as its line is dropped.
    EXPECT_EQ(service.OpenLeftOut(),
              "symbols.csv is rebuilt to match the price files in issues/; these lines of it are "
              "dropped, with the names they gave:\n"
              "symbols.csv line 2: GONE,Departed Fund (there is no issues/GONE.csv)");
    DataService again(FolderSource(folder));
    ASSERT_EQ(again.FTopen(), ftstatus::Ok);
    // The dropped lines are reported by the service that rebuilt the index. A later open finds
    // index and files in step and has nothing to say.
    EXPECT_EQ(again.OpenLeftOut(), "");
}

// Opens a folder whose index is out of step, then rebuilds it while its folder cannot be
// flushed: the rebuild's status.
Long RebuildWithFolderFlushFailing(DataService& service, const fs::path& folder) {
    // Must be the first step: the test needs an index out of step, or the rebuild would write
    // nothing and there would be no flush to fail.
    EXPECT_EQ(service.FTopen(), ftstatus::BadSymbols);
    testing::FsyncLog::Get().Reset();
    // Set after the open, so the failure falls within the rebuild. The log is shared by the whole
    // process, which is why it is reset again before returning; otherwise later flushes of this
    // path would go on failing.
    testing::FsyncLog::Get().failFor = folder.string();
    const Long rebuilt = service.FTrebuildSymbols();
    testing::FsyncLog::Get().Reset();
    return rebuilt;
}

// An index that replaced the old one keeps what it dropped named, even when its folder could
// not be flushed after: the lines are gone from the file, and that it may not be on the disk
// is said too.
TEST(SymbolIndex, ARebuiltIndexWhoseFolderFlushFailsNamesWhatItDropped) {
    TempFolder temp;
    const fs::path folder = temp.CopyFixture("stale_symbols");
    DataService service(FolderSource(folder));
    // The status is Ok although the flush failed: the new index is in place and the service is
    // open. The doubt about the disk is told through OpenLeftOut instead.
    ASSERT_EQ(RebuildWithFolderFlushFailing(service, folder), ftstatus::Ok);
    EXPECT_EQ(ReadText(folder / "symbols.csv"),
              "Symbol,Name\nLATE,Latecomer Growth Fund\nNEW,NEW\nSP-CP,Broad Stock Composite "
              "Index\n");
    // Two notices, the dropped lines and the failed flush, with a blank line between them. The
    // second gives the index's full path.
    EXPECT_EQ(service.OpenLeftOut(),
              "symbols.csv is rebuilt to match the price files in issues/; these lines of it are "
              "dropped, with the names they gave:\n"
              "symbols.csv line 2: GONE,Departed Fund (there is no issues/GONE.csv)\n\n" +
                  (folder / "symbols.csv").string() +
                  " was rewritten, but it may not have reached the disk: its folder could not be "
                  "flushed.");
}

// An index rebuilt without dropping a line (a price file with no line yet) whose folder
// could not be flushed says so too: the index may be lost all the same.
TEST(SymbolIndex, ARebuiltIndexThatDroppedNothingStillSaysItsFolderWasNotFlushed) {
    TempFolder temp;
    const fs::path folder = temp.CopyFixture("basic");
    // A copy of SP-CP's prices brings no new date, so the calendar stays as it was and the one
    // thing out of step is the symbol without a line.
    WriteText(folder / "issues" / "ADDED.csv", ReadText(folder / "issues" / "SP-CP.csv"));
    DataService service(FolderSource(folder));
    ASSERT_EQ(RebuildWithFolderFlushFailing(service, folder), ftstatus::Ok);
    // The leading line break in the search ties the match to the start of a line, so the end of a
    // longer symbol could not satisfy it.
    EXPECT_NE(ReadText(folder / "symbols.csv").find("\nADDED,ADDED\n"), std::string::npos);
    EXPECT_EQ(service.OpenLeftOut(), (folder / "symbols.csv").string() +
                                         " was rewritten, but it may not have reached the disk: "
                                         "its folder could not be flushed.");
}

TEST(SymbolIndex, IndexInStepIsNotRewrittenByRebuild) {
    TempFolder temp;
    const fs::path folder = temp.CopyFixture("basic");
    // The bytes are kept for comparison, because a rewrite could lose the way the lines were typed
    // even where it kept their meaning.
    const std::string before = ReadText(folder / "symbols.csv");
    DataService service(FolderSource(folder));
    EXPECT_EQ(service.FTrebuildSymbols(), ftstatus::Ok);
    EXPECT_EQ(ReadText(folder / "symbols.csv"), before);
}

TEST(SymbolIndex, OutOfStepIndexes) {
    // One way for an index to disagree with the files A.csv and b.csv. Each row is run in a folder
    // of its own.
    struct Case {
        const char* name;
        const char* index;
        const char* dropped; ///< the lines the rebuild drops, named
    };
    const Case cases[] = {
        {"ExtraSymbol", "Symbol,Name\nA,Fund A\nB,Fund B\nC,Fund C\n",
         "\nsymbols.csv line 4: C,Fund C (there is no issues/C.csv)"},
        {"MissingSymbol", "Symbol,Name\nA,Fund A\n", ""},
        {"RepeatedSymbol", "Symbol,Name\nA,Fund A\nB,Fund B\na,Again A\n",
         "\nsymbols.csv line 4: a,Again A (its symbol is named on line 2)"},
        {"InvalidSymbol", "Symbol,Name\nA,Fund A\nB,Fund B\nNOT VALID,x\n",
         "\nsymbols.csv line 4: NOT VALID,x (it names no symbol)"},
        {"BrokenQuote", "Symbol,Name\nA,Fund A\nB,\"Fund B\n",
         "\nsymbols.csv line 3: B,\"Fund B (a quote in it is not closed)"},
        {"EveryKind", "A,Fund A\r\n\r\nGONE,Gone Fund\r\nb,B\r\nB,Again\r\n,x\r\n",
         "\nsymbols.csv line 3: GONE,Gone Fund (there is no issues/GONE.csv)"
         "\nsymbols.csv line 5: B,Again (its symbol is named on line 4)"
         "\nsymbols.csv line 6: ,x (it names no symbol)"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        WriteText(temp.Path() / "issues" / "A.csv", "2022-01-03,1\n");
        // Lower case on purpose: the index rows that write B must still be matched to this file.
        WriteText(temp.Path() / "issues" / "b.csv", "2022-01-04,2\n");
        WriteText(temp.Path() / "symbols.csv", c.index);
        DataService service(FolderSource(temp.Path()));
        EXPECT_EQ(service.FTopen(), ftstatus::BadSymbols) << c.name;
        EXPECT_EQ(service.FTrebuildSymbols(), ftstatus::Ok) << c.name;
        std::string name(8, ' ');
        EXPECT_EQ(service.FTgetIssueName("A", name), ftstatus::Ok);
        EXPECT_EQ(name, "Fund A  ") << c.name; // a good line's name survives the rebuild
        const std::string dropped = c.dropped;
        // The expected lines start with a line break, so they follow straight on from the
        // heading's colon. When nothing was dropped the heading is absent as well.
        EXPECT_EQ(service.OpenLeftOut(),
                  dropped.empty() ? ""
                                  : "symbols.csv is rebuilt to match the price files in issues/; "
                                    "these lines of it are dropped, with the names they gave:" +
                                        dropped)
            << c.name;
    }
}

TEST(SymbolIndex, IndexWithoutHeaderAndBlankLinesIsInStep) {
    TempFolder temp;
    WriteText(temp.Path() / "issues" / "A.csv", "2022-01-03,1\n");
    // Blank lines, carriage returns, blanks around both fields and a lower-case symbol are all
    // accepted. None of them makes the index out of step, so the open below succeeds without a
    // rebuild.
    WriteText(temp.Path() / "symbols.csv", "\r\n a ,  Fund A \r\n\r\n");
    DataService service(FolderSource(temp.Path()));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    std::string name(8, ' ');
    service.FTgetIssueName("A", name);
    EXPECT_EQ(name, "Fund A  ");
}

TEST(SymbolIndex, TwoSpellingsOfOneSymbolAreCorrupt) {
    TempFolder temp;
    WriteText(temp.Path() / "issues" / "A.csv", "2022-01-03,1\n");
    WriteText(temp.Path() / "issues" / "OK.csv", "2022-01-03,1\n");
    WriteText(temp.Path() / "issues" / "dup.csv", "2022-01-03,1\n");
    // The two names differ in case alone, so this needs a file system that keeps them as two
    // files. The prices differ as well, and taking either file would be a guess.
    WriteText(temp.Path() / "issues" / "DUP.csv", "2022-01-03,2\n");
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\nA,A\nDUP,Dup\nOK,Ok\n");
    DataService service(FolderSource(temp.Path()));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    // The index names the symbol once and the service opens; the clash costs just this symbol,
    // while OK keeps its prices.
    EXPECT_EQ(service.FTgetStartDateBySym("DUP"), ftstatus::IssueCorrupt);
    EXPECT_EQ(service.IssueProblem("DUP"), "more than one file for this symbol");
    EXPECT_EQ(service.FTgetStartDateBySym("OK"), 1);
}

// ---- the calendar's limit ----

/// A price file of `days` weekdays from Monday 3 January 2000.
std::string WeekdayFile(int days) {
    std::string text = "Date,Price\n";
    // The weekday runs from 1 for Monday to 7 for Sunday and is stepped together with the date. It
    // has to start in agreement with it, or the skipped days would not be the weekends.
    int y = 2000, m = 1, d = 3, weekday = 1; // Monday
    const int monthDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Counts lines written, not days passed: a Saturday or Sunday moves the date on without adding
    // to it.
    for (int written = 0; written < days;) {
        if (weekday <= 5) {
            char line[64];
            // The prices repeat 1.5 to 7.5, so line n holds 1.5 + (n - 1) % 7 and neighbouring
            // lines differ. A shift by one day in the service therefore shows up as a wrong price.
            std::snprintf(line, sizeof line, "%04d-%02d-%02d,%d.5\n", y, m, d, 1 + written % 7);
            text += line;
            ++written;
        }
        // Takes 7 back to 1, so Sunday is followed by Monday.
        weekday = weekday % 7 + 1;
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        // The table gives February 29 days, which are cut to 28 outside leap years. The year 2000
        // divides by 400 and so keeps the 29.
        const int inMonth = (m == 2 && !leap) ? 28 : monthDays[m - 1];
        if (++d > inMonth) {
            d = 1;
            if (++m > 12) {
                m = 1;
                ++y;
            }
        }
    }
    return text;
}

TEST(Calendar, SevenThousandFiveHundredSixtyDaysOpen) {
    TempFolder temp;
    // Exactly as many days as the calendar can hold, so nothing may be cut.
    WriteText(temp.Path() / "issues" / "LONG.csv", WeekdayFile(7560));
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\nLONG,Long History Fund\n");
    DataService service(FolderSource(temp.Path(), ReadAfterEveryDate));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    EXPECT_EQ(service.FTgetMaxDays(), 7560);
    EXPECT_EQ(service.FTgetJulian(1), 36528);    // 3 January 2000
    // 7560 weekdays are 1512 full weeks. The last Friday is 1511 weeks and 4 days after the first
    // Monday: 36528 + 10577 + 4 = 47109.
    EXPECT_EQ(service.FTgetJulian(7560), 47109); // the 7560th weekday: Friday 22 December 2028
    // One element more than there are days, because index 0 is not a day.
    std::vector<Single> days(7561);
    ASSERT_EQ(service.FTgetIssue("LONG", days), ftstatus::Ok);
    EXPECT_EQ(days[1], 1.5f);
    // Day 7560 was written when 7559 lines stood before it; 7559 % 7 is 6, so the price is 7.5.
    EXPECT_EQ(days[7560], 1.5f + 7559 % 7);
}

// A longer history keeps the calendar's most recent days and names the files cut, at every
// open, from the files and from the cache alike.
TEST(Calendar, OneDayMoreKeepsTheLatestDaysAndNamesTheFileCut) {
    TempFolder temp;
    WriteText(temp.Path() / "issues" / "LONG.csv", WeekdayFile(7561));
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\nLONG,Long History Fund\n");
    // The first pass builds from the file and leaves a cache for the second. The cut and its
    // report must come out the same both times.
    for (int open = 0; open < 2; ++open) {
        DataService service(FolderSource(temp.Path(), ReadAfterEveryDate));
        ASSERT_EQ(service.FTopen(), ftstatus::Ok) << open;
        EXPECT_EQ(service.FTgetMaxDays(), 7560);
        EXPECT_EQ(service.FTgetJulian(1), 36529);    // 4 January 2000: the 3rd is cut
        EXPECT_EQ(service.FTgetJulian(7560), 47112); // the 7561st weekday, Monday 25 December 2028
        std::vector<Single> days(7561);
        ASSERT_EQ(service.FTgetIssue("LONG", days), ftstatus::Ok);
        // Day 1 is now the file's second line, so its price is 2.5 and not 1.5.
        EXPECT_EQ(days[1], 2.5f);
        // The last day holds the file's 7561st line, written after 7560 others; 7560 % 7 is 0,
        // which gives 1.5.
        EXPECT_EQ(days[7560], 1.5f + 7560 % 7);
        EXPECT_EQ(service.OpenLeftOut(), "The calendar holds 7560 days at most: the prices "
                                         "before 01/04/2000 are left out of these files."
                                         "\nissues/LONG.csv");
        EXPECT_TRUE(fs::exists(temp.Path() / PriceCacheFileName));
    }
}

TEST(Calendar, TwoFilesWhoseUnionIsTooLong) {
    TempFolder temp;
    const std::string all = WeekdayFile(7561);
    const std::size_t cut = all.find('\n', all.size() / 2);
    WriteText(temp.Path() / "issues" / "EARLY.csv", all.substr(0, cut + 1));
    WriteText(temp.Path() / "issues" / "LATE.csv", "Date,Price\n" + all.substr(cut + 1));
    // Its one price is before the days the calendar keeps.
    WriteText(temp.Path() / "issues" / "OLD.csv", "1999-12-31,4\n");
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\nEARLY,e\nLATE,l\nOLD,o\n");
    DataService service(FolderSource(temp.Path(), ReadAfterEveryDate));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    // OLD's day and the 7561 weekdays make 7562 dates, so the two earliest go: 31 December 1999
    // and 3 January 2000.
    EXPECT_EQ(service.FTgetMaxDays(), 7560);
    EXPECT_EQ(service.FTgetJulian(1), 36529);
    EXPECT_EQ(service.FTgetStartDateBySym("EARLY"), 1);
    // LATE begins with the 3782nd weekday; with the first weekday cut, that is day 3781.
    EXPECT_EQ(service.FTgetStartDateBySym("LATE"), 3781);
    // With no price left inside the calendar the issue is refused. Its one old price is not
    // stretched over the whole calendar.
    EXPECT_EQ(service.FTgetStartDateBySym("OLD"), ftstatus::IssueCorrupt);
    EXPECT_EQ(service.IssueProblem("OLD"),
              "every price is before 01/04/2000, the first of the 7560 days the calendar holds");
    // LATE.csv lost no price and is not listed. OLD.csv is, besides having a problem of its own.
    EXPECT_EQ(service.OpenLeftOut(), "The calendar holds 7560 days at most: the prices before "
                                     "01/04/2000 are left out of these files."
                                     "\nissues/EARLY.csv\nissues/OLD.csv");
}

// A fund priced before the calendar's first day, but not on it, carries that price onto it,
// from the files and from the cache alike.
TEST(Calendar, ASparseFundAtTheCutCarriesItsPriceOntoTheFirstDay) {
    TempFolder temp;
    WriteText(temp.Path() / "issues" / "LONG.csv", WeekdayFile(7561)); // 3 January 2000 is cut
    // The first price falls on the day that is cut, and the next one only on day 5, so nothing is
    // dated on the calendar's new first day.
    WriteText(temp.Path() / "issues" / "THIN.csv", "Date,Price\n01/03/2000,7\n01/10/2000,8\n");
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\nLONG,l\nTHIN,s\n");
    for (int open = 0; open < 2; ++open) {
        DataService service(FolderSource(temp.Path(), ReadAfterEveryDate));
        ASSERT_EQ(service.FTopen(), ftstatus::Ok) << open;
        EXPECT_EQ(service.FTgetJulian(1), 36529); // 4 January 2000
        EXPECT_EQ(service.FTgetJulian(5), 36535); // 10 January 2000
        // The carried price counts as a start: the issue begins on day 1 although its file has no
        // line for 4 January.
        EXPECT_EQ(service.FTgetStartDateBySym("THIN"), 1);
        EXPECT_EQ(service.LastPriceDayBySym("THIN"), 5);
        std::vector<Single> days(7561);
        ASSERT_EQ(service.FTgetIssue("THIN", days), ftstatus::Ok);
        EXPECT_EQ(days[0], 0.0f);
        // The 7 from the cut day holds for 4 to 7 January, until the file's own price on Monday
        // the 10th.
        for (int d = 1; d <= 4; ++d) EXPECT_EQ(days[d], 7.0f) << d;
        EXPECT_EQ(days[5], 8.0f);
        EXPECT_EQ(days[7560], 8.0f);
        EXPECT_EQ(service.OpenLeftOut(), "The calendar holds 7560 days at most: the prices before "
                                         "01/04/2000 are left out of these files."
                                         "\nissues/LONG.csv\nissues/THIN.csv");
    }
}

// ---- stray dates ----

constexpr const char* NewLeftOutHead =
    "These lines of the price files are left out: a date on a weekend, or one of a few dates "
    "more than a year from every other date the price files give, is no trading day and would "
    "change every fund's days.";

// A day not yet come is left out until it comes: a cache built before it holds no longer, and
// one built after it holds no longer once the clock is set back.
TEST(StrayDates, ADayAfterTodayIsLeftOutUntilItComes) {
    TempFolder temp;
    WriteText(temp.Path() / "issues" / "A.csv", "2024-01-02,1\n2024-01-03,2\n2024-01-04,3\n");
    WriteText(temp.Path() / "issues" / "B.csv",
              "2024-01-02,5\n2024-01-03,6\n2024-01-04,7\n2024-01-05,8\n");
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\nA,a\nB,b\n");
    // One open of the same folder: the clock's day, the calendar's length and the notice expected.
    struct Case {
        Long today;
        Integer days;
        std::string leftOut;
    };
    const std::string fifthLeftOut =
        "These lines of the price files are dated after today and are left out until their day "
        "comes: this computer's clock gives today as " +
        FormatDate(ComputerDate(testing::ClockAt(45295)), "mm/dd/yyyy") +
        ", and may be wrong.\nissues/B.csv line 4: 01/05/2024";
    // The order matters, as each open finds the cache the one before it left. The third must not
    // settle for the cache without the 5th, and the last must not settle for the one that has it,
    // though the price files stay the same throughout.
    const Case cases[] = {{45295, 3, fifthLeftOut}, // 4 January 2024, from the files
                          {45295, 3, fifthLeftOut}, // from the cache
                          {45296, 4, ""},           // the 5th has come
                          {45300, 4, ""},
                          {45295, 3, fifthLeftOut}}; // the clock set back
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today);
        DataService service(FolderSource(temp.Path(), testing::FixedClock(c.today)));
        ASSERT_EQ(service.FTopen(), ftstatus::Ok);
        EXPECT_EQ(service.FTgetMaxDays(), c.days);
        // B has a price on every day of the calendar in each case, so its last price day equals
        // the number of days, 3 or 4.
        EXPECT_EQ(service.LastPriceDayBySym("B"), c.days);
        EXPECT_EQ(service.OpenLeftOut(), c.leftOut);
    }
}

// A few dates far from every other date of the folder cannot make the calendar's days: a
// file of two dates far apart keeps the one among the folder's days, a file of none is
// refused.
TEST(StrayDates, AFewDatesFarFromEveryOtherFileAreLeftOut) {
    TempFolder temp;
    WriteText(temp.Path() / "issues" / "A.csv",
              "2024-01-02,1\n2024-01-03,2\n2024-01-04,3\n2024-01-05,4\n");
    WriteText(temp.Path() / "issues" / "TWO.csv", "1924-01-02,1\n2024-01-03,2\n");
    // Two dates next to each other, so each has a neighbour within a year. They are still left
    // out, being few and far from the rest of the folder.
    WriteText(temp.Path() / "issues" / "FAR.csv", "1950-01-03,1\n1950-01-04,2\n");
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\nA,a\nFAR,f\nTWO,t\n");
    for (int open = 0; open < 2; ++open) {
        DataService service(FolderSource(temp.Path()));
        ASSERT_EQ(service.FTopen(), ftstatus::Ok) << open;
        // The four days are A's. Had the stray dates counted, 1924 and 1950 would have added three
        // more in front of them.
        EXPECT_EQ(service.FTgetMaxDays(), 4);
        EXPECT_EQ(service.FTgetJulian(1), 45293); // 2 January 2024
        // TWO keeps its line for 3 January 2024, which is day 2.
        EXPECT_EQ(service.FTgetStartDateBySym("TWO"), 2);
        // Both of FAR's dates are left out, so no price remains and the issue is refused, while
        // TWO is held with the one it has.
        EXPECT_EQ(service.FTgetStartDateBySym("FAR"), ftstatus::IssueCorrupt);
        EXPECT_EQ(service.IssueProblem("FAR"),
                  "every date is far from the price files' other dates");
        EXPECT_EQ(service.OpenLeftOut(),
                  std::string(NewLeftOutHead) +
                      "\nissues/FAR.csv line 1: 01/03/1950, far before the price files' other dates"
                      "\nissues/FAR.csv line 2: 01/04/1950, far before the price files' other dates"
                      "\nissues/TWO.csv line 1: 01/02/1924, far before the price files' other "
                      "dates");
    }
    // Alone, the two dates far apart are each other's only witness.
    fs::remove(temp.Path() / "issues" / "A.csv");
    fs::remove(temp.Path() / "issues" / "FAR.csv");
    // The index has to follow the two removed files, or the open would stop at BadSymbols.
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\nTWO,t\n");
    DataService alone(FolderSource(temp.Path()));
    ASSERT_EQ(alone.FTopen(), ftstatus::Ok);
    // With just these two dates in the folder there is no main group for either to be far from, so
    // both are kept.
    EXPECT_EQ(alone.FTgetMaxDays(), 2);
    EXPECT_EQ(alone.OpenLeftOut(), "");
}

TEST(StrayDates, AreLeftOutOfTheCalendarAndNamedFromTheFilesAndTheCache) {
    TempFolder temp;
    WriteText(temp.Path() / "issues" / "A.csv",
              "Date,Price\n2024-01-02,1\n2024-01-03,2\n2024-01-06,9\n2024-01-04,3\n");
    WriteText(temp.Path() / "issues" / "b.csv",
              "2024-01-02,5\n2024-01-03,6\n1901-01-02,7\n2024-01-04,8\n");
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\nA,a\nB,b\n");
    for (int open = 0; open < 2; ++open) {
        DataService service(FolderSource(temp.Path()));
        ASSERT_EQ(service.FTopen(), ftstatus::Ok) << open;
        // The days are 2, 3 and 4 January, which both files share; neither stray date adds one.
        EXPECT_EQ(service.FTgetMaxDays(), 3);
        EXPECT_EQ(service.FTgetJulian(3), 45295); // 4 January 2024
        EXPECT_EQ(service.LastPriceDayBySym("B"), 3);
        EXPECT_EQ(service.OpenLeftOut(),
                  std::string(NewLeftOutHead) +
                      "\nissues/A.csv line 4: 01/06/2024, a Saturday"
                      "\nissues/b.csv line 3: 01/02/1901, far before the price files' other dates");
    }
}

// A cache written before stray dates were left out holds them in its calendar, for files
// that have not changed since: it is of an earlier version and is rebuilt.
TEST(StrayDates, ACacheOfTheVersionThatKeptThemIsRebuilt) {
    TempFolder temp;
    WriteText(temp.Path() / "issues" / "A.csv", "2024-01-05,1\n2024-01-06,2\n2024-01-08,3\n");
    WriteText(temp.Path() / "symbols.csv", "Symbol,Name\nA,a\n");
    std::vector<IssueFile> files;
    // The cache built below must carry the file's real name, size and time. Otherwise it would be
    // turned down for not matching the files, and the test would say nothing about its version.
    ASSERT_TRUE(ListIssueFiles(temp.Path() / "issues", files));
    ASSERT_EQ(files.size(), 1u);
    // The earlier version's layout, Saturday the 6th a day of its calendar.
    std::string bytes = "KVPRICE4";
    // Appends a value's bytes as they lie in memory, so the type passed in sets the width of the
    // field; hence the explicit types and casts below.
    auto raw = [&bytes](const auto& value) {
        bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    // A text is its length in 32 bits followed by its bytes, with no NUL at the end.
    auto text = [&](const std::string& t) {
        raw(static_cast<std::uint32_t>(t.size()));
        bytes += t;
    };
    // Lists are written as a count followed by their entries: here one file, then three serials,
    // one issue and three prices.
    raw(std::uint32_t{1});
    text(files[0].fileName);
    raw(static_cast<std::uint64_t>(files[0].size));
    raw(static_cast<std::uint64_t>(files[0].modified));
    raw(std::uint32_t{3});
    for (std::int32_t serial : {45296, 45297, 45299}) raw(serial);
    raw(std::uint32_t{1});
    text("A");
    raw(std::int32_t{0});
    text("");
    raw(std::int32_t{1});
    raw(std::int32_t{3});
    raw(std::uint32_t{3});
    for (float price : {1.0f, 2.0f, 3.0f}) raw(price);
    bytes += "KVEND";
    ContentHash hash;
    // Taken over everything written so far, so it has to be the last thing appended. With a
    // matching hash the cache cannot be turned down as damaged.
    hash.Update(bytes.data(), bytes.size());
    raw(hash.Value());
    WriteText(temp.Path() / PriceCacheFileName, bytes);

    DataService service(FolderSource(temp.Path()));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    // The old cache would have given three days. Two, with Monday the 8th as the second, show that
    // the price file was read again.
    EXPECT_EQ(service.FTgetMaxDays(), 2);
    EXPECT_EQ(service.FTgetJulian(2), 45299);
    EXPECT_NE(service.OpenLeftOut().find("issues/A.csv line 2: 01/06/2024, a Saturday"),
              std::string::npos);
}

// ---- the cache beside the data ----

TEST(PriceCache, WrittenOnFirstOpenAndReadOnTheNext) {
    TempFolder temp;
    const fs::path folder = temp.CopyFixture("basic");
    {
        // In a block of its own, so this service is gone before its cache is examined and changed.
        DataService first(FolderSource(folder));
        ASSERT_EQ(first.FTopen(), ftstatus::Ok);
    }
    ASSERT_TRUE(fs::exists(folder / PriceCacheFileName));

    // Prove the next open reads the cache: put a different price into it for the same files.
    std::vector<IssueFile> files;
    // A cache is read and written against the list of price files it was made from, so the list is
    // taken from the folder as it now stands.
    ASSERT_TRUE(ListIssueFiles(folder / "issues", files));
    auto cached = ReadPriceCache(folder / PriceCacheFileName, files);
    ASSERT_TRUE(cached.has_value());
    // Issues are held in symbol order: BAD, GROWA, LATE, LONGSYMB, MMKT1, SP-CP. The check guards
    // the index 5 used on the next line.
    ASSERT_EQ(cached->issues[5].symbol, "SP-CP");
    // The cached prices have no element for index 0, so prices[0] is what FTgetIssue gives as
    // days[1].
    cached->issues[5].prices[0] = 99.0f;
    ASSERT_TRUE(WritePriceCache(folder / PriceCacheFileName, files, *cached));

    DataService second(FolderSource(folder));
    ASSERT_EQ(second.FTopen(), ftstatus::Ok);
    std::vector<Single> days(7);
    second.FTgetIssue("SP-CP", days);
    // SP-CP.csv still says 100 for this day, so 99 can have come from nowhere but the cache.
    EXPECT_EQ(days[1], 99.0f);
}

TEST(PriceCache, ChangedFileRebuildsIt) {
    TempFolder temp;
    const fs::path folder = temp.CopyFixture("basic");
    DataService service(FolderSource(folder));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    // A changed price file (another size) and a new trading day.
    WriteText(folder / "issues" / "LATE.csv", "2024-01-08,5.5\n2024-01-10,6.25\n");
    // Opened again without closing first: an open service takes up the changed files too.
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    // 10 January is new and makes a seventh day, so the calendar was rebuilt as well as LATE's
    // prices.
    EXPECT_EQ(service.FTgetMaxDays(), 7);
    std::vector<Single> days(8);
    service.FTgetIssue("LATE", days);
    EXPECT_EQ(days[5], 5.5f);
    EXPECT_EQ(days[6], 5.5f); // 9 January: carried forward
    EXPECT_EQ(days[7], 6.25f);
    service.FTgetIssue("SP-CP", days);
    EXPECT_EQ(days[7], 104.0f); // SP-CP ends on the 9th: its last price runs on
}

TEST(PriceCache, DamagedCacheIsIgnored) {
    // An empty file, a bare heading of another version and plain text. None of them may stop the
    // open or be taken for prices.
    const char* damage[] = {"", "KVPRICE2", "garbage that is not a cache at all"};
    for (const char* bytes : damage) {
        TempFolder temp;
        const fs::path folder = temp.CopyFixture("basic");
        // Put in place before the first open, so the service meets the damaged bytes without
        // having written a cache of its own.
        WriteText(folder / PriceCacheFileName, bytes);
        DataService service(FolderSource(folder));
        ASSERT_EQ(service.FTopen(), ftstatus::Ok);
        EXPECT_EQ(service.FTgetMaxDays(), 6);
        EXPECT_EQ(service.FTgetStartDateBySym("LATE"), 5);
    }
}

TEST(PriceCache, TruncatedCacheIsIgnored) {
    TempFolder temp;
    const fs::path folder = temp.CopyFixture("basic");
    {
        DataService first(FolderSource(folder));
        ASSERT_EQ(first.FTopen(), ftstatus::Ok);
    }
    const std::string whole = ReadText(folder / PriceCacheFileName);
    // The beginning stays intact, so the loss can be noticed only by reading through to the end.
    WriteText(folder / PriceCacheFileName, whole.substr(0, whole.size() - 10));
    DataService second(FolderSource(folder));
    ASSERT_EQ(second.FTopen(), ftstatus::Ok);
    std::vector<Single> days(7);
    second.FTgetIssue("X", days);
    // The same prices as from the files, so nothing of the shortened cache was used.
    EXPECT_EQ(days, (std::vector<Single>{0, 1, 1, 2, 2, 2, 3}));
}

TEST(PriceCache, CorruptIssueStaysCorruptThroughTheCache) {
    TempFolder temp;
    const fs::path folder = temp.CopyFixture("basic");
    // On the second pass the answers come from the cache, which therefore has to keep the reason
    // for an unusable issue along with the prices of the good ones.
    for (int open = 0; open < 2; ++open) {
        DataService service(FolderSource(folder));
        ASSERT_EQ(service.FTopen(), ftstatus::Ok);
        EXPECT_EQ(service.FTgetStartDateBySym("BAD"), ftstatus::IssueCorrupt);
        EXPECT_EQ(service.IssueProblem("BAD"), "line 3: price is not a number");
    }
}

} // namespace
} // namespace kv
