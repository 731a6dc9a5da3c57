#include "marketdata/fund_loading.h"

#include "marketdata/family_file.h"
#include "marketdata/family_folders.h"
#include "marketdata/fund_prices.h"
#include "platform/runtime/runtime_error.h"
#include "platform/ui/run_flags.h"
#include "platform/ui/user_interface.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <optional>
#include <system_error>

namespace kv {

namespace {

namespace fs = std::filesystem;

std::string Left(const std::string& text, std::size_t n) {
    return text.substr(0, std::min(n, text.size()));
}

std::optional<fs::path> FindFamily(const fs::path& dataDirectory, const std::string& fileName) {
    for (const FamilyFolder& folder : FamilyLoadFolders())
        if (auto path = FindFamilyFile(dataDirectory, folder, fileName)) return path;
    return std::nullopt;
}

// A header whose member count the file cannot hold is refused before any member is read.
void CheckMemberCount(const fs::path& path, const FamilyFileBuffers& buffers) {
    const Integer count = buffers.FamilyHeader.MemberCount;
    const std::string name = path.filename().string();
    if (count < 0)
        throw RuntimeError(err::InputPastEndOfFile, "Input past end of file: " + name +
                                                        " gives a member count of " +
                                                        std::to_string(count));
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) RaiseFileError(ec);
    const Long held = FamilyMembersHeld(size, buffers);
    if (held < count)
        throw RuntimeError(err::InputPastEndOfFile,
                           "Input past end of file: " + name + " lists " + std::to_string(count) +
                               " members but holds " + std::to_string(held));
}

void LoadFamilyMembers(MarketContext& context, const fs::path& path) {
    MarketData& market = context.market;
    FamilyFileBuffers& buffers = market.FamilyBuffers;
    std::ifstream file(path, std::ios::binary);
    if (!file) RaiseError(ErrorNumberForErrno(errno));
    ReadFamilyHeader(file, buffers);
    CheckMemberCount(path, buffers);

    const Long count = buffers.FamilyHeader.MemberCount;
    // Room for the members and for the money-market fund that follows them.
    ResizePriceTable(market, int(market.NumLoadedFunds) + int(count) + 1, true);
    for (Long k = 0; k < count; ++k) {
        ReadFamilyMember(file, k, buffers);
        std::string symbol = buffers.FamilyMember.MemberSymbol;
        AddFundPrices(market, context.service, context.ui, symbol);
    }
}

} // namespace

void LoadSelectedListFunds(MarketContext& context, const std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
        context.market.MoneyMarketTitle = Left(line, 40);
        std::string symbol = Left(line, 5);
        AddFundPrices(context.market, context.service, context.ui, symbol);
    }
}

void LoadSelectedFamilies(MarketContext& context, const std::vector<std::string>& lines) {
    try {
        for (const std::string& line : lines) {
            const std::string fileName = TrimBlanks(Left(line, 8)) + ".FAM";
            context.market.LastFamilyTitle = TrimBlanks(Left(line, 48));
            const auto path = FindFamily(context.dataDirectory, fileName);
            if (!path) {
                context.ui.MsgBox(FamilyNotFoundText);
                context.run.FamilyNotFound = true;
                return;
            }
            LoadFamilyMembers(context, *path);
        }
    } catch (const RuntimeError& e) {
        context.ui.MsgBox("Error selected families: " + std::to_string(e.Number()) + " " +
                          e.Description());
    }
}

} // namespace kv
