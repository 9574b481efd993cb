#include <charconv>
#include <cmath>
#include <stdexcept>

#include "platform/headless/headless_host.h"

namespace platform::headless {
namespace {

// The shortest decimal that reads back as the same double, never with an exponent.
void append_plain(std::string& out, double value) {
  char buffer[400];  // enough for any double in fixed notation
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (error != std::errc{}) throw std::logic_error("a tone value does not fit its buffer");
  out.append(buffer, end);
}

// Times to the nanosecond: virtual times are sums of tick fractions, and their last bits of rounding
// error (1.1299999999953434 for 1.13) would only make the log harder to read and compare.
double to_nanoseconds(double seconds) { return std::round(seconds * 1e9) / 1e9; }

}  // namespace

std::string tone_log(const std::vector<Tone>& tones) {
  std::string out;
  for (const Tone& tone : tones) {
    append_plain(out, to_nanoseconds(tone.start_s));
    out += '\t';
    append_plain(out, tone.freq_hz);
    out += '\t';
    append_plain(out, to_nanoseconds(tone.duration_s));
    out += '\n';
  }
  return out;
}

}  // namespace platform::headless
