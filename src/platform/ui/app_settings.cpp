/*
 * Leaves the splitting to std::filesystem, so the result follows the platform's path rules.
 */
#include "platform/ui/app_settings.h"

#include <filesystem>

namespace kv {

std::string DriveOf(const std::string& folder) {
    return std::filesystem::path(folder).root_name().string();
}

} // namespace kv
