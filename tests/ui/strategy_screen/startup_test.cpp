// The program's start-up as the strategy screen loads: on a small data folder through the
// real data service, and on a scripted service for the failures. Every dialog is answered
// by the fake.
#include "screen_test_support.h"

#include "engine/run_control.h"
#include "forms/frm_main/frm_main_form.h"
#include "marketdata/day_index.h"
#include "marketdata/family_file.h"
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/scripted_data_service.h"
#include "platform/runtime/date_serial.h"
#include "platform/ui/app_settings.h"
#include "platform/ui/fake_user_interface.h"
#include "strategy/collect_defaults.h"
#include "strategy/strategy_file.h"
#include "strategy/strategy_record.h"
#include "ui/strategy_screen/frm_tab_handlers.h"
#include "ui/strategy_screen/startup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace kv {
namespace {

namespace fs = std::filesystem;

// A fresh copy of the fixture data folder with one family file, removed afterwards.
class DataFolder {
public:
    // The folder is named after the running test, so a DataFolder can be built only while a test
    // runs. Two alive at once in the same test would share one path, and the second would wipe the
    // first; the blank settings test makes five, one after another.
    DataFolder() {
        root_ = fs::temp_directory_path() /
                ("kv-startup-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted earlier run may have left under the same name. The copy below
        // does not overwrite, so it would fail on files that already exist.
        fs::remove_all(root_);
        fs::create_directories(root_);
        fs::copy(fs::path(KV_FIXTURES_DIR) / "strategy_screen" / "startup", Data(),
                 fs::copy_options::recursive);
        fs::create_directories(Data() / "FTDEF");
        WriteFamily(Data() / "FTDEF" / "growth.fam", "GROWTH", "Growth funds", {"GRWA", "GRWB"});
        // The program folder starts empty. Tests save their strategy files here, and the default
        // summary file name points into it.
        fs::create_directories(Program());
    }
    ~DataFolder() { fs::remove_all(root_); }
    fs::path Data() const { return root_ / "data"; }
    fs::path Program() const { return root_ / "program"; }

private:
    static void WriteFamily(const fs::path& file, const std::string& code, const std::string& title,
                            const std::vector<std::string>& members) {
        // One set of buffers serves the whole file. The header goes out first with a count
        // matching the member records that follow, then MemberSymbol is replaced before each
        // member is written.
        FamilyFileBuffers b;
        b.FamilyHeader.FamilyName = code;
        b.FamilyHeader.FamilyTitle = title;
        b.FamilyHeader.MemberCount = static_cast<Integer>(members.size());
        std::ofstream out(file, std::ios::binary);
        WriteFamilyHeader(out, b);
        for (const std::string& m : members) {
            b.FamilyMember.MemberSymbol = m;
            WriteFamilyMember(out, b);
        }
    }
    fs::path root_;
};

// One program's worth of start-up state around a given data service.
struct Program {
    // The parts are initialised in the order they are declared, so the screen, market, settings
    // and fake exist before `handlers` and `context` refer to them. The callback keeps `this` and
    // counts into `shown`, so a copied or moved Program would still count on the old object.
    explicit Program(DataServiceApi& service, std::string programDirectory = "/opt/kv")
        : handlers(tab, market, ui), context{tab,
                                             frmMain,
                                             market,
                                             run,
                                             settings,
                                             service,
                                             ui,
                                             record,
                                             std::move(programDirectory),
                                             [this] { ++shown; },
                                             {}} {}

    // Returns false when the start-up gave up. Settings, queued answers and changes to the service
    // script must be in place before this call.
    bool Start() { return FrmTabFormLoad(context); }
    // Puts a value into the fake's settings under the application and section that Stored reads,
    // as if an earlier run had saved it.
    void Preset(const char* key, const std::string& value) {
        ui.PresetSetting(SettingsApplication, SettingsSection, key, value);
    }
    std::string Stored(const char* key) const {
        auto it = ui.Settings().find({SettingsApplication, SettingsSection, key});
        return it == ui.Settings().end() ? "<none>" : it->second;
    }

    FrmTab tab;
    FrmMainForm frmMain;
    MarketData market;
    RunControl run;
    AppSettings settings;
    FakeUserInterface ui;
    StrategyRecord record;
    FrmTabHandlers handlers;
    StartupContext context;
    // How often the start-up asked for the screen to be shown: 1 after a normal start, 0 when
    // opening the data service failed.
    int shown = 0;
};

// Runs the start-up against the real data service. `folder` is declared first because `service`
// and `p` take their paths from it, and it is destroyed last, so the files outlive both.
class StartupOnDataFolder : public ::testing::Test {
protected:
    StartupOnDataFolder()
        : service(FolderSource(folder.Data())), p(service, folder.Program().string()) {}

    // A strategy file saved from a screen with the given strategy and start day.
    fs::path SaveStrategy(int strategy, Integer startDay, const std::string& name) {
        // A separate screen supplies the record, so the one under test stays untouched until
        // Start.
        FrmTab g;
        test::FillStrategyList(g);
        g.cboStrategy.SetListIndex(strategy);
        g.txtDayone2.SetText("30");
        g.TxtDayend2.SetText("80");
        StrategyRecord r;
        CollectDefaults(r, g);
        // Set after CollectDefaults has filled the record, so nothing taken from the screen can
        // replace the start day the caller asked for.
        r.StartDayIndex = startDay;
        r.UseFamilies = -1;
        const fs::path path = folder.Program() / name;
        SaveStrategyRecordAs(path, r);
        return path;
    }

    DataFolder folder;
    DataService service;
    Program p;
};

TEST_F(StartupOnDataFolder, WithoutAStrategyFile) {
    // Both stored values are wrong on purpose: the checks below show that the service's own
    // directory replaces them on the screen's settings and in the store.
    p.Preset(DriveKey, "Q:");
    p.Preset(DirectoryKey, "/somewhere/else");
    ASSERT_TRUE(p.Start());
    FrmTab& t = p.tab;

    EXPECT_TRUE(p.ui.MessageTexts().empty());
    EXPECT_FALSE(p.ui.ProgramEnding());
    EXPECT_EQ(p.shown, 1);
    // The label of the last step stays behind after a good start. It ends in a blank because
    // StartupErrorText adds the error number straight after it.
    EXPECT_EQ(p.run.StartupStep, "load data ");

    // The service's data directory replaces the stored one; a Linux path has no drive.
    const std::string dataDir = fs::absolute(folder.Data()).lexically_normal().string();
    // Both sides are normalised, so a different spelling of the same path does not fail the test.
    EXPECT_EQ(fs::path(p.settings.DataDirectory).lexically_normal(), fs::path(dataDir));
    EXPECT_EQ(p.settings.DataDrive, "");
    EXPECT_EQ(p.Stored(DriveKey), "");
    EXPECT_EQ(p.Stored(DirectoryKey), p.settings.DataDirectory);
    EXPECT_EQ(p.settings.ProgramDirectory, folder.Program().string());

    // The calendar: 80 weekdays from 01/02/2023.
    EXPECT_EQ(p.market.MaxDays, 80);
    EXPECT_EQ(p.market.NumDays, 80);
    EXPECT_EQ(p.market.DateTable[1], DateSerial(2023, 1, 2));
    // 80 weekdays are 16 full weeks: 15 weeks after Monday 2 January is Monday 17 April, and that
    // week's Friday is the 21st. The table counts days from 1.
    EXPECT_EQ(p.market.DateTable[80], DateSerial(2023, 4, 21));
    EXPECT_EQ(p.market.FamilyBuffers.FamilyMemberLength, 19);

    // Start day: Buy max 29 + 1 = 30, raised by strategy 0 to max(29, 50) + 1 = 51.
    EXPECT_EQ(t.txtDayone2.Text(), "51");
    // Day 51 follows ten full weeks of five days, so it is the Monday 70 calendar days after 2
    // January, 13 March.
    EXPECT_EQ(t.txtDayone.Text(), "03/13/2023");
    EXPECT_EQ(t.TxtDayend2.Text(), "80");
    EXPECT_EQ(t.txtDayend.Text(), "04/21/2023");

    ASSERT_EQ(t.cboStrategy.ListCount(), 13);
    EXPECT_EQ(t.cboStrategy.ListIndex(), 0);
    EXPECT_EQ(t.cboStrategy.Text(), "Buy and sell using rank");
    EXPECT_EQ(t.cboStrategy.List(12), "Buy and Sell using Sharpe Ratio");
    EXPECT_EQ(t.lblBuymin.Caption(), "Buy Min");

    // The families and every issue.
    ASSERT_EQ(t.lstNames.ListCount(), 1);
    // The code sits in a column of at least nine characters, so the six letters of GROWTH are
    // followed by three blanks.
    EXPECT_EQ(t.lstNames.List(0).substr(0, 9), "GROWTH   ");
    EXPECT_EQ(t.lstIndex.ListCount(), 3);
    EXPECT_EQ(t.lblNames.Caption(), "Families available for selection: ");

    // No strategy file.
    EXPECT_EQ(p.settings.CurrentDefaultsFile, " ");
    EXPECT_EQ(t.lblDefault.Caption(), "");
    EXPECT_FALSE(p.frmMain.mnuFilePrintDetail.Enabled());
    EXPECT_FALSE(p.frmMain.cmdPrintDetail.Enabled());
    EXPECT_FALSE(t.tabMain.TabEnabled(6));
    EXPECT_EQ(t.txtSummaryFile.Text(), (folder.Program() / "KELVDOR.SUM").string());

    // Commands and flags.
    for (Control* c : {static_cast<Control*>(&p.frmMain.mnuFunctionRank),
                       static_cast<Control*>(&p.frmMain.cmdRank),
                       static_cast<Control*>(&p.frmMain.mnuFunctionSort),
                       static_cast<Control*>(&p.frmMain.cmdSort)})
        EXPECT_FALSE(c->Enabled()) << c->Key();
    EXPECT_TRUE(t.chkUseTradeSig.Visible());
    EXPECT_TRUE(t.chkUseDravenhold.Visible());
    EXPECT_FALSE(p.run.SummaryGridLoaded);
    EXPECT_FALSE(p.run.DetailGridLoaded);
    EXPECT_TRUE(p.run.NormalRun);
    EXPECT_EQ(t.Pointer(), MousePointer::Default);
}

TEST_F(StartupOnDataFolder, AStartupStrategyFileIsApplied) {
    const fs::path file = SaveStrategy(5, 60, "gain.dft");
    p.Preset(DefaultFileKey, file.string());
    ASSERT_TRUE(p.Start());
    EXPECT_TRUE(p.ui.MessageTexts().empty());
    EXPECT_EQ(p.tab.cboStrategy.ListIndex(), 5);
    EXPECT_EQ(p.tab.lblBuymin.Caption(), "Min Long");
    // The start day comes from the file. With no file the same calendar gives 51.
    EXPECT_EQ(p.tab.txtDayone2.Text(), "60");
    EXPECT_EQ(p.settings.CurrentDefaultsFile, file.string());
    EXPECT_EQ(p.tab.lblDefault.Caption(), "Defaults : " + file.string());
    EXPECT_EQ(p.Stored(DefaultFileKey), file.string());
}

TEST_F(StartupOnDataFolder, AMissingStrategyFileIsReportedOnceAndTheProgramStays) {
    const std::string missing = (folder.Program() / "gone.dft").string();
    p.Preset(DefaultFileKey, missing);
    p.ui.QueueMessageAnswer(MessageAnswer::Ok);
    ASSERT_TRUE(p.Start());
    // Comparing the whole list shows the missing file is reported once, not again by a later step.
    EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{"Default file - " + missing +
                                                            " not found. Defaults not loaded."});
    EXPECT_FALSE(p.ui.ProgramEnding());
    EXPECT_EQ(p.settings.CurrentDefaultsFile, " ");
    EXPECT_EQ(p.settings.StartupDefaultsFile, "");
    EXPECT_EQ(p.Stored(DefaultFileKey), missing); // the setting itself is kept
    EXPECT_EQ(p.tab.lblDefault.Caption(), "");
    EXPECT_FALSE(p.tab.tabMain.TabEnabled(6));
    EXPECT_EQ(p.tab.txtDayone2.Text(), "51");
}

TEST_F(StartupOnDataFolder, AStrategyFileThatCannotBeAppliedLeavesTheDesignValues) {
    StrategyRecord r;
    {
        // This screen exists only to fill the record, which is then spoiled by hand; the start-up
        // uses the one in `p`.
        FrmTab g;
        test::FillStrategyList(g);
        g.cboStrategy.SetListIndex(0);
        g.txtDayone2.SetText("30");
        g.TxtDayend2.SetText("80");
        CollectDefaults(r, g);
    }
    r.Strategy = 40; // no such strategy
    // Differs from the design's 29, so a record applied halfway before the bad strategy was
    // noticed would show up in txtBuymax and, by the start day rule, as 71 instead of 51.
    r.BuyRangeMax = 70;
    const fs::path file = folder.Program() / "broken.dft";
    SaveStrategyRecordAs(file, r);
    p.Preset(DefaultFileKey, file.string());
    p.ui.QueueMessageAnswer(MessageAnswer::Ok);
    ASSERT_TRUE(p.Start());

    ASSERT_EQ(p.ui.MessageTexts().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message and leaves the reason after it open.
    EXPECT_EQ(p.ui.MessageTexts()[0].rfind(
                  "Default file - " + file.string() + " could not be applied", 0),
              0u);
    EXPECT_FALSE(p.ui.ProgramEnding());
    EXPECT_EQ(p.tab.cboStrategy.ListIndex(), 0);
    EXPECT_EQ(p.tab.txtBuymax.Text(), "29");
    EXPECT_EQ(p.tab.txtDayone2.Text(), "51");
    EXPECT_EQ(p.settings.CurrentDefaultsFile, " ");
    EXPECT_EQ(p.tab.lblDefault.Caption(), "");
    EXPECT_FALSE(p.frmMain.cmdPrintDetail.Enabled());
    EXPECT_EQ(p.tab.txtSummaryFile.Text(), (folder.Program() / "KELVDOR.SUM").string());
}

TEST_F(StartupOnDataFolder, AnUnreadableFamilyFolderEndsTheProgramWithTheServiceClosed) {
    // A plain file takes the folder's name, so the path exists but cannot be listed as a folder.
    fs::remove_all(folder.Data() / "FTDEF");
    std::ofstream(folder.Data() / "FTDEF") << "not a folder";
    p.ui.QueueMessageAnswer(MessageAnswer::Ok);
    EXPECT_FALSE(p.Start());
    EXPECT_EQ(p.ui.MessageTexts(),
              std::vector<std::string>{
                  "Please check that you have the following family folder: \\ft\\ftdef"});
    EXPECT_TRUE(p.ui.ProgramEnding());
    // The service was already open when the families were read, so this way out has to close it
    // too.
    EXPECT_FALSE(service.IsOpen());
}

TEST_F(StartupOnDataFolder, ABlankSettingIsNoFile) {
    p.Preset(DefaultFileKey, " ");
    ASSERT_TRUE(p.Start());
    EXPECT_TRUE(p.ui.MessageTexts().empty());
    EXPECT_EQ(p.settings.CurrentDefaultsFile, " ");
    EXPECT_FALSE(p.frmMain.mnuFilePrintDetail.Enabled());
}

TEST(StartupBlankSetting, AnySettingOfBlanksIsNoFile) {
    // Tabs and mixed blanks count as no file just as the empty text does, and none of them brings
    // up the "not found" message.
    for (const char* blank : {"", " ", "   ", "\t", " \t  "}) {
        DataFolder folder;
        DataService service(FolderSource(folder.Data()));
        Program p(service, folder.Program().string());
        p.Preset(DefaultFileKey, blank);
        ASSERT_TRUE(p.Start());
        EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{}) << "[" << blank << "]";
        EXPECT_EQ(p.settings.StartupDefaultsFile, "");
        EXPECT_EQ(p.settings.CurrentDefaultsFile, " ");
    }
}

// --- a scripted data service -----------------------------------------------------------

ScriptedDataService Service(int days) {
    // A service with dates for days 1 to `days` and two issues. Day 1 is 2 March 2021, because the
    // loop adds i to 1 March; weekends are included. Tests then change single answers to provoke a
    // failure.
    ScriptedDataService s;
    for (int i = 1; i <= days; ++i) s.calendar.push_back(DateSerial(2021, 3, 1) + i);
    s.issues.push_back({"CASH", "Cash Fund", 1, {}, 0});
    s.issues.push_back({"FUNDX", "Fund X", 1, {}, 0});
    return s;
}

// Asks for exactly one close, so closing twice fails the test as surely as not closing.
bool Closed(const ScriptedDataService& s) {
    return std::count(s.calls.begin(), s.calls.end(), "FTclose") == 1;
}

TEST(StartupScripted, RebuildAfterMinusFourGoesOnSilently) {
    ScriptedDataService s = Service(100);
    // An open status of -4 is answered with a symbol rebuild, and a rebuild status of 0 lets the
    // start-up go on as if the open had worked.
    s.openStatus = -4;
    s.rebuildStatus = 0;
    Program p(s);
    ASSERT_TRUE(p.Start());
    EXPECT_TRUE(p.ui.MessageTexts().empty());
    EXPECT_EQ(s.calls[0], "FTopen");
    EXPECT_EQ(s.calls[1], "FTrebuildSymbols");
    EXPECT_EQ(p.tab.txtDayone2.Text(), "51");
    EXPECT_EQ(p.settings.DataDirectory, "/data/ft");
    EXPECT_EQ(p.tab.lstIndex.ListCount(), 2);
}

TEST(StartupScripted, PositiveOpenStatusGoesOnSilently) {
    ScriptedDataService s = Service(100);
    // Only negative statuses are treated as failures in these tests; a positive one passes without
    // a message or a rebuild being scripted.
    s.openStatus = 3;
    Program p(s);
    ASSERT_TRUE(p.Start());
    EXPECT_TRUE(p.ui.MessageTexts().empty());
}

TEST(StartupScripted, OpenFailuresEndTheProgramAfterClosingTheService) {
    struct Case {
        Long open;
        Long rebuild;
        const char* text;
    };
    // In the first case the open status itself is reported. In the second the open gives -4, the
    // rebuild then fails with -7, and the message must name -7, the later failure.
    for (const Case c :
         {Case{-1, 0, "Unable to open FastTrack DLL\runable to open database file\r(error -1)"},
          Case{-4, -7,
               "Unable to open FastTrack DLL\rsymbols file-database mismatch\r(error -7)"}}) {
        ScriptedDataService s = Service(100);
        s.openStatus = c.open;
        s.rebuildStatus = c.rebuild;
        Program p(s);
        p.ui.QueueMessageAnswer(MessageAnswer::Ok);
        EXPECT_FALSE(p.Start());
        EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{c.text});
        EXPECT_TRUE(p.ui.ProgramEnding());
        EXPECT_TRUE(Closed(s));
        EXPECT_EQ(p.shown, 0);
        // Not one setting was read, which shows that the service is opened before the settings are
        // touched.
        EXPECT_EQ(p.ui.CallsOf(UiCallKind::GetSetting).size(), 0u);
    }
}

TEST(StartupScripted, NoDataDirectoryEndsInTheRegistryNineStep) {
    ScriptedDataService s = Service(100);
    s.directoryStatus = -99;
    Program p(s);
    // A default answer is used because two messages come up: the service's own, then the one from
    // the failed step.
    p.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    EXPECT_FALSE(p.Start());
    ASSERT_EQ(p.ui.MessageTexts().size(), 2u);
    EXPECT_EQ(p.ui.MessageTexts()[0],
              "Unable to get FastTrack directory\rgeneral failure\r(error -99)");
    // The label "registry 9" and the error number 5 are joined without a blank, so the text reads
    // 95. It is not error 95.
    EXPECT_EQ(p.ui.MessageTexts()[1], "registry 95 Invalid procedure call or argument");
    EXPECT_TRUE(p.ui.ProgramEnding());
    EXPECT_TRUE(Closed(s));
}

TEST(StartupScripted, AShortCalendarClampsTheStartDay) {
    ScriptedDataService s = Service(20);
    Program p(s);
    ASSERT_TRUE(p.Start());
    EXPECT_TRUE(p.ui.MessageTexts().empty());
    // The usual rule asks for day 51, but the calendar has 20 days, so the start day is cut to the
    // last one and equals the end day.
    EXPECT_EQ(p.tab.txtDayone2.Text(), "20");
    EXPECT_EQ(p.tab.txtDayone.Text(), DayIndexDateText(p.market, 20));
    EXPECT_EQ(p.tab.TxtDayend2.Text(), "20");
}

TEST(StartupScripted, LastDayWithDataBeforeTheCalendarsEnd) {
    ScriptedDataService s = Service(100);
    // MaxDays stays the length of the calendar, 100, while NumDays is the last day with data, 90.
    // The end day on the screen follows NumDays.
    s.maxNumDaysAnswer = 90;
    Program p(s);
    ASSERT_TRUE(p.Start());
    EXPECT_EQ(p.market.MaxDays, 100);
    EXPECT_EQ(p.market.NumDays, 90);
    EXPECT_EQ(p.tab.TxtDayend2.Text(), "90");
    EXPECT_EQ(p.tab.txtDayend.Text(), "05/30/2021"); // day 90 of days from 03/02/2021
}

TEST(StartupScripted, AnUndatedDayIsReportedAndStartUpGoesOn) {
    ScriptedDataService s = Service(100);
    s.failingDays = {5};
    Program p(s);
    p.ui.QueueMessageAnswer(MessageAnswer::Ok);
    ASSERT_TRUE(p.Start());
    EXPECT_EQ(
        p.ui.MessageTexts(),
        std::vector<std::string>{"Unable to get Julian day 5\rindex out of bounds\r(error -8)"});
    // The failed day keeps the negative status in place of a date, so code reading DateTable can
    // meet a value that is no date. The days around it are still loaded and the start day is
    // worked out as usual.
    EXPECT_EQ(p.market.DateTable[5], -8);
    EXPECT_EQ(p.tab.txtDayone2.Text(), "51");
}

TEST(StartupScripted, ABuyMaximumThatIsNoNumberEndsInTheDatesStep) {
    ScriptedDataService s = Service(100);
    Program p(s);
    // Put into the box before the start, because the start day is worked out from this text. It
    // cannot be converted to a number, which raises error 13 in the step labelled "dates ".
    p.tab.txtBuymax.SetText("2x9");
    p.ui.QueueMessageAnswer(MessageAnswer::Ok);
    EXPECT_FALSE(p.Start());
    EXPECT_EQ(p.ui.MessageTexts(), std::vector<std::string>{"dates 13 Type mismatch"});
    EXPECT_TRUE(Closed(s));
}

TEST(StartupScripted, AFailedDayCountEndsInTheCalendarStep) {
    ScriptedDataService s = Service(100);
    s.maxDaysAnswer = -8;
    Program p(s);
    p.ui.SetDefaultMessageAnswer(MessageAnswer::Ok);
    EXPECT_FALSE(p.Start());
    // The number of messages in between is left open; the test fixes the first, from the day
    // count, and the last, from the step that gave up.
    ASSERT_GE(p.ui.MessageTexts().size(), 2u);
    EXPECT_EQ(p.ui.MessageTexts().front(),
              "Unable to get max days\rindex out of bounds\r(error -8)");
    EXPECT_EQ(p.ui.MessageTexts().back(), "ft info 9 Subscript out of range");
    EXPECT_TRUE(Closed(s));
}

TEST(StartupErrorText, LabelNumberBlankText) {
    EXPECT_EQ(StartupErrorText("form ", 6, "Overflow"), "form 6 Overflow");
    // The label and number are joined as they stand, and the blank goes only between number and
    // text. A label that ends in a digit therefore runs into the number: "registry 4" with 5 gives
    // "registry 45".
    EXPECT_EQ(StartupErrorText("registry 4", 5, "x"), "registry 45 x");
}

} // namespace
} // namespace kv
