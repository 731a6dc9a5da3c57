// The rules the option screens share: reading a box as a number, the symbol text the data
// service is asked for, the floor of 1 and the folders under the data directory.
#include "optimizer/settings/opt_screen_rules.h"

#include "optimizer/settings/box_number.h"
#include "platform/controls/text_box.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kv {
namespace {

TEST(BoxNumber, ReadsTheLeadingNumberLeniently) {
    TextBox box(nullptr, "box");
    struct Case {
        const char* text;
        double number;
    };
    for (const Case& c : {Case{"", 0}, Case{"abc", 0}, Case{"  40", 40}, Case{"40days", 40},
                          Case{".25", 0.25}, Case{"-5", -5}, Case{"2.0", 2}, Case{"1E+3", 1000}}) {
        box.SetText(c.text);
        EXPECT_DOUBLE_EQ(BoxNumber(box), c.number) << c.text;
    }
    // A number beyond a double is huge, never a run-time error.
    box.SetText("1E+999");
    EXPECT_GT(BoxNumber(box), 1e300);
    box.SetText("-1E+999");
    EXPECT_LT(BoxNumber(box), -1e300);
}

TEST(OptScreenRules, SymbolsAreTrimmedAndUpperCasedWithoutTouchingTheBox) {
    TextBox box(nullptr, "box");
    box.SetText("  sp-cp ");
    EXPECT_EQ(SymbolOf(box), "SP-CP");
    EXPECT_EQ(box.Text(), "  sp-cp ");
    box.SetText("   ");
    EXPECT_EQ(SymbolOf(box), "");
}

TEST(OptScreenRules, FloorOfOne) {
    TextBox box(nullptr, "box");
    for (auto [typed, kept] : {std::pair{"0", "1"},
                               {"0.5", "1"},
                               {"-2", "1"},
                               {"x", "1"},
                               {"1", "1"},
                               {"1.5", "1.5"},
                               {"30", "30"}}) {
        box.SetText(typed);
        FloorAtOne(box);
        EXPECT_EQ(box.Text(), kept) << typed;
    }
}

TEST(OptScreenRules, SubfoldersAreFoundWhateverTheirCase) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "kv_opt_rules_test";
    fs::remove_all(root);
    fs::create_directories(root / "USERDEF");
    EXPECT_EQ(DataSubfolder(root.string(), "userdef"), (root / "USERDEF").string());
    EXPECT_EQ(DataSubfolder(root.string(), "sig"), (root / "sig").string());
    EXPECT_EQ(DataSubfolder("  " + root.string() + " ", "userdef"), (root / "USERDEF").string());
    EXPECT_EQ(DataSubfolder("", "sig"), "sig");
    fs::remove_all(root);
}

} // namespace
} // namespace kv
