// Whole-run outputs compared with committed reference files in
// tests/fixtures/regression/<scenario>/. Record files are compared byte for byte, text
// files line by line. KV_REGENERATE_REFERENCES=1 rewrites the references from the run
// instead: only for a deliberate change of the results, checked by reading the diff.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kv::regression {

/// The reference folder of one scenario.
inline std::filesystem::path ReferenceFolder(const std::string& scenario) {
    return std::filesystem::path(KV_FIXTURES_DIR) / "regression" / scenario;
}

/// True when the references are to be rewritten rather than compared.
inline bool Regenerating() {
    const char* regenerate = std::getenv("KV_REGENERATE_REFERENCES");
    return regenerate && std::string(regenerate) == "1";
}

/// Writes `bytes` as the reference and fails the test, so a rewrite is never silent.
inline void Rewrite(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    ADD_FAILURE() << "reference rewritten: " << file;
}

inline std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Compares the record file `actual` (fixed-width records of `recordSize` bytes) with the
/// reference `scenario`/`name`; a difference names its record and byte.
inline void ExpectSameRecords(const std::string& scenario, const std::string& name,
                              const std::filesystem::path& actual, std::size_t recordSize) {
    const std::filesystem::path file = ReferenceFolder(scenario) / name;
    ASSERT_TRUE(std::filesystem::exists(actual)) << "the run wrote no " << name;
    const std::string bytes = ReadAll(actual);
    if (Regenerating()) return Rewrite(file, bytes);
    ASSERT_TRUE(std::filesystem::exists(file)) << "missing reference " << file;
    const std::string expected = ReadAll(file);
    const std::size_t common = std::min(bytes.size(), expected.size());
    const auto diff = std::mismatch(bytes.begin(), bytes.begin() + common, expected.begin());
    if (diff.first != bytes.begin() + common) {
        const std::size_t at = diff.first - bytes.begin();
        const std::size_t record = at / recordSize;
        ADD_FAILURE() << scenario << "/" << name << ": record " << record + 1 << " byte "
                      << at % recordSize + 1
                      << " differs\n  actual:   " << bytes.substr(record * recordSize, recordSize)
                      << "\n  expected: " << expected.substr(record * recordSize, recordSize);
    }
    EXPECT_EQ(bytes.size(), expected.size()) << scenario << "/" << name << ": size";
}

/// Compares `lines` with the text reference `scenario`/`name`, line by line.
inline void ExpectSameLines(const std::string& scenario, const std::string& name,
                            const std::vector<std::string>& lines) {
    const std::filesystem::path file = ReferenceFolder(scenario) / name;
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    if (Regenerating()) return Rewrite(file, text);
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "missing reference " << file;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);) expected.push_back(line);
    const std::size_t common = std::min(expected.size(), lines.size());
    for (std::size_t i = 0; i < common; ++i)
        EXPECT_EQ(lines[i], expected[i]) << scenario << "/" << name << " line " << i + 1;
    EXPECT_EQ(lines.size(), expected.size()) << scenario << "/" << name << ": line count";
}

/// The lines of a text file, without their line ends ("\r\n" or "\n").
inline std::vector<std::string> FileLines(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

} // namespace kv::regression
