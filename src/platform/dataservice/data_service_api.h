// The calls of the market-data service: calendar, symbols, names and daily prices.
//
// Every status is a 32-bit value, below zero a failure (see ft_status.h). A buffer that the
// service fills is a text the caller made of blanks; the service rewrites it whole on every
// call and never changes its length. Symbols are matched trimmed and without regard to case.
// FTopen (with FTrebuildSymbols after -4) precedes every other call.
#pragma once

#include "platform/runtime/types.h"

#include <span>
#include <string>
#include <string_view>

namespace kv {

/// The service's calls, so that callers can be given the real service or a test's stand-in.
class DataServiceApi {
public:
    virtual ~DataServiceApi() = default;

    /// Opens the data: 0; -4 when the symbol index must be rebuilt first; other negative
    /// statuses when the data cannot be opened.
    virtual Long FTopen() = 0;
    /// Rewrites the symbol index from the price files, then opens: 0 or a failure status.
    virtual Long FTrebuildSymbols() = 0;
    /// Why the last open failed, naming the file where the service knows it; empty when it
    /// does not.
    virtual std::string OpenProblem() const { return {}; }
    /// What the last successful open left out of the price files (stray dated lines, days
    /// before the calendar's first) and of a rebuilt symbol index (lines for no price file),
    /// naming each file and line; empty when it took everything.
    virtual std::string OpenLeftOut() const { return {}; }
    /// Closes the data and every issue walk.
    virtual void FTclose() = 0;

    /// Length of the buffer FTgetFTDir fills.
    virtual Long FTgetPathSize() = 0;
    /// The data folder's path from the buffer's first character, followed by one character
    /// that is not part of it (a separator), the rest blank; 0 or a failure status.
    virtual Long FTgetFTDir(std::string& buffer) = 0;

    /// Number of days in the calendar (negative: a failure status).
    virtual Integer FTgetMaxDays() = 0;
    /// Index of the last day with data (negative: a failure status).
    virtual Integer FTgetMaxNumDays() = 0;
    /// Day serial (whole days since 30 December 1899) of day index 1..FTgetMaxDays.
    virtual Long FTgetJulian(Long dayIndex) = 0;

    /// Fills element d of the buffer with the issue's price on day index d: 0 before its first
    /// day and at index 0, the price from its first day on; 0 or a failure status.
    virtual Long FTgetIssue(std::string_view symbol, std::span<Single> days) = 0;
    /// Day index of the issue's first price; below 1 when there is none.
    virtual Long FTgetStartDateBySym(std::string_view symbol) = 0;
    /// Day index of the issue's last own price (later days repeat it); 0 when unknown.
    virtual Long LastPriceDayBySym(std::string_view /*symbol*/) const { return 0; }
    /// Why the issue's prices cannot be used, naming the file and line where the service
    /// knows them; empty for a usable or unknown issue.
    virtual std::string IssueProblem(std::string_view /*symbol*/) const { return {}; }
    /// -1 when the service holds the symbol, 0 otherwise.
    virtual Integer FTisFTIssue(std::string_view symbol) = 0;

    /// Length of a symbol buffer.
    virtual Long FTgetSymSize() = 0;
    /// Length of a name buffer.
    virtual Long FTgetNameSize() = 0;
    /// The issue's name into the buffer; 0 or a failure status (the buffer then blank).
    virtual Long FTgetIssueName(std::string_view symbol, std::string& nameBuffer) = 0;

    /// Starts a walk over every issue, in symbol order; a handle above 0, or a failure status.
    virtual Long FTgetIssueIter() = 0;
    /// The walk's next symbol into the buffer and a value other than 0; 0 when the walk is
    /// over (the buffer then blank).
    virtual Integer FTissueNext(Long handle, std::string& symbolBuffer) = 0;
    /// Ends the walk; 0, or a failure status for an unknown handle.
    virtual Long FTcloseIssueIter(Long handle) = 0;
};

} // namespace kv
