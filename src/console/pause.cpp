#include <algorithm>
#include <cmath>

#include "console/console.h"

namespace console {
namespace {

constexpr double kHundredthsADay = 24.0 * 3600 * 100;
// Sums of binary fractions land a hair off a hundredth; closer than this counts as on it.
constexpr double kTolerance = 1e-6;

// The clock's reading in whole hundredths.
double ReadingHundredths(const platform::Clock& clock) {
  return std::round(clock.seconds_since_midnight() * 100);
}

}  // namespace

void Console::Pause(float seconds) {
  platform::Host& host = machine_.host;
  // More than `seconds` have passed once the clock has moved on by more than this many hundredths.
  const double limit = std::floor(static_cast<double>(seconds) * 100 + kTolerance);
  double last = ReadingHundredths(machine_.clock);
  // Summed from step to step, so that the clock's return to 0 at midnight costs nothing.
  double elapsed = 0;
  while (elapsed <= limit) {
    // Sleep until the clock shows the first reading beyond the request (half a day at most, so that
    // no wrap of the clock goes unseen).
    const double toGo = std::min(limit + 1 - elapsed, kHundredthsADay / 2);
    host.wait_until(host.now_s() + toGo / 100 - machine_.clock.seconds_since_step());
    const double reading = ReadingHundredths(machine_.clock);
    elapsed += std::fmod(reading - last + kHundredthsADay, kHundredthsADay);
    last = reading;
  }
}

}  // namespace console
