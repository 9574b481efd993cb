#include "platform/clock.h"

#include <algorithm>
#include <cmath>

#include "platform/host/host.h"

namespace platform {
namespace {

constexpr double kCentisecondsADay = 24 * 3600 * 100;
// Host times are sums of binary fractions: a reading meant to fall on a hundredth may come out a
// hair below it, and must not lose that hundredth.
constexpr double kTolerance = 1e-6;

double centiseconds_of_day(const Host& host) { return (host.start_time_of_day_s() + host.now_s()) * 100; }

}  // namespace

Clock::Clock(const Host& host) : host_(host) {}

double Clock::seconds_since_midnight() const {
  double centiseconds = std::fmod(std::floor(centiseconds_of_day(host_) + kTolerance), kCentisecondsADay);
  if (centiseconds < 0) centiseconds += kCentisecondsADay;
  return centiseconds / 100;
}

double Clock::seconds_since_step() const {
  const double centiseconds = centiseconds_of_day(host_);
  return std::clamp(centiseconds - std::floor(centiseconds + kTolerance), 0.0, 1.0) / 100;
}

}  // namespace platform
