/*
 * Loads the prices of the funds a person selected, either as single issues or as whole families. A
 * selected line's leading characters carry the symbol or family code; for a family the code leads
 * to its file, whose member symbols are then handed one by one to a FundPriceLoad. Members are
 * counted before loading so that the price table can be sized once. Each family file is read
 * header first, since the header sets the count and the start position that the member reads and
 * size checks depend on.
 */
#include "marketdata/fund_loading.h"

#include "marketdata/family_file.h"
#include "marketdata/family_folders.h"
#include "marketdata/fund_prices.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/run_flags.h"
#include "platform/ui/user_interface.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

namespace kv {

namespace {

namespace fs = std::filesystem;

std::string Left(const std::string& text, std::size_t n) {
    // Text shorter than n comes back whole, so a short line can be cut at any of the widths used
    // here.
    return text.substr(0, std::min(n, text.size()));
}

std::optional<fs::path> FindFamily(const fs::path& dataDirectory, const std::string& line) {
    auto found = FindFamilyToLoad(dataDirectory, FamilyFileOfLine(line));
    if (!found) return std::nullopt;
    return std::move(found->path);
}

// A header whose member count the file cannot hold is refused before any member is read.
void CheckMemberCount(const fs::path& path, const FamilyFileBuffers& buffers) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) RaiseFileError(ec);
    // The fault is judged from the header read last, so ReadFamilyHeader must have run on this
    // same file. A count of 12 needs 116 + 12 x 19 = 344 bytes.
    const std::string fault = MemberCountFault(size, buffers);
    if (!fault.empty())
        throw RuntimeError(err::InputPastEndOfFile,
                           "Input past end of file: " + path.filename().string() + " " + fault);
}

void LoadFamilyMembers(MarketContext& context, FundPriceLoad& load, const fs::path& path) {
    MarketData& market = context.market;
    FamilyFileBuffers& buffers = market.FamilyBuffers;
    std::ifstream file(path, std::ios::binary);
    if (!file) RaiseError(ErrorNumberForErrno(errno));
    ReadFamilyHeader(file, buffers);
    // Without this check a cut file would yield members made of zeros, as reads past the end raise
    // no error.
    CheckMemberCount(path, buffers);

    const Long count = buffers.FamilyHeader.MemberCount;
    // Room for the members and for the money-market fund that follows them.
    const int lastIndex = int(market.NumLoadedFunds) + int(count) + 1;
    // Normally the table was already sized for all families, and this grows it only when that
    // count fell short. With 10 funds loaded and 5 members, lastIndex is 16, so a table of 16
    // entries (0 to 15) is too small. The load is finished before the table under it is resized,
    // and goes on taking funds afterwards.
    if (std::size_t(lastIndex) >= market.PriceTable.size()) {
        load.Finish();
        ResizePriceTable(market, lastIndex, true);
    }
    for (Long k = 0; k < count; ++k) {
        ReadFamilyMember(file, k, buffers);
        std::string symbol = buffers.FamilyMember.MemberSymbol;
        load.Add(context.service, context.ui, symbol);
    }
}

// Members the selected families' files hold, as far as they can be read and up to the
// first family not found, at most as many as a load can count: the load itself reports the
// rest.
int HeldMembers(const MarketContext& context, const std::vector<std::string>& lines) {
    std::int64_t total = 0;
    // Works on a copy, so counting ahead leaves the shared header and member buffers as they were.
    FamilyFileBuffers buffers = context.market.FamilyBuffers;
    for (const std::string& line : lines) {
        const auto path = FindFamily(context.dataDirectory, line);
        // The load stops at the first family not found, so later ones need no room; a file that
        // merely cannot be read is skipped instead.
        if (!path) break;
        std::ifstream file(*path, std::ios::binary);
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(*path, ec);
        if (!file || ec) continue;
        try {
            ReadFamilyHeader(file, buffers);
        } catch (const RuntimeError&) {
            continue;
        }
        const Long count = buffers.FamilyHeader.MemberCount;
        // A family counts in full or not at all: a header listing 12 members in a file that holds
        // 10 adds nothing, because the load refuses that file.
        if (count > 0 && FamilyMembersHeld(size, buffers) >= count) total += count;
    }
    // The sum is kept in 64 bits and capped here, so many large families cannot overflow it.
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<Integer>::max()));
}

} // namespace

// Unlike HeldMembers, this gives no partial count: one family that is missing, unreadable or
// faulty, or a total above what an Integer holds, makes the whole answer -1. A family selected
// twice is counted twice, and no lines give 0.
int FamilyFundsToLoad(const std::filesystem::path& dataDirectory,
                      const std::vector<std::string>& lines) {
    std::int64_t total = 0;
    FamilyFileBuffers buffers;
    for (const std::string& line : lines) {
        const auto path = FindFamily(dataDirectory, line);
        if (!path) return -1;
        std::ifstream file(*path, std::ios::binary);
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(*path, ec);
        if (!file || ec) return -1;
        try {
            ReadFamilyHeader(file, buffers);
        } catch (const RuntimeError&) {
            return -1;
        }
        if (!MemberCountFault(size, buffers).empty()) return -1;
        total += std::max<Long>(0, buffers.FamilyHeader.MemberCount);
        if (total > std::numeric_limits<Integer>::max()) return -1;
    }
    return static_cast<int>(total);
}

std::string FamilyFileOfLine(const std::string& line) {
    // The first 8 characters are the blank-padded code that FamilyLine wrote, so a line starting
    // "GROWTH  " gives GROWTH.FAM.
    return TrimBlanks(Left(line, 8)) + ".FAM";
}

void LoadSelectedListFunds(MarketContext& context, const std::vector<std::string>& lines) {
    FundPriceLoad load(context.market);
    for (const std::string& line : lines) {
        // Overwritten for each line, so after the loop it holds the start of the last selected
        // line.
        context.market.MoneyMarketTitle = Left(line, 40);
        std::string symbol = Left(line, 5);
        load.Add(context.service, context.ui, symbol);
    }
    load.Finish();
}

void LoadSelectedFamilies(MarketContext& context, const std::vector<std::string>& lines) {
    try {
        // Room for every member and the money-market fund at once, so that the prices are
        // laid out once; a fresh load lets the last run's prices go first.
        MarketData& market = context.market;
        const int lastIndex = int(market.NumLoadedFunds) + HeldMembers(context, lines) + 1;
        // Done before the FundPriceLoad is created, so the load starts on a table already at its
        // full size. The last argument is true only when funds are already loaded, whose prices
        // must then survive the resizing.
        ResizePriceTable(market, lastIndex, market.NumLoadedFunds > 0);
        FundPriceLoad load(market);
        for (const std::string& line : lines) {
            // The 48 characters span the 8-character code, a blank and the first 39 of the title.
            // It is set before the look-up, so it also names a family that is not found.
            context.market.LastFamilyTitle = TrimBlanks(Left(line, 48));
            const auto path = FindFamily(context.dataDirectory, line);
            if (!path) {
                // Funds of the families before this one are completed first; the families after it
                // are not loaded. The flag tells the rest of the run, as this function returns
                // nothing.
                load.Finish();
                context.ui.MsgBox(FamilyNotFoundText);
                context.run.FamilyNotFound = true;
                return;
            }
            LoadFamilyMembers(context, load, *path);
        }
        load.Finish();
    } catch (const RuntimeError& e) {
        // A run-time error from any family ends the whole loop, and the caller gets a normal
        // return with FamilyNotFound untouched.
        context.ui.MsgBox("Error selected families: " + std::to_string(e.Number()) + " " +
                          e.Description());
    }
}

} // namespace kv
