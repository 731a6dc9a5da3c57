// Replays saved inputs through a fuzz target without libFuzzer: every file named on the
// command line, or found in a folder named there, is given to LLVMFuzzerTestOneInput once. A
// folder that does not exist is passed over (a target may have no saved crashes yet), but
// replaying nothing at all fails.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    // A copy of its own, so that a read past the end is caught by a checker.
    std::vector<std::uint8_t> input(bytes.begin(), bytes.end());
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

} // namespace

int main(int argc, char** argv) {
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path given = argv[i];
        std::error_code ec;
        if (std::filesystem::is_directory(given, ec)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(given, ec)) {
                if (entry.is_regular_file(ec) && entry.path().filename() != "README.md")
                    files.push_back(entry.path());
            }
            std::sort(files.begin(), files.end());
            for (const auto& file : files) {
                Replay(file);
                ++replayed;
            }
        } else if (std::filesystem::is_regular_file(given, ec)) {
            Replay(given);
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // A target whose seeds went missing would pass without checking anything.
    return replayed > 0 ? 0 : 1;
}
