/*
 * Splits file text into items by applying SignalItemRules to the general splitter.
 */
#include "engine/signal_items.h"

namespace kv {

std::vector<std::string> SplitSignalItems(std::string_view text) {
    return SplitItems(text, SignalItemRules);
}

} // namespace kv
