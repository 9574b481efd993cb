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

double centiseconds_of_day(const Host& host, double host_s) {
  return (host.start_time_of_day_s() + host_s) * 100;
}

double seconds_since_step_at(const Host& host, double host_s) {
  const double centiseconds = centiseconds_of_day(host, host_s);
  return std::clamp(centiseconds - std::floor(centiseconds + kTolerance), 0.0, 1.0) / 100;
}

}  // namespace

Clock::Clock(const Host& host) : host_(host) {}

double Clock::seconds_since_midnight() const {
  double centiseconds =
      std::fmod(std::floor(centiseconds_of_day(host_, host_.now_s()) + kTolerance), kCentisecondsADay);
  if (centiseconds < 0) centiseconds += kCentisecondsADay;
  return centiseconds / 100;
}

double Clock::seconds_since_step() const { return seconds_since_step_at(host_, host_.now_s()); }

double Clock::moved_on_s(double from_s, double steps) const {
  return from_s + steps / 100 - seconds_since_step_at(host_, from_s);
}

}  // namespace platform
