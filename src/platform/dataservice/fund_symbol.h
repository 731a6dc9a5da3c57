// The longest symbol a fund of a run can have.
#pragma once

#include <cstddef>

namespace kv {

/// Characters of a fund's symbol in the price table, in family files and in a strategy's
/// index fields: a price file of a longer symbol is no fund a run can load, so it is not
/// offered and shapes nothing of the data folder (neither its days nor its slips).
constexpr std::size_t FundSymbolLength = 5;

} // namespace kv
