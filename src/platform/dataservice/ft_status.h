// Statuses the data service answers; below zero is a failure.
#pragma once

#include "platform/runtime/types.h"

namespace kv::ftstatus {

constexpr Long Ok = 0;               ///< the call succeeded
constexpr Long NoDatabase = -1;      ///< "unable to open database file": no data folder
constexpr Long DatabaseCorrupt = -2; ///< "database file corrupt": no usable price file at all
constexpr Long BadIni = -3;          ///< "bad INI file": the service's INI cannot be read
constexpr Long BadSymbols = -4;      ///< "bad symbols file": rebuild the symbol index first
constexpr Long NoSuchIssue = -5;     ///< "no such issue": unknown symbol
constexpr Long IssueCorrupt = -6;    ///< "issue corrupt": the issue's price file is unusable
constexpr Long SymbolsMismatch = -7; ///< "symbols file-database mismatch"
constexpr Long OutOfBounds = -8;     ///< "index out of bounds": a day or buffer beyond its limit
/// "no price up to today": prices only after today, the computer's clock, not the file, in
/// doubt (the issue's problem names the computer's date). Beyond the service's own statuses.
constexpr Long NoPricesYet = -20;
constexpr Long GeneralFailure = -99; ///< "general failure": e.g. a call before the service is open
constexpr Long SystemFailure = -999; ///< "system failure"

} // namespace kv::ftstatus
