#pragma once
// The repeat byte of the keyboard's typematic command, decoded: bits 5-6 the delay in steps of
// 250 ms from 250 ms, bits 0-4 the rate as on the AT keyboard, period = (8 + A) * 2^B * 4.17 ms
// with A = bits 0-2 and B = bits 3-4 (0 is about 30 a second, 0x1F about 2 a second).
namespace platform {

struct Typematic {
  double delay_s = 0.5;
  double period_s = 0.1;
};

Typematic decode_typematic(unsigned char repeat_byte);

}  // namespace platform
