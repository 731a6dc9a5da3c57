// Printed documents compared line by line with reference text files in
// tests/fixtures/reports. Each printed line is a line of the file, a page break a line
// holding only a form feed. KV_REGENERATE_REPORTS=1 rewrites the references from the
// printout instead: only for a deliberate change of a report, checked by reading the diff.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace kv::testing_reports {

using Document = std::vector<std::vector<std::string>>;

/// The document's lines, a "\f" line between pages.
inline std::vector<std::string> DocumentLines(const Document& doc) {
    std::vector<std::string> lines;
    for (std::size_t p = 0; p < doc.size(); ++p) {
        if (p > 0) lines.push_back("\f");
        lines.insert(lines.end(), doc[p].begin(), doc[p].end());
    }
    return lines;
}

/// Replaces every `from` in the lines by `to` (a temporary path by its placeholder).
inline void Substitute(std::vector<std::string>& lines, const std::string& from,
                       const std::string& to) {
    for (auto& line : lines)
        for (auto at = line.find(from); !from.empty() && at != std::string::npos;
             at = line.find(from, at + to.size()))
            line.replace(at, from.size(), to);
}

/// Compares the document with tests/fixtures/reports/`name`, the temporary `path` standing
/// as `placeholder` in the reference.
inline void ExpectReference(const std::string& name, const Document& doc,
                            const std::string& path = {}, const std::string& placeholder = {}) {
    std::vector<std::string> actual = DocumentLines(doc);
    Substitute(actual, path, placeholder);
    const std::string file = std::string(KV_FIXTURES_DIR) + "/reports/" + name;
    const char* regenerate = std::getenv("KV_REGENERATE_REPORTS");
    if (regenerate && std::string(regenerate) == "1") {
        std::ofstream out(file, std::ios::binary);
        for (const auto& line : actual) out << line << '\n';
        ADD_FAILURE() << "reference rewritten: " << file;
        return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "missing reference " << file;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i)
        EXPECT_EQ(actual[i], expected[i]) << name << " line " << i + 1;
    EXPECT_EQ(actual.size(), expected.size()) << name << ": line count";
}

} // namespace kv::testing_reports
