// Every call of the data service on the hand-made folder "basic", whose numbers are known:
// six trading days, 2024-01-02 .. 2024-01-09 (serials 45293..45300, no 6th/7th: a weekend).
#include "platform/dataservice/data_service.h"
#include "platform/dataservice/ft_status.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv {
namespace {

using testing::TempFolder;

// googletest makes a new object of this class for each test, so a test gets its own copy of the
// folder and its own open service. What one test closes, or leaves beside its copy of the data, is
// not there for the next.
class BasicFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The service was constructed on this path before anything lay there, so the copy has to
        // come before FTopen; opened the other way round it would answer NoDatabase. A failed
        // ASSERT in SetUp also keeps the test's body from running on a closed service.
        folder_ = temp_.CopyFixture("basic");
        ASSERT_EQ(service_.FTopen(), ftstatus::Ok);
    }

    /// The issue's prices for day indexes 0..6.
    std::vector<Single> Prices(std::string_view symbol, Long expectStatus = ftstatus::Ok) {
        // Seven elements are index 0 plus the six days. No expected value is -7, so an element the
        // service did not write shows up in the comparison.
        std::vector<Single> days(7, -7.0f);
        EXPECT_EQ(service_.FTgetIssue(symbol, days), expectStatus) << symbol;
        return days;
    }

    // Members are built in the order they are declared, and the two below take their paths from
    // this one, so it has to stay first.
    TempFolder temp_;
    std::filesystem::path folder_ = temp_.Path() / "basic";
    DataService service_{FolderSource(temp_.Path() / "basic")};
};

TEST_F(BasicFolder, CalendarIsTheUnionOfUsableFiles) {
    // BAD.csv's own dates (10 and 11 January) are not trading days: its file is unusable.
    EXPECT_EQ(service_.FTgetMaxDays(), 6);
    EXPECT_EQ(service_.FTgetMaxNumDays(), 6);
    const std::vector<Long> expected = {45293, 45294, 45295, 45296, 45299, 45300};
    // Day indexes start at 1 and the vector at 0, hence day - 1: day 5 is expected[4], 45299, the
    // Monday after the weekend.
    for (Long day = 1; day <= 6; ++day) {
        EXPECT_EQ(service_.FTgetJulian(day), expected[day - 1]) << day;
    }
    EXPECT_EQ(service_.FTgetJulian(0), ftstatus::OutOfBounds);
    EXPECT_EQ(service_.FTgetJulian(7), ftstatus::OutOfBounds);
    EXPECT_EQ(service_.FTgetJulian(-1), ftstatus::OutOfBounds);
}

TEST_F(BasicFolder, IssuePricesWithCarryForward) {
    // Element 0 belongs to no day and reads 0; the first trading day is element 1.
    EXPECT_EQ(Prices("SP-CP"), (std::vector<Single>{0, 100, 101, 102.5f, 101.25f, 103, 104}));
    // Adj Close column; 5 January missing from the file repeats 4 January's price.
    EXPECT_EQ(Prices("GROWA"), (std::vector<Single>{0, 0, 10.5f, 10.75f, 10.75f, 11, 11.25f}));
    // Prices are carried forward but not back: days 1 to 4 stay 0 until the first price, on day 5
    // (8 January).
    EXPECT_EQ(Prices("LATE"), (std::vector<Single>{0, 0, 0, 0, 0, 5.5f, 5.75f}));
    // Close column when there is no Adj Close.
    EXPECT_EQ(Prices("MMKT1"),
              (std::vector<Single>{0, 1.0f, 1.0001f, 1.0002f, 1.0003f, 1.0004f, 1.0005f}));
    // Newest-first file with three dates: each price holds until the next date.
    EXPECT_EQ(Prices("X"), (std::vector<Single>{0, 1, 1, 2, 2, 2, 3}));
    // A "null" day carries forward, and the last price runs on to the calendar's end.
    EXPECT_EQ(Prices("LONGSYMB"), (std::vector<Single>{0, 7, 7, 8, 8, 8, 8}));
}

TEST_F(BasicFolder, StartDayIsADayIndex) {
    // The start day is the index of the first element that holds a price in the lists above:
    // GROWA's {0, 0, 10.5, ...} gives 2.
    EXPECT_EQ(service_.FTgetStartDateBySym("SP-CP"), 1);
    EXPECT_EQ(service_.FTgetStartDateBySym("GROWA"), 2);
    EXPECT_EQ(service_.FTgetStartDateBySym("LATE"), 5);
    EXPECT_EQ(service_.FTgetStartDateBySym("X"), 1);
    // A failure comes back through the same return value as a day index, so a caller has to test
    // for the statuses before using it as an index.
    EXPECT_EQ(service_.FTgetStartDateBySym("BAD"), ftstatus::IssueCorrupt);
    EXPECT_EQ(service_.FTgetStartDateBySym("NOPE"), ftstatus::NoSuchIssue);
}

// The last day of an issue's own prices, also when the prices come from the cache.
TEST_F(BasicFolder, LastPriceDayIsTheFilesLastDate) {
    // The first pass sees what SetUp's open built from the files. Closing and opening at the end
    // of the pass makes the second one read the cache which that first open wrote.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open == 0 ? "built" : "from the cache");
        EXPECT_EQ(service_.LastPriceDayBySym("SP-CP"), 6);
        EXPECT_EQ(service_.LastPriceDayBySym("X"), 6);
        EXPECT_EQ(service_.LastPriceDayBySym("LONGSYMB"), 3); // 4 January, carried after
        EXPECT_EQ(service_.LastPriceDayBySym(" late"), 6);
        // Unlike the start day, this call has no failure status: an unusable issue, an unknown one
        // and a closed service give 0, which is no day index.
        EXPECT_EQ(service_.LastPriceDayBySym("BAD"), 0);
        EXPECT_EQ(service_.LastPriceDayBySym("NOPE"), 0);
        service_.FTclose();
        EXPECT_EQ(service_.LastPriceDayBySym("X"), 0);
        ASSERT_EQ(service_.FTopen(), ftstatus::Ok);
    }
}

TEST_F(BasicFolder, SymbolsAreTrimmedAndMatchedWithoutCase) {
    // Both calls also expect the status Ok, so two equal zero buffers from failed lookups could
    // not pass here.
    EXPECT_EQ(Prices("  growa "), Prices("GROWA"));
    EXPECT_EQ(Prices("sp-cp"), Prices("SP-CP"));
    EXPECT_EQ(service_.FTgetStartDateBySym(" Late"), 5);
    EXPECT_EQ(service_.FTisFTIssue("mmkt1"), -1);
    EXPECT_EQ(service_.FTisFTIssue("  x  "), -1);
    // The index spells "x" in lower case and still names X.csv.
    std::string name(40, ' ');
    EXPECT_EQ(service_.FTgetIssueName("X", name), ftstatus::Ok);
    EXPECT_EQ(name, "Xylo Single Letter Fund                 ");
}

TEST_F(BasicFolder, IsFtIssueAnswersMinusOneForKnownSymbols) {
    EXPECT_EQ(service_.FTisFTIssue("SP-CP"), -1);
    EXPECT_EQ(service_.FTisFTIssue("BAD"), -1); // held, though its prices are unusable
    EXPECT_EQ(service_.FTisFTIssue("NOPE"), 0);
    EXPECT_EQ(service_.FTisFTIssue(""), 0);
    EXPECT_EQ(service_.FTisFTIssue("   "), 0);
    // Ten characters, more than the symbol size of 8: it is answered as unknown and is not cut to
    // fit.
    EXPECT_EQ(service_.FTisFTIssue("TOOLONGSYM"), 0);
    EXPECT_EQ(service_.FTisFTIssue("README"), 0); // README.txt is not a price file
}

TEST_F(BasicFolder, UnknownAndCorruptIssuesLeaveAZeroBuffer) {
    // The filler has to be gone on failure too, so a caller who overlooks the status finds zeros
    // and not the prices of the issue it asked for before.
    EXPECT_EQ(Prices("NOPE", ftstatus::NoSuchIssue), std::vector<Single>(7, 0));
    EXPECT_EQ(Prices("BAD", ftstatus::IssueCorrupt), std::vector<Single>(7, 0));
    EXPECT_EQ(service_.IssueProblem("bad"), "line 3: price is not a number");
    EXPECT_EQ(service_.IssueProblem("SP-CP"), "");
}

TEST_F(BasicFolder, BufferOfOtherSizesIsNeverOverrun) {
    // The buffer's own length sets how much is written: four elements take index 0 and days 1 to
    // 3, and the status is still Ok.
    std::vector<Single> shortBuffer(4, -7.0f);
    EXPECT_EQ(service_.FTgetIssue("SP-CP", shortBuffer), ftstatus::Ok);
    EXPECT_EQ(shortBuffer, (std::vector<Single>{0, 100, 101, 102.5f}));
    // Past the calendar's end the elements are 0. Carrying forward stops at day 6, so 5.75 is not
    // repeated into elements 7 and 8.
    std::vector<Single> longBuffer(9, -7.0f);
    EXPECT_EQ(service_.FTgetIssue("LATE", longBuffer), ftstatus::Ok);
    EXPECT_EQ(longBuffer, (std::vector<Single>{0, 0, 0, 0, 0, 5.5f, 5.75f, 0, 0}));
    std::vector<Single> lateOnly(3, -7.0f); // ends before LATE's first day
    EXPECT_EQ(service_.FTgetIssue("LATE", lateOnly), ftstatus::Ok);
    EXPECT_EQ(lateOnly, (std::vector<Single>{0, 0, 0}));
}

TEST_F(BasicFolder, BufferSizes) {
    // The tests below size their buffers for symbols and for the folder by these calls, as a
    // caller would.
    EXPECT_EQ(service_.FTgetSymSize(), 8);
    EXPECT_EQ(service_.FTgetNameSize(), 40);
    EXPECT_EQ(service_.FTgetPathSize(), 4096);
}

TEST_F(BasicFolder, NamesAreBlankPaddedCutAndDefaulted) {
    // One lookup: the buffer's length going in, and the status and exact contents expected back,
    // trailing blanks included.
    struct Case {
        const char* symbol;
        std::size_t buffer;
        Long status;
        const char* name;
    };
    // The buffer's length decides whether a name is padded or cut. Being cut is no failure, nor is
    // a buffer of length 0; an unknown symbol leaves blanks for the whole length.
    const Case cases[] = {
        {"SP-CP", 40, 0, "Broad Stock Composite Index             "},
        {"GROWA", 40, 0, "Aldermoor Growth Allocation Fund Investo"}, // 47 characters cut
        {"MMKT1", 40, 0, "Cashwell Reserve Fund, Money Market     "}, // quoted comma
        {"LATE", 40, 0, "LATE                                    "},  // blank name: the symbol
        {"SP-CP", 10, 0, "Broad Stoc"},
        {"SP-CP", 0, 0, ""},
        {"NOPE", 12, ftstatus::NoSuchIssue, "            "},
    };
    for (const Case& c : cases) {
        std::string buffer(c.buffer, '#'); // whatever it held is rewritten whole
        EXPECT_EQ(service_.FTgetIssueName(c.symbol, buffer), c.status) << c.symbol;
        EXPECT_EQ(buffer, c.name) << c.symbol;
    }
}

TEST_F(BasicFolder, DirectoryIsFollowedByOneExtraCharacter) {
    std::string buffer(static_cast<std::size_t>(service_.FTgetPathSize()), ' ');
    ASSERT_EQ(service_.FTgetFTDir(buffer), ftstatus::Ok);
    EXPECT_EQ(buffer.size(), 4096u);
    // The service reports its folder absolute and normalized, so the expected text is put through
    // the same two steps.
    const std::string folder = std::filesystem::absolute(folder_).lexically_normal().string();
    EXPECT_EQ(buffer.substr(0, folder.size()), folder);
    EXPECT_EQ(buffer[folder.size()], '/');
    EXPECT_EQ(buffer.find_first_not_of(' ', folder.size() + 1), std::string::npos);
    // The start-up's reading: trim, then drop the last character.
    const std::size_t end = buffer.find_last_not_of(' ');
    // The last character that is not blank is the slash, and substr(0, end) takes what stands
    // before it. For "/a/b/   " end is 4, which leaves "/a/b". With the slash there, a blank at
    // the end of a folder's own name would survive the trimming.
    EXPECT_EQ(buffer.substr(0, end), folder);
    EXPECT_EQ(service_.DataFolder().string(), folder);
}

TEST_F(BasicFolder, DirectoryTooLongForTheBufferFails) {
    const std::string folder = service_.DataFolder().string();
    // The shortest buffer that works: the path and one more character for the slash.
    std::string exact(folder.size() + 1, '#');
    EXPECT_EQ(service_.FTgetFTDir(exact), ftstatus::Ok);
    EXPECT_EQ(exact, folder + "/");
    // One character less and the call fails with the buffer blanked; no shortened path is left
    // that could be taken for another folder.
    std::string tooShort(folder.size(), '#');
    EXPECT_EQ(service_.FTgetFTDir(tooShort), ftstatus::OutOfBounds);
    EXPECT_EQ(tooShort, std::string(folder.size(), ' '));
}

TEST_F(BasicFolder, IssueWalkInSymbolOrderWithShortAndLongSymbols) {
    const Long handle = service_.FTgetIssueIter();
    ASSERT_GT(handle, 0);
    std::string buffer(static_cast<std::size_t>(service_.FTgetSymSize()), ' ');
    std::vector<std::string> seen;
    while (service_.FTissueNext(handle, buffer) != 0) seen.push_back(buffer);
    // Each symbol rewrites the whole buffer: no tail of the 8-letter LONGSYMB stays behind.
    const std::vector<std::string> expected = {"BAD     ", "GROWA   ", "LATE    ", "LONGSYMB",
                                               "MMKT1   ", "SP-CP   ", "X       "};
    // BAD is part of the walk although its prices are unusable, in line with FTisFTIssue answering
    // -1 for it.
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(buffer, "        ");
    EXPECT_EQ(service_.FTissueNext(handle, buffer), 0); // stays over
    // Reaching the end does not give the handle up: it still has to be closed, and closing it then
    // succeeds.
    EXPECT_EQ(service_.FTcloseIssueIter(handle), ftstatus::Ok);
}

TEST_F(BasicFolder, WalksAreIndependentAndEndWithTheirHandle) {
    const Long a = service_.FTgetIssueIter();
    const Long b = service_.FTgetIssueIter();
    ASSERT_NE(a, b);
    std::string sa(8, ' '), sb(8, ' ');
    // The steps are uneven on purpose: two on a and one on b, so a position shared between the
    // walks would show in the symbols checked below.
    ASSERT_NE(service_.FTissueNext(a, sa), 0);
    ASSERT_NE(service_.FTissueNext(a, sa), 0);
    ASSERT_NE(service_.FTissueNext(b, sb), 0);
    EXPECT_EQ(sa, "GROWA   ");
    EXPECT_EQ(sb, "BAD     ");
    EXPECT_EQ(service_.FTcloseIssueIter(a), ftstatus::Ok);
    // A closed handle answers like a finished walk, with 0 and a blanked buffer; a second close of
    // it is what reports a failure.
    EXPECT_EQ(service_.FTissueNext(a, sa), 0);
    EXPECT_EQ(sa, "        ");
    EXPECT_EQ(service_.FTcloseIssueIter(a), ftstatus::GeneralFailure);
    // Closing a did not move b, which goes on from BAD to GROWA.
    EXPECT_NE(service_.FTissueNext(b, sb), 0);
    EXPECT_EQ(sb, "GROWA   ");
    // A shorter buffer than the symbol size gets the symbol cut.
    std::string tiny(3, ' ');
    EXPECT_NE(service_.FTissueNext(b, tiny), 0);
    EXPECT_EQ(tiny, "LAT");
}

TEST_F(BasicFolder, CloseEndsEverything) {
    // The walk is left open on purpose, to show that FTclose ends it as well.
    const Long walk = service_.FTgetIssueIter();
    service_.FTclose();
    EXPECT_FALSE(service_.IsOpen());
    std::string sym(8, ' ');
    EXPECT_EQ(service_.FTissueNext(walk, sym), 0);
    EXPECT_EQ(service_.FTgetMaxDays(), ftstatus::GeneralFailure);
    // This call has no failure status, so on a closed service a held symbol reads as not held.
    EXPECT_EQ(service_.FTisFTIssue("SP-CP"), 0);
    std::vector<Single> days(7, 5);
    EXPECT_EQ(service_.FTgetIssue("SP-CP", days), ftstatus::GeneralFailure);
    EXPECT_EQ(days, std::vector<Single>(7, 0));
    // and it opens again
    EXPECT_EQ(service_.FTopen(), ftstatus::Ok);
    EXPECT_EQ(service_.FTgetMaxDays(), 6);
}

TEST(DataServiceClosed, EveryCallFailsBeforeOpen) {
    // The fixture is used in place, without a copy, because this service is not opened and so
    // writes no cache beside it.
    DataService service(FolderSource(std::filesystem::path(KV_FIXTURES_DIR) / "dataservice/basic"));
    std::string buffer(20, 'z');
    std::vector<Single> days(3, 9);
    EXPECT_EQ(service.FTgetMaxDays(), ftstatus::GeneralFailure);
    EXPECT_EQ(service.FTgetMaxNumDays(), ftstatus::GeneralFailure);
    EXPECT_EQ(service.FTgetJulian(1), ftstatus::GeneralFailure);
    EXPECT_EQ(service.FTgetIssue("SP-CP", days), ftstatus::GeneralFailure);
    // Being closed does not excuse the calls from clearing the caller's buffers: the 9s become
    // zeros and, below, the z's become blanks.
    EXPECT_EQ(days, std::vector<Single>(3, 0));
    EXPECT_EQ(service.FTgetStartDateBySym("SP-CP"), ftstatus::GeneralFailure);
    EXPECT_EQ(service.FTisFTIssue("SP-CP"), 0);
    EXPECT_EQ(service.FTgetIssueName("SP-CP", buffer), ftstatus::GeneralFailure);
    EXPECT_EQ(buffer, std::string(20, ' '));
    EXPECT_EQ(service.FTgetFTDir(buffer), ftstatus::GeneralFailure);
    EXPECT_EQ(service.FTgetIssueIter(), ftstatus::GeneralFailure);
    // No walk was started, so 1 is a handle nobody was given; it reads as a walk that is over.
    EXPECT_EQ(service.FTissueNext(1, buffer), 0);
    service.FTclose(); // closing a closed service is harmless
}

TEST(DataServiceInstances, TwoServicesOnTwoFolders) {
    TempFolder temp;
    const auto basic = temp.CopyFixture("basic");
    const auto other = temp.Path() / "other";
    // Two dated lines under a header make a calendar of two days, which cannot be confused with
    // the six of the other folder.
    testing::WriteText(other / "issues" / "ONE.csv", "Date,Price\n2020-03-02,4\n2020-03-03,5\n");
    testing::WriteText(other / "symbols.csv", "Symbol,Name\nONE,Only One Fund\n");
    DataService a(FolderSource(basic));
    DataService b(FolderSource(other));
    ASSERT_EQ(a.FTopen(), ftstatus::Ok);
    ASSERT_EQ(b.FTopen(), ftstatus::Ok);
    EXPECT_EQ(a.FTgetMaxDays(), 6);
    EXPECT_EQ(b.FTgetMaxDays(), 2);
    EXPECT_EQ(b.FTgetJulian(1), 43892); // 2 March 2020
    EXPECT_EQ(a.FTisFTIssue("ONE"), 0);
    EXPECT_EQ(b.FTisFTIssue("ONE"), -1);
    // With a closed, b must still answer, which shows that the open state, the calendar and the
    // symbols belong to the instance.
    a.FTclose();
    EXPECT_EQ(b.FTgetStartDateBySym("one"), 1);
}

} // namespace
} // namespace kv
