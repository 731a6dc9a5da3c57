// Day serials from 30 December 1899, weekdays, the two date formats and typed dates.
#include "platform/runtime/date_serial.h"
#include "platform/runtime/runtime_error.h"

#include <gtest/gtest.h>

namespace kv {
namespace {

// Pins down the day count that has 30 December 1899 as 0, in both directions, and the texts made
// from it and read into it. Known serials anchor the count, and a sweep over two centuries then
// shows that DateSerial and SerialToYmd undo each other. The format and parse tests build on those
// serials. Weekdays run from 1 for Sunday to 7 for Saturday.
struct SerialCase {
    int year, month, day;
    Long serial;
    int weekday;
};

TEST(DateSerial, KnownSerialsAndWeekdays) {
    const SerialCase cases[] = {
        {1899, 12, 30, 0, 7},                            // Saturday, the start of the count
        {1899, 12, 31, 1, 1},                            // Sunday
        {1900, 1, 1, 2, 2},                              // Monday
        {1900, 2, 28, 60, 4},                            // 1900 is no leap year
        {1900, 3, 1, 61, 5},     {1990, 1, 1, 32874, 2}, // Monday
        {1990, 1, 5, 32878, 6},                          // Friday
        {2000, 1, 1, 36526, 7},                          // Saturday
        {2000, 2, 29, 36585, 3},                         // a leap day: 31 + 28 days after 1 January
        {2000, 3, 1, 36586, 4},  {1899, 12, 29, -1, 6},
    };
    // Serial -1 lies before the start of the count and must still give a weekday from 1 to 7: 6,
    // one below the 7 of serial 0.
    for (const auto& c : cases) {
        EXPECT_EQ(DateSerial(c.year, c.month, c.day), c.serial)
            << c.year << "-" << c.month << "-" << c.day;
        EXPECT_EQ(Weekday(c.serial), c.weekday) << c.serial;
        const Ymd back = SerialToYmd(c.serial);
        EXPECT_EQ(back.year, c.year);
        EXPECT_EQ(back.month, c.month);
        EXPECT_EQ(back.day, c.day);
    }
}

// Month 0 is the December before and month -11 lies twelve months before month 1, so 1990 becomes
// January 1989. Day 0 is the last day of the month before.
TEST(DateSerial, MonthsAndDaysCarryOver) {
    EXPECT_EQ(DateSerial(1990, 13, 1), DateSerial(1991, 1, 1));
    EXPECT_EQ(DateSerial(1990, 0, 1), DateSerial(1989, 12, 1));
    EXPECT_EQ(DateSerial(1990, -11, 1), DateSerial(1989, 1, 1));
    EXPECT_EQ(DateSerial(1990, 3, 0), DateSerial(1990, 2, 28));
    EXPECT_EQ(DateSerial(1990, 1, 32), DateSerial(1990, 2, 1));
    EXPECT_EQ(DateSerial(1900, 2, 29), DateSerial(1900, 3, 1));
}

// ASSERT stops at the first wrong day; EXPECT could report more than 73,000. The range holds 1900
// and 2100, which are no leap years, and 2000, which is one.
TEST(DateSerial, RoundTripsEveryDayOverTwoCenturies) {
    for (Long s = DateSerial(1900, 1, 1); s <= DateSerial(2100, 12, 31); ++s) {
        const Ymd d = SerialToYmd(s);
        ASSERT_EQ(DateSerial(d.year, d.month, d.day), s);
        ASSERT_EQ(SerialYear(s), d.year);
        ASSERT_EQ(SerialMonth(s), d.month);
        ASSERT_EQ(SerialDay(s), d.day);
        ASSERT_EQ(Weekday(s + 7), Weekday(s));
    }
}

TEST(FormatDate, TheTwoFormats) {
    EXPECT_EQ(FormatDate(32878, "mm/dd/yyyy"), "01/05/1990");
    EXPECT_EQ(FormatDate(32878, "mm/dd/yy"), "01/05/90");
    EXPECT_EQ(FormatDate(DateSerial(2005, 3, 7), "mm/dd/yy"), "03/07/05");
    EXPECT_EQ(FormatDate(DateSerial(2012, 12, 31), "mm/dd/yyyy"), "12/31/2012");
    // ADD_FAILURE is reached when the call returns normally, so a format that is quietly accepted
    // fails the test.
    try {
        FormatDate(0, "dd.mm.yyyy");
        ADD_FAILURE() << "an unknown format must raise";
    } catch (const RuntimeError& e) {
        EXPECT_EQ(e.Number(), err::InvalidProcedureCall);
    }
}

struct ParseCase {
    const char* text;
    bool ok;
    Long serial;
};

// Two-digit years split at 30: 29 is read as 2029 and 30 as 1930. Both separators must be the
// same, and a leading four-digit year switches the order to year, month, day.
TEST(ParseDateText, TypedDates) {
    const Long jan5 = DateSerial(1990, 1, 5);
    const ParseCase cases[] = {
        {"01/05/1990", true, jan5},
        {"1/5/1990", true, jan5},
        {" 1/5/1990 ", true, jan5},
        {"1/5/90", true, jan5},
        {"1/5/05", true, DateSerial(2005, 1, 5)},
        {"1/5/29", true, DateSerial(2029, 1, 5)},
        {"1/5/30", true, DateSerial(1930, 1, 5)},
        {"1-5-1990", true, jan5},
        {"1990-01-05", true, jan5},
        {"2/29/2000", true, DateSerial(2000, 2, 29)},
        {"2/29/2001", false, 0},
        {"13/1/1990", false, 0},
        {"0/1/1990", false, 0},
        {"1/32/1990", false, 0},
        {"1/0/1990", false, 0},
        {"abc", false, 0},
        {"", false, 0},
        {"1/5", false, 0},
        {"1/5/1990x", false, 0},
        {"1/5-1990", false, 0},
        {"1//1990", false, 0},
        {"1/5/19900", false, 0},
    };
    for (const auto& c : cases) {
        // The start value is no serial of the table, so finding it again after a refused text
        // proves that the parser left the output alone.
        Long serial = -12345;
        EXPECT_EQ(ParseDateText(c.text, &serial), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(serial, c.ok ? c.serial : -12345) << '"' << c.text << '"';
        EXPECT_EQ(IsDateText(c.text), c.ok) << '"' << c.text << '"';
    }
}

} // namespace
} // namespace kv
