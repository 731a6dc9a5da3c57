// Numbers as a person may type them anywhere in a double's range and past it, for the random
// sweeps of the screens' boxes.
#pragma once

#include <cstdio>
#include <random>
#include <string>

namespace kv::test {

/// A number a person may type anywhere in a double's range and past it: a random sign,
/// mantissa and exponent; now and then a signed zero, a number by a 16-bit end or a small
/// whole number.
inline std::string RandomNumberText(std::mt19937& rng) {
    std::uniform_int_distribution<int> shape(0, 9);
    std::uniform_int_distribution<int> exponent(-330, 330);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    const char* sign = std::bernoulli_distribution(0.5)(rng) ? "-" : "";
    switch (shape(rng)) {
    case 0:
        return std::string(sign) + "0";
    case 1:
        return std::string(sign) +
               std::to_string(std::uniform_int_distribution<int>(32760, 32775)(rng));
    case 2:
        return std::string(sign) + std::to_string(std::uniform_int_distribution<int>(0, 400)(rng));
    default: {
        char text[64];
        std::snprintf(text, sizeof text, "%s%.6gE%d", sign, mantissa(rng), exponent(rng));
        return text;
    }
    }
}

} // namespace kv::test
