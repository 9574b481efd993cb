#include "platform/audio/tone_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <random>
#include <utility>
#include <vector>

namespace platform::audio {
namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 1024;
constexpr double kPeriod_s = static_cast<double>(kFrames) / kRate;
constexpr double kLag_s = 2 * kPeriod_s + 0.002;
constexpr double kSteer_s = 0.5;

// A device playing on its own clock: buffer k is due (and heard, less a constant latency) at
// pace_s(k), which runs `drift` fast or slow against the host and stops for `stall_s` at
// `stall_at_s`; its requests come up to `jitter_s` early or late, as on a busy machine. Just
// opened, it asks for its first buffer `start_delay_s` before it settles into its pace, and its
// next two requests come `opening_late_s` late against that pace.
struct DeviceClock {
  double drift = 0;
  double jitter_s = 0;
  double stall_s = 0;
  double start_delay_s = 0;
  double stall_at_s = 20;
  double opening_late_s = 0;

  double pace_s(std::int64_t buffer) const {
    const double t = 1.0 + start_delay_s + static_cast<double>(buffer - 1) * kPeriod_s * (1 + drift);
    return t < stall_at_s ? t : t + stall_s;
  }
  double due_s(std::int64_t buffer) const {
    if (buffer == 0) return 1.0;
    return pace_s(buffer) + (buffer <= 2 ? opening_late_s : 0);
  }
  // Whether a tone started at t_s has to wait for the device to come back from its stall.
  bool stalled_at(double t_s) const { return t_s >= stall_at_s - kLag_s && t_s < stall_at_s + stall_s; }
  double heard_s(std::int64_t sample) const {
    return pace_s(sample / kFrames + 1) -
           static_cast<double>(kFrames - sample % kFrames) / kRate * (1 + drift);
  }
};

// A sound server's device, as its requests were logged: after the first it asks 5.8, 27.1 and
// 43.1 ms later, then once a buffer, so its first three requests come 20.9, 5.4 and 5.3 ms late
// against the pace it keeps.
constexpr DeviceClock kSoundServer{.start_delay_s = kPeriod_s - 0.0209, .opening_late_s = 0.0053};

struct Case {
  const char* name;
  DeviceClock device;
  friend void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }
};

// The program's tones over a minute: single notes of every kind of length, and runs of tones that
// follow on (a tune with its rests, a sweep of short tones, now and then a tenth of a millisecond
// late), each started a little after its time as a waking thread does.
struct ProgramTone {
  Tone tone;
  double told_s;  // when the program tells the device about it
};
std::vector<ProgramTone> program_tones(std::mt19937& random) {
  std::uniform_real_distribution<double> wake_s(0, 0.002);
  std::vector<ProgramTone> tones;
  double t = 0.999;  // the first tone opens the device
  for (int i = 1; t < 60; ++i) {
    const int run = i % 3 == 0 ? 12 : 1;
    double start = t;
    for (int k = 0; k < run; ++k) {
      const double length = i % 2 == 0 ? 0.0546875 : 0.00054945 * (k + 1);
      tones.push_back({{start, k % 2 == 0 ? 440.0 : 0.0, length}, 0});
      start += length + (k % 4 == 2 ? 0.0001 : 0);
    }
    t = start + 0.1 + 0.37 * (i % 5);
  }
  for (ProgramTone& told : tones) told.told_s = told.tone.start_s + wake_s(random);
  return tones;
}

double gap_s(const Tone& before, const Tone& after) {
  return after.start_s - (before.start_s + before.duration_s);
}

// Places the tones as the tone stream does: each when the device asks for the samples it starts in.
std::vector<PlacedTone> play(const DeviceClock& device, const std::vector<ProgramTone>& tones,
                             std::mt19937& random) {
  TonePlacement placement(kRate, kLag_s, kSteer_s);
  std::uniform_real_distribution<double> jitter(-device.jitter_s, device.jitter_s);
  std::vector<PlacedTone> placed;
  std::size_t told = 0;
  for (std::int64_t buffer = 0; placed.size() < tones.size(); ++buffer) {
    const double asked_s = device.due_s(buffer) + jitter(random);
    const std::int64_t next = buffer * kFrames;
    placement.device_asks(asked_s, next, kFrames);
    while (told < tones.size() && tones[told].told_s <= asked_s) ++told;
    while (placed.size() < told && placement.due(tones[placed.size()].tone, next + kFrames)) {
      placed.push_back(placement.place(tones[placed.size()].tone));
      EXPECT_GE(placed.back().first, next)
          << "placed where the device has played, tone " << placed.size() - 1;
    }
  }
  return placed;
}

class TonePlacementOnADevice : public testing::TestWithParam<Case> {};

TEST_P(TonePlacementOnADevice, KeepsEveryToneWholeAndOnTime) {
  const DeviceClock device = GetParam().device;
  std::mt19937 random(9);
  const std::vector<ProgramTone> tones = program_tones(random);
  const std::vector<PlacedTone> placed = play(device, tones, random);
  // How long after its start each tone is heard: the same for all, to well within 10 ms, but for
  // the tone that opened the device, which cannot be heard before the device plays: when the device
  // is slower to start than the lag, it comes in the first buffer the device plays.
  const auto heard_after_s = [&](std::size_t i) {
    return device.heard_s(placed[i].first) - tones[i].tone.start_s;
  };
  const double latency_s = heard_after_s(placed.size() - 1);
  EXPECT_GT(heard_after_s(0) - latency_s, -0.010);
  EXPECT_LT(heard_after_s(0) - latency_s, std::max(0.010, device.start_delay_s - kLag_s + 0.002));
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Tone& tone = tones[i].tone;
    EXPECT_EQ(placed[i].samples, std::llround(tone.duration_s * kRate)) << "tone " << i;
    if (i > 0 && gap_s(tones[i - 1].tone, tone) < TonePlacement::kJoinSeconds) {
      EXPECT_EQ(placed[i].first, placed[i - 1].first + placed[i - 1].samples +
                                     std::llround(gap_s(tones[i - 1].tone, tone) * kRate))
          << "tone " << i << " follows on";
    } else if (i > 0 && !device.stalled_at(tone.start_s)) {
      EXPECT_LT(std::abs(heard_after_s(i) - latency_s), 0.010)
          << "tone " << i << " at " << tone.start_s << " s";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    DeviceClocks, TonePlacementOnADevice,
    testing::Values(Case{"OnTime", {}}, Case{"Jittery", {0, 0.006}}, Case{"FastAndJittery", {0.001, 0.003}},
                    Case{"SlowAndJittery", {-0.001, 0.003}}, Case{"Stalling", {0, 0.003, 0.4}},
                    Case{"SlowToStart", {0, 0.003, 0, 0.06}}, Case{"VerySlowToStart", {0, 0, 0, 0.4}},
                    Case{"SoundServer", kSoundServer}),
    [](const testing::TestParamInfo<Case>& tested) { return tested.param.name; });

TEST(TonePlacement, OpensNoSilenceInsideASoundWhileTheDeviceStartsPlaying) {
  // A sound with a break of a tenth of a millisecond in it: its first part opens the device and is
  // placed at the third request, its second at the fifth, after the origin has moved by 5.3 ms.
  const Tone first{0.999, 440, 0.03};
  const Tone second{first.start_s + first.duration_s + 0.0001, 440, 0.03};
  std::mt19937 random(9);
  const std::vector<PlacedTone> placed =
      play(kSoundServer, {{first, first.start_s}, {second, second.start_s}}, random);
  ASSERT_EQ(placed.size(), 2U);
  EXPECT_EQ(placed[1].first - (placed[0].first + placed[0].samples), 5);
}

TEST(TonePlacement, LateTonesKeepTheSoundsGapsOrCatchUpByThem) {
  // A sound of 10 ms tones, a break of 4 ms and a 20 ms rest (a silent tone) in it; the device plays
  // past the second tone's start (10 ms) before it is placed.
  const double t0_s = 1.0 - kLag_s;  // at sample 0
  const std::vector<std::pair<Tone, bool>> tones = {{{t0_s, 440, 0.01}, true},
                                                    {{t0_s + 0.01, 440, 0.01}, true},
                                                    {{t0_s + 0.024, 0, 0.02}, false},
                                                    {{t0_s + 0.044, 440, 0.01}, true}};
  const struct {
    TonePlacement::LateJoins late_joins;
    std::vector<PlacedTone> placed;
  } cases[] = {
      // the 10 ms it came late carries on to the end
      {TonePlacement::LateJoins::keep_gaps,
       {{0, 480, 440}, {960, 480, 440}, {1632, 960, 0}, {2592, 480, 440}}},
      // the break goes, the rest is shortened, and the last tone is where the origin puts it
      {TonePlacement::LateJoins::catch_up,
       {{0, 480, 440}, {960, 480, 440}, {1440, 672, 0}, {2112, 480, 440}}},
  };
  for (const auto& c : cases) {
    TonePlacement placement(kRate, kLag_s, kSteer_s, c.late_joins);
    placement.device_asks(1.0, 0, 960);
    std::vector<PlacedTone> placed = {placement.place(tones[0].first, tones[0].second)};
    placement.device_asks(1.02, 960, 960);
    for (std::size_t i = 1; i < tones.size(); ++i)
      placed.push_back(placement.place(tones[i].first, tones[i].second));
    EXPECT_EQ(placed, c.placed) << static_cast<int>(c.late_joins);
  }
}

}  // namespace
}  // namespace platform::audio
