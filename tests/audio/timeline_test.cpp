#include "platform/speaker/timeline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/tone_stream.h"
#include "platform/speaker/speaker.h"
#include "support/late_host.h"

namespace platform::audio {
namespace {

constexpr int kRate = 48000;
constexpr int kFrames = 1024;

// The program's thread and an audio device asking for a buffer every kFrames samples on time,
// while the thread comes back from every wait `late_s` late.
struct LateProgram {
  explicit LateProgram(double late_s) : host(late_s, ToneStream::lag_s(kRate, kFrames)) {
    host.on_time_passing = [this](double, double to_s) { run_device_until(to_s); };
  }
  void run_device_until(double t_s) {
    while (next_request_s <= t_s) {
      for (const Tone& tone : host.tones) stream.add(tone);
      host.tones.clear();
      stream.render(next_request_s, buffer.data(), kFrames);
      played.insert(played.end(), buffer.begin(), buffer.end());
      next_request_s += static_cast<double>(kFrames) / kRate;
    }
  }

  test_support::LateHost host;
  Timeline timeline{host};
  Speaker speaker{host, timeline};
  ToneStream stream{kRate, kFrames};
  double next_request_s = 1;
  std::vector<float> buffer = std::vector<float>(kFrames);
  std::vector<float> played;
};

// The longest run of near-silent samples between the first and the last that sound.
std::int64_t longest_hush(const std::vector<float>& samples) {
  std::int64_t longest = 0, run = 0;
  bool begun = false;
  for (const float sample : samples) {
    if (std::abs(sample) > 0.01f) {
      if (begun) longest = std::max(longest, run);
      begun = true;
      run = 0;
    } else {
      ++run;
    }
  }
  return longest;
}

TEST(Timeline, ASweepStaysBackToBackWhenTheProgramWakesLate) {
  for (const double late_s : {0.0, 0.001, 0.02}) {
    LateProgram program(late_s);
    double length_s = 0;
    for (int freq_hz = 1000; freq_hz <= 2200; freq_hz += 10) {
      program.speaker.tone(freq_hz, 50.0 / freq_hz);
      length_s += 50.0 / freq_hz * kTickSeconds;
    }
    program.host.wait_until(program.host.now_s() + 0.2);
    // A band-limited square crosses zero within a sample or two; a millisecond of quiet is a gap.
    EXPECT_LT(longest_hush(program.played), kRate / 1000) << late_s * 1000 << " ms late";
    std::int64_t sounding = 0;
    for (const float sample : program.played) sounding += std::abs(sample) > 0.01f ? 1 : 0;
    EXPECT_NEAR(static_cast<double>(sounding) / kRate, length_s, 0.002) << late_s * 1000 << " ms late";
  }
}

TEST(Timeline, ATonePlayedLongAfterTheLastSoundStartsWhenAnnounced) {
  LateProgram program(0.02);
  program.speaker.tone(1000, 1);
  program.host.wait_until(3);
  program.speaker.tone(1000, 1);
  EXPECT_DOUBLE_EQ(program.host.tones.back().start_s, program.host.now_s());
}

}  // namespace
}  // namespace platform::audio
