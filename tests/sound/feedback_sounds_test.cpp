/*
 * Plays the program's feedback sounds on a speaker whose host records the tones, then compares
 * these with tables or with runs of rising and falling frequencies. Most sounds take a mode as a
 * float: 0 is silent, 1 gives beeps and 2 the full sound, and the cases also cover halves, huge
 * values and NaN. Expected lengths are in ticks and become seconds through kTickSeconds. Tones
 * follow each other without gaps, so a start time is the sum of the lengths before it.
 */
#include "sound/feedback_sounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/machine.h"
#include "support/case_name.h"

namespace sound {
namespace {

using platform::kTickSeconds;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A speaker on a headless machine, whose host records every tone with its virtual start time.
struct SoundRig {
  SoundRig() { host.configure(machine); }
  const std::vector<platform::Tone>& tones() const { return host.tones(); }

  // The host comes first because the machine is built on it, and the speaker reference needs the
  // machine.
  platform::headless::HeadlessHost host{{}};
  platform::Machine machine{host, std::filesystem::temp_directory_path()};
  platform::Speaker& speaker = machine.speaker;
};

struct Segment {
  double freq_hz;
  double ticks;
};

struct SoundCase {
  std::string name;
  std::function<void(platform::Speaker&)> play;
  std::vector<Segment> expected;
};

// Pauses are tones too, at 32000 Hz or at 32767 Hz, so they count among the recorded tones.
const std::vector<Segment> kOneBeep{{2000, 0.8}, {32000, 1.4}};
const std::vector<Segment> kTripleBeep{{2000, 0.7},  {32000, 1.4}, {2000, 0.7},
                                       {32000, 1.4}, {2000, 0.7},  {32000, 1.4}};
const std::vector<Segment> kAlarm{{2700, 0.1},  {32000, 0.3}, {2000, 1.2},  {32000, 0.7}, {2500, 1.2},
                                  {32000, 0.7}, {2000, 1.2},  {32000, 0.7}, {2500, 1.2},  {32000, 0.7}};
// Ten tones rise by 1 Hz from 210 while they shrink by 0.1 tick from 1.0. The pause after a tone
// of n tenths lasts 2n/15 ticks: 20/15 after the first and 2/15 after the last.
const std::vector<Segment> kSmallBuzz{{210, 1.0}, {32767, 20 / 15.0}, {211, 0.9}, {32767, 18 / 15.0},
                                      {212, 0.8}, {32767, 16 / 15.0}, {213, 0.7}, {32767, 14 / 15.0},
                                      {214, 0.6}, {32767, 12 / 15.0}, {215, 0.5}, {32767, 10 / 15.0},
                                      {216, 0.4}, {32767, 8 / 15.0},  {217, 0.3}, {32767, 6 / 15.0},
                                      {218, 0.2}, {32767, 4 / 15.0},  {219, 0.1}, {32767, 2 / 15.0}};

class SoundTableTest : public testing::TestWithParam<SoundCase> {};

TEST_P(SoundTableTest, PlaysExactlyTheseTonesBackToBack) {
  SoundRig rig;
  GetParam().play(rig.speaker);
  const std::vector<Segment>& expected = GetParam().expected;
  ASSERT_EQ(rig.tones().size(), expected.size());
  // Adds up the recorded lengths, so a gap or an overlap between two tones shows as a wrong start.
  double start_s = 0;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const platform::Tone& tone = rig.tones()[i];
    EXPECT_EQ(tone.freq_hz, expected[i].freq_hz) << "tone " << i;
    EXPECT_NEAR(tone.duration_s, expected[i].ticks * kTickSeconds, 1e-9) << "tone " << i;
    EXPECT_NEAR(tone.start_s, start_s, 1e-9) << "tone " << i;
    start_s += tone.duration_s;
  }
}

using platform::Speaker;
INSTANTIATE_TEST_SUITE_P(
    Routines, SoundTableTest,
    testing::Values(SoundCase{"BeepFull", [](Speaker& s) { BeepTimes(s, 2, 1); }, kOneBeep},
                    SoundCase{"BeepTwiceBeepsOnly",
                              [](Speaker& s) { BeepTimes(s, 1, 2); },
                              {{2000, 0.8}, {32000, 1.4}, {2000, 0.8}, {32000, 1.4}}},
                    SoundCase{"BeepAnySoundAboveZero", [](Speaker& s) { BeepTimes(s, 0.5f, 1); }, kOneBeep},
                    SoundCase{"BeepSilent", [](Speaker& s) { BeepTimes(s, 0, 1); }, {}},
                    SoundCase{"BeepNoCount", [](Speaker& s) { BeepTimes(s, 2, 0); }, {}},
                    SoundCase{"BeepModeNaN", [](Speaker& s) { BeepTimes(s, kNaN, 1); }, {}},
                    SoundCase{"TripleBeepIgnoresMode", [](Speaker& s) { TripleBeep(s); }, kTripleBeep},
                    SoundCase{"AlarmFull", [](Speaker& s) { AlarmTune(s, 2); }, kAlarm},
                    SoundCase{"AlarmBeepsOnly", [](Speaker& s) { AlarmTune(s, 1); }, kAlarm},
                    SoundCase{"AlarmSilent", [](Speaker& s) { AlarmTune(s, 0); }, {}},
                    SoundCase{"AlarmModeNaN", [](Speaker& s) { AlarmTune(s, kNaN); }, {}},
                    SoundCase{"BigCircleBeepsOnly", [](Speaker& s) { BigCircleSound(s, 1); }, {{200, 1}}},
                    SoundCase{"BigCircleHalfMode", [](Speaker& s) { BigCircleSound(s, 0.5f); }, {}},
                    SoundCase{"BigCircleModeNaN", [](Speaker& s) { BigCircleSound(s, kNaN); }, {}},
                    SoundCase{"SmallCircleFull", [](Speaker& s) { SmallCircleSound(s, 2); }, kSmallBuzz},
                    SoundCase{"SmallCircleHugeMode", [](Speaker& s) { SmallCircleSound(s, 1e30f); },
                              kSmallBuzz},
                    SoundCase{"SmallCircleBeepsOnly", [](Speaker& s) { SmallCircleSound(s, 1); }, {{250, 1}}},
                    SoundCase{"SmallCircleSilent", [](Speaker& s) { SmallCircleSound(s, 0); }, {}},
                    SoundCase{"SquareBeepsOnly", [](Speaker& s) { SquareSound(s, 1, 20); }, kTripleBeep},
                    SoundCase{"SquareSilent", [](Speaker& s) { SquareSound(s, 0, 20); }, {}},
                    SoundCase{"FillBeepsOnly", [](Speaker& s) { FillSound(s, 1, 10); }, kTripleBeep},
                    SoundCase{"FillHalfMode", [](Speaker& s) { FillSound(s, 0.5f, 10); }, {}},
                    SoundCase{"ColourNoteSilent", [](Speaker& s) { ColourNote(s, 0, 35, 32, 120); }, {}}),
    test_support::CaseName{});

TEST(BuzzTest, BigCircleRisesFrom200To219HzOver49Ticks) {
  SoundRig rig;
  BigCircleSound(rig.speaker, 2);
  const std::vector<platform::Tone>& tones = rig.tones();
  // Twenty tones with a pause after each. The tones shrink from 2.0 to 0.1 ticks, 21 in total, and
  // the pauses from 40/15 to 2/15 ticks, 28 in total, which makes the 49.
  ASSERT_EQ(tones.size(), 40u);
  EXPECT_EQ(tones.front().freq_hz, 200);
  EXPECT_NEAR(tones.front().duration_s, 2 * kTickSeconds, 1e-9);
  EXPECT_NEAR(tones[1].duration_s, 40 / 15.0 * kTickSeconds, 1e-9);
  EXPECT_EQ(tones[38].freq_hz, 219);
  EXPECT_NEAR(tones[38].duration_s, 0.1 * kTickSeconds, 1e-9);
  EXPECT_EQ(tones.back().freq_hz, 32767);
  EXPECT_NEAR(tones.back().start_s + tones.back().duration_s, 49 * kTickSeconds, 1e-9);
  // It returns once its last tone has started; the tones still to play hold back the next sound.
  EXPECT_DOUBLE_EQ(rig.host.now_s(), tones.back().start_s);
  BeepTimes(rig.speaker, 2, 1);
  // Index 40 is the first tone of the new beep, which must start where the last pause of the buzz
  // ends.
  EXPECT_NEAR(rig.tones()[40].start_s, 49 * kTickSeconds, 1e-9);
}

struct SweepCase {
  std::string name;
  std::function<void(platform::Speaker&)> play;
  // Runs of whole-number frequencies: first, last and the step between them.
  struct Run {
    double from_hz, to_hz, step_hz;
  };
  std::vector<Run> runs;
};

class SweepTest : public testing::TestWithParam<SweepCase> {};

TEST_P(SweepTest, StepsThroughEachRunWithTonesOf50OverFTicks) {
  SoundRig rig;
  GetParam().play(rig.speaker);
  std::size_t i = 0;
  for (const SweepCase::Run& run : GetParam().runs) {
    // Multiplying both sides by -1 turns the comparison round, so one loop serves falling and
    // rising runs. Both ends are included, and whole numbers are exact in a double, so f meets the
    // last value exactly.
    const double direction = run.to_hz < run.from_hz ? -1 : 1;
    for (double f = run.from_hz; f * direction <= run.to_hz * direction; f += direction * run.step_hz, ++i) {
      ASSERT_LT(i, rig.tones().size());
      EXPECT_EQ(rig.tones()[i].freq_hz, f) << "tone " << i;
      // The single tone at 3200 Hz has a fixed length of 0.1 tick. The others last 50 / f ticks,
      // 0.05 at 1000 Hz, so higher tones are shorter.
      const double ticks = f == 3200 ? 0.1 : 50 / f;
      EXPECT_NEAR(rig.tones()[i].duration_s, ticks * kTickSeconds, 1e-12) << "tone " << i;
    }
  }
  // Catches tones played after the last run.
  EXPECT_EQ(rig.tones().size(), i);
}

// The square sound falls, gives one tone at 3200 Hz and rises again; the fill sound just rises. A
// step of 0 would not advance, so it counts as 10. With a step of 500 the tones are 1000, 1500 and
// 2000, as the next would pass 2200.
INSTANTIATE_TEST_SUITE_P(
    Sweeps, SweepTest,
    testing::Values(
        SweepCase{"Square",
                  [](Speaker& s) { SquareSound(s, 2, 20); },
                  {{2200, 1000, 20}, {3200, 3200, 1}, {1000, 2200, 20}}},
        SweepCase{"SquareStepZeroMeansTen",
                  [](Speaker& s) { SquareSound(s, 2, 0); },
                  {{2200, 1000, 10}, {3200, 3200, 1}, {1000, 2200, 10}}},
        SweepCase{"Fill", [](Speaker& s) { FillSound(s, 2, 10); }, {{1000, 2200, 10}}},
        SweepCase{"FillStepZeroMeansTen", [](Speaker& s) { FillSound(s, 2, 0); }, {{1000, 2200, 10}}},
        SweepCase{
            "FillStepNotDividingTheRange", [](Speaker& s) { FillSound(s, 2, 500); }, {{1000, 2000, 500}}}),
    test_support::CaseName{});

TEST(SweepTest, CountsOfTheUsualSteps) {
  SoundRig square;
  SquareSound(square.speaker, 2, 20);
  // 2200 down to 1000 in steps of 20 is 1200 / 20 + 1 = 61 tones, with the 3200 Hz tone between
  // the two runs.
  EXPECT_EQ(square.tones().size(), 61u + 1 + 61);
  SoundRig fill;
  FillSound(fill.speaker, 2, 10);
  EXPECT_EQ(fill.tones().size(), 121u);
}

struct CommandCase {
  std::int16_t note, length, tempo;
  std::string command;
};

class ColourNoteCommandTest : public testing::TestWithParam<CommandCase> {};

// Values out of range are moved to the nearest limit, so that the tune player, which refuses a
// text with any number out of range, still plays the note.
TEST_P(ColourNoteCommandTest, ClampsIntoTheTunePlayersRanges) {
  const CommandCase& c = GetParam();
  EXPECT_EQ(ColourNoteCommand(c.note, c.length, c.tempo), c.command);
}

// Length is kept in 1 to 64, tempo in 32 to 255 and note in 0 to 84, so 90, 100, 10 becomes
// "L64T32N84". The last case uses the ends of the int16 range.
INSTANTIATE_TEST_SUITE_P(
    Values, ColourNoteCommandTest,
    testing::Values(CommandCase{35, 32, 120, "L32T120N35"}, CommandCase{50, 32, 120, "L32T120N50"},
                    CommandCase{-3, 32, 120, "L32T120N0"}, CommandCase{90, 100, 10, "L64T32N84"},
                    CommandCase{0, 1, 255, "L1T255N0"}, CommandCase{84, 0, 256, "L1T255N84"},
                    CommandCase{-32768, -32768, 32767, "L1T255N0"}));

TEST(ColourNoteTest, PlaysTheNoteForASixteenthAndReturnsWhenItHasEnded) {
  SoundRig rig;
  ColourNote(rig.speaker, 2, 35, 32, 120);
  ASSERT_EQ(rig.tones().size(), 2u);
  EXPECT_NEAR(rig.tones()[0].freq_hz, 466.16, 0.01);
  // A 32nd at tempo 120 lasts 2 s / 32 = 1/16 s, of which 7/8 sounds. The silent remainder is a
  // second tone of frequency 0, and the call returns after it.
  EXPECT_NEAR(rig.tones()[0].duration_s, 1 / 16.0 * 7 / 8, 1e-9);
  EXPECT_EQ(rig.tones()[1].freq_hz, 0);
  EXPECT_NEAR(rig.host.now_s(), 1 / 16.0, 1e-9);
}

TEST(ColourNoteTest, ANoteBelowTheRangeIsARestOfTheSameLength) {
  SoundRig rig;
  ColourNote(rig.speaker, 1, -3, 32, 120);
  // -3 is clamped to N0, a rest, which is one silent segment of the full 1/16 s without the 7/8
  // split.
  ASSERT_EQ(rig.tones().size(), 1u);
  EXPECT_EQ(rig.tones()[0].freq_hz, 0);
  EXPECT_NEAR(rig.tones()[0].duration_s, 1 / 16.0, 1e-9);
}

}  // namespace
}  // namespace sound
