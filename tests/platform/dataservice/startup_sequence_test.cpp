// The program's start-up and list filling, call by call, on a folder whose index is missing.
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/ft_status.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(StartupSequence, OpenRebuildDirectoryCalendarAndIssueLines) {
    testing::TempFolder temp;
    const auto folder = temp.CopyFixture("no_symbols");
    DataService service(FolderSource(folder));

    // Open; -4 asks for the rebuild first.
    Long status = service.FTopen();
    ASSERT_EQ(status, ftstatus::BadSymbols);
    status = service.FTrebuildSymbols();
    ASSERT_EQ(status, ftstatus::Ok);

    // The data directory: a buffer of blanks, trimmed, its last character dropped.
    std::string buffer(static_cast<std::size_t>(service.FTgetPathSize()), ' ');
    ASSERT_EQ(service.FTgetFTDir(buffer), ftstatus::Ok);
    std::string t = buffer.substr(0, buffer.find_last_not_of(' ') + 1);
    const std::string dataDirectory = t.substr(0, t.size() - 1);
    EXPECT_EQ(dataDirectory, std::filesystem::absolute(folder).lexically_normal().string());

    // The calendar: SP-CP's six days.
    const Integer maxDays = service.FTgetMaxDays();
    const Integer numDays = service.FTgetMaxNumDays();
    ASSERT_EQ(maxDays, 6);
    ASSERT_EQ(numDays, 6);
    std::vector<Long> dateTable(static_cast<std::size_t>(maxDays) + 1, 0);
    for (Long i = 1; i <= maxDays; ++i) dateTable[i] = service.FTgetJulian(i);
    EXPECT_EQ(dateTable, (std::vector<Long>{0, 45293, 45294, 45295, 45296, 45299, 45300}));

    // The issue lines of the fund lists: symbol buffer (padded to 6 when shorter), then the
    // first 40 characters of the name buffer; the rebuilt index names each issue by symbol.
    std::string symbol(static_cast<std::size_t>(service.FTgetSymSize()), ' ');
    std::string name(static_cast<std::size_t>(service.FTgetNameSize()), ' ');
    std::vector<std::string> lines;
    const Long walk = service.FTgetIssueIter();
    while (service.FTissueNext(walk, symbol) != 0) {
        ASSERT_EQ(service.FTgetIssueName(symbol, name), ftstatus::Ok);
        std::string line = symbol;
        if (line.size() < 6) line.resize(6, ' ');
        lines.push_back(line + name.substr(0, 40));
    }
    service.FTcloseIssueIter(walk);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "LATE    LATE" + std::string(36, ' '));
    EXPECT_EQ(lines[1], "SP-CP   SP-CP" + std::string(35, ' '));
    // A symbol of 5 or fewer characters stays readable as the line's first 5 characters.
    EXPECT_EQ(service.FTgetStartDateBySym(lines[1].substr(0, 5)), 1);
    EXPECT_EQ(service.FTgetStartDateBySym(lines[0].substr(0, 5)), 5);

    service.FTclose();
}

} // namespace
} // namespace kv
