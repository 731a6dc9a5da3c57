// Thousands of mask and text cases checked against a reference made independently with Python's
// decimal module (tests/fixtures/runtime/make_*_cases.py), halves at every place.
#include "platform/runtime/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kv {
namespace {

// Compares the number texts with rows from two fixture files, whose comma-separated fields are a
// kind, a number, and then a mask with its text or two expected texts. Both tests skip empty lines
// and lines that start with #, read the number, pick the Single or the double function by the
// kind, and count the rows they checked.
TEST(FormatMask, MatchesTheDecimalReference) {
    std::ifstream in(std::string(KV_FIXTURES_DIR) + "/runtime/mask_cases.csv");
    ASSERT_TRUE(in) << "missing fixture mask_cases.csv";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> parts;
        std::stringstream fields(line);
        for (std::string part; std::getline(fields, part, ',');) parts.push_back(part);
        // A mask with a comma would split into a fifth part, and an empty last field would yield
        // no part at all, so the fixture can hold neither.
        ASSERT_EQ(parts.size(), 4u) << line;
        const std::string& text = parts[1];
        double value = 0;
        const auto r = std::from_chars(text.data(), text.data() + text.size(), value);
        ASSERT_EQ(r.ec, std::errc()) << line;
        // Kind "s" narrows the value to a Single, which selects the overload that rounds from
        // seven digits instead of fifteen.
        const std::string got = parts[0] == "s" ? FormatMask(static_cast<Single>(value), parts[2])
                                                : FormatMask(value, parts[2]);
        EXPECT_EQ(got, parts[3]) << line;
        ++checked;
    }
    // Without this count an empty or shortened fixture would pass with little or nothing compared.
    EXPECT_GT(checked, 2000);
}

TEST(Str, MatchesTheGeneralFormatReference) {
    std::ifstream in(std::string(KV_FIXTURES_DIR) + "/runtime/text_cases.csv");
    ASSERT_TRUE(in) << "missing fixture text_cases.csv";
    std::string line;
    int checked = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> parts;
        std::stringstream fields(line);
        for (std::string part; std::getline(fields, part, ',');) parts.push_back(part);
        ASSERT_EQ(parts.size(), 4u) << line;
        double value = 0;
        const auto r = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), value);
        ASSERT_EQ(r.ec, std::errc()) << line;
        // A row serves two functions: the third field is the general text and the fourth the Str
        // text of the same number.
        if (parts[0] == "s") {
            EXPECT_EQ(GeneralTextSingle(static_cast<Single>(value)), parts[2]) << line;
            EXPECT_EQ(StrSingle(static_cast<Single>(value)), parts[3]) << line;
        } else {
            EXPECT_EQ(GeneralText(value), parts[2]) << line;
            EXPECT_EQ(Str(value), parts[3]) << line;
        }
        ++checked;
    }
    EXPECT_GT(checked, 1500);
}

} // namespace
} // namespace kv
