#pragma once
// A host on a virtual clock whose waits come back `late_s` after their time, as a real host's
// thread does on a busy machine, with a sound that lags the program by `lag_s`.
#include <functional>
#include <vector>

#include "platform/host/host.h"

namespace test_support {

class LateHost : public platform::Host {
 public:
  LateHost(double late_s, double lag_s) : late_s_(late_s), lag_s_(lag_s) {}

  // Called as the clock moves on from one time to a later one (while the program sleeps).
  std::function<void(double from_s, double to_s)> on_time_passing;
  std::vector<platform::Tone> tones;

  double now_s() const override { return now_s_; }
  double start_time_of_day_s() const override { return 36000; }
  void poll() override {}
  void wait_until(double t_s) override {
    if (t_s <= now_s_) return;
    const double from_s = now_s_;
    now_s_ = t_s + late_s_;
    if (on_time_passing) on_time_passing(from_s, now_s_);
  }
  void wait_for_input(double t_s) override { wait_until(t_s); }
  void sound(const platform::Tone& tone) override { tones.push_back(tone); }
  double sound_lag_s() const override { return lag_s_; }

 private:
  double late_s_;
  double lag_s_;
  double now_s_ = 1;
};

}  // namespace test_support
