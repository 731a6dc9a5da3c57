// A data service held in memory, for tests of the program's callers: the calendar, issues
// and every status are what the test sets, including answers the real service never gives
// (a positive open status, a failing day serial), and every call is logged.
#pragma once

#include "platform/dataservice/data_service_api.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kv {

/// A scripted stand-in for the data service.
class ScriptedDataService final : public DataServiceApi {
public:
    /// One issue as a test sets it up.
    struct Issue {
        std::string symbol;         ///< matched trimmed and without regard to case
        std::string name;           ///< written into name buffers
        Long firstDay = 1;          ///< FTgetStartDateBySym's answer (below 1: none)
        std::vector<Single> prices; ///< element d: the price of day index d (element 0 unused)
        Long status = 0;            ///< answered by FTgetIssue, FTgetIssueName when below 0
        Long lastDay = 0;           ///< LastPriceDayBySym's answer (0: unknown)
    };

    std::vector<Long> calendar;          ///< day serial of day index i at [i - 1]
    std::vector<Issue> issues;           ///< walked in this order
    std::string dataFolder = "/data/ft"; ///< FTgetFTDir's path (a "/" follows it)
    Long openStatus = 0;                 ///< FTopen's answer
    Long rebuildStatus = 0;              ///< FTrebuildSymbols's answer
    Long directoryStatus = 0;            ///< FTgetFTDir's answer; below 0 leaves the buffer
    Integer maxDaysAnswer = -32768;      ///< FTgetMaxDays's answer; -32768: the calendar's size
    Integer maxNumDaysAnswer = -32768;   ///< FTgetMaxNumDays's; -32768: the calendar's size
    std::set<Long> failingDays;          ///< day indexes whose FTgetJulian answers -8
    Long symSize = 8;                    ///< FTgetSymSize's answer
    Long nameSize = 40;                  ///< FTgetNameSize's answer
    Long pathSize = 260;                 ///< FTgetPathSize's answer
    std::vector<std::string> calls;      ///< every call: its name, then " " and its argument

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
    /// The issue's lastDay; not recorded among the calls.
    Long LastPriceDayBySym(std::string_view symbol) const override;
    Integer FTisFTIssue(std::string_view symbol) override;
    Long FTgetSymSize() override;
    Long FTgetNameSize() override;
    Long FTgetIssueName(std::string_view symbol, std::string& nameBuffer) override;
    Long FTgetIssueIter() override;
    Integer FTissueNext(Long handle, std::string& symbolBuffer) override;
    Long FTcloseIssueIter(Long handle) override;

private:
    const Issue* Find(std::string_view symbol) const;
    std::map<Long, std::size_t> walks_;
    Long nextHandle_ = 1;
};

} // namespace kv
