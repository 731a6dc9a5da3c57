// Replacing a file whole: written beside it, then renamed over it.
#pragma once

#include <filesystem>
#include <string_view>

namespace kv {

/// Writes `bytes` to "<file>.tmp" and renames that over `file`, so a reader never sees half a
/// file. False when either step fails (a read-only folder, a full disk); the old file then
/// stands as it was and no ".tmp" file is left behind.
bool ReplaceFileWhole(const std::filesystem::path& file, std::string_view bytes);

} // namespace kv
