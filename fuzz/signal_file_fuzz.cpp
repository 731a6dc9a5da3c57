// A signal or trade-signal file: its items, matched against a calendar as a run does.
#include "engine/signal_items.h"
#include "engine/signal_tables.h"
#include "platform/runtime/date_serial.h"
#include "platform/runtime/runtime_error.h"

#include "fuzz_support.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::string> items = kv::SplitSignalItems(kv::fuzz::Text(data, size));
    // Ten weekdays from Monday 3 January 2000; index 0 is no day.
    std::vector<kv::Long> dates{0};
    for (int d = 3; d <= 14; ++d) {
        if (d == 8 || d == 9) continue;
        dates.push_back(kv::DateSerial(2000, 1, d));
    }
    const kv::Integer days = static_cast<kv::Integer>(dates.size() - 1);
    try {
        std::string signalTable(dates.size(), ' ');
        kv::FillSignalDays(items, dates, days, signalTable);
        std::string tradeDayTable(dates.size(), ' ');
        kv::FillTradeSignalDays(items, dates, days, tradeDayTable);
    } catch (const kv::RuntimeError&) {
        // The run reports a bad signal file through its own error.
    }
    return 0;
}
