// Generated markets whose funds are reshaped to the edges of a ranking's arithmetic: few
// funds, funds whose draw-downs are all alike (the spread between them is a rounding residue),
// and one fund with one large draw-down among many quiet ones (its z-score passes 3).
#pragma once

#include "../../bench/generated_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace kv::test {

enum class MarketShape { FewFunds, EqualDrawDowns, OneLargeDrawDown };

inline const char* ShapeName(MarketShape s) {
    switch (s) {
    case MarketShape::FewFunds:
        return "few funds";
    case MarketShape::EqualDrawDowns:
        return "equal draw-downs";
    default:
        return "one large draw-down";
    }
}

namespace shaped {

// The price file's lines of a generated fund: no index, not the money-market fund.
inline std::vector<std::filesystem::path> FundFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(folder / "issues")) {
        const std::string symbol = e.path().stem().string();
        if (bench::IsDemoFundLine(symbol)) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::vector<std::string> Dates(const std::filesystem::path& file) {
    std::vector<std::string> dates;
    std::ifstream in(file);
    std::string line;
    std::getline(in, line); // the header
    while (std::getline(in, line))
        if (!line.empty()) dates.push_back(line.substr(0, line.find(',')));
    return dates;
}

// Writes `dates` with price(k) for the k-th of them.
template <class Price>
void Write(const std::filesystem::path& file, const std::vector<std::string>& dates, Price price) {
    std::ofstream out(file, std::ios::trunc);
    out << "Date,Price\n";
    char text[32];
    for (std::size_t k = 0; k < dates.size(); ++k) {
        std::snprintf(text, sizeof text, "%.4f", price(static_cast<int>(k)));
        out << dates[k] << "," << text << "\n";
    }
}

} // namespace shaped

/// A generated market of 700 days in `shape`.
inline std::unique_ptr<bench::GeneratedFolder> MakeShapedMarket(MarketShape shape) {
    DemoDataOptions options;
    options.fundCount = shape == MarketShape::FewFunds         ? 2
                        : shape == MarketShape::EqualDrawDowns ? 12
                                                               : 14;
    options.dayCount = 700;
    options.seed = 9177 + static_cast<int>(shape);
    auto folder = std::make_unique<bench::GeneratedFolder>("shaped-market", options);
    const auto files = shaped::FundFiles(folder->Path());
    const std::vector<std::string> dates = shaped::Dates(files.front());
    // A wave with falls in it that every fund follows: each has the same relative draw-downs
    // whatever its price level.
    const auto wave = [](int k) {
        return 20.0 * (1 + 0.3 * std::sin(k / 23.0)) * (k % 97 < 9 ? 0.93 : 1.0) *
               std::pow(1.0004, k);
    };
    for (std::size_t f = 0; f < files.size(); ++f) {
        const double n = static_cast<double>(f);
        if (shape == MarketShape::EqualDrawDowns) {
            shaped::Write(files[f], dates, [&](int k) { return wave(k) * (1 + 0.37 * n); });
        } else if (shape == MarketShape::OneLargeDrawDown) {
            // Quiet funds that rise a little, and one that falls by 95 % and recovers.
            shaped::Write(files[f], dates, [&](int k) {
                double p = (10 + n) * std::pow(1.0002 + 0.00001 * n, k) *
                           (1 + 0.002 * std::sin(k / 5.0 + n));
                if (f == 0 && k >= 200 && k < 320)
                    p *= k < 260 ? 1 - 0.95 * (k - 199) / 60.0 : 0.05 + 0.95 * (k - 259) / 60.0;
                return p;
            });
        }
    }
    return folder;
}

/// The market of `shape`, made once per program.
inline const bench::GeneratedFolder& ShapedMarket(MarketShape shape) {
    static const auto few = MakeShapedMarket(MarketShape::FewFunds);
    static const auto equal = MakeShapedMarket(MarketShape::EqualDrawDowns);
    static const auto large = MakeShapedMarket(MarketShape::OneLargeDrawDown);
    return shape == MarketShape::FewFunds         ? *few
           : shape == MarketShape::EqualDrawDowns ? *equal
                                                  : *large;
}

} // namespace kv::test
