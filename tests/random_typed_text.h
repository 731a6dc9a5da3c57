// Texts a person may type or paste into a box whose text a file keeps (a description, a
// title, a symbol, a path): the characters an item syntax gives a meaning to (quotes,
// commas, blanks, tabs) mixed with letters and any other byte, Latin-1 letters included.
#pragma once

#include <random>
#include <string>

namespace kv::test {

/// A text of up to `longest` characters, drawn mostly from those a file's item syntax reads
/// as its own, then from letters and from every byte but NUL and the line breaks, which no
/// box of one line keeps.
inline std::string RandomTypedText(std::mt19937& rng, int longest = 40) {
    static const std::string telling = "\"\",, \t\t'x";
    std::uniform_int_distribution<int> length(0, longest);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<std::size_t> pick(0, telling.size() - 1);
    std::uniform_int_distribution<int> letter('a', 'z');
    std::uniform_int_distribution<int> byte(1, 255);
    std::string text;
    for (int n = length(rng); n > 0; --n) {
        const int k = kind(rng);
        if (k < 5) {
            text += telling[pick(rng)];
        } else if (k < 8) {
            text += static_cast<char>(letter(rng));
        } else {
            char c = '\r';
            while (c == '\r' || c == '\n') c = static_cast<char>(byte(rng));
            text += c;
        }
    }
    return text;
}

} // namespace kv::test
