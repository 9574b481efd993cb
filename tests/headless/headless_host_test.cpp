#include "platform/headless/headless_host.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/errors.h"
#include "platform/machine.h"
#include "support/temp_folder.h"

namespace platform::headless {
namespace {

class HeadlessHostTest : public ::testing::Test {
 protected:
  void start(std::string_view script, HeadlessOptions options = {}) {
    ParsedScript parsed = parse_script(script);
    ASSERT_FALSE(parsed.error) << parsed.error->message;
    machine.reset();  // before the host it runs on
    host.emplace(std::move(parsed.script), options);
    machine.emplace(*host, folder.path());
    host->configure(*machine);
  }

  // What a program that only ever waits for keys would see: each key with the time it was read,
  // until the host ends the run. Returns the status the run ended with.
  int read_keys_until_stop() {
    try {
      for (;;) {
        machine->wait_for_input();
        for (std::string key = machine->read_key(); !key.empty(); key = machine->read_key()) {
          keys.push_back(key);
          key_times.push_back(host->now_s());
        }
      }
    } catch (const HostStop& stop) {
      return stop.exit_status;
    }
  }

  test_support::TempFolder folder;
  std::optional<HeadlessHost> host;
  std::optional<Machine> machine;
  std::vector<std::string> keys;
  std::vector<double> key_times;
};

TEST_F(HeadlessHostTest, WaitsMoveTheVirtualClockAndTheTimeOfDayWrapsAtMidnight) {
  start("wait 10", {.start_time_of_day_s = 86399.9});
  host->wait_until(4);
  EXPECT_EQ(host->now_s(), 4);
  host->wait_until(1);  // already past: returns at once
  EXPECT_EQ(host->now_s(), 4);
  EXPECT_DOUBLE_EQ(machine->clock.seconds_since_midnight(), 3.9);
  machine->wait_for_input(0.5);  // nothing comes: returns at its time
  EXPECT_EQ(host->now_s(), 4.5);
}

TEST_F(HeadlessHostTest, KeysAreTypedOneAtEachWaitForInputAndNeverDuringOtherWaits) {
  start("key a\nkey Up\nwait 2\nkey b");
  host->wait_until(5);
  EXPECT_FALSE(machine->keyboard.has_key());

  machine->wait_for_input();
  EXPECT_EQ(host->now_s(), 5);
  machine->wait_for_input();  // "a" still waits: the next key is not typed over it
  EXPECT_EQ(machine->read_key(), "a");
  EXPECT_EQ(machine->read_key(), "");

  machine->wait_for_input();
  EXPECT_EQ(machine->read_key(), std::string("\0H", 2));
  // The script's time is now 5; "b" comes 2 s later, even to a wait that began at once.
  machine->wait_for_input();
  EXPECT_EQ(host->now_s(), 7);
  EXPECT_EQ(machine->read_key(), "b");
}

TEST_F(HeadlessHostTest, PressesComeAtTheScriptsTimeWhateverTheProgramDoes) {
  start("press x\nwait 1\npress Esc\nkey k\npress y");
  EXPECT_EQ(machine->read_key(), "x");  // a poll finds it due
  host->wait_until(3);                  // delivered at 1, during a plain wait
  EXPECT_EQ(machine->read_key(), "\x1b");
  host->wait_until(4);  // "y" waits behind the key that the program has not waited for
  EXPECT_FALSE(machine->keyboard.has_key());
  machine->wait_for_input();
  EXPECT_EQ(machine->read_key(), "k");
  EXPECT_EQ(machine->read_key(), "");  // "y" only once the program has taken "k" and waits again
  machine->wait_for_input();
  EXPECT_EQ(machine->read_key(), "y");
}

// The program reads on while keys are waiting and keeps only the last: a step behind a `key` comes
// only once the program has taken that key and waits again, and from that moment on.
TEST_F(HeadlessHostTest, StepsBehindAKeyWaitUntilTheProgramHasTakenIt) {
  struct Case {
    const char* step;
    std::string key;
    MouseState mouse;
  };
  const MouseState untouched{0, 320, 175};
  for (const Case& c :
       {Case{"press b", "b", untouched}, Case{"hold b 1", "b", untouched},
        Case{"mouse 10 20", "", {0, 10, 20}}, Case{"button left down", "", {kLeftButton, 320, 175}}}) {
    start(std::string("key a\n") + c.step + "\nwait 5", {.mouse = true});
    machine->wait_for_input();
    host->wait_until(2);  // the program is busy before it reads the key
    EXPECT_EQ(machine->mouse.read(), untouched) << c.step;
    EXPECT_EQ(machine->read_key(), "a") << c.step;
    EXPECT_EQ(machine->read_key(), "") << c.step;
    machine->wait_for_input();
    EXPECT_EQ(machine->read_key(), c.key) << c.step;
    EXPECT_EQ(machine->mouse.read(), c.mouse) << c.step;
    EXPECT_EQ(host->now_s(), 2) << c.step;
  }
}

TEST_F(HeadlessHostTest, TheRunEndsAtTheFirstWaitForInputOnceTheScriptIsUsedUp) {
  start("key a\nwait 1.5");
  EXPECT_EQ(read_keys_until_stop(), kScriptDoneStatus);
  EXPECT_EQ(keys, std::vector<std::string>{"a"});
  EXPECT_EQ(host->now_s(), 1.5);  // the script's last wait is let pass first
  EXPECT_TRUE(host->script_done());
  // A key still waiting is read before the run ends.
  start("press a");
  machine->wait_for_input();
  EXPECT_EQ(machine->read_key(), "a");
  EXPECT_THROW(machine->wait_for_input(), HostStop);
}

TEST_F(HeadlessHostTest, AHeldKeyRepeatsAtTheRateTheProgramSet) {
  struct Case {
    std::optional<unsigned char> repeat_byte;  // none: the keyboard's default
    const char* script;
    std::vector<double> times;
  };
  const double p = 8 * 0.00417;  // the period of repeat byte 0, the fastest
  const Case cases[] = {
      {std::nullopt, "hold Right 1", {0, 0.5, 0.6, 0.7, 0.8, 0.9}},  // none at the release
      {0x00, "hold Right 0.3", {0, 0.25, 0.25 + p}},
      {0x00, "wait 2\nhold Right 0.36\nwait 1", {2, 2.25, 2.25 + p, 2.25 + 2 * p, 2.25 + 3 * p}},
      {0x60, "hold Right 1", {0}},  // a 1 s delay: released before it repeats
  };
  for (const Case& c : cases) {
    keys.clear();
    key_times.clear();
    start(c.script);
    if (c.repeat_byte) {
      ASSERT_TRUE(machine->keyboard.send(0xF3));
      ASSERT_TRUE(machine->keyboard.send(*c.repeat_byte));
    }
    EXPECT_EQ(read_keys_until_stop(), kScriptDoneStatus);
    ASSERT_EQ(key_times.size(), c.times.size()) << c.script;
    for (std::size_t i = 0; i < c.times.size(); ++i) EXPECT_NEAR(key_times[i], c.times[i], 1e-9) << c.script;
    EXPECT_EQ(keys, std::vector<std::string>(c.times.size(), std::string("\0M", 2))) << c.script;
  }
}

TEST_F(HeadlessHostTest, MouseStepsWakeAWaitForInput) {
  start("wait 0.5\nmouse 100 120\nbutton left click\nwait 1", {.mouse = true});
  EXPECT_EQ(machine->mouse.button_count(), 3);
  machine->wait_for_input();
  EXPECT_EQ(host->now_s(), 0.5);
  EXPECT_EQ(machine->mouse.read(), (MouseState{kLeftButton, 100, 120}));
  // The click stays down long enough for a program that polls once a blink to see it.
  host->wait_until(0.5 + kClickHoldS - 0.01);
  EXPECT_EQ(machine->mouse.read().mask, kLeftButton);
  machine->wait_for_input();
  EXPECT_EQ(host->now_s(), 0.5 + kClickHoldS);
  EXPECT_EQ(machine->mouse.read().mask, 0);
}

TEST_F(HeadlessHostTest, IdleHoldsTheStepsBehindItUntilTheProgramWaitsForInput) {
  start("idle\nmouse 100 120\nwait 1", {.mouse = true});
  host->wait_until(2);
  machine->read_key();
  EXPECT_EQ(machine->mouse.read(), (MouseState{0, 320, 175}));
  machine->wait_for_input();
  EXPECT_EQ(host->now_s(), 2);
  EXPECT_EQ(machine->mouse.read(), (MouseState{0, 100, 120}));
  EXPECT_THROW(machine->wait_for_input(), HostStop);
  EXPECT_EQ(host->now_s(), 3);  // the script's time went on from the moment of the wait
}

TEST_F(HeadlessHostTest, OptionsShapeTheMachine) {
  start("", {.mouse = false, .palette_control = false, .graphics = false, .keyboard_programmable = false});
  EXPECT_EQ(machine->mouse.button_count(), 0);
  EXPECT_FALSE(machine->screen.load_palette({}));
  EXPECT_THROW(machine->screen.set_graphics_mode(), DisplayError);
  EXPECT_FALSE(machine->keyboard.send(0xF3));
}

TEST_F(HeadlessHostTest, TheTimeLimitStopsAProgramThatWaitsTooLong) {
  for (const bool for_input : {false, true}) {
    start("wait 100\nkey a", {.time_limit_s = 5});
    try {
      if (for_input) {
        machine->wait_for_input();
      } else {
        host->wait_until(10);
      }
      ADD_FAILURE() << "no stop";
    } catch (const HostStop& stop) {
      EXPECT_EQ(stop.exit_status, kStoppedStatus);
    }
    EXPECT_EQ(host->now_s(), 5);
  }
}

TEST_F(HeadlessHostTest, AProgramThatPollsWithoutEverWaitingIsStopped) {
  start("key a");
  try {
    for (;;) machine->read_key();
  } catch (const HostStop& stop) {
    EXPECT_EQ(stop.exit_status, kStoppedStatus);
  }
}

TEST_F(HeadlessHostTest, RecordsEveryToneWithTheTimeItStarts) {
  start("");
  ASSERT_TRUE(machine->speaker.tone(440, 18.2));
  ASSERT_TRUE(machine->speaker.tone(32000, 9.1));  // queued: waits for the first to end
  ASSERT_EQ(host->tones().size(), 2u);
  EXPECT_DOUBLE_EQ(host->tones()[1].start_s, 1);
  EXPECT_EQ(host->tones()[1].freq_hz, 32000);
  EXPECT_DOUBLE_EQ(host->tones()[1].duration_s, 0.5);
  EXPECT_DOUBLE_EQ(host->now_s(), 1);
}

}  // namespace
}  // namespace platform::headless
