#include "platform/clock.h"

#include <cmath>

#include "platform/host.h"

namespace platform {

Clock::Clock(const Host& host) : host_(host) {}

double Clock::seconds_since_midnight() const {
  constexpr double kCentisecondsADay = 24 * 3600 * 100;
  // Host times are sums of binary fractions: a reading meant to fall on a hundredth may come out a
  // hair below it, and must not lose that hundredth.
  constexpr double kTolerance = 1e-6;
  const double seconds = host_.start_time_of_day_s() + host_.now_s();
  double centiseconds = std::fmod(std::floor(seconds * 100 + kTolerance), kCentisecondsADay);
  if (centiseconds < 0) centiseconds += kCentisecondsADay;
  return centiseconds / 100;
}

}  // namespace platform
