/*
 * Answers queries about a folder of price files, held in memory between an open and FTclose.
 * FTopen and FTrebuildSymbols both close first and then run OpenFolder, which checks the folder,
 * the symbol index and the prices before it fills the members. Symbol queries go through Find, and
 * walks over the issues are kept by handle in walks_. Failures come back as status codes, with
 * openProblem_ giving the words for some of them.
 */
#include "platform/dataservice/data_service.h"

#include "platform/dataservice/blank_buffer.h"
#include "platform/dataservice/ft_status.h"
#include "platform/dataservice/issue_folder.h"
#include "platform/dataservice/price_cache.h"
#include "platform/dataservice/price_loader.h"
#include "platform/runtime/date_serial.h"

#include <algorithm>

namespace kv {

namespace fs = std::filesystem;

namespace {

/// What is said of prices dated after today: the computer's date, and that it may be wrong.
std::string ClockBehindText(Long computerDate) {
    return "this computer's clock gives today as " + FormatDate(computerDate, "mm/dd/yyyy") +
           ", and may be wrong";
}

/// What is said when the rebuilt index replaced the old one but may not be on the disk yet.
std::string SymbolsNotFlushedText(const fs::path& symbolsFile) {
    return symbolsFile.string() +
           " was rewritten, but it may not have reached the disk: its folder could not be "
           "flushed.";
}

} // namespace

DataService::DataService(DataServiceSource source) : source_(std::move(source)) {}

// FTclose leaves openProblem_ alone, so it is cleared here. A failed open leaves the service
// closed, as the old database is already gone.
Long DataService::FTopen() {
    FTclose();
    openProblem_.clear();
    fs::path folder;
    const Long status = ResolveDataFolder(source_, folder);
    if (status < 0) return status;
    return OpenFolder(folder, false);
}

Long DataService::FTrebuildSymbols() {
    FTclose();
    openProblem_.clear();
    fs::path folder;
    const Long status = ResolveDataFolder(source_, folder);
    if (status < 0) return status;
    return OpenFolder(folder, true);
}

// Works on locals until every check has passed, so an early return leaves nothing half open.
// `rebuildSymbols` decides whether an index out of step with the folder is rebuilt or refused.
Long DataService::OpenFolder(const fs::path& given, bool rebuildSymbols) {
    std::error_code ec;
    // Made absolute so that a later change of the working directory does not move the open folder.
    const fs::path folder = fs::absolute(given, ec).lexically_normal();
    if (ec || !fs::is_directory(folder, ec)) return ftstatus::NoDatabase;
    const fs::path issuesFolder = FindEntryIgnoringCase(folder, "issues");
    if (issuesFolder.empty() || !fs::is_directory(issuesFolder, ec)) return ftstatus::NoDatabase;
    std::vector<IssueFile> files;
    if (!ListIssueFiles(issuesFolder, files)) return ftstatus::NoDatabase;

    fs::path symbolsFile = FindEntryIgnoringCase(folder, "symbols.csv");
    // With no index there yet, this is the path a rebuild writes to.
    if (symbolsFile.empty()) symbolsFile = folder / "symbols.csv";
    SymbolNames names;
    std::string why;
    std::vector<SymbolIndexLine> lines;
    const SymbolIndexRead index = ReadSymbolIndex(symbolsFile, names, &why, &lines);
    // An index that exists but cannot be read holds names only the user knows: never
    // replace it.
    if (index == SymbolIndexRead::Unreadable) {
        openProblem_ = symbolsFile.string() + " cannot be read: " + why;
        return ftstatus::BadSymbols;
    }
    std::string dropped;
    // Anything but a whole index, a missing one included, counts as out of step.
    bool inStep = index == SymbolIndexRead::Whole;
    if (inStep) {
        // The index must name exactly the issues folder's symbols.
        std::size_t distinct = 0;
        // Files of one symbol must stand next to each other in the list, as only neighbours are
        // compared. Files A, A, B give two distinct symbols: names {A, B} match, while {A, B, C}
        // fail on the count and {A, C} fail on B.
        for (std::size_t i = 0; i < files.size() && inStep; ++i) {
            if (i > 0 && files[i].symbol == files[i - 1].symbol) continue;
            ++distinct;
            inStep = names.count(files[i].symbol) == 1;
        }
        inStep = inStep && distinct == names.size();
    }
    if (!inStep) {
        // FTopen stops here; only FTrebuildSymbols goes on.
        if (!rebuildSymbols) return ftstatus::BadSymbols;
        SymbolNames rebuilt;
        for (const IssueFile& file : files) {
            const auto known = names.find(file.symbol);
            // Names already known are carried over; a new symbol stands as its own name until the
            // index gives it one.
            rebuilt.emplace(file.symbol, known != names.end() ? known->second : file.symbol);
        }
        // A folder that cannot be written (a shared one) still opens, with the index in
        // memory and its file untouched; what a written index no longer holds is named.
        bool notFlushed = false;
        // When the write fails, `dropped` stays empty, since the file still holds its old lines.
        if (WriteSymbolIndex(symbolsFile, rebuilt, &notFlushed)) {
            dropped = DroppedSymbolLines(lines, rebuilt);
            // Said whether or not a line was dropped: the index may be lost either way.
            if (notFlushed)
                dropped += (dropped.empty() ? "" : "\n\n") + SymbolsNotFlushedText(symbolsFile);
        }
        names = std::move(rebuilt);
    }

    const std::time_t now = source_.clock ? source_.clock() : ComputerClock();
    const Long computerDate = ComputerDate(now);
    PriceDatabase db = LoadPriceDatabase(folder, issuesFolder, files, LatestDateAnywhere(now));
    // An empty calendar has two causes: nothing usable in the files, or only prices dated later
    // than the clock allows.
    if (db.calendar.empty()) {
        // Prices from days the clock has not reached: the clock, not the folder, is at fault.
        if (db.afterToday.empty()) return ftstatus::DatabaseCorrupt;
        openProblem_ = "Every price in " + issuesFolder.string() + " is dated after today, " +
                       ClockBehindText(computerDate);
        return ftstatus::NoDatabase;
    }
    if (db.calendar.size() > static_cast<std::size_t>(MaxCalendarDays)) {
        return ftstatus::OutOfBounds;
    }

    // The members are filled together only from here on, with nothing left that can return a
    // failure status.
    open_ = true;
    folder_ = folder;
    db_ = std::move(db);
    names_ = std::move(names);
    droppedSymbols_ = std::move(dropped);
    computerDate_ = computerDate;
    return ftstatus::Ok;
}

// Ends all walks as well. nextHandle_ is not reset, so a handle from before the close does not
// match a walk started after the next open.
void DataService::FTclose() {
    open_ = false;
    folder_.clear();
    db_ = PriceDatabase();
    names_.clear();
    droppedSymbols_.clear();
    walks_.clear();
}

Long DataService::FTgetPathSize() {
    return MaxPathLength;
}

Long DataService::FTgetFTDir(std::string& buffer) {
    // Blanked first, so a failure leaves no old text in the caller's buffer.
    FillBlankPadded(buffer, "");
    if (!open_) return ftstatus::GeneralFailure;
    std::string path = folder_.string();
    while (path.size() > 1 && path.back() == fs::path::preferred_separator) path.pop_back();
    // The caller drops the character after the path: a separator, as a folder's path ends.
    path += static_cast<char>(fs::path::preferred_separator);
    // FillBlankPadded would cut a long path silently, so one that does not fit with its separator
    // is refused.
    if (path.size() > buffer.size()) return ftstatus::OutOfBounds;
    FillBlankPadded(buffer, path);
    return ftstatus::Ok;
}

Integer DataService::FTgetMaxDays() {
    if (!open_) return static_cast<Integer>(ftstatus::GeneralFailure);
    return static_cast<Integer>(db_.calendar.size());
}

Integer DataService::FTgetMaxNumDays() {
    // Every calendar day comes from some price file, so the last day has data.
    return FTgetMaxDays();
}

Long DataService::FTgetJulian(Long dayIndex) {
    if (!open_) return ftstatus::GeneralFailure;
    // Days count from 1, while the calendar vector counts from 0.
    if (dayIndex < 1 || dayIndex > static_cast<Long>(db_.calendar.size())) {
        return ftstatus::OutOfBounds;
    }
    return db_.calendar[dayIndex - 1];
}

// The binary search needs db_.issues ordered by symbol. The pointer returned points into db_ and
// is good only until the service is closed or opened again.
const IssuePrices* DataService::Find(std::string_view symbol) const {
    if (!open_) return nullptr;
    const std::string key = NormalizeSymbol(symbol);
    if (key.empty()) return nullptr;
    const auto it = std::lower_bound(
        db_.issues.begin(), db_.issues.end(), key,
        [](const IssuePrices& issue, const std::string& k) { return issue.symbol < k; });
    return it != db_.issues.end() && it->symbol == key ? &*it : nullptr;
}

// Element d of `days` receives the price of calendar day d; elements outside the issue's stored
// prices stay 0. A short span is filled as far as it reaches.
Long DataService::FTgetIssue(std::string_view symbol, std::span<Single> days) {
    std::fill(days.begin(), days.end(), Single(0));
    if (!open_) return ftstatus::GeneralFailure;
    const IssuePrices* issue = Find(symbol);
    if (issue == nullptr) return ftstatus::NoSuchIssue;
    if (issue->status < 0) return issue->status;
    const std::size_t first = static_cast<std::size_t>(issue->firstDay);
    // An array that ends before the issue's first day is no error: it stays all zeros.
    if (first >= days.size()) return ftstatus::Ok;
    if (issue->cachedAt != 0) {
        // Counts the first day itself: with 10 calendar days and first day 4, 7 prices are held. A
        // span of 8 elements has room for 4 of them, days 4 to 7.
        const std::size_t held = db_.calendar.size() - first + 1;
        const std::span<Single> into = days.subspan(first, std::min(held, days.size() - first));
        if (db_.cached && db_.cached->Read(issue->cachedAt, into)) return ftstatus::Ok;
        // Zeroed again, so that a failed read leaves no partial prices behind.
        std::fill(days.begin(), days.end(), Single(0));
        return ftstatus::IssueCorrupt;
    }
    const std::size_t n = std::min(issue->prices.size(), days.size() - first);
    std::copy_n(issue->prices.begin(), n, days.begin() + static_cast<std::ptrdiff_t>(first));
    return ftstatus::Ok;
}

Long DataService::FTgetStartDateBySym(std::string_view symbol) {
    if (!open_) return ftstatus::GeneralFailure;
    const IssuePrices* issue = Find(symbol);
    if (issue == nullptr) return ftstatus::NoSuchIssue;
    if (issue->status < 0) return issue->status;
    return issue->firstDay;
}

Integer DataService::FTisFTIssue(std::string_view symbol) {
    // Yes is -1, not 1. An issue whose prices failed to load still counts, as its status is not
    // looked at.
    return Find(symbol) != nullptr ? Integer(-1) : Integer(0);
}

Long DataService::FTgetSymSize() {
    return MaxSymbolLength;
}

Long DataService::FTgetNameSize() {
    return MaxNameLength;
}

Long DataService::FTgetIssueName(std::string_view symbol, std::string& nameBuffer) {
    FillBlankPadded(nameBuffer, "");
    if (!open_) return ftstatus::GeneralFailure;
    const IssuePrices* issue = Find(symbol);
    if (issue == nullptr) return ftstatus::NoSuchIssue;
    const auto name = names_.find(issue->symbol);
    // Falls back to the stored symbol, which is the normalized form and not the caller's spelling.
    FillBlankPadded(nameBuffer, name != names_.end() ? name->second : issue->symbol);
    return ftstatus::Ok;
}

Long DataService::FTgetIssueIter() {
    if (!open_) return ftstatus::GeneralFailure;
    const Long handle = nextHandle_++;
    // The walk holds the index of the next issue to hand out, so several walks can run side by
    // side.
    walks_[handle] = 0;
    return handle;
}

Integer DataService::FTissueNext(Long handle, std::string& symbolBuffer) {
    FillBlankPadded(symbolBuffer, "");
    const auto walk = walks_.find(handle);
    // An unknown handle and a finished walk both give 0. A finished walk stays in walks_ until
    // FTcloseIssueIter or FTclose removes it.
    if (walk == walks_.end() || walk->second >= db_.issues.size()) return 0;
    FillBlankPadded(symbolBuffer, db_.issues[walk->second++].symbol);
    return 1;
}

Long DataService::FTcloseIssueIter(Long handle) {
    // Closing the same handle twice gives GeneralFailure the second time.
    return walks_.erase(handle) == 1 ? ftstatus::Ok : ftstatus::GeneralFailure;
}

Long DataService::LastPriceDayBySym(std::string_view symbol) const {
    const IssuePrices* issue = Find(symbol);
    // 0 is never a valid day index, so it can stand for no issue, failed prices or a closed
    // service.
    return issue != nullptr && issue->status >= 0 ? issue->lastDay : 0;
}

// Joins up to three notes with a blank line between them: lines dated after today, what the load
// left out, and what the index rebuild reported. Empty when nothing was left out.
std::string DataService::OpenLeftOut() const {
    if (!open_) return {};
    std::string text;
    const auto add = [&text](const std::string& part) {
        if (part.empty()) return;
        if (!text.empty()) text += "\n\n";
        text += part;
    };
    if (!db_.afterToday.empty())
        add("These lines of the price files are dated after today and are left out until their "
            "day comes: " +
            ClockBehindText(computerDate_) + "." + db_.afterToday);
    add(db_.leftOut);
    add(droppedSymbols_);
    return text;
}

std::string DataService::IssueProblem(std::string_view symbol) const {
    const IssuePrices* issue = Find(symbol);
    if (issue == nullptr) return {};
    // Prices only after today tell of the clock: its date is named.
    if (issue->status == ftstatus::NoPricesYet)
        return issue->problem + ", " + ClockBehindText(computerDate_);
    return issue->problem;
}

} // namespace kv
