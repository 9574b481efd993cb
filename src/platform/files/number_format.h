#pragma once
// The number forms of text files, as pure functions.
//
// Written: a sign position (a space, or "-" for negative values), the decimal digits and one
// trailing space. Integers as integers; reals in their shortest form that reads back as the same
// single-precision value, whole values without a decimal point (" 2 ", "-1.5 ", " 1e+10 ").
//
// Read: the text of one number, blanks already stripped. A real is a finite decimal number
// (optional sign, digits, optional fraction and exponent) that single precision can hold: one
// beyond its range, or so small that only 0 would remain of it, is refused. A 16-bit integer is a
// real whose value is whole and lies in -32768..32767. Anything else is not a number.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string format_number(int value);
std::string format_number(float value);  // not finite: written as the shortest form of 0

std::optional<float> parse_real(std::string_view text);
std::optional<std::int16_t> parse_int16(std::string_view text);

}  // namespace platform
