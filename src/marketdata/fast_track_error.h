// Reporting a failed data-service call to the person.
#pragma once

#include "platform/runtime/types.h"

#include <string>

namespace kv {

class DataServiceApi;
class UserInterface;

/// The service's name of a failure status ("no such issue" for -5); "" for an unknown one.
std::string GetFastTrackErrorText(Long status);

/// Why the service refuses an issue's price file, naming it ("issues/SYMBOL.csv, line 7: price
/// is not a number"); empty for a usable or unknown issue.
std::string PriceFileProblemText(const DataServiceApi& service, const std::string& symbol);

/// "Unable to get prices for SYMBOL", and on a second line why, where the service knows
/// ("issues/SYMBOL.csv, line 7: price is not a number").
std::string PriceFetchFailureText(const DataServiceApi& service, const std::string& symbol);

/// For a status below 0: an OK box titled "Error" with the text, the status's name and
/// "(error N)" on three lines; with `fatal` the program then ends. A status of
/// 0 or more shows nothing.
void ShowFastTrackError(UserInterface& ui, Long status, const std::string& text, bool fatal);

} // namespace kv
