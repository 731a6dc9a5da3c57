// The file paths of a strategy file. Each has a field of 40 characters, fewer than many
// paths hold here, so a longer path to a file inside the program's own data folder is
// stored relative to that folder and found there again when the file is read.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kv {

/// True for the record's fields that hold a file path (SummaryPath, DetailPath, ...).
bool IsStoredPathField(std::string_view field);

/// The text a path field of `width` characters stores for the path `text`: the path as it
/// stands when it fits; else a path inside `programDirectory`, relative to it, when that
/// fits; else nothing (a cut path would name another file). Trailing blanks are dropped.
std::optional<std::string> StoredPath(const std::string& text, const std::string& programDirectory,
                                      int width);

/// The path a stored path field names: a relative path (not one of another system's, with
/// a backslash or a drive) lies inside `programDirectory`; any other stands as stored,
/// trailing blanks and all.
std::string ResolvedStoredPath(const std::string& stored, const std::string& programDirectory);

} // namespace kv
