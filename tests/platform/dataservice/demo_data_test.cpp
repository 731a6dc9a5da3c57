// The demo data generator: the same bytes every time, and a folder the service opens.
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/demo_data_generator.h"
#include "platform/dataservice/demo_family_file.h"
#include "platform/dataservice/demo_market.h"
#include "platform/dataservice/ft_status.h"
#include "platform/runtime/date_serial.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing::ReadText;
using testing::TempFolder;
using testing::WriteText;

/// Every file of a folder, by its path inside the folder.
std::map<std::string, std::string> Contents(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            // The key is the path inside the folder with forward slashes, so files of two folders
            // pair up by place, and the map's sorting makes the order of the directory walk
            // irrelevant.
            files[fs::relative(entry.path(), folder).generic_string()] = ReadText(entry.path());
        }
    }
    return files;
}

// The seed and first month stay at their defaults, and the tests below rely on that: 300 weekdays
// from 3 January 2005 are 60 whole weeks.
DemoDataOptions Small() {
    DemoDataOptions options;
    options.fundCount = 20;
    options.dayCount = 300;
    return options;
}

TEST(DemoData, SameBytesTwice) {
    TempFolder temp;
    GenerateDemoData(temp.Path() / "one", Small());
    GenerateDemoData(temp.Path() / "two", Small());
    const auto one = Contents(temp.Path() / "one");
    const auto two = Contents(temp.Path() / "two");
    // Two empty folders would compare equal too, so the count is checked first.
    EXPECT_GT(one.size(), 25u);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the text of the files.
    EXPECT_TRUE(one == two);
    // Another seed gives other prices.
    DemoDataOptions other = Small();
    other.seed += 1;
    GenerateDemoData(temp.Path() / "three", other);
    EXPECT_NE(ReadText(temp.Path() / "one/issues/SP-CP.csv"),
              ReadText(temp.Path() / "three/issues/SP-CP.csv"));
}

TEST(DemoData, FolderOpensWithIndexesAndMoneyMarket) {
    TempFolder temp;
    const fs::path folder = temp.Path() / "demo";
    GenerateDemoData(folder, Small());
    DataService service(FolderSource(folder));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    EXPECT_EQ(service.FTgetMaxDays(), 300);
    // Every day is a weekday, from the first weekday of January 2005 (Monday the 3rd).
    EXPECT_EQ(service.FTgetJulian(1), DateSerial(2005, 1, 3));
    for (Long d = 1; d <= 300; ++d) {
        const int weekday = Weekday(service.FTgetJulian(d));
        EXPECT_TRUE(weekday >= weekday::Monday && weekday <= weekday::Friday) << d;
    }
    for (const char* symbol : {"SP-CP", "SM-CP", "EF-CP", "AG-CP", "RSVXX"}) {
        EXPECT_EQ(service.FTisFTIssue(symbol), -1) << symbol;
        EXPECT_EQ(service.FTgetStartDateBySym(symbol), 1) << symbol;
    }
    // The money market creeps up every day.
    std::vector<Single> cash(301);
    ASSERT_EQ(service.FTgetIssue("RSVXX", cash), ftstatus::Ok);
    for (int d = 2; d <= 300; ++d) EXPECT_GT(cash[d], cash[d - 1]) << d;

    // Every issue has a name and prices above 0 from its first day.
    const Long walk = service.FTgetIssueIter();
    // Both buffers get their widths, 8 and 40 characters, before the calls that fill them.
    std::string symbol(8, ' '), name(40, ' ');
    int issues = 0;
    while (service.FTissueNext(walk, symbol) != 0) {
        ++issues;
        EXPECT_EQ(service.FTgetIssueName(symbol, name), ftstatus::Ok);
        // A name that merely repeats the symbol, such as one starting with SP-CP for SP-CP, fails
        // here.
        EXPECT_NE(name.substr(0, 5), symbol.substr(0, 5)) << "a real name for " << symbol;
        const Long first = service.FTgetStartDateBySym(symbol);
        // The start day becomes an index into the prices below, so a value under 1 has to end the
        // test here.
        ASSERT_GE(first, 1) << symbol;
        std::vector<Single> days(301);
        ASSERT_EQ(service.FTgetIssue(symbol, days), ftstatus::Ok);
        for (int d = first; d <= 300; ++d) ASSERT_GT(days[d], 0.0f) << symbol << " day " << d;
    }
    service.FTcloseIssueIter(walk);
    EXPECT_EQ(issues, 25); // 20 funds, 4 indexes, 1 money market
}

TEST(DemoData, FamilyFilesInTheThreeFolders) {
    TempFolder temp;
    const fs::path folder = temp.Path() / "demo";
    GenerateDemoData(folder, DemoDataOptions{}); // the shipped size: 80 funds
    DataService service(FolderSource(folder));
    ASSERT_EQ(service.FTopen(), ftstatus::Ok);
    int families = 0, members = 0;
    for (const char* sub : {"FTDEF", "RE4VAR/SFTDEF", "USERDEF"}) {
        int here = 0;
        for (const auto& entry : fs::directory_iterator(folder / sub)) {
            const std::string bytes = ReadText(entry.path());
            // The count is read from bytes 80 and 81, so a shorter file must stop the test before
            // they are touched.
            ASSERT_GE(bytes.size(), 116u);
            // The count is two bytes, low byte first. Without the casts a byte of 128 or more
            // could turn negative where char is signed. A family of 20 members gives 116 + 19 * 20
            // = 496 bytes.
            const int count = static_cast<unsigned char>(bytes[80]) |
                              (static_cast<unsigned char>(bytes[81]) << 8);
            EXPECT_EQ(bytes.size(), 116u + 19u * count) << entry.path();
            EXPECT_GE(count, 8) << entry.path();
            EXPECT_LE(count, 20) << entry.path();
            EXPECT_EQ(entry.path().extension(), ".FAM");
            EXPECT_LE(entry.path().stem().string().size(), 8u);
            // The code fills 8 bytes padded with blanks, and the last non-blank position plus one
            // is its length: 6 for GROWTH. Only the lengths are compared, not the letters.
            EXPECT_EQ(bytes.substr(0, 8).find_last_not_of(' ') + 1,
                      entry.path().stem().string().size());
            for (int k = 0; k < count; ++k) {
                // Member records are 19 bytes apart after the 116-byte header, so the second
                // symbol starts at byte 135.
                const std::string member = bytes.substr(116 + 19 * k, 5);
                EXPECT_EQ(service.FTisFTIssue(member), -1) << member;
            }
            ++here;
            ++families;
            // USERDEF families are left out of this sum, so that it can be held against the 80
            // funds.
            if (std::string(sub) != "USERDEF") members += count;
        }
        EXPECT_GE(here, 1) << sub;
    }
    EXPECT_EQ(members, 80); // each fund in exactly one company family
    EXPECT_GE(families, 7);

    // A few funds start later than the rest, and the market has a real bear market.
    const Long walk = service.FTgetIssueIter();
    std::string symbol(8, ' ');
    int late = 0;
    while (service.FTissueNext(walk, symbol) != 0) {
        if (service.FTgetStartDateBySym(symbol) > 1) ++late;
    }
    EXPECT_GE(late, 3);
    std::vector<Single> market(5218);
    ASSERT_EQ(service.FTgetIssue("SP-CP", market), ftstatus::Ok);
    Single peak = 0, worst = 0;
    for (int d = 1; d <= 5217; ++d) {
        // The peak is raised before the fall is measured, so the fall is never below 0. With a
        // peak of 100, a price of 60 gives 0.4, which passes the 0.35 below.
        peak = std::max(peak, market[d]);
        worst = std::max(worst, 1 - market[d] / peak);
    }
    EXPECT_GT(worst, 0.35f);
    // From Monday 3 January 2005, 1043 full weeks give 5215 weekdays, and the Monday and Tuesday
    // after them make 5217.
    EXPECT_EQ(service.FTgetJulian(5217), DateSerial(2024, 12, 31));
}

TEST(DemoData, ReplacesItsOwnFolderButNoOtherFolder) {
    TempFolder temp;
    const fs::path demo = temp.Path() / "demo";
    GenerateDemoData(demo, Small());
    // Generating again would not write this name, so it disappears only if the old folder is
    // cleared rather than written over.
    WriteText(demo / "issues" / "OLD.csv", "2001-01-02,1\n");
    GenerateDemoData(demo, Small());
    EXPECT_FALSE(fs::exists(demo / "issues" / "OLD.csv"));

    const fs::path mine = temp.Path() / "mine";
    // This folder holds nothing the generator wrote, so the call must throw and leave the file as
    // it was.
    WriteText(mine / "notes.txt", "my own file");
    EXPECT_THROW(GenerateDemoData(mine, Small()), std::runtime_error);
    EXPECT_EQ(ReadText(mine / "notes.txt"), "my own file");
    DemoDataOptions bad = Small();
    // One day more than the 7560 the generator accepts.
    bad.dayCount = 7561;
    EXPECT_THROW(GenerateDemoData(temp.Path() / "bad", bad), std::runtime_error);
}

TEST(DemoData, FamilyFileLayout) {
    // The one-letter symbol shows the padding: symbols are filled to 5 bytes with blanks, while
    // the other 14 bytes of a record are zeros.
    const std::string bytes = FamilyFileBytes("GROWTH", "Growth Funds", {"ABCDX", "SP-CP", "Q"});
    ASSERT_EQ(bytes.size(), 116u + 3 * 19u);
    EXPECT_EQ(bytes.substr(0, 8), "GROWTH  ");
    // The name field is 72 bytes: 12 letters and blanks here, then 60 blanks of padding.
    EXPECT_EQ(bytes.substr(8, 72), "Growth Funds" + std::string(60, ' '));
    EXPECT_EQ(bytes[80], '\3');
    EXPECT_EQ(bytes[81], '\0');
    EXPECT_EQ(bytes.substr(82, 34), std::string(34, '\0'));
    EXPECT_EQ(bytes.substr(116, 5), "ABCDX");
    EXPECT_EQ(bytes.substr(121, 14), std::string(14, '\0'));
    EXPECT_EQ(bytes.substr(135, 5), "SP-CP");
    EXPECT_EQ(bytes.substr(154, 5), "Q    ");
}

TEST(DemoData, DailyFactorReachesItsTarget) {
    // 0.5 over 100 days: each day keeps 0.5^(1/100) = 0.993092495...
    const double q = DailyFactorFor(0.5, 100);
    // Doubles just below 1 lie about 1.1e-16 apart, so the tolerance allows roughly nine steps of
    // rounding.
    EXPECT_NEAR(q, 0.99309249543703593, 1e-15);
}

} // namespace
} // namespace kv
