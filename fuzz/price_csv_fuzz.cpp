// One issue's price file (issues/<SYMBOL>.csv).
#include "platform/dataservice/price_csv.h"

#include "fuzz_support.h"

#include <cmath>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const kv::PriceFileResult result = kv::ParsePriceCsv(kv::fuzz::Text(data, size));
    if (result.ok) {
        // What the service relies on: ascending dates, one finite price above 0 for each.
        const auto& s = result.series;
        if (s.dates.empty() || s.dates.size() != s.prices.size()) std::abort();
        for (std::size_t i = 0; i < s.dates.size(); ++i) {
            if (i > 0 && !(s.dates[i - 1] < s.dates[i])) std::abort();
            if (!(s.prices[i] > 0) || !std::isfinite(s.prices[i])) std::abort();
        }
    }
    return 0;
}
