// The run time's number types: 16-bit Integer, 32-bit Long, single-precision Single.
#pragma once

#include <cstdint>

namespace kv {

using Integer = std::int16_t; ///< 16-bit signed; overflow is run-time error 6
using Long = std::int32_t;    ///< 32-bit signed; overflow is run-time error 6
using Single = float;         ///< IEEE single; rounded whenever a value is stored

} // namespace kv
