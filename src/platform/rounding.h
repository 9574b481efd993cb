#pragma once
// Rounding of reals to whole numbers: to nearest, ties to even, as the program does wherever a
// real colour, mode or index is used as an integer. Out-of-range values saturate and NaN gives 0,
// so no outside value (from a file, say) can cause undefined behaviour.
#include <cmath>
#include <cstdint>
#include <limits>

namespace platform {

inline std::int16_t RoundToInt16(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);  // default rounding mode: ties to even
  if (rounded <= std::numeric_limits<std::int16_t>::min()) return std::numeric_limits<std::int16_t>::min();
  if (rounded >= std::numeric_limits<std::int16_t>::max()) return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(rounded);
}

}  // namespace platform
