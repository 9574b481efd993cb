/*
 * Reads the machine's clock while the test moves the headless host's time by hand. The reading is
 * the host's starting time of day plus the time waited, cut down to whole hundredths and wrapped
 * at midnight.
 */
#include "platform/clock.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace platform {
namespace {

struct ClockRun {
  explicit ClockRun(double start_time_of_day_s)
      : host({}, headless::HeadlessOptions{.start_time_of_day_s = start_time_of_day_s}) {}
  // Must stay above the machine, which is built from a reference to it; members are initialised in
  // order of declaration.
  headless::HeadlessHost host;
  Machine machine{host, testing::TempDir()};
};

TEST(ClockTest, CountsHundredthsFromTheHostsTimeOfDay) {
  ClockRun run(10 * 3600);
  EXPECT_DOUBLE_EQ(run.machine.clock.seconds_since_midnight(), 36000.0);
  run.host.wait_until(0.02);  // 36000.02 s in hundredths comes out a hair below 3600002
  EXPECT_DOUBLE_EQ(run.machine.clock.seconds_since_midnight(), 36000.02);
  run.host.wait_until(0.129);
  EXPECT_DOUBLE_EQ(run.machine.clock.seconds_since_midnight(), 36000.12);
}

TEST(ClockTest, WrapsToZeroAtMidnight) {
  ClockRun run(86399.995);
  EXPECT_DOUBLE_EQ(run.machine.clock.seconds_since_midnight(), 86399.99);
  run.host.wait_until(0.005);
  EXPECT_DOUBLE_EQ(run.machine.clock.seconds_since_midnight(), 0.0);
  // The wait is to a time counted from the start, not from the last wait: 86399.995 + 1.0 - 86400
  // = 0.995, cut to 0.99.
  run.host.wait_until(1.0);
  EXPECT_DOUBLE_EQ(run.machine.clock.seconds_since_midnight(), 0.99);
}

TEST(ClockTest, TellsHowLongAgoTheReadingMovedOn) {
  ClockRun run(10 * 3600);
  EXPECT_NEAR(run.machine.clock.seconds_since_step(), 0.0, 1e-9);
  run.host.wait_until(0.0125);
  EXPECT_NEAR(run.machine.clock.seconds_since_step(), 0.0025, 1e-9);
  run.host.wait_until(0.02);  // a hair below the hundredth still counts as on it
  EXPECT_NEAR(run.machine.clock.seconds_since_step(), 0.0, 1e-9);
}

}  // namespace
}  // namespace platform
