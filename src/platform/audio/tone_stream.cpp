#include "platform/audio/tone_stream.h"

namespace platform::audio {
namespace {
constexpr double kLagMarginSeconds = 0.002;
// Long enough that the jitter of a busy machine's requests is averaged away, short enough that a
// device clock a little off the host's is followed before it is heard.
constexpr double kSteerSeconds = 2;
}  // namespace

ToneStream::ToneStream(int sample_rate, int buffer_frames, TonePlacement::LateJoins late_joins)
    : placement_(sample_rate, lag_s(sample_rate, buffer_frames), kSteerSeconds, late_joins),
      synth_(sample_rate) {}

double ToneStream::lag_s(int sample_rate, int buffer_frames) {
  return 2.0 * buffer_frames / sample_rate + kLagMarginSeconds;
}

void ToneStream::add(const Tone& tone) {
  const std::lock_guard lock(mutex_);
  incoming_.push_back(tone);
}

void ToneStream::skip(std::int64_t frames) {
  synth_.skip(frames);
  rendered_ += frames;
}

void ToneStream::render(double now_s, float* out, int frames) {
  placement_.device_asks(now_s, rendered_, frames);
  {
    const std::lock_guard lock(mutex_);
    waiting_.insert(waiting_.end(), incoming_.begin(), incoming_.end());
    incoming_.clear();
  }
  const double rate = synth_.sample_rate();
  while (!waiting_.empty() && placement_.due(waiting_.front(), rendered_ + frames)) {
    // On the synthesis's clock a sample's time is its number over the rate; the tone is given
    // half a sample's room at each end, so rounding cannot move its edges.
    const PlacedTone placed = placement_.place(waiting_.front(), synth_.audible(waiting_.front().freq_hz));
    waiting_.pop_front();
    synth_.add({(static_cast<double>(placed.first) - 0.5) / rate, placed.freq_hz,
                static_cast<double>(placed.samples) / rate});
  }
  synth_.render(static_cast<double>(rendered_) / synth_.sample_rate(), out, frames);
  rendered_ += frames;
}

}  // namespace platform::audio
