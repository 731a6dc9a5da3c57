#include "platform/dataservice/price_csv.h"

#include "platform/dataservice/csv_fields.h"
#include "platform/runtime/date_serial.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <numeric>
#include <sstream>

namespace kv {

namespace {

constexpr int FirstYear = 1900;
constexpr int LastYear = 2199;

/// Reads the two date shapes of price files, remembering each date it has checked so that
/// a file of thousands of lines does not ask the calendar again for every line.
class CsvDateReader {
public:
    CsvDateReader() : known_(std::make_unique<std::array<Long, Slots>>()) { known_->fill(0); }

    /// What a date text is.
    enum Kind {
        Dated,       ///< a real date of the years read: `serial` holds it
        NoDate,      ///< neither shape
        YearOutside, ///< the shape of a date, with a year before FirstYear or after LastYear
        NoSuchDay    ///< the shape of a date of the years read, on no day the calendar has
    };

    /// The serial of a yyyy-mm-dd or m/d/yyyy text.
    Kind Read(std::string_view text, Long& serial) {
        int y = 0, m = 0, d = 0;
        if (!Split(text, y, m, d)) return NoDate;
        if (y < FirstYear || y > LastYear) return YearOutside;
        if (m < 1 || m > 12 || d < 1 || d > 31) return NoSuchDay;
        Long& slot = (*known_)[((y - FirstYear) * 12 + (m - 1)) * 31 + (d - 1)];
        if (slot == 0) {
            const Long s = DateSerial(y, m, d);
            const Ymd back = SerialToYmd(s);
            slot = (back.year == y && back.month == m && back.day == d) ? s : -1;
        }
        if (slot < 0) return NoSuchDay;
        serial = slot;
        return Dated;
    }

private:
    static constexpr int Slots = (LastYear - FirstYear + 1) * 12 * 31;

    static bool Number(std::string_view text, int minDigits, int maxDigits, int& value) {
        if (text.size() < static_cast<std::size_t>(minDigits) ||
            text.size() > static_cast<std::size_t>(maxDigits))
            return false;
        value = 0;
        for (char c : text) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        return true;
    }

    static bool Split(std::string_view text, int& y, int& m, int& d) {
        const std::size_t dash1 = text.find('-');
        if (dash1 != std::string_view::npos) {
            const std::size_t dash2 = text.find('-', dash1 + 1);
            if (dash2 == std::string_view::npos) return false;
            return Number(text.substr(0, dash1), 4, 4, y) &&
                   Number(text.substr(dash1 + 1, dash2 - dash1 - 1), 1, 2, m) &&
                   Number(text.substr(dash2 + 1), 1, 2, d);
        }
        const std::size_t slash1 = text.find('/');
        if (slash1 == std::string_view::npos) return false;
        const std::size_t slash2 = text.find('/', slash1 + 1);
        if (slash2 == std::string_view::npos) return false;
        return Number(text.substr(0, slash1), 1, 2, m) &&
               Number(text.substr(slash1 + 1, slash2 - slash1 - 1), 1, 2, d) &&
               Number(text.substr(slash2 + 1), 4, 4, y);
    }

    std::unique_ptr<std::array<Long, Slots>> known_;
};

std::string LineProblem(std::size_t lineNo, std::string_view what) {
    return "line " + std::to_string(lineNo) + ": " + std::string(what);
}

bool IsMissingPrice(std::string_view text) {
    const std::string upper = UpperAscii(text);
    return upper.empty() || upper == "NULL" || upper == "NAN" || upper == "N/A" || upper == "NA";
}

/// Reads a price text; false unless the whole text is a finite number.
bool ReadPrice(std::string_view text, double& value) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

int FindColumn(const std::vector<std::string>& header, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (UpperAscii(header[i]) == name) return static_cast<int>(i);
        }
    }
    return -1;
}

PriceFileResult Refuse(std::string problem) {
    PriceFileResult result;
    result.problem = std::move(problem);
    return result;
}

/// Names the lines of a date given more than once: "lines 3 and 9: the date 06/02/2004 is
/// given twice".
std::string GivenTwice(const std::vector<Long>& serials, const std::vector<std::size_t>& lineNos,
                       Long date) {
    std::vector<std::size_t> lines;
    for (std::size_t k = 0; k < serials.size(); ++k) {
        if (serials[k] == date) lines.push_back(lineNos[k]);
    }
    std::sort(lines.begin(), lines.end());
    std::string text = "lines ";
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (k > 0) text += k + 1 == lines.size() ? " and " : ", ";
        text += std::to_string(lines[k]);
    }
    text += ": the date " + FormatDate(date, "mm/dd/yyyy") + " is given ";
    return text + (lines.size() == 2 ? "twice" : std::to_string(lines.size()) + " times");
}

/// Why a file without a usable price has none: "no prices but on Saturdays and Sundays", ...
std::string NoPricesBut(const std::vector<LeftOutLine>& leftOut, bool afterToday) {
    bool weekend = false, yearOutside = false, noSuchDay = false;
    for (const LeftOutLine& line : leftOut) {
        yearOutside = yearOutside || line.why == YearOutsideWhy;
        noSuchDay = noSuchDay || line.why == NoSuchDayWhy;
        weekend = weekend || (line.why != YearOutsideWhy && line.date != 0 && IsWeekend(line.date));
    }
    std::vector<std::string> kinds;
    if (weekend) kinds.push_back(afterToday ? "on Saturdays, Sundays" : "on Saturdays and Sundays");
    if (afterToday) kinds.push_back("after today");
    if (yearOutside)
        kinds.push_back("in years outside " + std::to_string(FirstYear) + "-" +
                        std::to_string(LastYear));
    if (noSuchDay) kinds.push_back("on days that do not exist");
    if (kinds.empty()) return "no prices";
    std::string text = "no prices but ";
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        if (k > 0) text += k + 1 == kinds.size() ? " and " : ", ";
        text += kinds[k];
    }
    return text;
}

/// Why a file whose dates are on no day of the calendar more often than not is refused: they
/// are no slips but written some other way (13/01/2024, the day first).
std::string TooManyNoSuchDays(const std::vector<LeftOutLine>& leftOut, std::size_t realDates) {
    const auto first = std::find_if(leftOut.begin(), leftOut.end(), [](const LeftOutLine& line) {
        return line.why == NoSuchDayWhy;
    });
    const std::size_t count = static_cast<std::size_t>(std::count_if(
        first, leftOut.end(), [](const LeftOutLine& line) { return line.why == NoSuchDayWhy; }));
    std::string text = first->dateText + " is " + std::string(NoSuchDayWhy);
    if (count == 1) return LineProblem(first->lineNo, text);
    return LineProblem(first->lineNo, text + (count == 2 ? ", nor is " : ", nor are ") +
                                          std::to_string(count - 1) + " more of the file's " +
                                          std::to_string(count + realDates) +
                                          " dates, too many for slips: the dates are not written "
                                          "yyyy-mm-dd or mm/dd/yyyy");
}

} // namespace

bool IsWeekend(Long serial) {
    const int day = Weekday(serial);
    return day == weekday::Saturday || day == weekday::Sunday;
}

PriceFileResult ParsePriceCsv(std::string_view text, Long today) {
    // One reader per thread: what it remembers depends on the date alone.
    thread_local CsvDateReader dates;
    const std::vector<std::string_view> lines = SplitLines(text);
    std::vector<std::string> fields;
    int dateColumn = -1;
    int priceColumn = -1;
    std::vector<Long> serials;
    std::vector<Single> prices;
    std::vector<std::size_t> lineNos;
    std::vector<LeftOutLine> leftOut;
    Long todayFrom = std::numeric_limits<Long>::min();
    Long todayBefore = std::numeric_limits<Long>::max();
    std::size_t noSuchDays = 0; // priced lines dated on no day of the calendar
    std::size_t realDates = 0;  // priced lines dated on a real day
    serials.reserve(lines.size());
    prices.reserve(lines.size());
    lineNos.reserve(lines.size());

    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t lineNo = i + 1;
        if (TrimBlanks(lines[i]).empty()) continue;
        if (!SplitCsvLine(lines[i], fields)) return Refuse(LineProblem(lineNo, "unclosed quote"));

        if (dateColumn < 0) {
            // The first line decides the columns: a header names them, a data line does not.
            Long probe = 0;
            if (dates.Read(fields[0], probe) != CsvDateReader::NoDate) {
                if (fields.size() != 2) {
                    return Refuse(
                        LineProblem(lineNo, "no header line to tell which column holds the price"));
                }
                dateColumn = 0;
                priceColumn = 1;
            } else {
                dateColumn = FindColumn(fields, {"DATE"});
                if (dateColumn < 0) dateColumn = 0;
                priceColumn = FindColumn(
                    fields, {"ADJ CLOSE", "ADJ_CLOSE", "ADJCLOSE", "ADJUSTED CLOSE", "CLOSE"});
                if (priceColumn < 0 && fields.size() == 2) priceColumn = 1 - dateColumn;
                if (priceColumn < 0) priceColumn = FindColumn(fields, {"PRICE", "NAV", "VALUE"});
                if (priceColumn < 0) {
                    return Refuse(LineProblem(lineNo, "no price column in the header"));
                }
                continue;
            }
        }

        const std::size_t needed = static_cast<std::size_t>(std::max(dateColumn, priceColumn));
        if (fields.size() <= needed) return Refuse(LineProblem(lineNo, "too few columns"));
        Long serial = 0;
        const CsvDateReader::Kind dated = dates.Read(fields[dateColumn], serial);
        if (dated == CsvDateReader::NoDate) {
            return Refuse(LineProblem(lineNo, "date is not yyyy-mm-dd or mm/dd/yyyy"));
        }
        const std::string& priceText = fields[priceColumn];
        if (IsMissingPrice(priceText)) continue;
        // No day of the calendar: most likely a slip of the year, which costs its line alone.
        if (dated == CsvDateReader::YearOutside) {
            leftOut.push_back({lineNo, 0, std::string(YearOutsideWhy), fields[dateColumn]});
            continue;
        }
        // A slip of the month or the day costs its line alone too, while slips are few.
        if (dated == CsvDateReader::NoSuchDay) {
            leftOut.push_back({lineNo, 0, std::string(NoSuchDayWhy), fields[dateColumn]});
            ++noSuchDays;
            continue;
        }
        ++realDates;
        // A weekend date would add a day for every fund.
        if (IsWeekend(serial)) {
            leftOut.push_back({lineNo,
                               serial,
                               Weekday(serial) == weekday::Saturday ? "a Saturday" : "a Sunday",
                               {}});
            continue;
        }
        double value = 0;
        if (!ReadPrice(priceText, value)) {
            return Refuse(LineProblem(lineNo, "price is not a number"));
        }
        const Single price = static_cast<Single>(value);
        // A price beyond single precision would become infinity and overflow the run later.
        if (!std::isfinite(price)) return Refuse(LineProblem(lineNo, "price is too large"));
        if (!(value > 0)) return Refuse(LineProblem(lineNo, "price is not above 0"));
        // A finite but absurd price would overflow a later run far from this line.
        const auto absurd = [&](const char* what) {
            return Refuse(LineProblem(lineNo, "the price " + std::string(priceText) + " of " +
                                                  std::string(fields[dateColumn]) + what +
                                                  " any share is worth; please correct it"));
        };
        if (price < MinUsablePrice) return absurd(" is below 0.000001, less than");
        if (value > MaxUsablePrice) return absurd(" is above 100,000,000,000, more than");
        // A price dated after today cannot be known yet; which lines those are changes
        // with the day the file is read.
        if (serial > today) {
            todayBefore = std::min(todayBefore, serial);
        } else {
            todayFrom = std::max(todayFrom, serial);
        }
        serials.push_back(serial);
        prices.push_back(price);
        lineNos.push_back(lineNo);
    }
    if (2 * noSuchDays > realDates) return Refuse(TooManyNoSuchDays(leftOut, realDates));
    if (serials.empty()) return Refuse(NoPricesBut(leftOut, false));

    // Files come oldest first, sometimes newest first; anything else is sorted.
    const bool ascending = std::is_sorted(serials.begin(), serials.end());
    if (!ascending) {
        if (std::is_sorted(serials.rbegin(), serials.rend())) {
            std::reverse(serials.begin(), serials.end());
            std::reverse(prices.begin(), prices.end());
            std::reverse(lineNos.begin(), lineNos.end());
        } else {
            std::vector<std::size_t> order(serials.size());
            std::iota(order.begin(), order.end(), 0);
            std::stable_sort(order.begin(), order.end(),
                             [&](std::size_t a, std::size_t b) { return serials[a] < serials[b]; });
            std::vector<Long> sortedDates(order.size());
            std::vector<Single> sortedPrices(order.size());
            std::vector<std::size_t> sortedLines(order.size());
            for (std::size_t k = 0; k < order.size(); ++k) {
                sortedDates[k] = serials[order[k]];
                sortedPrices[k] = prices[order[k]];
                sortedLines[k] = lineNos[order[k]];
            }
            serials.swap(sortedDates);
            prices.swap(sortedPrices);
            lineNos.swap(sortedLines);
        }
    }
    const auto twice = std::adjacent_find(serials.begin(), serials.end());
    if (twice != serials.end()) return Refuse(GivenTwice(serials, lineNos, *twice));

    // The lines after today are the tail of the sorted dates: left out as after today, whatever
    // else they may be, as that is what a clock running behind makes of them.
    const std::size_t known = static_cast<std::size_t>(
        std::upper_bound(serials.begin(), serials.end(), today) - serials.begin());
    std::vector<Long> later(serials.begin() + static_cast<std::ptrdiff_t>(known), serials.end());
    for (std::size_t k = known; k < serials.size(); ++k)
        leftOut.push_back({lineNos[k], serials[k], std::string(AfterTodayWhy), {}});
    if (known == 0) {
        // Refused until the first of its days comes.
        PriceFileResult refused = Refuse(NoPricesBut(leftOut, true));
        SortByLine(leftOut);
        refused.leftOut = std::move(leftOut);
        refused.todayFrom = todayFrom;
        refused.todayBefore = todayBefore;
        refused.laterDates = std::move(later);
        return refused;
    }
    SortByLine(leftOut);

    PriceFileResult result;
    result.ok = true;
    result.series.dates = std::move(serials);
    result.series.prices = std::move(prices);
    result.lineNos = std::move(lineNos);
    result.leftOut = std::move(leftOut);
    result.todayFrom = todayFrom;
    result.todayBefore = todayBefore;
    result.laterDates = std::move(later);
    KeepDates(result, 0, known);
    return result;
}

void KeepDates(PriceFileResult& result, std::size_t first, std::size_t end) {
    const auto keep = [first, end](auto& values) {
        values.resize(end);
        values.erase(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(first));
    };
    keep(result.series.dates);
    keep(result.series.prices);
    keep(result.lineNos);
}

void KeepOnly(PriceFileResult& result, const std::vector<char>& keep) {
    const auto only = [&keep](auto& values) {
        std::size_t kept = 0;
        for (std::size_t k = 0; k < values.size(); ++k) {
            if (keep[k] != 0) values[kept++] = values[k];
        }
        values.resize(kept);
    };
    only(result.series.dates);
    only(result.series.prices);
    only(result.lineNos);
}

void SortByLine(std::vector<LeftOutLine>& lines) {
    std::sort(lines.begin(), lines.end(),
              [](const LeftOutLine& a, const LeftOutLine& b) { return a.lineNo < b.lineNo; });
}

std::vector<std::size_t> DateRunStarts(std::span<const Long> dates) {
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < dates.size(); ++k) {
        if (k == 0 || dates[k] - dates[k - 1] > MaxLoneDateGap) starts.push_back(k);
    }
    return starts;
}

PriceFileResult ReadPriceCsv(const std::filesystem::path& file, Long today) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Refuse("cannot be read");
    std::string text;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 0) return Refuse("cannot be read");
    if (static_cast<std::uintmax_t>(size) > MaxPriceFileBytes)
        return Refuse("the file holds " + std::to_string(size) +
                      " bytes, more than the 64 MB a daily price history can need");
    in.seekg(0, std::ios::beg);
    text.resize(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(text.data(), size)) return Refuse("cannot be read");
    return ParsePriceCsv(text, today);
}

} // namespace kv
