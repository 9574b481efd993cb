#pragma once
// What every host on the real clock shares (the window, the page): its waits poll, then sleep
// until the next thing is due, until input arrives or until the time is up, and so again.
#include "platform/host/host.h"

namespace platform {

class RealTimeHost : public Host {
 public:
  void wait_until(double t_s) final;
  void wait_for_input(double t_s) final;

 protected:
  // Sleeps until deadline_s at the latest, or until something is due or input arrives.
  virtual void sleep_until(double deadline_s) = 0;
  // Whether the program is in wait_for_input, asleep with no input waiting.
  bool waiting_for_input() const { return waiting_for_input_; }

 private:
  bool waiting_for_input_ = false;
};

// The local time of day now, in seconds since midnight.
double local_time_of_day_s();

}  // namespace platform
