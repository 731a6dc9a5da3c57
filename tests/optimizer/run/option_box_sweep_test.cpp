// Every number box of the five option screens, its feature switched on, with a negative
// value, 0, 1, a fraction and a very large value, typed through the box's own handlers and
// from a saved parameter file, then Start on a tiny run: either the run goes on without a
// run-time error, or Start refuses before the first evaluation and names the box, its
// screen and the values that work. The boxes come from the screens' design tables.
#include "option_box_cases.h"

namespace kv {
namespace {

using namespace test;

const std::vector<std::string> SweptValues = {"-7", "0", "1", "2.5", "99999"};

// What went wrong with one case, "" when nothing did.
std::string SweepOne(const SweptBox& box, const std::string& value, Route route,
                     const fs::path& folder) {
    return TryTexts(
        {{box.screen, box.key, value}},
        [&box](OptionScreens& s) { SwitchOn(OptionScreenForm(s, box.screen), box.switches); },
        route, folder);
}

struct OptionBoxSweep : ::testing::TestWithParam<Route> {
    fs::path folder = fs::temp_directory_path() / CaseFolder();
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
};

TEST_P(OptionBoxSweep, EveryNumberBoxRunsOrIsRefusedBeforeTheRun) {
    const std::vector<SweptBox> boxes = NumberBoxes();
    ASSERT_GT(boxes.size(), 150u);
    int failures = 0;
    for (const SweptBox& box : boxes) {
        for (const std::string& value : SweptValues) {
            const std::string problem = SweepOne(box, value, GetParam(), folder);
            if (problem.empty()) continue;
            ++failures;
            ADD_FAILURE() << "screen " << box.screen << " " << box.key << " = " << value << ": "
                          << problem;
        }
    }
    EXPECT_EQ(failures, 0);
}

INSTANTIATE_TEST_SUITE_P(Routes, OptionBoxSweep,
                         ::testing::Values(Route::Typed, Route::ParameterFile),
                         [](const auto& info) {
                             return info.param == Route::Typed ? "Typed" : "ParameterFile";
                         });

} // namespace
} // namespace kv
