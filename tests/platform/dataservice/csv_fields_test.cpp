// The symbol index's fields: any name written as a field reads back as itself, and a plain
// one keeps its bytes.
#include "platform/dataservice/csv_fields.h"

#include "random_seeds.h"
#include "random_typed_text.h"

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace kv {
namespace {

TEST(CsvFields, AnyNameReadsBackAsItself) {
    EXPECT_EQ(CsvField("Growth Fund"), "Growth Fund");
    EXPECT_EQ(CsvField("Q \"q\", x"), "\"Q \"\"q\"\", x\"");
    EXPECT_EQ(CsvField(" pad\t"), "\" pad\t\"");
    for (unsigned seed : test::RandomSeedsFrom({1u, 2u, 85u})) {
        std::cout << "KV_SEED=" << seed << "\n";
        SCOPED_TRACE("KV_SEED=" + std::to_string(seed));
        std::mt19937 rng(seed);
        for (int run = 0; run < test::RandomRuns(100); ++run) {
            const std::string symbol = test::RandomTypedText(rng, 8);
            const std::string name = test::RandomTypedText(rng);
            const std::string line = CsvField(symbol) + "," + CsvField(name);
            std::vector<std::string> fields;
            ASSERT_TRUE(SplitCsvLine(line, fields)) << line;
            EXPECT_EQ(fields, (std::vector<std::string>{symbol, name})) << line;
        }
    }
}

} // namespace
} // namespace kv
