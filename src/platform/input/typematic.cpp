/*
 * Unpacks the repeat byte by shifts and masks into seconds; bit 7 is ignored. 0x2C gives delay 0.5
 * s, period about 0.1 s.
 */
#include "platform/input/typematic.h"

namespace platform {

Typematic decode_typematic(unsigned char repeat_byte) {
  constexpr double kRateUnitS = 0.00417;
  const int delay_steps = (repeat_byte >> 5) & 0x3;
  const int mantissa = repeat_byte & 0x7;
  const int exponent = (repeat_byte >> 3) & 0x3;
  return Typematic{
      .delay_s = 0.25 * (1 + delay_steps),
      .period_s = (8 + mantissa) * (1 << exponent) * kRateUnitS,
  };
}

}  // namespace platform
