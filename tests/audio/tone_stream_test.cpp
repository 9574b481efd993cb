#include "platform/audio/tone_stream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace platform::audio {
namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 256;
constexpr double kBuffer_s = static_cast<double>(kFrames) / kRate;

// An audio device asking for a buffer every `period_s` of host time (its own clock may run fast
// or slow against the host's), starting at host time 1.
struct Device {
  explicit Device(double period) : period_s(period) {}
  ToneStream stream{kRate, kFrames};
  double period_s;
  double now_s = 1.0;
  std::vector<float> buffer = std::vector<float>(kFrames);

  void run_until(double t_s) {
    while (now_s < t_s) request();
  }
  void request() {
    stream.render(now_s, buffer.data(), kFrames);
    now_s += period_s;
  }
  // Host time of the request whose buffer first carries sound, and how many samples sound in all.
  std::pair<std::optional<double>, int> listen(double until_s) {
    std::optional<double> first;
    int sounding = 0;
    while (now_s < until_s) {
      const double asked = now_s;
      request();
      for (const float sample : buffer) {
        if (sample != 0) {
          if (!first) first = asked;
          ++sounding;
        }
      }
    }
    return {first, sounding};
  }
};

TEST(ToneStream, PlaysAToneStartedJustBeforeARequestFromItsStart) {
  Device device(kBuffer_s);
  device.run_until(2.0);
  // The program started the tone a moment before the device asked (as it does when a tone waits
  // for the one before it): none of it may be lost.
  device.stream.add({device.now_s - 0.001, 440, 0.05});
  const auto [first, sounding] = device.listen(2.5);
  ASSERT_TRUE(first);
  // Its whole length and its fade-out: a millisecond missing is 48 samples.
  EXPECT_NEAR(sounding, (0.05 + SquareSynth::kRampSeconds) * kRate, 0.0005 * kRate);
}

class ToneStreamPace : public testing::TestWithParam<double> {};

TEST_P(ToneStreamPace, StaysWithinItsLagOfTheProgram) {
  // After a minute of the device's clock running off the host's, a tone is still heard promptly.
  Device device(kBuffer_s * GetParam());
  device.run_until(61.0);
  const double start = device.now_s + 0.0001;
  device.stream.add({start, 440, 0.05});
  const auto [first, sounding] = device.listen(62.0);
  ASSERT_TRUE(first);
  EXPECT_LT(*first - start, 2 * device.stream.lag_s());
  EXPECT_GE(sounding, 0.045 * kRate);
}

// On time, and a device clock 2% fast or slow.
INSTANTIATE_TEST_SUITE_P(DeviceClocks, ToneStreamPace, testing::Values(1.0, 0.98, 1.02));

TEST(ToneStream, CatchesUpAfterTheDeviceStalled) {
  Device device(kBuffer_s);
  device.run_until(2.0);
  device.now_s += 1.0;  // the device asked for nothing for a second
  const double start = device.now_s + 0.0001;
  device.stream.add({start, 440, 0.05});
  const auto [first, sounding] = device.listen(device.now_s + 0.5);
  ASSERT_TRUE(first);
  EXPECT_LT(*first - start, 2 * device.stream.lag_s());
}

TEST(ToneStream, FollowsOnSeamlesslyWhileTheDeviceKeepsTime) {
  // Buffers on time carry consecutive stretches of host time: the same as one long render.
  // (The tone starts between two samples, so rounding cannot decide which sample is its first.)
  const Tone tone{1.0 + 0.3 / kRate, 500, 0.1};
  Device device(kBuffer_s);
  device.stream.add(tone);
  std::vector<float> pieces;
  for (int i = 0; i < 30; ++i) {
    device.request();
    pieces.insert(pieces.end(), device.buffer.begin(), device.buffer.end());
  }
  SquareSynth synth(kRate);
  synth.add(tone);
  std::vector<float> whole(pieces.size());
  synth.render(1.0 - device.stream.lag_s(), whole.data(), static_cast<int>(whole.size()));
  EXPECT_EQ(pieces, whole);
}

}  // namespace
}  // namespace platform::audio
