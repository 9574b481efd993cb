#include "platform/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace platform {
namespace {

// The sign position: a space before a value that is not negative; a negative value's own "-"
// takes its place.
std::string with_sign_position(std::string_view digits) {
  std::string text = digits.starts_with('-') ? "" : " ";
  text += digits;
  text += ' ';
  return text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::size_t skip_digits(std::string_view text, std::size_t pos) {
  while (pos < text.size() && is_digit(text[pos])) ++pos;
  return pos;
}

// Whether text is a decimal number: sign, digits with an optional fraction (at least one digit in
// all), an optional exponent with at least one digit. Keeps "inf", "nan" and hex out.
bool is_decimal_number(std::string_view text) {
  std::size_t pos = 0;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  const std::size_t int_end = skip_digits(text, pos);
  std::size_t mantissa_digits = int_end - pos;
  pos = int_end;
  if (pos < text.size() && text[pos] == '.') {
    const std::size_t fraction_end = skip_digits(text, pos + 1);
    mantissa_digits += fraction_end - (pos + 1);
    pos = fraction_end;
  }
  if (mantissa_digits == 0) return false;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
    const std::size_t exponent_end = skip_digits(text, pos);
    if (exponent_end == pos) return false;
    pos = exponent_end;
  }
  return pos == text.size();
}

}  // namespace

std::string format_number(int value) {
  std::array<char, std::numeric_limits<int>::digits10 + 3> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return with_sign_position({digits.data(), result.ptr});
}

std::string format_number(float value) {
  // Zero of either sign is written as zero, which is not negative.
  if (!std::isfinite(value) || value == 0) value = 0;
  // Whole values a single holds exactly to the digit are written out ("100000", not "1e+05").
  constexpr float kLargestPlainWhole = 9999999;
  const bool plain_whole = value == std::trunc(value) && std::fabs(value) <= kLargestPlainWhole;
  std::array<char, 32> digits{};
  const auto result = plain_whole ? std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                                  std::chars_format::fixed)
                                  : std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return with_sign_position({digits.data(), result.ptr});
}

std::optional<float> parse_real(std::string_view text) {
  if (!is_decimal_number(text)) return std::nullopt;
  // from_chars takes no leading '+'.
  if (text.starts_with('+')) text.remove_prefix(1);
  float value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<std::int16_t> parse_int16(std::string_view text) {
  const std::optional<float> value = parse_real(text);
  if (!value || *value != std::trunc(*value)) return std::nullopt;
  if (*value < std::numeric_limits<std::int16_t>::min() ||
      *value > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(*value);
}

}  // namespace platform
