/*
 * Holds the latest end given to reach, and lets now_s snap a slightly late host clock back to it.
 */
#include "platform/speaker/timeline.h"

#include <algorithm>

#include "platform/host/host.h"

namespace platform {

Timeline::Timeline(const Host& host) : host_(host) {}

double Timeline::now_s() const {
  const double now = host_.now_s();
  // A clock still short of reached_s_ is returned as it is.
  return now >= reached_s_ && now - reached_s_ <= host_.sound_lag_s() ? reached_s_ : now;
}

void Timeline::reach(double t_s) { reached_s_ = std::max(reached_s_, t_s); }

}  // namespace platform
