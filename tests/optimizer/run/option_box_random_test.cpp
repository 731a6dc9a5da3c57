// Random texts in the number boxes of the five option screens, as a person could type them
// or a parameter file could hold them: empty, blanks around, letters, a number followed by
// letters, comma decimals, signs, fractions, magnitudes across and beyond the 16- and 32-bit
// edges, a lowest and highest pair in either order, under random switches of all five screens,
// strategies included (of the box's own screen only with KV_ALL_SCREENS=0). Each case either runs
// on a tiny market until it breeds, or Start refuses before the first evaluation naming the box's
// screen; none ends in a run-time error, a message at every evaluation, or silence. KV_SEED repeats
// a run, KV_RANDOM_RUNS lengthens it.
#include "option_box_random.h"
#include "random_seeds.h"

namespace kv {
namespace {

using namespace test;

struct OptionBoxRandom : ::testing::Test {
    fs::path folder = fs::temp_directory_path() / CaseFolder();
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_F(OptionBoxRandom, EveryTextRunsOrIsRefusedBeforeTheRun) {
    for (const unsigned seed : RandomSeeds({20261216u})) {
        std::cout << "KV_SEED=" << seed << (AllScreens() ? "" : " KV_ALL_SCREENS=0") << std::endl;
        std::mt19937 rng(seed);
        const std::vector<SweptBox> boxes = NumberBoxes();
        ASSERT_GT(boxes.size(), 150u);
        const int runs = RandomRuns(300);
        int failures = 0;
        for (int i = 0; i < runs; ++i) {
            const SweptBox& box =
                boxes[std::uniform_int_distribution<std::size_t>(0, boxes.size() - 1)(rng)];
            std::vector<BoxText> texts = {{box.screen, box.key, RandomText(rng)}};
            // Its partner of a lowest/highest pair, in either order.
            for (const OptionBoxLimit& limit : OptionBoxLimits()) {
                if (limit.screen != box.screen || limit.keys.size() != 2) continue;
                const auto at = std::find(limit.keys.begin(), limit.keys.end(), box.key);
                if (at == limit.keys.end()) continue;
                texts.push_back(
                    {box.screen, limit.keys[at == limit.keys.begin() ? 1 : 0], RandomText(rng)});
                break;
            }
            const unsigned switches = rng();
            const Route route = rng() % 2 ? Route::Typed : Route::ParameterFile;
            std::string problem, shown;
            try {
                problem = TryTexts(
                    texts,
                    [&](OptionScreens& s) {
                        RandomSwitches(s, box.screen, box.switches, switches);
                        shown = SwitchesShown(s);
                    },
                    route, folder);
            } catch (const RuntimeError& e) {
                problem = "threw " + std::to_string(e.Number()) + " " + e.Description();
            } catch (const std::exception& e) {
                problem = std::string("threw ") + e.what();
            } catch (...) {
                problem = "threw";
            }
            if (problem.empty()) continue;
            ++failures;
            std::string said;
            for (const BoxText& t : texts) said += " " + t.key + "=\"" + t.text + "\"";
            ADD_FAILURE() << "case " << i << " screen " << box.screen << said
                          << (route == Route::Typed ? " typed" : " from a file") << ": " << problem
                          << "\n  switches on:" << shown;
        }
        EXPECT_EQ(failures, 0) << "KV_SEED=" << seed;
    }
}

} // namespace
} // namespace kv
