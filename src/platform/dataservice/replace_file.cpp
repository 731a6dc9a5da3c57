#include "platform/dataservice/replace_file.h"

#include <fstream>

namespace kv {

bool ReplaceFileWhole(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    std::error_code ec;
    bool written = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            out.close();
            written = static_cast<bool>(out);
        }
    }
    if (written) std::filesystem::rename(temp, file, ec);
    if (!written || ec) {
        // Only a plain file or link of ours is removed: never a folder someone put there.
        if (!std::filesystem::is_directory(std::filesystem::symlink_status(temp, ec))) {
            std::filesystem::remove(temp, ec);
        }
        return false;
    }
    return true;
}

} // namespace kv
