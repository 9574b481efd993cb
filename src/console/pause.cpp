#include <cmath>

#include "console/console.h"

namespace console {
namespace {

// Sums of binary fractions land a hair off a hundredth; closer than this counts as on it.
constexpr double kTolerance = 1e-6;

}  // namespace

void Console::Pause(float seconds) {
  // More than `seconds` have passed once the clock has moved on by more than this many hundredths.
  const double limit = std::floor(static_cast<double>(seconds) * 100 + kTolerance);
  if (!(limit >= 0)) return;
  // Counted from where the program stands (the end of the sound or wait before, when it follows
  // one), so a late wake is caught up here. A deadline on the host's monotonic time, which the
  // clock's return to 0 at midnight cannot shorten.
  const double deadline_s = machine_.clock.moved_on_s(machine_.timeline.now_s(), limit + 1);
  machine_.host.wait_until(deadline_s);
  machine_.timeline.reach(deadline_s);
}

}  // namespace console
