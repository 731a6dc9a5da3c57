// Texts kept as items of a text file: how each reader's rules split a file, and any text,
// written as an item among others, read back as that one text with the others where they
// were.
#include "platform/runtime/written_items.h"

#include "random_seeds.h"
#include "random_typed_text.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace kv {
namespace {

// The rules of the signal files and of the batch lists.
constexpr ItemRules Signal{" \t", true, false};
constexpr ItemRules Batch{" ", false, true};

TEST(WrittenItems, QuotedItemsDoubleTheirQuotes) {
    const struct {
        const char* text;
        const char* item;
    } cases[] = {
        {"", "\"\""},
        {"314m", "\"314m\""},
        {"314Q \"q\", x, \"y\"", "\"314Q \"\"q\"\", x, \"\"y\"\"\""},
        {"\"", "\"\"\"\""},
        {"a\r\nb", "\"ab\""}, // an item lies on one line
    };
    for (const auto& c : cases) EXPECT_EQ(QuotedItem(c.text), c.item) << c.text;
}

TEST(WrittenItems, ABareTextKeepsItsBytesWhereItReadsBack) {
    const struct {
        const char* text;
        const char* signal;
        const char* batch;
    } cases[] = {
        {"/k/a.dft", "/k/a.dft", "/k/a.dft"},
        {"a b", "a b", "a b"},
        {"a,b", "\"a,b\"", "\"a,b\""},
        {"a\"b", "\"a\"\"b\"", "\"a\"\"b\""},
        {" a", "\" a\"", "\" a\""},
        {"a ", "\"a \"", "a "},    // the batch list keeps trailing blanks
        {"\ta", "\"\ta\"", "\ta"}, // and a leading tab
        {"", "\"\"", ""},          // an empty line is an item in a batch list only
        {"\xE9t\xE9", "\xE9t\xE9", "\xE9t\xE9"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemText(c.text, Signal), c.signal) << c.text;
        EXPECT_EQ(ItemText(c.text, Batch), c.batch) << c.text;
    }
}

TEST(WrittenItems, ReadersSplitByTheirRules) {
    const struct {
        const char* text;
        std::vector<std::string> signal;
        std::vector<std::string> batch;
    } cases[] = {
        {"\"314a, b\"\r\nB,09/01/1988\r\n  S , 3/9/00\r\n\r\n",
         {"314a, b", "B", "09/01/1988", "S", "3/9/00"},
         {"314a, b", "B", "09/01/1988", "S ", "3/9/00", ""}},
        {"\"a \"\"b\"\", c\",d", {"a \"b\", c", "d"}, {"a \"b\", c", "d"}},
        {"\"x\" tail,z", {"x", "z"}, {"x", "z"}},
        // A file written before whose quoted text ended in a quote: the item ends with its
        // line, and the next line is read as ever.
        {"\"314a\"\"\r\nB,1", {"314a\"", "B", "1"}, {"314a\"", "B", "1"}},
        {"\"open\r\nx", {"open", "x"}, {"open", "x"}},
        {"a,\r\n\tb", {"a", "b"}, {"a", "", "\tb"}},
        {"a,   ", {"a"}, {"a"}},
        {"a\nb\rc\r\n", {"a", "b", "c"}, {"a", "b", "c"}},
        {"", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SplitItems(c.text, Signal), c.signal) << c.text;
        EXPECT_EQ(SplitItems(c.text, Batch), c.batch) << c.text;
    }
}

// Lines of a few items each, every item a random text written as the file's writer writes
// it (always quoted, or bare where it reads back), read back by the reader of those rules.
TEST(WrittenItems, AnyTextReadsBackAsItselfAmongOthers) {
    const struct {
        const char* name;
        ItemRules rules;
        bool alwaysQuoted;
    } files[] = {{"signal", Signal, true}, {"batch", Batch, false}, {"batch", Batch, true}};
    for (unsigned seed : test::RandomSeedsFrom({1u, 2u, 3u, 85u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        std::mt19937 rng(seed);
        for (const auto& f : files) {
            for (int run = 0; run < test::RandomRuns(50); ++run) {
                std::vector<std::string> texts;
                std::string file;
                for (int line = std::uniform_int_distribution<int>(1, 3)(rng); line > 0; --line) {
                    for (int n = std::uniform_int_distribution<int>(1, 3)(rng); n > 0; --n) {
                        texts.push_back(test::RandomTypedText(rng));
                        file += f.alwaysQuoted ? QuotedItem(texts.back())
                                               : ItemText(texts.back(), f.rules);
                        file += n > 1 ? "," : "\r\n";
                    }
                }
                ASSERT_EQ(SplitItems(file, f.rules), texts) << f.name << ": " << file;
            }
        }
    }
}

} // namespace
} // namespace kv
