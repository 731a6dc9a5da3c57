// The market-data service over a data folder of CSV price files.
//
// The data folder holds:
//   issues/<SYMBOL>.csv   one price file per fund or index (see price_csv.h for its shapes);
//                         a name that is no symbol (over 8 characters, a blank...) is no issue
//   symbols.csv           the symbol index, "Symbol,Name" per issue; a missing one, or one
//                         out of step with issues/, is rebuilt keeping the names it still
//                         lists (in memory only when the folder cannot be written); one that
//                         exists but cannot be read is the bad-symbols status, untouched
//   FTDEF/ RE4VAR/SFTDEF/ USERDEF/   the family files, read by the program itself
// The calendar is the sorted union of every offered price file's dates (a symbol a fund can
// have), its latest 7560 days when there are more; a line dated on a weekend, in a year
// outside 1900-2199 or after today everywhere on earth, and the few days far from every other
// day the offered files give together, in every file holding them, are left out (see
// price_csv.h and price_database.h). An issue's
// day without a price after its first one repeats the last price. The built prices are cached
// beside the data (.kelvidore-prices.cache) and rebuilt when a price file changes or a day the
// build left out as after today has come.
#pragma once

#include "platform/dataservice/data_service_api.h"
#include "platform/dataservice/data_service_source.h"
#include "platform/dataservice/price_database.h"
#include "platform/dataservice/symbol_index.h"

#include <filesystem>
#include <map>
#include <string>

namespace kv {

/// Length of the name buffer: longer names are cut.
constexpr int MaxNameLength = 40;
/// Length of the path buffer.
constexpr int MaxPathLength = 4096;

/// One data service: each instance opens its own data folder.
class DataService final : public DataServiceApi {
public:
    /// A closed service that finds its data folder through `source`.
    explicit DataService(DataServiceSource source = DefaultDataServiceSource());

    Long FTopen() override;
    Long FTrebuildSymbols() override;
    void FTclose() override;
    Long FTgetPathSize() override;
    Long FTgetFTDir(std::string& buffer) override;
    Integer FTgetMaxDays() override;
    Integer FTgetMaxNumDays() override;
    Long FTgetJulian(Long dayIndex) override;
    Long FTgetIssue(std::string_view symbol, std::span<Single> days) override;
    Long FTgetStartDateBySym(std::string_view symbol) override;
    Integer FTisFTIssue(std::string_view symbol) override;
    Long FTgetSymSize() override;
    Long FTgetNameSize() override;
    Long FTgetIssueName(std::string_view symbol, std::string& nameBuffer) override;
    Long FTgetIssueIter() override;
    Integer FTissueNext(Long handle, std::string& symbolBuffer) override;
    Long FTcloseIssueIter(Long handle) override;

    /// True between a successful open and the close.
    bool IsOpen() const { return open_; }
    /// The open data folder (absolute); empty while closed.
    const std::filesystem::path& DataFolder() const { return folder_; }
    /// Why an issue's price file cannot be used ("line 7: price is not a number"); empty for
    /// a usable or unknown issue.
    std::string IssueProblem(std::string_view symbol) const override;
    Long LastPriceDayBySym(std::string_view symbol) const override;
    /// Why the last open failed ("/data/symbols.csv cannot be read: Permission denied").
    std::string OpenProblem() const override { return openProblem_; }
    /// What the open left out of the price files and, after a rebuild of the symbol index,
    /// the index's lines it dropped.
    std::string OpenLeftOut() const override;

private:
    Long OpenFolder(const std::filesystem::path& folder, bool rebuildSymbols);
    const IssuePrices* Find(std::string_view symbol) const;

    DataServiceSource source_;
    bool open_ = false;
    std::filesystem::path folder_;
    PriceDatabase db_;
    SymbolNames names_;
    std::map<Long, std::size_t> walks_; ///< open walks: handle to the next issue's position
    Long nextHandle_ = 1;
    std::string openProblem_;
    std::string droppedSymbols_; ///< the index's lines the last rebuild dropped, named
    Long computerDate_ = 0;      ///< the computer's date at the open
};

} // namespace kv
