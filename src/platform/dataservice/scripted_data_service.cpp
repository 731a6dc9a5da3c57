/*
 * Answers data service calls from public fields and writes nothing to disk. Each override except
 * the const LastPriceDayBySym first appends its name to `calls`, so refused calls are logged too.
 * Lookups by symbol go through Find, which reads `issues` afresh, so a change to the fields shows
 * in the next answer. Walks over the issues are kept as positions in `walks_`, keyed by handle. No
 * method checks that FTopen came first.
 */
#include "platform/dataservice/scripted_data_service.h"

#include "platform/dataservice/blank_buffer.h"
#include "platform/dataservice/csv_fields.h"
#include "platform/dataservice/ft_status.h"

#include <algorithm>

namespace kv {

Long ScriptedDataService::FTopen() {
    calls.push_back("FTopen");
    return openStatus;
}

Long ScriptedDataService::FTrebuildSymbols() {
    calls.push_back("FTrebuildSymbols");
    return rebuildStatus;
}

void ScriptedDataService::FTclose() {
    calls.push_back("FTclose");
    // Handles still open stop working: FTissueNext then answers 0 and FTcloseIssueIter
    // GeneralFailure. `nextHandle_` is not reset, so an old handle cannot match a later walk.
    walks_.clear();
}

Long ScriptedDataService::FTgetPathSize() {
    calls.push_back("FTgetPathSize");
    return pathSize;
}

Long ScriptedDataService::FTgetFTDir(std::string& buffer) {
    calls.push_back("FTgetFTDir");
    // Only a negative status is passed on; a positive one still fills the buffer and answers Ok.
    if (directoryStatus < 0) return directoryStatus;
    FillBlankPadded(buffer, dataFolder + "/");
    return ftstatus::Ok;
}

Integer ScriptedDataService::FTgetMaxDays() {
    calls.push_back("FTgetMaxDays");
    return maxDaysAnswer != -32768 ? maxDaysAnswer : static_cast<Integer>(calendar.size());
}

Integer ScriptedDataService::FTgetMaxNumDays() {
    calls.push_back("FTgetMaxNumDays");
    return maxNumDaysAnswer != -32768 ? maxNumDaysAnswer : static_cast<Integer>(calendar.size());
}

Long ScriptedDataService::FTgetJulian(Long dayIndex) {
    calls.push_back("FTgetJulian " + std::to_string(dayIndex));
    if (failingDays.count(dayIndex) != 0 || dayIndex < 1 ||
        dayIndex > static_cast<Long>(calendar.size())) {
        return ftstatus::OutOfBounds;
    }
    // Day indexes are 1-based: with 3 days, index 3 reads calendar[2], while 0 and 4 were refused
    // above.
    return calendar[dayIndex - 1];
}

// The first match wins when a symbol is listed twice. The pointer is into `issues`, so it must not
// be kept across a change to that vector.
const ScriptedDataService::Issue* ScriptedDataService::Find(std::string_view symbol) const {
    const std::string key = UpperAscii(TrimBlanks(symbol));
    for (const Issue& issue : issues) {
        if (UpperAscii(TrimBlanks(issue.symbol)) == key) return &issue;
    }
    return nullptr;
}

Long ScriptedDataService::FTgetIssue(std::string_view symbol, std::span<Single> days) {
    calls.push_back("FTgetIssue " + std::string(symbol));
    // Zeroed before the lookup, so a refused call leaves no old prices behind.
    std::fill(days.begin(), days.end(), Single(0));
    const Issue* issue = Find(symbol);
    if (issue == nullptr) return ftstatus::NoSuchIssue;
    if (issue->status < 0) return issue->status;
    // The shorter length bounds the copy: 4 prices into 6 elements leave elements 4 and 5 at 0.
    std::copy_n(issue->prices.begin(), std::min(issue->prices.size(), days.size()), days.begin());
    return ftstatus::Ok;
}

Long ScriptedDataService::FTgetStartDateBySym(std::string_view symbol) {
    calls.push_back("FTgetStartDateBySym " + std::string(symbol));
    const Issue* issue = Find(symbol);
    // The issue's status is not consulted, so an issue FTgetIssue refuses still gives its first
    // day.
    return issue == nullptr ? ftstatus::NoSuchIssue : issue->firstDay;
}

Long ScriptedDataService::LastPriceDayBySym(std::string_view symbol) const {
    const Issue* issue = Find(symbol);
    return issue == nullptr ? 0 : issue->lastDay;
}

Integer ScriptedDataService::FTisFTIssue(std::string_view symbol) {
    calls.push_back("FTisFTIssue " + std::string(symbol));
    return Find(symbol) != nullptr ? Integer(-1) : Integer(0);
}

Long ScriptedDataService::FTgetSymSize() {
    calls.push_back("FTgetSymSize");
    return symSize;
}

Long ScriptedDataService::FTgetNameSize() {
    calls.push_back("FTgetNameSize");
    return nameSize;
}

Long ScriptedDataService::FTgetIssueName(std::string_view symbol, std::string& nameBuffer) {
    calls.push_back("FTgetIssueName " + std::string(symbol));
    FillBlankPadded(nameBuffer, "");
    const Issue* issue = Find(symbol);
    if (issue == nullptr) return ftstatus::NoSuchIssue;
    if (issue->status < 0) return issue->status;
    FillBlankPadded(nameBuffer, issue->name);
    return ftstatus::Ok;
}

Long ScriptedDataService::FTgetIssueIter() {
    calls.push_back("FTgetIssueIter");
    const Long handle = nextHandle_++;
    walks_[handle] = 0;
    return handle;
}

Integer ScriptedDataService::FTissueNext(Long handle, std::string& symbolBuffer) {
    calls.push_back("FTissueNext " + std::to_string(handle));
    FillBlankPadded(symbolBuffer, "");
    const auto walk = walks_.find(handle);
    // At the end the walk stays in the map, so further calls answer 0 until it is closed.
    if (walk == walks_.end() || walk->second >= issues.size()) return 0;
    FillBlankPadded(symbolBuffer, issues[walk->second++].symbol);
    return 1;
}

Long ScriptedDataService::FTcloseIssueIter(Long handle) {
    calls.push_back("FTcloseIssueIter " + std::to_string(handle));
    // Erasing gives 1 for an open handle and 0 otherwise, so closing twice fails the second time.
    return walks_.erase(handle) == 1 ? ftstatus::Ok : ftstatus::GeneralFailure;
}

} // namespace kv
