/*
 * Converts between calendar dates, day serials counted from 30 December 1899, and date text. Dates
 * pass through a day count from 1970-01-01, which SerialEpochOffset shifts to and from serials.
 * DateSerial lets months and days out of range carry over, while ParseDateText refuses them before
 * calling it. The year, month, day and formatting functions all go through SerialToYmd.
 */
#include "platform/runtime/date_serial.h"

#include "platform/runtime/runtime_error.h"

#include <cctype>
#include <vector>

namespace kv {
namespace {

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant, "chrono-Compatible
// Low-Level Date Algorithms").
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    y -= m <= 2;
    // Rounds down for negative years too: year -1 gives (-1 - 399) / 400 = -1, keeping yoe within
    // 0 to 399.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 2000-03-01, era is 5 and doe is 0, so the result is 5 * 146097 - 719468 = 11017.
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Inverse of DaysFromCivil: 11017 becomes 730485, which is era 5 with doe 0, and so 2000-03-01.
Ymd CivilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of doe first, so that dividing by 365 gives a year from 0 to 399.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return Ymd{static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// 1899-12-30 is 25569 days before 1970-01-01.
constexpr long long SerialEpochOffset = 25569;

// The month must be 1 to 12, as it indexes the table. February has 28 days in 1900 and 29 in 2000.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::string TwoDigits(int n) {
    return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
}

} // namespace

Long DateSerial(int year, int month, int day) {
    long long y = year;
    long long m0 = static_cast<long long>(month) - 1;
    // Carries whole years out of the month, rounding down: month 13 of 2023 is January 2024, and
    // month 0 gives m0 = -1, December of the year before.
    y += m0 >= 0 ? m0 / 12 : (m0 - 11) / 12;
    m0 = ((m0 % 12) + 12) % 12;
    // The day is added to the serial of the month's first, so it may be zero or run past the
    // month's end: 2024, 3, 0 is 29 February 2024.
    const long long serial = DaysFromCivil(y, static_cast<unsigned>(m0 + 1), 1) +
                             SerialEpochOffset + (static_cast<long long>(day) - 1);
    if (serial < -2147483648LL || serial > 2147483647LL) RaiseError(err::Overflow);
    return static_cast<Long>(serial);
}

Ymd SerialToYmd(Long serial) {
    // The offset is a long long, so the subtraction cannot overflow even for the lowest serial.
    return CivilFromDays(serial - SerialEpochOffset);
}

int SerialYear(Long serial) {
    return SerialToYmd(serial).year;
}
int SerialMonth(Long serial) {
    return SerialToYmd(serial).month;
}
int SerialDay(Long serial) {
    return SerialToYmd(serial).day;
}

int Weekday(Long serial) {
    // Serial 0, 30 December 1899, was a Saturday (7).
    const long long r = ((static_cast<long long>(serial) + 6) % 7 + 7) % 7;
    // Sunday is 1: serial 1 gives (1 + 6) % 7 = 0, then 1. The second modulo above keeps serials
    // before the epoch in range, so -8 gives 5, then 6, a Friday.
    return static_cast<int>(r) + 1;
}

std::string FormatDate(Long serial, std::string_view format) {
    const Ymd date = SerialToYmd(serial);
    std::string text = TwoDigits(date.month) + "/" + TwoDigits(date.day) + "/";
    if (format == "mm/dd/yyyy") {
        const int y = date.year;
        return text + TwoDigits(y / 100) + TwoDigits(y % 100);
    }
    if (format == "mm/dd/yy") return text + TwoDigits(date.year % 100);
    RaiseError(err::InvalidProcedureCall);
}

// On failure `*serial` is left as it was; a null `serial` only checks the text.
bool ParseDateText(std::string_view text, Long* serial) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '\t')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    text = text.substr(begin, end - begin);
    if (text.empty()) return false;

    // Three groups of digits separated by one kind of separator.
    char separator = 0;
    // Each separator opens a new part, so a doubled or trailing one leaves an empty part, which is
    // refused below.
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            parts.back() += c;
        } else if (c == '/' || c == '-') {
            if (separator != 0 && c != separator) return false;
            separator = c;
            parts.emplace_back();
        } else {
            return false;
        }
    }
    if (parts.size() != 3) return false;
    // The limit of four digits also keeps std::stoi within range.
    for (const auto& p : parts)
        if (p.empty() || p.size() > 4) return false;

    int year, month, day;
    std::size_t yearDigits;
    if (parts[0].size() == 4) { // ISO yyyy-mm-dd
        if (separator != '-') return false;
        year = std::stoi(parts[0]);
        month = std::stoi(parts[1]);
        day = std::stoi(parts[2]);
        yearDigits = 4;
    } else {
        if (parts[0].size() > 2 || parts[1].size() > 2) return false;
        month = std::stoi(parts[0]);
        day = std::stoi(parts[1]);
        year = std::stoi(parts[2]);
        yearDigits = parts[2].size();
    }
    // One or two digits get a century: 29 becomes 2029 and 30 becomes 1930.
    if (yearDigits <= 2) year += year < 30 ? 2000 : 1900;
    // A four-digit 0099 got no century and is refused. The month is tested before DaysInMonth uses
    // it.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 ||
        day > DaysInMonth(year, month))
        return false;
    if (serial) *serial = DateSerial(year, month, day);
    return true;
}

bool IsDateText(std::string_view text) {
    return ParseDateText(text, nullptr);
}

} // namespace kv
