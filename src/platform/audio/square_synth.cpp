#include "platform/audio/square_synth.h"

#include <algorithm>

namespace platform::audio {
namespace {

constexpr double kSilentFromHz = 32000;
// A square wave whose fundamental comes this close to half the sample rate has no room left for
// its edges and would only alias.
constexpr double kHighestShareOfRate = 0.45;

// The correction that rounds off a unit step at phase 0 over one sample on each side.
double poly_blep(double phase, double step) {
  if (phase < step) {
    const double t = phase / step;
    return t + t - t * t - 1;
  }
  if (phase > 1 - step) {
    const double t = (phase - 1) / step;
    return t * t + t + t + 1;
  }
  return 0;
}

double band_limited_square(double phase, double step) {
  double falling = phase + 0.5;
  if (falling >= 1) falling -= 1;
  return (phase < 0.5 ? 1.0 : -1.0) + poly_blep(phase, step) - poly_blep(falling, step);
}

}  // namespace

SquareSynth::SquareSynth(int sample_rate)
    : sample_rate_(sample_rate), ramp_step_(1.0 / (kRampSeconds * sample_rate)) {}

void SquareSynth::add(const Tone& tone) { tones_.push_back(tone); }

bool SquareSynth::audible(double freq_hz) const {
  return freq_hz > 0 && freq_hz < kSilentFromHz && freq_hz < kHighestShareOfRate * sample_rate_;
}

void SquareSynth::render(double start_s, float* out, int frames) {
  if (tones_.empty() && amplitude_ == 0) {  // quiet: the usual case, kept cheap
    std::fill(out, out + frames, 0.0f);
    return;
  }
  for (int i = 0; i < frames; ++i) {
    const double t = start_s + static_cast<double>(i) / sample_rate_;
    while (!tones_.empty() && tones_.front().start_s + tones_.front().duration_s <= t) {
      tones_.pop_front();
    }
    const bool sounding = !tones_.empty() && tones_.front().start_s <= t && audible(tones_.front().freq_hz);
    if (sounding) {
      freq_hz_ = tones_.front().freq_hz;
      amplitude_ = std::min(1.0, amplitude_ + ramp_step_);
    } else {
      amplitude_ = std::max(0.0, amplitude_ - ramp_step_);
    }
    if (amplitude_ == 0) {
      out[i] = 0;
      continue;
    }
    const double step = freq_hz_ / sample_rate_;
    out[i] = static_cast<float>(kVolume * amplitude_ * band_limited_square(phase_, step));
    phase_ += step;
    if (phase_ >= 1) phase_ -= 1;
  }
}

}  // namespace platform::audio
