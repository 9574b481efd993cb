#include "platform/audio/square_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace platform::audio {
namespace {

constexpr int kRate = 48000;
constexpr double kFull = SquareSynth::kVolume;

// Renders `seconds` from host time 0 in device-sized pieces, as the audio device asks for them.
std::vector<float> render(const std::vector<Tone>& tones, double seconds, int piece = 256) {
  SquareSynth synth(kRate);
  for (const Tone& tone : tones) synth.add(tone);
  std::vector<float> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t at = 0; at < samples.size(); at += piece) {
    const int frames = static_cast<int>(std::min<std::size_t>(piece, samples.size() - at));
    synth.render(static_cast<double>(at) / kRate, samples.data() + at, frames);
  }
  return samples;
}

std::size_t sample_at(double t_s) { return static_cast<std::size_t>(t_s * kRate); }

float peak(const std::vector<float>& samples, double from_s, double to_s) {
  float highest = 0;
  for (std::size_t i = sample_at(from_s); i < sample_at(to_s); ++i)
    highest = std::max(highest, std::abs(samples[i]));
  return highest;
}

// The loudness over a stretch: its root mean square, which for a square wave is its amplitude over
// any stretch, whole periods or not.
double rms(const std::vector<float>& samples, double from_s, double to_s) {
  double sum = 0;
  for (std::size_t i = sample_at(from_s); i < sample_at(to_s); ++i) sum += samples[i] * samples[i];
  return std::sqrt(sum / static_cast<double>(sample_at(to_s) - sample_at(from_s)));
}

// The samples under a 7-term Blackman-Harris window (side lobes near -180 dB, so a component 90 dB
// down is not hidden under the tone's own lobes).
std::vector<double> windowed(const std::vector<float>& samples) {
  constexpr double kTerms[] = {0.27105140069342, -0.43329793923448, 0.21812299954311, -0.06592544638803,
                               0.01081174209837, -0.00077658482522, 0.00001388721735};
  const double n = static_cast<double>(samples.size());
  std::vector<double> out(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    double window = 0;
    for (int term = 0; term < 7; ++term) {
      window += kTerms[term] * std::cos(2 * std::numbers::pi * term * static_cast<double>(i) / n);
    }
    out[i] = window * samples[i];
  }
  return out;
}

// Magnitude of one frequency in windowed samples, by Goertzel's recurrence.
double magnitude(const std::vector<double>& samples, double freq_hz, int rate) {
  const double coefficient = 2 * std::cos(2 * std::numbers::pi * freq_hz / rate);
  double previous = 0, before = 0;
  for (const double sample : samples) {
    const double next = sample + coefficient * previous - before;
    before = previous;
    previous = next;
  }
  return std::sqrt(std::max(0.0, previous * previous + before * before - coefficient * previous * before));
}

class SquareSynthFrequency : public testing::TestWithParam<double> {};

TEST_P(SquareSynthFrequency, SoundsTheToneAtItsFrequency) {
  const double freq = GetParam();
  const std::vector<float> samples = render({{0, freq, 1.0}}, 1.0);
  int rising = 0;
  for (std::size_t i = sample_at(0.1); i < sample_at(0.9); ++i)
    rising += samples[i - 1] < 0 && samples[i] >= 0;
  EXPECT_NEAR(rising, 0.8 * freq, 2);
}

INSTANTIATE_TEST_SUITE_P(SpeakerRange, SquareSynthFrequency, testing::Values(37.0, 440.0, 2000.0, 8000.0));

class SquareSynthSilence : public testing::TestWithParam<double> {};

TEST_P(SquareSynthSilence, IsSilent) {
  const std::vector<float> samples = render({{0, GetParam(), 0.2}}, 0.2);
  EXPECT_EQ(peak(samples, 0, 0.2), 0.0f);
}

// Rests, the speaker's pauses, and a tone above what 48000 samples a second can carry.
INSTANTIATE_TEST_SUITE_P(Pauses, SquareSynthSilence, testing::Values(0.0, 32000.0, 32767.0, 23000.0));

TEST(SquareSynth, RampsInAndOutWithoutAClick) {
  const std::vector<float> samples = render({{0.01, 440, 0.05}}, 0.1);
  EXPECT_EQ(peak(samples, 0, 0.01), 0.0f);
  EXPECT_LT(rms(samples, 0.01, 0.0105), 0.5 * kFull);           // rising, not a jump
  EXPECT_NEAR(rms(samples, 0.013, 0.02), kFull, 0.02 * kFull);  // full within a couple of ms
  EXPECT_NEAR(rms(samples, 0.05, 0.06), kFull, 0.02 * kFull);
  const double fading = rms(samples, 0.0605, 0.061);  // falling, not cut off
  EXPECT_GT(fading, 0.2 * kFull);
  EXPECT_LT(fading, 0.8 * kFull);
  EXPECT_EQ(peak(samples, 0.063, 0.1), 0.0f);
}

TEST(SquareSynth, BackToBackTonesOfOneFrequencySoundAsOneTone) {
  // The phase runs on and the loudness holds: nothing marks the join.
  const std::vector<float> joined = render({{0, 440, 0.1}, {0.1, 440, 0.1}}, 0.25);
  const std::vector<float> single = render({{0, 440, 0.2}}, 0.25);
  EXPECT_EQ(joined, single);
}

TEST(SquareSynth, ChangesFrequencyAtFullLoudness) {
  const std::vector<float> samples = render({{0, 440, 0.1}, {0.1, 660, 0.1}}, 0.2);
  for (double t = 0.097; t < 0.103; t += 0.0005) {
    EXPECT_NEAR(rms(samples, t, t + 0.0005), kFull, 0.03 * kFull) << "at " << t;
  }
}

TEST(SquareSynth, RendersTheSameWhateverTheDeviceBufferSize) {
  const std::vector<Tone> tones{{0.01, 300, 0.03}, {0.04, 32000, 0.02}, {0.06, 1200, 0.05}};
  EXPECT_EQ(render(tones, 0.15, 1), render(tones, 0.15, 4096));
}

struct AliasCase {
  const char* name;
  double freq_hz;
  int rate;
  friend void PrintTo(const AliasCase& c, std::ostream* out) { *out << c.name; }
};

class SquareSynthAliases : public testing::TestWithParam<AliasCase> {};

// Every odd harmonic above half the rate would fold back to a frequency of its own: none of those
// may come within 90 dB of the tone (measured on a second of steady sound).
TEST_P(SquareSynthAliases, LieMoreThan90dBBelowTheTone) {
  const auto [name, freq, rate] = GetParam();
  SquareSynth synth(rate);
  synth.add({0, freq, 1.2});
  std::vector<float> rendered(static_cast<std::size_t>(1.1 * rate));
  synth.render(0, rendered.data(), static_cast<int>(rendered.size()));
  rendered.erase(rendered.begin(), rendered.begin() + rate / 10);  // past the fade-in
  const std::vector<double> samples = windowed(rendered);
  const double tone = magnitude(samples, freq, rate);
  double worst_db = -400;
  for (int k = 1; k < 400; k += 2) {
    const double folded = std::abs(std::remainder(k * freq, rate));
    if (k * freq < rate / 2.0) continue;  // a harmonic, not an alias
    // Aliases that land on a harmonic (or 0 Hz) cannot be told from it.
    const double nearest_harmonic = freq * (2 * std::floor(folded / (2 * freq)) + 1);
    if (std::abs(folded - nearest_harmonic) < 20 || std::abs(folded - nearest_harmonic - 2 * freq) < 20 ||
        folded < 20) {
      continue;
    }
    worst_db = std::max(worst_db, 20 * std::log10(magnitude(samples, folded, rate) / tone));
  }
  EXPECT_LT(worst_db, -90);
}

// The alarm's tones, the highest colour note, the buzz's lowest, the square's high tone, the
// highest note a tune plays, and one at the other common rate.
INSTANTIATE_TEST_SUITE_P(
    ProgramTones, SquareSynthAliases,
    testing::Values(AliasCase{"Alarm2000", 2000, 48000}, AliasCase{"Alarm2500", 2500, 48000},
                    AliasCase{"Alarm2700", 2700, 48000}, AliasCase{"ColourNote50", 1108.73, 48000},
                    AliasCase{"Buzz200", 200, 48000}, AliasCase{"Square3200", 3200, 48000},
                    AliasCase{"Note84", 7902.13, 48000}, AliasCase{"Alarm2500At44100", 2500, 44100}),
    [](const testing::TestParamInfo<AliasCase>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace platform::audio
