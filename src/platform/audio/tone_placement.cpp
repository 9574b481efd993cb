#include "platform/audio/tone_placement.h"

#include <algorithm>
#include <cmath>

namespace platform::audio {
namespace {
// Start times are sums of tick fractions: a start this close to a sample (in samples) is on it.
constexpr double kOnASample = 1e-6;
}  // namespace

TonePlacement::TonePlacement(int sample_rate, double lag_s, double steer_s)
    : rate_(sample_rate), lag_s_(lag_s), steer_per_s_(1.0 / steer_s) {}

void TonePlacement::device_asks(double now_s, std::int64_t next, int frames) {
  // The host time this request's samples should start at, and how far the origin is from it.
  const double due_s = now_s - lag_s_;
  const double difference_s = due_s - (origin_s_ + static_cast<double>(next) / rate_);
  if (!anchored_ || std::abs(difference_s) > lag_s_) {
    origin_s_ = due_s - static_cast<double>(next) / rate_;
    anchored_ = true;
  } else {
    const double share = std::min(1.0, steer_per_s_ * frames / rate_);
    origin_s_ += share * difference_s;
  }
  playable_ = next;
}

PlacedTone TonePlacement::place(const Tone& tone) {
  const bool follows_on = std::abs(tone.start_s - placed_end_s_) * rate_ < 0.5;
  std::int64_t first = placed_end_;
  if (!follows_on) {
    // The first sample at or after the tone's start, as the synthesis starts a tone.
    const double at = (tone.start_s - origin_s_) * rate_;
    first = std::max(placed_end_, static_cast<std::int64_t>(std::ceil(at - kOnASample)));
  }
  first = std::max(first, playable_);
  const auto samples = std::max<std::int64_t>(0, std::llround(tone.duration_s * rate_));
  placed_end_ = first + samples;
  placed_end_s_ = tone.start_s + tone.duration_s;
  return {first, samples, tone.freq_hz};
}

}  // namespace platform::audio
