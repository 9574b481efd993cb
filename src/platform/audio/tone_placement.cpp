/*
 * Turns tone start times into device sample numbers. Requests keep origin_s_ current; place() then
 * fixes a tone's first sample from that origin or from the end of the tone before, and records its
 * own end for the next. So a request must come first, and tones must be placed in order.
 */
#include "platform/audio/tone_placement.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {
namespace {
// Start times are sums of tick fractions: a start this close to a sample (in samples) is on it.
constexpr double kOnASample = 1e-6;
}  // namespace

TonePlacement::TonePlacement(int sample_rate, double lag_s, double steer_s, LateJoins late_joins)
    : rate_(sample_rate),
      lag_s_(lag_s),
      late_joins_(late_joins),
      steer_per_s_(1.0 / steer_s),
      settled_from_(static_cast<std::int64_t>(kSettlingSeconds * sample_rate)) {}

void TonePlacement::device_asks(double now_s, std::int64_t next, int frames) {
  // Where this request puts the origin: its samples due the lag after it.
  const double asked_origin_s = now_s - lag_s_ - static_cast<double>(next) / rate_;
  if (!anchored_ || next < settled_from_) {
    origin_s_ = asked_origin_s;
    anchored_ = true;
  } else if (const double difference_s = asked_origin_s - origin_s_; std::abs(difference_s) > lag_s_) {
    origin_s_ = asked_origin_s;
  } else {
    // With steer_s 2 at 48000 Hz, 480 frames take in 0.005 of the difference; the cap at 1 keeps a
    // huge request from overshooting.
    const double share = std::min(1.0, steer_per_s_ * frames / rate_);
    origin_s_ += share * difference_s;
  }
  playable_ = next;
}

std::int64_t TonePlacement::first_sample(const Tone& tone) const {
  const double at = (tone.start_s - origin_s_) * rate_;
  // A start at 100.3 goes to sample 101, one at 100.0000001 stays on 100.
  const std::int64_t by_origin = std::max(placed_end_, static_cast<std::int64_t>(std::ceil(at - kOnASample)));
  const double gap_s = tone.start_s - placed_end_s_;
  if (gap_s >= kJoinSeconds) return by_origin;
  // A negative gap (overlapping tones) counts as none.
  const std::int64_t joined = placed_end_ + std::max<std::int64_t>(0, std::llround(gap_s * rate_));
  return late_joins_ == LateJoins::catch_up ? std::min(joined, by_origin) : joined;
}

bool TonePlacement::due(const Tone& tone, std::int64_t end) const { return first_sample(tone) < end; }

PlacedTone TonePlacement::place(const Tone& tone, bool audible) {
  const std::int64_t first = std::max(first_sample(tone), playable_);
  auto samples = std::max<std::int64_t>(0, std::llround(tone.duration_s * rate_));
  if (late_joins_ == LateJoins::catch_up && !audible) {
    const double end = (tone.start_s + tone.duration_s - origin_s_) * rate_;
    const auto end_by_origin = static_cast<std::int64_t>(std::ceil(end - kOnASample));
    // A rest can only shrink: 100 samples long, placed at 450 but due to end at 500, it lasts 50;
    // if its end has passed, 0.
    samples = std::clamp<std::int64_t>(end_by_origin - first, 0, samples);
  }
  placed_end_ = first + samples;
  placed_end_s_ = tone.start_s + tone.duration_s;
  return {first, samples, tone.freq_hz};
}

}  // namespace platform::audio
