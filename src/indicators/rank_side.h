// Which side of the day a ranking serves: the buy-period or the sell-period look-back.
#pragma once

namespace kv {

/// The side a ranking serves; only the period adjustment and the dispatch depend on it.
enum class RankSide {
    Buy,  ///< buy-period look-back ("b"); adjust set 1 in the gain ranking
    Sell, ///< sell-period look-back ("s"); adjust set 2 in the gain ranking
};

} // namespace kv
