#include "platform/audio/tone_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

namespace platform::audio {
namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 1024;
constexpr double kPeriod_s = static_cast<double>(kFrames) / kRate;
constexpr double kLag_s = 2 * kPeriod_s + 0.002;
constexpr double kSteer_s = 0.5;

// A device playing on its own clock: buffer k is due (and heard, less a constant latency) at
// due_s(k), which runs `drift` fast or slow against the host and stops for `stall_s` at
// `stall_at_s`; its requests come up to `jitter_s` early or late, as on a busy machine.
struct DeviceClock {
  double drift = 0;
  double jitter_s = 0;
  double stall_s = 0;
  double stall_at_s = 20;

  double due_s(std::int64_t buffer) const {
    const double t = 1.0 + static_cast<double>(buffer) * kPeriod_s * (1 + drift);
    return t < stall_at_s ? t : t + stall_s;
  }
  double heard_s(std::int64_t sample) const {
    return due_s(sample / kFrames) + static_cast<double>(sample % kFrames) / kRate * (1 + drift);
  }
};

struct Case {
  const char* name;
  DeviceClock device;
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// The program's tones over a minute: single notes of every kind of length, and runs of tones that
// follow on (a tune with its rests, a sweep of short tones), each started a little after its time
// as a waking thread does.
struct ProgramTone {
  Tone tone;
  double told_s;  // when the program tells the device about it
};
std::vector<ProgramTone> program_tones(std::mt19937& random) {
  std::uniform_real_distribution<double> wake_s(0, 0.002);
  std::vector<ProgramTone> tones;
  double t = 1.3;
  for (int i = 0; t < 60; ++i) {
    const int run = i % 3 == 0 ? 12 : 1;
    double start = t;
    for (int k = 0; k < run; ++k) {
      const double length = i % 2 == 0 ? 0.0546875 : 0.00054945 * (k + 1);
      tones.push_back({{start, k % 2 == 0 ? 440.0 : 0.0, length}, 0});
      start += length;
    }
    t = start + 0.1 + 0.37 * (i % 5);
  }
  for (ProgramTone& told : tones) told.told_s = told.tone.start_s + wake_s(random);
  return tones;
}

class TonePlacementOnADevice : public testing::TestWithParam<Case> {};

TEST_P(TonePlacementOnADevice, KeepsEveryToneWholeAndOnTime) {
  const DeviceClock device = GetParam().device;
  std::mt19937 random(9);
  std::uniform_real_distribution<double> jitter(-device.jitter_s, device.jitter_s);
  const std::vector<ProgramTone> tones = program_tones(random);
  TonePlacement placement(kRate, kLag_s, kSteer_s);
  std::vector<PlacedTone> placed;
  std::size_t told = 0;
  for (std::int64_t buffer = 0; told < tones.size(); ++buffer) {
    const double asked_s = device.due_s(buffer) + jitter(random);
    const std::int64_t next = buffer * kFrames;
    placement.device_asks(asked_s, next, kFrames);
    for (; told < tones.size() && tones[told].told_s <= asked_s; ++told) {
      placed.push_back(placement.place(tones[told].tone));
      EXPECT_GE(placed.back().first, next) << "placed where the device has played, tone " << told;
    }
  }
  const double first_heard_s = device.heard_s(placed[0].first);
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Tone& tone = tones[i].tone;
    EXPECT_EQ(placed[i].samples, std::llround(tone.duration_s * kRate)) << "tone " << i;
    if (i > 0 && tone.start_s == tones[i - 1].tone.start_s + tones[i - 1].tone.duration_s) {
      EXPECT_EQ(placed[i].first, placed[i - 1].first + placed[i - 1].samples)
          << "tone " << i << " follows on";
    }
    const double error_s =
        (device.heard_s(placed[i].first) - first_heard_s) - (tone.start_s - tones[0].tone.start_s);
    EXPECT_LT(std::abs(error_s), 0.010) << "tone " << i << " at " << tone.start_s << " s";
  }
}

INSTANTIATE_TEST_SUITE_P(DeviceClocks, TonePlacementOnADevice,
                         testing::Values(Case{"OnTime", {}}, Case{"Jittery", {0, 0.006}},
                                         Case{"FastAndJittery", {0.001, 0.003}},
                                         Case{"SlowAndJittery", {-0.001, 0.003}},
                                         Case{"Stalling", {0, 0.003, 0.4}}),
                         [](const testing::TestParamInfo<Case>& tested) { return tested.param.name; });

}  // namespace
}  // namespace platform::audio
