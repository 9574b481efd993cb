#include "platform/files/number_format.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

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

bool has_nonzero_digit(std::string_view number) {
  for (const char c : number) {
    if (c == 'e' || c == 'E') return false;
    if (c >= '1' && c <= '9') return true;
  }
  return false;
}

// A positive decimal: the significant digits (no trailing zeros) and the power of ten of the
// first one, value = d.ddd x 10^exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;
};

float read_float(const std::string& text) { return std::strtof(text.c_str(), nullptr); }

// The shortest decimal that reads back as `value` (finite, > 0); of several as short, the closest,
// and of two as close, the one with an even last digit. Done with the C library's correctly
// rounded printf and strtof, so every build writes the same bytes.
Decimal shortest_decimal(float value) {
  constexpr int kMostDigits = std::numeric_limits<float>::max_digits10;
  const double exact = value;
  for (int count = 1; count <= kMostDigits; ++count) {
    // The closest decimal of `count` digits, as "d.ddde+XX".
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%.*e", count - 1, exact);
    std::string nearest;
    for (const char* c = text.data(); *c != 'e'; ++c) {
      if (*c != '.') nearest += *c;
    }
    const int nearest_exponent = std::atoi(std::strchr(text.data(), 'e') + 1);
    const long long nearest_digits = std::stoll(nearest);
    // printf rounds to the nearest, ties to even, so the nearest is the one to take when it reads
    // back. Just above a power of two the values that read back as it reach farther up than down,
    // so a decimal one up may read back where the nearest does not (or one down, just below).
    std::optional<long long> best;
    for (const long long candidate : {nearest_digits, nearest_digits + 1, nearest_digits - 1}) {
      const std::string scaled =
          std::to_string(candidate) + "e" + std::to_string(nearest_exponent - (count - 1));
      if (candidate > 0 && read_float(scaled) == value) {
        best = candidate;
        break;
      }
    }
    if (!best) continue;
    Decimal decimal{std::to_string(*best), 0};
    // A neighbour may have one digit fewer (999 below 1000) or one more (1000 above 999).
    decimal.exponent = nearest_exponent + static_cast<int>(decimal.digits.size()) - count;
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
    return decimal;
  }
  return {"0", 0};  // not reached: max_digits10 digits always read back
}

// The decimal in plain digits ("0.00015", "123456790").
std::string fixed_text(const Decimal& decimal) {
  const int count = static_cast<int>(decimal.digits.size());
  if (decimal.exponent < 0) {
    return "0." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + decimal.digits;
  }
  if (decimal.exponent >= count - 1) {
    return decimal.digits + std::string(static_cast<std::size_t>(decimal.exponent - (count - 1)), '0');
  }
  const auto point = static_cast<std::size_t>(decimal.exponent + 1);
  return decimal.digits.substr(0, point) + "." + decimal.digits.substr(point);
}

// The decimal with an exponent of at least two digits ("1.5e-05", "1e+10").
std::string scientific_text(const Decimal& decimal) {
  std::string text = decimal.digits.substr(0, 1);
  if (decimal.digits.size() > 1) text += "." + decimal.digits.substr(1);
  std::array<char, 16> exponent{};
  std::snprintf(exponent.data(), exponent.size(), "e%c%02d", decimal.exponent < 0 ? '-' : '+',
                std::abs(decimal.exponent));
  return text + exponent.data();
}

// The shorter of the two forms; plain digits when they are as short.
std::string shortest_text(const Decimal& decimal) {
  const std::string fixed = fixed_text(decimal);
  const std::string scientific = scientific_text(decimal);
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

}  // namespace

std::string format_number(int value) {
  std::array<char, std::numeric_limits<int>::digits10 + 3> digits{};
  const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return with_sign_position({digits.data(), static_cast<std::size_t>(result.ptr - digits.data())});
}

std::string format_number(float value) {
  // Zero of either sign is written as zero, which is not negative.
  if (!std::isfinite(value) || value == 0) value = 0;
  // Whole values a single holds exactly to the digit are written out ("100000", not "1e+05").
  constexpr float kLargestPlainWhole = 9999999;
  if (value == std::trunc(value) && std::fabs(value) <= kLargestPlainWhole) {
    std::array<char, 16> whole{};
    std::snprintf(whole.data(), whole.size(), "%.0f", static_cast<double>(value));
    return with_sign_position(whole.data());
  }
  const std::string magnitude = shortest_text(shortest_decimal(std::fabs(value)));
  return with_sign_position(value < 0 ? "-" + magnitude : magnitude);
}

std::optional<float> parse_real(std::string_view text) {
  if (!is_decimal_number(text)) return std::nullopt;
  const std::string terminated(text);
  const float value = std::strtof(terminated.c_str(), nullptr);
  // Beyond the range, or so small that nothing but 0 is left of a number that is not 0.
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0 && has_nonzero_digit(text)) return std::nullopt;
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
