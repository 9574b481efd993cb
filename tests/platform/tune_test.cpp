/*
 * Checks the tune parser, which turns text into notes with lengths in seconds and also returns the
 * length and tempo in force at the end, so that the caller can pass them to the next tune. Text
 * with a mistake anywhere gives no tune at all.
 */
#include "platform/speaker/tune.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

TEST(ParseTuneTest, NotesTakeTheLengthAndTempoInForce) {
  // The defaults are L4 and T120, so note 10 lasts 0.5 s. L8 halves that, and T240 halves it again
  // to 0.125 s. Small letters count as capitals.
  const std::optional<Tune> tune = parse_tune("n10L8n0t240N84", TuneSettings{});
  ASSERT_TRUE(tune);
  EXPECT_EQ(tune->notes, (std::vector<TuneNote>{{10, 0.5}, {0, 0.25}, {84, 0.125}}));
  EXPECT_EQ(tune->settings, (TuneSettings{8, 240}));
}

TEST(ParseTuneTest, StartsFromTheGivenSettingsAndIgnoresBlanks) {
  const std::optional<Tune> tune = parse_tune(" L 32 T120N 35 ", TuneSettings{1, 60});
  ASSERT_TRUE(tune);
  EXPECT_EQ(tune->notes, (std::vector<TuneNote>{{35, 0.0625}}));

  // A whole note at tempo 60 is four beats of one second.
  const std::optional<Tune> carried = parse_tune("N1", TuneSettings{1, 60});
  ASSERT_TRUE(carried);
  EXPECT_EQ(carried->notes, (std::vector<TuneNote>{{1, 4.0}}));
}

TEST(ParseTuneTest, EmptyTextIsAnEmptyTune) {
  const std::optional<Tune> tune = parse_tune("", TuneSettings{16, 200});
  ASSERT_TRUE(tune);
  EXPECT_TRUE(tune->notes.empty());
  EXPECT_EQ(tune->settings, (TuneSettings{16, 200}));
}

class RefusedTuneTest : public testing::TestWithParam<std::string> {};

TEST_P(RefusedTuneTest, IsRefusedWhole) { EXPECT_FALSE(parse_tune(GetParam(), TuneSettings{})); }

// Accepted are L from 1 to 64, T from 32 to 255 and N from 0 to 84, whole numbers without a sign.
// In "N1 2" the blank ends the number, leaving a 2 without a letter.
INSTANTIATE_TEST_SUITE_P(Commands, RefusedTuneTest,
                         testing::Values("X1", "L", "N", "L8N", "3", "N1 2", "L0", "L65", "T31", "T256",
                                         "N85", "N-1", "L4.5", "N1O2", "L99999999999999999999",
                                         std::string("N1\0", 3)));

// A step multiplies the frequency by the twelfth root of 2, so note 46, twelve steps above 34, has
// twice its 440 Hz.
TEST(NoteFrequencyTest, FollowsTheEqualTemperedScaleFrom440) {
  EXPECT_DOUBLE_EQ(note_frequency_hz(34), 440.0);
  EXPECT_DOUBLE_EQ(note_frequency_hz(46), 880.0);
  EXPECT_NEAR(note_frequency_hz(35), 466.16, 0.01);
  EXPECT_NEAR(note_frequency_hz(1), 65.41, 0.01);
  EXPECT_NEAR(note_frequency_hz(84), 7902.13, 0.01);
}

}  // namespace
}  // namespace platform
