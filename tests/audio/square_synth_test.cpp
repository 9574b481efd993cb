#include "platform/audio/square_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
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

// Magnitude of one frequency in the samples (Hann window).
double magnitude(const std::vector<float>& samples, double freq_hz) {
  double re = 0, im = 0;
  const double n = static_cast<double>(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const auto at = static_cast<double>(i);
    const double window = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * at / (n - 1));
    const double angle = 2 * std::numbers::pi * freq_hz * at / kRate;
    re += window * samples[i] * std::cos(angle);
    im += window * samples[i] * std::sin(angle);
  }
  return std::hypot(re, im);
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
  EXPECT_LT(peak(samples, 0.01, 0.0105), 0.5 * kFull);           // rising, not a jump
  EXPECT_NEAR(peak(samples, 0.013, 0.02), kFull, 0.01 * kFull);  // full within a couple of ms
  EXPECT_NEAR(peak(samples, 0.05, 0.06), kFull, 0.01 * kFull);
  const float fading = peak(samples, 0.0605, 0.061);  // falling, not cut off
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
    EXPECT_NEAR(peak(samples, t, t + 0.0005), kFull, 0.02 * kFull) << "at " << t;
  }
}

TEST(SquareSynth, RendersTheSameWhateverTheDeviceBufferSize) {
  const std::vector<Tone> tones{{0.01, 300, 0.03}, {0.04, 32000, 0.02}, {0.06, 1200, 0.05}};
  EXPECT_EQ(render(tones, 0.15, 1), render(tones, 0.15, 4096));
}

TEST(SquareSynth, KeepsHighTonesFromAliasingHarshly) {
  // A plain 7000 Hz square wave's fifth harmonic (35 kHz) folds back to 13 kHz at a fifth of the
  // fundamental's strength.
  const std::vector<float> samples = render({{0, 7000, 1.0}}, 1.0);
  EXPECT_LT(magnitude(samples, 13000) / magnitude(samples, 7000), 0.05);
}

}  // namespace
}  // namespace platform::audio
