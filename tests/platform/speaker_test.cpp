/*
 * Runs the speaker against a headless host that keeps virtual time and records the tones with
 * their start, frequency and length. Sounds queue end to end: tone waits for the sound before it
 * and returns as its own begins, while play_tune returns when the tune has ended. The tests
 * therefore check both the recorded tones and the time at which a call came back. Tone lengths are
 * given in ticks, 18.2 to the second.
 */
#include "platform/speaker/speaker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/machine.h"

namespace platform {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

class SpeakerTest : public testing::Test {
 protected:
  // The tones recorded so far, checked exactly against (start, frequency, duration).
  void expect_tones(const std::vector<Tone>& expected) const {
    const std::vector<Tone>& tones = host_.tones();
    // A failed ASSERT leaves this helper, not the calling test, and keeps the loop from indexing
    // past the shorter list.
    ASSERT_EQ(tones.size(), expected.size());
    for (std::size_t i = 0; i < tones.size(); ++i) {
      EXPECT_DOUBLE_EQ(tones[i].start_s, expected[i].start_s) << "tone " << i;
      // The tolerance allows for expected frequencies rounded to two decimals, such as 466.16.
      EXPECT_NEAR(tones[i].freq_hz, expected[i].freq_hz, 0.01) << "tone " << i;
      EXPECT_DOUBLE_EQ(tones[i].duration_s, expected[i].duration_s) << "tone " << i;
    }
  }

  // Members are built in the order they are declared: the machine needs the host, and the speaker
  // reference needs the machine.
  headless::HeadlessHost host_{headless::Script{}};
  Machine machine_{host_, testing::TempDir()};
  Speaker& speaker_ = machine_.speaker;
};

TEST_F(SpeakerTest, ATonePlaysAfterTheQueuedSoundAndReturnsAsItStarts) {
  EXPECT_TRUE(speaker_.tone(1000, 18.2));
  EXPECT_DOUBLE_EQ(host_.now_s(), 0.0);
  EXPECT_TRUE(speaker_.tone(32000, 9.1));  // silence, still queued and reported
  EXPECT_DOUBLE_EQ(host_.now_s(), 1.0);
  // A tone of no length still waits its turn, here until 1.0 + 0.5 s, and is recorded.
  EXPECT_TRUE(speaker_.tone(200, 0));
  EXPECT_DOUBLE_EQ(host_.now_s(), 1.5);
  EXPECT_DOUBLE_EQ(speaker_.busy_until_s(), 1.5);

  host_.wait_until(3.0);  // a quiet speaker starts at once
  EXPECT_TRUE(speaker_.tone(32767, 1.82));
  EXPECT_DOUBLE_EQ(host_.now_s(), 3.0);
  expect_tones({{0.0, 1000, 1.0}, {1.0, 32000, 0.5}, {1.5, 200, 0.0}, {3.0, 32767, 0.1}});
}

TEST_F(SpeakerTest, RefusedTonesQueueNothingAndDoNotWait) {
  ASSERT_TRUE(speaker_.tone(1000, 18.2));
  // The pairs lie just outside 37 to 32767 Hz and 0 to 65535 ticks, or are not finite.
  for (const auto& [freq_hz, ticks] : std::vector<std::pair<double, double>>{{36.99, 1},
                                                                             {32767.01, 1},
                                                                             {kNaN, 1},
                                                                             {-kInfinity, 1},
                                                                             {1000, -0.01},
                                                                             {1000, 65535.01},
                                                                             {1000, kInfinity},
                                                                             {1000, kNaN}}) {
    EXPECT_FALSE(speaker_.tone(freq_hz, ticks)) << freq_hz << " Hz, " << ticks << " ticks";
  }
  // The first tone is still sounding, so a refusal that waited for the queue would have moved the
  // clock to 1.0.
  EXPECT_DOUBLE_EQ(host_.now_s(), 0.0);
  EXPECT_DOUBLE_EQ(speaker_.busy_until_s(), 1.0);
  EXPECT_EQ(host_.tones().size(), 1u);
  // The limits themselves are accepted.
  EXPECT_TRUE(speaker_.tone(37, 65535));
  EXPECT_EQ(host_.tones().size(), 2u);
}

TEST_F(SpeakerTest, ATuneNoteSoundsForSevenEighthsAndTheTuneReturnsWhenItEnds) {
  // At tempo 120 a beat is 0.5 s and a whole note 2 s, so a 32nd lasts 0.0625 s. It sounds for 7/8
  // of that, 0.0546875 s, and the rest is a segment of frequency 0.
  EXPECT_TRUE(speaker_.play_tune("L32T120N35"));
  EXPECT_DOUBLE_EQ(host_.now_s(), 0.0625);
  expect_tones({{0.0, 466.16, 0.0546875}, {0.0546875, 0, 0.0078125}});
}

TEST_F(SpeakerTest, ATuneWaitsForTheQueueAndKeepsItsLengthAndTempo) {
  ASSERT_TRUE(speaker_.tone(1000, 18.2));
  EXPECT_TRUE(speaker_.play_tune("L8N0"));  // a rest is one silent segment
  EXPECT_DOUBLE_EQ(host_.now_s(), 1.25);
  // L8 still holds from the tune before, so the note takes 0.25 s and not the 0.5 s of a quarter.
  EXPECT_TRUE(speaker_.play_tune("n46"));
  EXPECT_DOUBLE_EQ(host_.now_s(), 1.5);
  expect_tones({{0.0, 1000, 1.0}, {1.0, 0, 0.25}, {1.25, 880, 0.21875}, {1.46875, 0, 0.03125}});
}

TEST_F(SpeakerTest, ARefusedTunePlaysNothingAndChangesNothing) {
  ASSERT_TRUE(speaker_.tone(1000, 18.2));
  // 85 is one above the highest note. The text is refused as a whole, so the valid N34 before it
  // is not heard.
  EXPECT_FALSE(speaker_.play_tune("L8T60N34N85"));
  EXPECT_DOUBLE_EQ(host_.now_s(), 0.0);
  EXPECT_EQ(host_.tones().size(), 1u);
  EXPECT_TRUE(speaker_.play_tune("N34"));  // still L4 T120
  expect_tones({{0.0, 1000, 1.0}, {1.0, 440, 0.4375}, {1.4375, 0, 0.0625}});
}

}  // namespace
}  // namespace platform
