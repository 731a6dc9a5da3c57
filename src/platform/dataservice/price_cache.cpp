#include "platform/dataservice/price_cache.h"

#include <bit>
#include <cstring>
#include <fstream>
#include <string_view>

namespace kv {

namespace {

constexpr std::string_view Magic = "KVPRICE2";
constexpr std::string_view EndMark = "KVEND";

/// Appends little-endian values to a byte string.
class CacheWriter {
public:
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    void Text(std::string_view text) {
        U32(static_cast<std::uint32_t>(text.size()));
        bytes_.append(text);
    }
    void Raw(std::string_view text) { bytes_.append(text); }
    void Floats(const std::vector<Single>& values) {
        U32(static_cast<std::uint32_t>(values.size()));
        if constexpr (std::endian::native == std::endian::little) {
            bytes_.append(reinterpret_cast<const char*>(values.data()), values.size() * 4);
        } else {
            for (Single v : values) U32(std::bit_cast<std::uint32_t>(v));
        }
    }
    const std::string& Bytes() const { return bytes_; }
    void Reserve(std::size_t n) { bytes_.reserve(n); }

private:
    std::string bytes_;
};

/// Reads little-endian values back; every read is checked against the end.
class CacheReader {
public:
    explicit CacheReader(std::string_view bytes) : bytes_(bytes) {}
    bool U32(std::uint32_t& v) {
        if (!Has(4)) return false;
        v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[pos_ + i]))
                 << (8 * i);
        pos_ += 4;
        return true;
    }
    bool U64(std::uint64_t& v) {
        std::uint32_t lo = 0, hi = 0;
        if (!U32(lo) || !U32(hi)) return false;
        v = (static_cast<std::uint64_t>(hi) << 32) | lo;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u = 0;
        if (!U32(u)) return false;
        v = static_cast<std::int32_t>(u);
        return true;
    }
    bool Text(std::string& text) {
        std::uint32_t n = 0;
        if (!U32(n) || !Has(n)) return false;
        text.assign(bytes_.substr(pos_, n));
        pos_ += n;
        return true;
    }
    bool Raw(std::string_view expected) {
        if (!Has(expected.size()) || bytes_.substr(pos_, expected.size()) != expected) return false;
        pos_ += expected.size();
        return true;
    }
    bool Floats(std::vector<Single>& values) {
        std::uint32_t n = 0;
        if (!U32(n) || !Has(static_cast<std::size_t>(n) * 4)) return false;
        values.resize(n);
        if (n == 0) return true;
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(values.data(), bytes_.data() + pos_, static_cast<std::size_t>(n) * 4);
            pos_ += static_cast<std::size_t>(n) * 4;
        } else {
            for (std::uint32_t i = 0; i < n; ++i) {
                std::uint32_t bits = 0;
                U32(bits);
                values[i] = std::bit_cast<Single>(bits);
            }
        }
        return true;
    }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    bool Has(std::size_t n) const { return bytes_.size() - pos_ >= n; }
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<PriceDatabase> ReadPriceCache(const std::filesystem::path& cacheFile,
                                            const std::vector<IssueFile>& files) {
    std::ifstream in(cacheFile, std::ios::binary);
    if (!in) return std::nullopt;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return std::nullopt;
    in.seekg(0, std::ios::beg);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!in.read(bytes.data(), size)) return std::nullopt;

    CacheReader r(bytes);
    if (!r.Raw(Magic)) return std::nullopt;
    std::uint32_t count = 0;
    if (!r.U32(count) || count != files.size()) return std::nullopt;
    std::string name;
    for (const IssueFile& file : files) {
        std::uint64_t fileSize = 0, modified = 0;
        if (!r.Text(name) || !r.U64(fileSize) || !r.U64(modified)) return std::nullopt;
        if (name != file.fileName || fileSize != file.size ||
            static_cast<std::int64_t>(modified) != file.modified)
            return std::nullopt;
    }

    PriceDatabase db;
    std::uint32_t days = 0;
    if (!r.U32(days) || days > MaxCalendarDays) return std::nullopt;
    db.calendar.resize(days);
    for (Long& serial : db.calendar) {
        if (!r.I32(serial)) return std::nullopt;
    }
    if (!r.U32(count) || count > files.size()) return std::nullopt;
    db.issues.resize(count);
    for (IssuePrices& issue : db.issues) {
        if (!r.Text(issue.symbol) || !r.I32(issue.status) || !r.Text(issue.problem) ||
            !r.I32(issue.firstDay) || !r.Floats(issue.prices))
            return std::nullopt;
        const bool usable =
            issue.status == 0 && issue.firstDay >= 1 &&
            issue.prices.size() == days - static_cast<std::size_t>(issue.firstDay) + 1;
        const bool corrupt = issue.status != 0 && issue.prices.empty();
        if (!usable && !corrupt) return std::nullopt;
    }
    for (std::size_t i = 1; i < db.issues.size(); ++i) {
        if (!(db.issues[i - 1].symbol < db.issues[i].symbol))
            return std::nullopt; // lookups need order
    }
    if (!r.Raw(EndMark) || !r.AtEnd()) return std::nullopt;
    return db;
}

bool WritePriceCache(const std::filesystem::path& cacheFile, const std::vector<IssueFile>& files,
                     const PriceDatabase& db) {
    CacheWriter w;
    std::size_t floats = 0;
    for (const IssuePrices& issue : db.issues) floats += issue.prices.size();
    w.Reserve(floats * 4 + files.size() * 64 + db.calendar.size() * 4 + 64);
    w.Raw(Magic);
    w.U32(static_cast<std::uint32_t>(files.size()));
    for (const IssueFile& file : files) {
        w.Text(file.fileName);
        w.U64(file.size);
        w.U64(static_cast<std::uint64_t>(file.modified));
    }
    w.U32(static_cast<std::uint32_t>(db.calendar.size()));
    for (Long serial : db.calendar) w.I32(serial);
    w.U32(static_cast<std::uint32_t>(db.issues.size()));
    for (const IssuePrices& issue : db.issues) {
        w.Text(issue.symbol);
        w.I32(issue.status);
        w.Text(issue.problem);
        w.I32(issue.firstDay);
        w.Floats(issue.prices);
    }
    w.Raw(EndMark);

    std::filesystem::path temp = cacheFile;
    temp += ".tmp";
    std::error_code ec;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(w.Bytes().data(), static_cast<std::streamsize>(w.Bytes().size()));
        out.close();
        if (!out) {
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, cacheFile, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

} // namespace kv
