// A temporary folder for one test, removed with everything in it at the end.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace kv::testing {

/// A fresh folder under the system's temp folder; removed when the object goes.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "kv-ds-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                           "-" + (info ? info->name() : "x");
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    /// The folder.
    const std::filesystem::path& Path() const { return path_; }

    /// A copy of a fixture folder of tests/fixtures/dataservice inside this folder.
    std::filesystem::path CopyFixture(std::string_view fixture) const {
        const std::filesystem::path from =
            std::filesystem::path(KV_FIXTURES_DIR) / "dataservice" / std::string(fixture);
        const std::filesystem::path to = path_ / std::string(fixture);
        std::filesystem::copy(from, to, std::filesystem::copy_options::recursive);
        return to;
    }

private:
    std::filesystem::path path_;
};

/// Writes a text file, creating its folder.
inline void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

/// The whole text of a file.
inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace kv::testing
