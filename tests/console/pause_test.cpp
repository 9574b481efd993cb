#include <gtest/gtest.h>

#include <string>

#include "console_rig.h"
#include "support/case_name.h"
#include "support/late_host.h"

namespace console {
namespace {

struct PauseCase {
  std::string name;
  double start_time_of_day_s;
  float seconds;
  double end_s;  // virtual time at which the pause returns
};

class PauseTest : public ConsoleTest, public testing::WithParamInterface<PauseCase> {};

TEST_P(PauseTest, EndsAtTheFirstClockReadingBeyondTheRequest) {
  const PauseCase& c = GetParam();
  Start("", {.start_time_of_day_s = c.start_time_of_day_s});
  console->Pause(c.seconds);
  EXPECT_NEAR(now_s(), c.end_s, 1e-9);
}

// The clock counts hundredths, so "more than 0.75 s" is 0.76 s on the clock; from between two of its
// steps the first step comes sooner.
INSTANTIATE_TEST_SUITE_P(
    Lengths, PauseTest,
    testing::Values(PauseCase{"Zero", 36000, 0, 0.01}, PauseCase{"Blink", 36000, 0.08f, 0.09},
                    PauseCase{"Tenth", 36000, 0.1f, 0.11}, PauseCase{"ChordWindow", 36000, 0.25f, 0.26},
                    PauseCase{"Shown", 36000, 0.75f, 0.76}, PauseCase{"Final", 36000, 4, 4.01},
                    PauseCase{"ZeroBetweenSteps", 36000.004, 0, 0.006},
                    PauseCase{"BetweenSteps", 36000.004, 0.5f, 0.506},
                    PauseCase{"AcrossMidnight", 86399.9, 0.5f, 0.51},
                    PauseCase{"EndingAtMidnight", 86399.5, 0.49f, 0.5},
                    PauseCase{"LongAcrossMidnight", 86398, 4, 4.01}),
    test_support::CaseName{});

TEST_F(ConsoleTest, KeysTypedDuringAPauseWaitForLaterPolls) {
  Start("wait 0.2\npress a");
  console->Pause(0.5f);
  EXPECT_EQ(Poll().key, "a");
}

// Each pause ends at a deadline counted from where the one before ended, while the thread comes
// back within the sound's lag: a late wake is caught up by the next pause. Later than the lag the
// program has rested, and each pause counts from its wake.
TEST(PauseOnALateHost, LatenessAddsUpOnlyPastTheLag) {
  constexpr double kLag_s = 0.045;
  constexpr int kPauses = 100;
  for (const double late_s : {0.003, 0.044, 0.05}) {
    test_support::LateHost host(late_s, kLag_s);
    platform::Machine machine(host, std::filesystem::temp_directory_path());
    mmouse::MouseInterface mouse(machine.mouse);
    std::int16_t mouse_present = 0, columns = 80;
    std::string message;
    const ColourStyleTable styles = StartupColourStyles();
    Console console(machine, mouse, ConsoleShared{mouse_present, message, columns, styles});
    for (int i = 0; i < kPauses; ++i) console.Pause(0.08f);
    const double lateness_s = late_s <= kLag_s ? late_s : kPauses * late_s;
    EXPECT_NEAR(host.now_s(), 1 + kPauses * 0.09 + lateness_s, 1e-9) << late_s * 1000 << " ms late";
  }
}

}  // namespace
}  // namespace console
