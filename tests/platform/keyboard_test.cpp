/*
 * Feeds key events with explicit times in seconds to a keyboard and reads back what its buffer
 * received. Presses go into the buffer at once; repeats are worked out from the stored delay and
 * period when time is advanced, so a test must call advance before it looks for them. The command
 * bytes change that delay and period.
 */
#include "platform/input/keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Keys = std::vector<std::string>;

Keys drain(Keyboard& keyboard) {
  Keys keys;
  while (keyboard.has_key()) keys.push_back(keyboard.read_key());
  return keys;
}

constexpr int kKeyA = 30;
constexpr int kKeyB = 48;

TEST(KeyboardBufferTest, KeepsOrderAndDropsKeysBeyondItsCapacity) {
  Keyboard keyboard;
  EXPECT_EQ(keyboard.read_key(), "");
  // The length is given because a string built from the bare literal would end at its zero byte.
  keyboard.push(std::string("\0H", 2));
  keyboard.push("");  // no key at all
  for (char c = 'a'; c <= 't'; ++c) keyboard.push(std::string(1, c));

  const Keys keys = drain(keyboard);
  ASSERT_EQ(keys.size(), Keyboard::kCapacity);
  EXPECT_EQ(keys.front(), std::string("\0H", 2));
  EXPECT_EQ(keys[1], "a");
  // The two-byte key and the letters a to o make 16; p to t found the buffer full, and the older
  // keys stayed.
  EXPECT_EQ(keys.back(), "o");
  EXPECT_EQ(keyboard.read_key(), "");
}

TEST(TypematicCommandTest, TakesTheRepeatByteAfterTheCommand) {
  Keyboard keyboard;
  EXPECT_DOUBLE_EQ(keyboard.typematic().delay_s, 0.5);
  EXPECT_DOUBLE_EQ(keyboard.typematic().period_s, 0.1);

  EXPECT_FALSE(keyboard.send(0x00));  // a repeat byte without the command is an unknown command
  EXPECT_FALSE(keyboard.send(0xED));
  EXPECT_DOUBLE_EQ(keyboard.typematic().delay_s, 0.5);

  EXPECT_TRUE(keyboard.send(0xF3));
  EXPECT_TRUE(keyboard.send(0xF3));  // the byte after the command is always its repeat byte
  // Bits 5 and 6 of the repeat byte choose the delay in quarter seconds: in 0xF3 they are 3,
  // giving (3 + 1) * 0.25 = 1.0.
  EXPECT_DOUBLE_EQ(keyboard.typematic().delay_s, 1.0);
  EXPECT_TRUE(keyboard.send(0xF3));
  EXPECT_TRUE(keyboard.send(0x00));
  EXPECT_DOUBLE_EQ(keyboard.typematic().delay_s, 0.25);
  EXPECT_NEAR(keyboard.typematic().period_s, 8 * 0.00417, 1e-9);
}

TEST(TypematicCommandTest, RefusesEveryByteWhenNotProgrammable) {
  Keyboard keyboard;
  EXPECT_TRUE(keyboard.send(0xF3));
  keyboard.set_programmable(false);
  // The command was already accepted, yet its repeat byte is refused too, so the delay stays at
  // 0.5 instead of becoming 0.25.
  EXPECT_FALSE(keyboard.send(0x00));
  EXPECT_FALSE(keyboard.send(0xF3));
  EXPECT_DOUBLE_EQ(keyboard.typematic().delay_s, 0.5);
}

TEST(KeyRepeatTest, RepeatsAfterTheDelayThenOnceAPeriod) {
  Keyboard keyboard;
  keyboard.key_down(kKeyA, "a", 10.0);
  EXPECT_EQ(drain(keyboard), Keys{"a"});
  EXPECT_DOUBLE_EQ(*keyboard.next_repeat_s(), 10.5);

  keyboard.advance(10.49);
  EXPECT_FALSE(keyboard.has_key());
  keyboard.advance(10.5);
  EXPECT_EQ(drain(keyboard), Keys{"a"});
  // One late call delivers each repeat due so far: 10.6, 10.7 and 10.8.
  keyboard.advance(10.85);
  EXPECT_EQ(drain(keyboard), (Keys{"a", "a", "a"}));
  EXPECT_NEAR(*keyboard.next_repeat_s(), 10.9, 1e-9);
}

TEST(KeyRepeatTest, ReleaseStopsRepeatsButKeepsThoseDueBeforeIt) {
  Keyboard keyboard;
  keyboard.key_down(kKeyA, "a", 0.0);
  // The release arrives before any advance, so the repeats due before 0.75 are still owed and the
  // next one remains 0.5.
  keyboard.key_up(kKeyA, 0.75);
  EXPECT_DOUBLE_EQ(*keyboard.next_repeat_s(), 0.5);
  keyboard.advance(5.0);
  EXPECT_EQ(drain(keyboard).size(), 4u);  // the press and the repeats at 0.5, 0.6 and 0.7
  EXPECT_FALSE(keyboard.next_repeat_s());

  keyboard.key_down(kKeyB, "b", 10.0);
  keyboard.key_up(kKeyB, 10.5);  // released just as the first repeat would come
  keyboard.advance(11.0);
  EXPECT_EQ(drain(keyboard), Keys{"b"});
  EXPECT_FALSE(keyboard.next_repeat_s());
}

TEST(KeyRepeatTest, TheLastKeyPressedRepeats) {
  Keyboard keyboard;
  keyboard.key_down(kKeyA, "a", 0.0);
  // The repeat of a due at 0.5 must enter the buffer ahead of this press, though no advance came
  // between.
  keyboard.key_down(kKeyB, "b", 0.55);
  keyboard.key_up(kKeyA, 0.9);  // no longer repeating: its release changes nothing
  keyboard.advance(1.2);
  EXPECT_EQ(drain(keyboard), (Keys{"a", "a", "b", "b", "b"}));  // b repeats at 1.05 and 1.15
}

TEST(KeyRepeatTest, ASecondKeyDownOfTheHeldKeyIsNotAPress) {
  Keyboard keyboard;
  keyboard.key_down(kKeyA, "a", 0.0);
  keyboard.key_down(kKeyA, "a", 0.03);  // the desktop's own repeat
  keyboard.key_down(kKeyA, "a", 0.06);
  keyboard.advance(0.4);
  EXPECT_EQ(drain(keyboard), Keys{"a"});
  // Still counted from the press at 0.0; a restart at 0.06 would give 0.56.
  EXPECT_DOUBLE_EQ(*keyboard.next_repeat_s(), 0.5);
}

TEST(KeyRepeatTest, ANewRepeatByteActsOnTheHeldKeyAtOnce) {
  Keyboard keyboard;
  keyboard.key_down(kKeyA, "a", 0.0);
  keyboard.send(0xF3);
  keyboard.send(0x00);
  EXPECT_DOUBLE_EQ(*keyboard.next_repeat_s(), 0.25);
  keyboard.advance(0.3);
  EXPECT_EQ(drain(keyboard).size(), 3u);  // the press, 0.25 and 0.28336
}

TEST(KeyRepeatTest, RepeatsWhileTheBufferIsFullAreLost) {
  Keyboard keyboard;
  keyboard.key_down(kKeyA, "a", 0.0);
  keyboard.advance(100.0);
  EXPECT_EQ(drain(keyboard).size(), Keyboard::kCapacity);
  // Repeats lost to the full buffer are not made up later: one more period brings one key.
  keyboard.advance(100.1);
  EXPECT_EQ(drain(keyboard).size(), 1u);
}

}  // namespace
}  // namespace platform
