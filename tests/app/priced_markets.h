// Generated markets whose price files are written from formulas: flat indexes and funds,
// flat stretches, identical funds, prices at either end of what the price reader accepts,
// gains and losses that double or halve a price day after day. Each file of a generated
// demo folder (funds, indexes, the money-market fund) is rewritten by its shape.
#pragma once

#include "../../bench/generated_folder.h"
#include "app/shaped_markets.h"

#include "platform/dataservice/price_csv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kv::test {

/// What a price file of the market is.
enum class PricedKind { Fund, Index, MoneyMarket };

/// The price of file `n` of its kind on its k-th date; nothing keeps the generated price.
using PriceShape = std::function<std::optional<double>(PricedKind kind, int n, int k)>;

/// The dearest and cheapest prices the reader accepts, with room for the text's rounding.
inline double DearestPrice() {
    return MaxUsablePrice * (1 - 1e-6);
}
inline double CheapestPrice() {
    return static_cast<double>(MinUsablePrice) * (1 + 1e-6);
}

/// `price` held inside what the reader accepts.
inline double Accepted(double price) {
    return std::clamp(price, CheapestPrice(), DearestPrice());
}

namespace priced {

using shaped::Dates;

inline std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

} // namespace priced

/// A demo folder of `funds` funds over `days` trading days, each price file rewritten by
/// `shape`.
inline std::unique_ptr<bench::GeneratedFolder>
MakePricedMarket(int funds, int days, const PriceShape& shape, unsigned seed = 7301) {
    DemoDataOptions options;
    options.fundCount = funds;
    options.dayCount = days;
    options.seed = seed;
    auto folder = std::make_unique<bench::GeneratedFolder>("priced-market", options);
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder->Path() / "issues"))
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    int counts[3] = {0, 0, 0};
    for (const std::filesystem::path& file : files) {
        const std::string symbol = file.stem().string();
        const PricedKind kind = symbol == DemoMoneyMarket               ? PricedKind::MoneyMarket
                                : symbol.find('-') != std::string::npos ? PricedKind::Index
                                                                        : PricedKind::Fund;
        const int n = counts[static_cast<int>(kind)]++;
        const std::vector<std::string> lines = priced::Lines(file);
        std::ofstream out(file, std::ios::trunc);
        out << "Date,Price\n";
        for (std::size_t k = 1; k < lines.size(); ++k) {
            if (lines[k].empty()) continue;
            const std::optional<double> price = shape(kind, n, static_cast<int>(k - 1));
            if (!price) {
                out << lines[k] << "\n";
                continue;
            }
            char text[40];
            std::snprintf(text, sizeof text, "%.9g", Accepted(*price));
            out << lines[k].substr(0, lines[k].find(',')) << "," << text << "\n";
        }
    }
    return folder;
}

} // namespace kv::test
