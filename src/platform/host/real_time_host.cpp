/*
 * Waits on the real clock by polling, checking and sleeping in a loop, because sleep_until may
 * return before the deadline and input must be delivered before each check.
 */
#include "platform/host/real_time_host.h"

#include <chrono>
#include <ctime>

#include "platform/machine.h"

namespace platform {

void RealTimeHost::wait_until(double t_s) {
  for (;;) {
    poll();
    if (now_s() >= t_s) return;
    sleep_until(t_s);
  }
}

void RealTimeHost::wait_for_input(double t_s) {
  const Machine& the_machine = machine();
  // Taken before the first poll, so a mouse change delivered by that poll already ends the wait.
  const unsigned long mouse_changes = the_machine.mouse.change_count();
  for (;;) {
    poll();
    if (the_machine.keyboard.has_key() || the_machine.mouse.change_count() != mouse_changes) return;
    if (now_s() >= t_s) return;
    waiting_for_input_ = true;
    sleep_until(t_s);
    waiting_for_input_ = false;
  }
}

double local_time_of_day_s() {
  using std::chrono::system_clock;
  const system_clock::time_point now = system_clock::now();
  const std::time_t whole = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&whole, &local);
  // The part of a second that std::tm cannot hold: at 01:02:03.5 the result is 3723.5.
  const double fraction = std::chrono::duration<double>(now - system_clock::from_time_t(whole)).count();
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + fraction;
}

}  // namespace platform
