#include "platform/audio/tone_stream.h"

#include <cmath>

namespace platform::audio {
namespace {
constexpr double kLagMarginSeconds = 0.002;
}

ToneStream::ToneStream(int sample_rate, int buffer_frames)
    : synth_(sample_rate), lag_s_(2.0 * buffer_frames / sample_rate + kLagMarginSeconds) {}

void ToneStream::add(const Tone& tone) {
  const std::lock_guard lock(mutex_);
  incoming_.push_back(tone);
}

void ToneStream::render(double now_s, float* out, int frames) {
  {
    const std::lock_guard lock(mutex_);
    for (const Tone& tone : incoming_) synth_.add(tone);
    incoming_.clear();
  }
  const double on_time = now_s - lag_s_;
  if (!started_ || std::abs(next_s_ - on_time) > lag_s_ / 2) next_s_ = on_time;
  started_ = true;
  synth_.render(next_s_, out, frames);
  next_s_ += static_cast<double>(frames) / synth_.sample_rate();
}

}  // namespace platform::audio
