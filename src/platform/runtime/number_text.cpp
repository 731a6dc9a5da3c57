#include "platform/runtime/number_text.h"

#include "platform/runtime/runtime_error.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace kv {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Reads a number at `pos`: sign, digits, ".", digits, exponent ("E"/"D"). Blanks, tabs and
// line feeds inside the number are skipped when `skipBlanks` is set (the lenient reading).
// Returns the plain text of the number read ("" when none) and moves `pos` past it.
std::string ScanNumber(std::string_view text, std::size_t& pos, bool skipBlanks) {
    auto skip = [&] {
        if (skipBlanks)
            while (pos < text.size() && IsBlank(text[pos])) ++pos;
    };
    std::string out;
    skip();
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        out += text[pos++];
        skip();
    }
    bool digits = false;
    while (pos < text.size() && IsDigit(text[pos])) {
        out += text[pos++];
        digits = true;
        skip();
    }
    if (pos < text.size() && text[pos] == '.') {
        out += text[pos++];
        skip();
        while (pos < text.size() && IsDigit(text[pos])) {
            out += text[pos++];
            digits = true;
            skip();
        }
    }
    if (!digits) return {};
    if (pos < text.size() &&
        (text[pos] == 'e' || text[pos] == 'E' || text[pos] == 'd' || text[pos] == 'D')) {
        // An exponent counts only when digits follow its letter (and sign).
        std::size_t p = pos + 1;
        auto skipAt = [&] {
            if (skipBlanks)
                while (p < text.size() && IsBlank(text[p])) ++p;
        };
        skipAt();
        std::string exponent = "e";
        if (p < text.size() && (text[p] == '+' || text[p] == '-')) {
            exponent += text[p++];
            skipAt();
        }
        if (p < text.size() && IsDigit(text[p])) {
            while (p < text.size() && IsDigit(text[p])) {
                exponent += text[p++];
                skipAt();
            }
            out += exponent;
            pos = p;
        }
    }
    return out;
}

double ToDouble(const std::string& plain) {
    // strtod is locale-dependent; from_chars always reads "." and never an initial "+".
    std::string_view s = plain;
    bool negative = false;
    if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
        negative = s[0] == '-';
        s.remove_prefix(1);
    }
    double value = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Too small reads 0; too large is an overflow.
        const auto e = plain.find('e');
        if (e != std::string::npos && plain.find('-', e) != std::string::npos) return 0.0;
        RaiseError(err::Overflow);
    }
    if (std::isinf(value)) RaiseError(err::Overflow);
    return negative ? -value : value;
}

// %G-style text with `digits` significant digits, upper-case exponent of at least two
// digits, no trailing zeros ("0.25", "1E-05", "1.5E+20"). -0 reads "0".
std::string GeneralDigits(double value, int digits) {
    if (value == 0.0) return "0";
    char buffer[64];
    const auto r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, r.ptr);
    for (char& c : text)
        if (c == 'e') c = 'E';
    return text;
}

std::string DropLeadingZero(std::string text) {
    // "0.25" -> ".25", "-0.25" -> "-.25"
    if (text.size() > 1 && text[0] == '0' && text[1] == '.') return text.substr(1);
    if (text.size() > 2 && text[0] == '-' && text[1] == '0' && text[2] == '.')
        return "-" + text.substr(2);
    return text;
}

std::string StrText(double value, int digits) {
    std::string text = DropLeadingZero(GeneralDigits(value, digits));
    return text[0] == '-' ? text : " " + text;
}

// A decimal magnitude: value = 0.d1d2d3... x 10^pointPos, digits without leading zeros
// (empty for zero). pointPos counts the digits before the decimal point.
struct Decimal {
    std::string digits;
    int pointPos = 0;
    bool negative = false;
};

Decimal ToDecimal(double value, int significant) {
    Decimal d;
    if (!std::isfinite(value)) RaiseError(err::Overflow);
    d.negative = std::signbit(value) && value != 0.0;
    if (value == 0.0) return d;
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                 std::chars_format::scientific, significant - 1);
    const std::string text(buffer, r.ptr); // "d.dddde+XX"
    const auto e = text.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (IsDigit(text[i])) d.digits += text[i];
    d.pointPos = std::atoi(text.c_str() + e + 1) + 1;
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    return d;
}

Decimal LongToDecimal(Long value) {
    Decimal d;
    d.negative = value < 0;
    if (value == 0) return d;
    std::string text = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    d.pointPos = static_cast<int>(text.size());
    while (!text.empty() && text.back() == '0') text.pop_back();
    d.digits = text;
    return d;
}

// Rounds the magnitude to `decimals` places, a half going away from zero.
void RoundDecimal(Decimal& d, int decimals) {
    const int keep = d.pointPos + decimals; // digits kept
    if (static_cast<int>(d.digits.size()) <= keep) return;
    if (keep < 0) {
        d.digits.clear();
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.pointPos;
        } else {
            ++d.digits[static_cast<std::size_t>(i)];
        }
    }
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.pointPos = 0;
}

// One section of a mask, split into what it prints.
struct MaskSection {
    std::string text;      // the section with quotes and escapes resolved to literal marks
    int intPlaces = 0;     // "0"/"#" before the point
    int intMinDigits = 0;  // integer digits always shown (from the first "0")
    int fracPlaces = 0;    // "0"/"#" after the point
    int fracMinDigits = 0; // decimals always shown (up to the last "0")
    bool hasPoint = false; // "." present
    bool percent = false;  // "%" present: value x 100
    bool grouping = false; // "," between integer placeholders: thousands separators
};

// Characters of a section after resolving quotes and backslashes: placeholders keep their
// meaning, every literal is stored with a leading '\x01' marker.
MaskSection ParseSection(std::string_view s) {
    MaskSection m;
    bool afterPoint = false;
    int firstZero = -1, lastFracZero = -1;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == '"') {
            for (++i; i < s.size() && s[i] != '"'; ++i) m.text += std::string{'\x01', s[i]};
        } else if (c == '\\' && i + 1 < s.size()) {
            m.text += std::string{'\x01', s[++i]};
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                if (c == '0') lastFracZero = m.fracPlaces;
                ++m.fracPlaces;
            } else {
                if (c == '0' && firstZero < 0) firstZero = m.intPlaces;
                ++m.intPlaces;
            }
            m.text += c;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
            m.hasPoint = true;
            m.text += c;
        } else if (c == ',' && !afterPoint && m.intPlaces > 0) {
            m.grouping = true; // shown between digit groups, not where it stands
        } else {
            if (c == '%') m.percent = true;
            m.text += std::string{'\x01', c};
        }
    }
    m.intMinDigits = firstZero < 0 ? 0 : m.intPlaces - firstZero;
    m.fracMinDigits = lastFracZero + 1;
    return m;
}

std::vector<std::string_view> SplitSections(std::string_view mask) {
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '"')
            quoted = !quoted;
        else if (mask[i] == '\\' && !quoted)
            ++i;
        else if (mask[i] == ';' && !quoted) {
            sections.push_back(mask.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(mask.substr(start));
    return sections;
}

std::string ApplySection(Decimal d, const MaskSection& m, bool showMinus) {
    if (m.percent && !d.digits.empty()) d.pointPos += 2;
    RoundDecimal(d, m.fracPlaces);

    // Integer and fraction digits of the rounded magnitude.
    std::string intDigits, fracDigits;
    for (int i = 0; i < d.pointPos; ++i)
        intDigits +=
            i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    for (int i = d.pointPos; i < static_cast<int>(d.digits.size()); ++i)
        if (i >= 0) fracDigits += d.digits[static_cast<std::size_t>(i)];
    if (d.pointPos < 0 && !d.digits.empty())
        fracDigits = std::string(static_cast<std::size_t>(-d.pointPos), '0') + d.digits;
    while (static_cast<int>(intDigits.size()) < m.intMinDigits) intDigits.insert(0, "0");
    while (static_cast<int>(fracDigits.size()) < m.fracMinDigits) fracDigits += '0';

    if (m.grouping) {
        std::string grouped;
        const int n = static_cast<int>(intDigits.size());
        for (int i = 0; i < n; ++i) {
            if (i > 0 && (n - i) % 3 == 0) grouped += ',';
            grouped += intDigits[static_cast<std::size_t>(i)];
        }
        intDigits = grouped;
    }

    // Integer digits fill the integer placeholders from the right; extra digits go in front
    // of the first placeholder.
    std::string out;
    const int intCount = static_cast<int>(intDigits.size());
    int intSeen = 0, fracSeen = 0;
    bool afterPoint = false;
    // Digits counted from the right: placeholder k (0-based from the left) takes the digit
    // at intCount - (intPlaces - k).
    for (std::size_t i = 0; i < m.text.size(); ++i) {
        const char c = m.text[i];
        if (c == '\x01') {
            out += m.text[++i];
        } else if (c == '.') {
            afterPoint = true;
            out += '.';
        } else if (!afterPoint) {
            const int index = intCount - (m.intPlaces - intSeen);
            if (intSeen == 0 && index > 0)
                out += intDigits.substr(0, static_cast<std::size_t>(index));
            if (index >= 0) out += intDigits[static_cast<std::size_t>(index)];
            ++intSeen;
        } else {
            if (fracSeen < static_cast<int>(fracDigits.size()))
                out += fracDigits[static_cast<std::size_t>(fracSeen)];
            ++fracSeen;
        }
    }
    if (m.intPlaces == 0 && intCount > 0) {
        // No integer placeholder: the integer digits stand before the point (or the end).
        const auto point = out.find('.');
        out.insert(point == std::string::npos ? out.size() : point, intDigits);
    }
    return showMinus ? "-" + out : out;
}

std::string FormatDecimal(const Decimal& d, std::string_view mask) {
    const auto sections = SplitSections(mask);
    const bool zero = d.digits.empty();
    if (zero && sections.size() >= 3 && !sections[2].empty())
        return ApplySection(d, ParseSection(sections[2]), false);
    if (d.negative && sections.size() >= 2 && !sections[1].empty())
        return ApplySection(d, ParseSection(sections[1]), false);
    // A negative value keeps its "-" even when it rounds to zero ("-0.000").
    return ApplySection(d, ParseSection(sections[0]), d.negative);
}

} // namespace

double Val(std::string_view text) {
    std::size_t pos = 0;
    const std::string plain = ScanNumber(text, pos, true);
    return plain.empty() ? 0.0 : ToDouble(plain);
}

double StrictNumber(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsBlank(text[begin])) ++begin;
    while (end > begin && IsBlank(text[end - 1])) --end;
    const std::string_view trimmed = text.substr(begin, end - begin);
    std::size_t pos = 0;
    const std::string plain = ScanNumber(trimmed, pos, false);
    if (plain.empty() || pos != trimmed.size()) RaiseError(err::TypeMismatch);
    return ToDouble(plain);
}

std::string Str(double value) {
    return StrText(value, 15);
}
std::string StrSingle(Single value) {
    return StrText(value, 7);
}

std::string GeneralText(double value) {
    return GeneralDigits(value, 15);
}
std::string GeneralTextSingle(Single value) {
    return GeneralDigits(value, 7);
}

std::string GeneralTextSingleExact(Single value) {
    return GeneralTextSingleWhere(value, [value](double v) { return Single(v) == value; });
}

std::string GeneralTextSingleWhere(Single value, const std::function<bool(double)>& savesBack) {
    if (!std::isfinite(value)) return GeneralTextSingle(value);
    for (int digits = 7; digits < 9; ++digits) {
        std::string text = GeneralDigits(value, digits);
        double back = 0;
        std::from_chars(text.data(), text.data() + text.size(), back);
        if (savesBack(back)) return text;
    }
    return GeneralDigits(value, 9);
}

std::string FormatMask(double value, std::string_view mask) {
    return FormatDecimal(ToDecimal(value, 15), mask);
}

std::string FormatMask(Single value, std::string_view mask) {
    return FormatDecimal(ToDecimal(value, 7), mask);
}

std::string FormatMask(Long value, std::string_view mask) {
    return FormatDecimal(LongToDecimal(value), mask);
}

std::string FieldText(std::string_view text, int width) {
    std::string out(text.substr(0, static_cast<std::size_t>(width < 0 ? 0 : width)));
    out.resize(static_cast<std::size_t>(width < 0 ? 0 : width), ' ');
    return out;
}

std::string NumberFieldText(std::string_view number, int width) {
    if (width <= 0) return {};
    const auto w = static_cast<std::size_t>(width);
    const std::size_t whole = std::min(number.find('.'), number.size());
    if (whole <= w) return FieldText(number, width);
    const bool negative = !number.empty() && number.front() == '-';
    // Leading zeros of a "0" mask are not worth a cut digit: "005" in 2 is "5 ", not "00".
    const std::size_t sign = negative ? 1 : 0;
    std::size_t zeros = 0;
    while (sign + zeros + 1 < whole && number[sign + zeros] == '0') ++zeros;
    if (whole - zeros <= w)
        return FieldText(
            std::string(number.substr(0, sign)) + std::string(number.substr(sign + zeros)), width);
    // Cutting into the whole part would leave a number ten or more times smaller.
    if (negative) return width == 1 ? "0" : "-" + std::string(w - 1, '9');
    return std::string(w, '9');
}

std::string ColumnText(std::string_view text, int width) {
    const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
    if (text.size() >= w) return std::string(text);
    return std::string(w - text.size(), ' ') + std::string(text);
}

} // namespace kv
