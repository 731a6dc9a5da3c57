// What several fuzz targets share: a scratch file for readers that take a path.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/dataservice/issue_folder.h"

namespace kv::fuzz {

/// A file of this process under the temp folder, named after `name`, holding `bytes`; the
/// same path on every call with the same name.
std::filesystem::path ScratchFile(std::string_view name, std::span<const std::uint8_t> bytes);

/// The price files the price-cache seeds were built from (the cache must name them).
const std::vector<IssueFile>& CacheSeedFiles();

/// The input as a text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return std::string_view(reinterpret_cast<const char*>(data), size);
}

} // namespace kv::fuzz
