// A date judged against the days of the whole data folder, in the folders a person has: the
// demo data with a slip of the year copied into two of its files, beside a price file no fund
// can be over years before the others', and a fund that pauses for more than a year and comes
// back read with the computer's clock two years behind.
#include "platform/dataservice/demo_data_generator.h"
#include "platform/dataservice/ft_status.h"

#include "generated_folders.h"

#include <fstream>
#include <optional>

namespace kv {
namespace {

using namespace testing;

/// The demo data of 20 funds over 600 days from January 2020, read on 16 December 2026.
struct DemoFolder {
    DemoFolder() {
        DemoDataOptions options;
        options.fundCount = 20;
        options.dayCount = 600;
        options.firstYear = 2020;
        options.today = DateSerial(2026, 12, 16);
        GenerateDemoData(path, options);
    }
    void Append(const std::string& file, const std::string& line) const {
        std::ofstream(path / "issues" / file, std::ios::app) << line << "\n";
    }
    std::size_t Lines(const std::string& file) const {
        std::ifstream in(path / "issues" / file);
        std::size_t lines = 0;
        for (std::string line; std::getline(in, line);) ++lines;
        return lines;
    }
    /// Opens the folder on 16 December 2026 into `service`: the calendar and the prices of
    /// the indexes and the money-market fund.
    Opened Open(std::optional<DataService>& service) const {
        service.emplace(FolderSource(path, FixedClock(DateSerial(2026, 12, 16))));
        EXPECT_EQ(service->FTopen(), ftstatus::Ok);
        return testing::Read(*service, symbols);
    }
    /// The same before the test changes the folder, the service closed again.
    Opened Sound() const {
        std::optional<DataService> service;
        const Opened opened = Open(service);
        EXPECT_EQ(opened.calendar.size(), 600u);
        EXPECT_EQ(FormatDate(opened.calendar.front(), "mm/dd/yyyy"), "01/01/2020");
        return opened;
    }

    TempFolder temp;
    fs::path path = temp.Path() / "demo";
    std::vector<std::string> symbols = {DemoMarketIndex, DemoMoneyMarket, "SM-CP", "AG-CP"};
};

TEST(FolderDays, ASlipCopiedIntoTwoFilesIsASlipInBoth) {
    DemoFolder demo;
    const Opened before = demo.Sound();

    const std::size_t indexLine = demo.Lines("SP-CP.csv") + 1;
    const std::size_t cashLine = demo.Lines("RSVXX.csv") + 1;
    demo.Append("SP-CP.csv", "1901-01-02,12.5");
    demo.Append("RSVXX.csv", "1901-01-02,12.5");
    std::optional<DataService> service;
    const Opened after = demo.Open(service);
    EXPECT_EQ(after.calendar, before.calendar);
    EXPECT_EQ(after.prices, before.prices);
    EXPECT_EQ(service->OpenLeftOut(),
              "These lines of the price files are left out: a date on a weekend, or one of a few "
              "dates more than a year from every other date the price files give, is no trading "
              "day and would change every fund's days.\nissues/RSVXX.csv line " +
                  std::to_string(cashLine) +
                  ": 01/02/1901, far before the price files' other dates\nissues/SP-CP.csv line " +
                  std::to_string(indexLine) +
                  ": 01/02/1901, far before the price files' other dates");
}

// USDCHF, weekdays from 2018-01-01 to 2022-04-19: no fund, so no day of the calendar.
TEST(FolderDays, AFileNoFundCanBeShapesNoDay) {
    DemoFolder demo;
    const Opened before = demo.Sound();

    std::string text = "Date,Close\n";
    for (Long day : Weekdays(DateSerial(2018, 1, 1), 1122))
        if (day <= DateSerial(2022, 4, 19)) text += DateText(day, false) + ",0.95\n";
    WriteText(demo.path / "issues" / "USDCHF.csv", text);
    std::ofstream(demo.path / "symbols.csv", std::ios::app) << "USDCHF,Dollar Franc\n";
    std::optional<DataService> service;
    const Opened after = demo.Open(service);
    EXPECT_EQ(after.calendar, before.calendar);
    EXPECT_EQ(after.prices, before.prices);
    EXPECT_EQ(after.firstDays, before.firstDays);
    EXPECT_EQ(service->OpenLeftOut(), "");
}

// A fund that pauses for 13 months and comes back, its newest lines a year and more after
// today: they are after today, said once in the clock's words, never far from the others.
TEST(FolderDays, AClockBehindNamesAComebackAfterTodayOnlyAsSuch) {
    const std::vector<Long> market = Weekdays(DateSerial(2015, 1, 1), 1200);
    std::mt19937 random(57);
    Files files;
    for (int f = 0; f < 4; ++f) files["F" + std::to_string(f)] = Priced(market, random);
    std::vector<Long> pausing(market.begin(), market.begin() + 800);
    pausing.insert(pausing.end(), market.end() - 15, market.end());
    files["PAUSE"] = Priced(pausing, random);
    TempFolder temp;
    WriteFolder(temp.Path(), files, random);
    const Long computerDate = market.back() - 730;
    DataService service(FolderSource(temp.Path(), FixedClock(computerDate, 12 * 3600)));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    const std::string said = service.OpenLeftOut();
    EXPECT_EQ(said.find("These lines of the price files are dated after today and are left out "
                        "until their day comes: this computer's clock gives today as " +
                        FormatDate(computerDate, "mm/dd/yyyy") + ", and may be wrong."),
              0u)
        << said;
    EXPECT_EQ(said.find("\n\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("far "), std::string::npos) << said;
    ExpectKept(testing::Read(service, Symbols(files)), files,
               LatestDateAnywhere(ClockAt(computerDate, 12 * 3600)));
}

} // namespace
} // namespace kv
