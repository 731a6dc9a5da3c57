/*
 * Shortens a path for a narrow record field by making it relative to the program's folder, and
 * joins the two again on reading. StoredPath and ResolvedStoredPath share the test for foreign
 * paths, so neither rewrites one.
 */
#include "strategy/stored_paths.h"

#include "marketdata/fund_prices.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace kv {

namespace {

std::string TrimEnd(std::string s) {
    // For a text of blanks only, the search gives npos, and npos + 1 wraps to 0, so everything is
    // erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// A path written on another system ("C:\KELVDOR\TEST.SUM") is kept as it stands.
bool IsForeign(const std::string& path) {
    return path.find('\\') != std::string::npos ||
           (path.size() >= 2 && path[1] == ':' &&
            std::isalpha(static_cast<unsigned char>(path[0])));
}

} // namespace

bool IsStoredPathField(std::string_view field) {
    static constexpr std::array<std::string_view, 6> Paths{
        "SummaryPath", "DetailPath", "SignalPath", "FnuPath", "TradeSignalPath", "MakeSignalPath"};
    return std::find(Paths.begin(), Paths.end(), field) != Paths.end();
}

std::optional<std::string> StoredPath(const std::string& text, const std::string& programDirectory,
                                      int width) {
    const std::string path = TrimEnd(text);
    const auto fits = [width](const std::string& s) { return s.size() <= std::size_t(width); };
    if (fits(path)) return path;
    const std::string folder = TrimBlanks(programDirectory);
    if (folder.empty() || IsForeign(path)) return std::nullopt;
    const fs::path whole = fs::path(path).lexically_normal();
    if (!whole.is_absolute()) return std::nullopt;
    fs::path base = fs::path(folder).lexically_normal();
    // A closing slash leaves an empty last part, which would upset the relative path below.
    if (!base.has_filename()) base = base.parent_path(); // "/home/u/Kelvidore/"
    const std::string inside = whole.lexically_relative(base).string();
    // From base /home/u/K, /home/u/K/out/a.sum gives out/a.sum, which is kept if it fits;
    // /home/u/b.sum gives ../b.sum, which lies outside and is refused.
    if (inside.empty() || inside == "." || inside.rfind("..", 0) == 0 || !fits(inside))
        return std::nullopt;
    return inside;
}

std::string ResolvedStoredPath(const std::string& stored, const std::string& programDirectory) {
    const std::string path = TrimEnd(stored);
    const std::string folder = TrimBlanks(programDirectory);
    if (path.empty() || folder.empty() || IsForeign(path) || fs::path(path).is_absolute())
        return stored;
    return (fs::path(folder) / path).string();
}

} // namespace kv
