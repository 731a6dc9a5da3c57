// The price cache beside the data: whatever it holds, it is either sound or passed over.
#include "platform/dataservice/price_cache.h"

#include "fuzz_support.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = kv::fuzz::ScratchFile(kv::PriceCacheFileName, {data, size});
    const auto cached = kv::ReadPriceCache(file, kv::fuzz::CacheSeedFiles());
    if (!cached) return 0;
    // A cache that is served holds what a build from the files could give.
    const std::size_t days = cached->calendar.size();
    if (days == 0 || days > static_cast<std::size_t>(kv::MaxCalendarDays)) std::abort();
    for (const kv::IssuePrices& issue : cached->issues) {
        if (issue.status != 0) continue;
        if (issue.firstDay < 1 || issue.prices.size() != days - issue.firstDay + 1) std::abort();
        for (kv::Single p : issue.prices) {
            if (!(p > 0) || !std::isfinite(p)) std::abort();
        }
    }
    return 0;
}
