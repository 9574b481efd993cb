#include <gtest/gtest.h>

#include <cstdint>

#include "console_rig.h"

namespace console {
namespace {

constexpr int kAlarmTones = 10;

TEST_F(ConsoleTest, KeyRepeatDiscardsWaitingKeysThenSendsTheCommandBetweenPauses) {
  // Two keys wait at the start; one more comes during the pauses and is kept.
  Start("press a\npress b\nwait 0.3\npress c");
  std::int16_t value = 0;
  console->SetKeyRepeat(value);
  EXPECT_NEAR(now_s(), 0.51 + 0.11 + 0.51, 1e-9);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(MessageText, "");
  // The fastest repeat: a quarter of a second, then about thirty a second.
  EXPECT_NEAR(machine->keyboard.typematic().delay_s, 0.25, 1e-9);
  EXPECT_NEAR(machine->keyboard.typematic().period_s, 8 * 0.00417, 1e-9);
  EXPECT_EQ(machine->read_key(), "c");
  EXPECT_EQ(machine->read_key(), "");
  EXPECT_TRUE(host->tones().empty());
}

TEST_F(ConsoleTest, ARefusingKeyboardShowsTheMessageAndFallsBackToTheNormalRepeat) {
  Start("", {.keyboard_programmable = false});
  std::int16_t value = 0;
  console->SetKeyRepeat(value);
  EXPECT_EQ(value, 44);
  EXPECT_EQ(MessageText, "< Sorry!  Unable to use non-standard keyboard! >");
  EXPECT_EQ(screen().text_row(24).substr(16, 48), MessageText);
  // Both bytes are refused, but the message (with its alarm) is shown once.
  EXPECT_EQ(host->tones().size(), static_cast<std::size_t>(kAlarmTones));
  EXPECT_NEAR(host->tones()[0].start_s, 0.51, 1e-9);
}

}  // namespace
}  // namespace console
