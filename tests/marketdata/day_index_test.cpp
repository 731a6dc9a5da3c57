// The date box and its hidden day-index box, over the weekday calendar of the fixtures:
// day 1 is Monday 01/01/1990, day 5 Friday 01/05/1990, day 6 Monday 01/08/1990.
#include "marketdata/day_index.h"

#include "market_fixture.h"

#include "platform/controls/text_box.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

class DayIndex : public ::testing::Test {
protected:
    void SetUp() override {
        test::UseFixtureCalendar(market_, 20); // 01/01/1990 .. 01/26/1990
        dateBox_.Change = [this] { ++dateChanges_; };
    }

    MarketData market_;
    TextBox dateBox_{nullptr, "txtDayone"};
    TextBox indexBox_{nullptr, "txtDayone2"};
    int dateChanges_ = 0;
};

TEST_F(DayIndex, StepClampsToTheCalendarAndShowsTheDate) {
    struct Case {
        std::string index;
        Integer delta;
        std::string newIndex;
        std::string date;
    };
    const std::vector<Case> cases = {
        {"1", -1, "1", "01/01/1990"},     // stays on the first day
        {"3", 2, "5", "01/05/1990"},      // Friday
        {"5", 1, "6", "01/08/1990"},      // the next trading day is Monday
        {"19", 5, "20", "01/26/1990"},    // stays on NumDays
        {"7", 0, "7", "01/09/1990"},      // 0 only shows the date
        {"", 0, "1", "01/01/1990"},       // no number reads 0
        {"-40", 0, "1", "01/01/1990"},    // below 1
        {"99999", 0, "20", "01/26/1990"}, // far above NumDays
    };
    for (const auto& c : cases) {
        indexBox_.SetText(c.index);
        StepDayIndex(market_, dateBox_, indexBox_, c.delta);
        EXPECT_EQ(indexBox_.Text(), c.newIndex) << c.index << " " << c.delta;
        EXPECT_EQ(dateBox_.Text(), c.date) << c.index << " " << c.delta;
    }
}

TEST_F(DayIndex, TypedDatesBecomeDayIndexes) {
    struct Case {
        std::string typed;
        std::string index; // box after
        std::string date;  // date box after
    };
    const std::vector<Case> cases = {
        {"01/03/1990", "3", "01/03/1990"},  // a trading day: the box keeps the text
        {"1990-01-03", "3", "1990-01-03"},  // as typed, in another spelling
        {"01/06/1990", "6", "01/08/1990"},  // Saturday: the following Monday
        {"01/07/1990", "6", "01/08/1990"},  // Sunday
        {"12/29/1989", "1", "01/01/1990"},  // before the calendar
        {"01/01/1990", "1", "01/01/1990"},  // its first day
        {"01/26/1990", "20", "01/26/1990"}, // its last day
        {"02/14/1990", "20", "01/26/1990"}, // after NumDays
    };
    for (const auto& c : cases) {
        indexBox_.SetText("11");
        dateBox_.SetText(c.typed);
        ConvertDateTextToDayIndex(market_, dateBox_, indexBox_);
        EXPECT_EQ(indexBox_.Text(), c.index) << c.typed;
        EXPECT_EQ(dateBox_.Text(), c.date) << c.typed;
    }
}

TEST_F(DayIndex, ShortOrNonDateTextsChangeNothing) {
    // "1/5/1990" has 8 characters: left alone however readable; a 10-character text that
    // is no date keeps both boxes as they were.
    for (const std::string typed :
         {"1/5/1990", "01/0", "", "abcdefghij", "13/45/1990", "02/30/1990", "01/06/1990x"}) {
        indexBox_.SetText("11");
        dateBox_.SetText(typed);
        const int changesBefore = dateChanges_;
        ConvertDateTextToDayIndex(market_, dateBox_, indexBox_);
        EXPECT_EQ(indexBox_.Text(), "11") << typed;
        EXPECT_EQ(dateBox_.Text(), typed) << typed;
        EXPECT_EQ(dateChanges_, changesBefore) << typed;
    }
}

TEST_F(DayIndex, NumDaysBeforeTheCalendarsEndIsTheUpperClamp) {
    market_.NumDays = 10; // the calendar goes on, the data stop on day 10 (01/12/1990)
    indexBox_.SetText("15");
    StepDayIndex(market_, dateBox_, indexBox_, 0);
    EXPECT_EQ(indexBox_.Text(), "10");
    EXPECT_EQ(dateBox_.Text(), "01/12/1990");
    dateBox_.SetText("01/16/1990"); // day 12 in the calendar, after NumDays
    ConvertDateTextToDayIndex(market_, dateBox_, indexBox_);
    EXPECT_EQ(indexBox_.Text(), "10");
    EXPECT_EQ(dateBox_.Text(), "01/12/1990");
}

TEST_F(DayIndex, AnEmptyCalendarNeverReadsPastIt) {
    MarketData empty;
    indexBox_.SetText("4");
    dateBox_.SetText("01/03/1990");
    StepDayIndex(empty, dateBox_, indexBox_, 1); // clamped to NumDays, 0: no date to show
    EXPECT_EQ(indexBox_.Text(), "0");
    EXPECT_EQ(dateBox_.Text(), "01/03/1990");
    ConvertDateTextToDayIndex(empty, dateBox_, indexBox_);
    EXPECT_EQ(indexBox_.Text(), "0");
    EXPECT_EQ(dateBox_.Text(), "01/03/1990");
}

} // namespace
} // namespace kv
