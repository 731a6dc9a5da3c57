// Calendar dates as whole-day serials counted from 30 December 1899 (serial 0).
#pragma once

#include "platform/runtime/types.h"

#include <string>
#include <string_view>

namespace kv {

/// A calendar date split into its parts.
struct Ymd {
    int year = 1899; ///< full year (1990)
    int month = 12;  ///< 1..12
    int day = 30;    ///< 1..31
};

/// The serial of a date; months and days outside their range carry over as in the classic
/// DateSerial (month 13 is January of the next year, day 0 the last day of the month before).
Long DateSerial(int year, int month, int day);

/// The calendar date of a serial.
Ymd SerialToYmd(Long serial);

/// The year of a serial.
int SerialYear(Long serial);
/// The month (1..12) of a serial.
int SerialMonth(Long serial);
/// The day of the month (1..31) of a serial.
int SerialDay(Long serial);

/// Day of the week: Sunday = 1 .. Saturday = 7.
int Weekday(Long serial);

/// Weekday numbers returned by Weekday.
namespace weekday {
constexpr int Sunday = 1;   ///< first day of the week
constexpr int Monday = 2;   ///< the classic vbMonday
constexpr int Friday = 6;   ///< the classic vbFriday
constexpr int Saturday = 7; ///< last day of the week
} // namespace weekday

/// The date as "mm/dd/yyyy" or "mm/dd/yy" (the only two formats the program uses); error 5
/// for any other format.
std::string FormatDate(Long serial, std::string_view format);

/// Reads a typed date: "m/d/yyyy", "mm/dd/yyyy", "m/d/yy" (two-digit years 30..99 are 19xx,
/// 00..29 are 20xx), blanks around it ignored; also "m-d-yyyy" and ISO "yyyy-mm-dd".
/// Returns false, leaving `serial` alone, when the text is not a valid date.
bool ParseDateText(std::string_view text, Long* serial);

/// True when the text reads as a date (the classic IsDate for the forms above).
bool IsDateText(std::string_view text);

} // namespace kv
