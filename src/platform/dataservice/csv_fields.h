// Splitting one line of a comma-separated file into its fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kv {

/// Splits a CSV line at commas. Fields may be wrapped in double quotes ("" inside stands for
/// one quote); blanks around a field are dropped. False for an unterminated quote.
bool SplitCsvLine(std::string_view line, std::vector<std::string>& fields);

/// The line's text as a CSV field: quoted when it holds a comma, a quote or outer blanks.
std::string CsvField(std::string_view text);

/// ASCII upper case of a text.
std::string UpperAscii(std::string_view text);

/// The text without leading and trailing blanks, tabs, CR and LF.
std::string_view TrimBlanks(std::string_view text);

/// Splits a whole file's text into lines: LF or CR LF endings, a leading UTF-8 byte-order
/// mark dropped. The last line may lack its ending.
std::vector<std::string_view> SplitLines(std::string_view text);

} // namespace kv
