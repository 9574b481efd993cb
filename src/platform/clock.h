#pragma once
// The time-of-day clock: seconds since midnight in steps of 1/100 s, 0 again at midnight.
namespace platform {

class Host;

class Clock {
 public:
  explicit Clock(const Host& host);
  // Seconds since midnight, a multiple of 0.01 in 0 <= t < 86400.
  double seconds_since_midnight() const;
  // How long ago the reading last moved on: 0 <= t <= 0.01 s.
  double seconds_since_step() const;
  // Host time at which the reading shown at host time from_s has moved on by `steps` hundredths.
  double moved_on_s(double from_s, double steps) const;

 private:
  const Host& host_;
};

}  // namespace platform
