// The scripted stand-in answers what the test set up and logs each call.
#include "platform/dataservice/ft_status.h"
#include "platform/dataservice/scripted_data_service.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Builds the script both tests start from: a three-day calendar and two issues. Days count from 1,
// so each price list has four slots with slot 0 unused; LATE starts on day 3 and holds zeros
// before it. Each test changes its own copy.
ScriptedDataService TwoIssues() {
    ScriptedDataService s;
    s.calendar = {45293, 45294, 45295};
    s.issues.push_back({"SP-CP", "Broad Stock Composite Index", 1, {0, 100, 101, 102}, 0});
    s.issues.push_back({"LATE", "Latecomer Fund", 3, {0, 0, 0, 5.5f}, 0});
    return s;
}

TEST(ScriptedDataService, AnswersItsScript) {
    ScriptedDataService s = TwoIssues();
    s.openStatus = 7; // a positive status: open, as the real service never says
    EXPECT_EQ(s.FTopen(), 7);
    EXPECT_EQ(s.FTgetMaxDays(), 3);
    // Set apart from the calendar, which still holds three days.
    s.maxNumDaysAnswer = 2;
    EXPECT_EQ(s.FTgetMaxNumDays(), 2);
    s.failingDays = {2};
    EXPECT_EQ(s.FTgetJulian(1), 45293);
    EXPECT_EQ(s.FTgetJulian(2), ftstatus::OutOfBounds);
    // Sized for slot 0 plus three days; the 9s show that the call overwrites every slot.
    std::vector<Single> days(4, 9);
    EXPECT_EQ(s.FTgetIssue(" late ", days), ftstatus::Ok);
    EXPECT_EQ(days, (std::vector<Single>{0, 0, 0, 5.5f}));
    EXPECT_EQ(s.FTgetStartDateBySym("late"), 3);
    EXPECT_EQ(s.FTgetIssue("NOPE", days), ftstatus::NoSuchIssue);
    std::string dir(12, ' ');
    EXPECT_EQ(s.FTgetFTDir(dir), ftstatus::Ok);
    // The nine-character path is padded with blanks to the caller's 12, while the longer name
    // below is cut to its 10.
    EXPECT_EQ(dir, "/data/ft/   ");
    const Long walk = s.FTgetIssueIter();
    std::string sym(8, ' '), name(10, ' ');
    ASSERT_NE(s.FTissueNext(walk, sym), 0);
    EXPECT_EQ(sym, "SP-CP   ");
    EXPECT_EQ(s.FTgetIssueName(sym, name), ftstatus::Ok);
    EXPECT_EQ(name, "Broad Stoc");
    ASSERT_NE(s.FTissueNext(walk, sym), 0);
    EXPECT_EQ(s.FTissueNext(walk, sym), 0);
    EXPECT_EQ(s.calls.front(), "FTopen");
    // Entries count from 0 in call order, failed calls included, so a call added above the second
    // FTgetJulian shifts this index.
    EXPECT_EQ(s.calls[4], "FTgetJulian 2");
    EXPECT_EQ(s.calls.back(), "FTissueNext 1");
}

TEST(ScriptedDataService, ForcedFailures) {
    ScriptedDataService s = TwoIssues();
    s.openStatus = ftstatus::BadSymbols;
    s.rebuildStatus = ftstatus::BadSymbols;
    s.directoryStatus = ftstatus::GeneralFailure;
    s.issues[1].status = ftstatus::IssueCorrupt;
    EXPECT_EQ(s.FTopen(), ftstatus::BadSymbols);
    EXPECT_EQ(s.FTrebuildSymbols(), ftstatus::BadSymbols);
    std::string dir(6, ' ');
    EXPECT_EQ(s.FTgetFTDir(dir), ftstatus::GeneralFailure);
    // A failed directory call leaves the caller's blanks untouched, whereas a corrupt issue zeroes
    // the price buffer.
    EXPECT_EQ(dir, "      ");
    std::vector<Single> days(4, 9);
    EXPECT_EQ(s.FTgetIssue("LATE", days), ftstatus::IssueCorrupt);
    EXPECT_EQ(days, std::vector<Single>(4, 0));
}

} // namespace
} // namespace kv
