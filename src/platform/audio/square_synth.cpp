#include "platform/audio/square_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform::audio {
namespace {

constexpr double kSilentFromHz = 32000;
// A square wave whose fundamental comes this close to half the sample rate has no room left for
// its edges, and nobody hears it.
constexpr double kHighestShareOfRate = 0.45;
// Harmonics sound in full up to this share of the sample rate and fade out (a raised cosine) to
// nothing at the second: at 48000 Hz, all of them below 19.2 kHz, none from 23 kHz.
constexpr double kFadeFromShare = 0.40;
constexpr double kFadeToShare = 0.48;
// The harmonics' phases are turned on from sample to sample and set afresh at samples that are
// multiples of this, so rounding cannot build up; the points do not depend on how the samples are
// asked for.
constexpr int kAlignEvery = 64;
constexpr double kTwoPi = 2 * std::numbers::pi;

double harmonic_gain(double cycles_a_sample) {
  if (cycles_a_sample <= kFadeFromShare) return 1;
  if (cycles_a_sample >= kFadeToShare) return 0;
  const double through = (cycles_a_sample - kFadeFromShare) / (kFadeToShare - kFadeFromShare);
  return 0.5 + 0.5 * std::cos(std::numbers::pi * through);
}

}  // namespace

SquareSynth::SquareSynth(int sample_rate)
    : sample_rate_(sample_rate), ramp_step_(1.0 / (kRampSeconds * sample_rate)) {}

void SquareSynth::add(const Tone& tone) { tones_.push_back(tone); }

bool SquareSynth::audible(double freq_hz) const {
  return freq_hz > 0 && freq_hz < kSilentFromHz && freq_hz < kHighestShareOfRate * sample_rate_;
}

double SquareSynth::phase_at(std::int64_t sample) const {
  const double phase = tuned_phase_ + static_cast<double>(sample - tuned_at_) * step_;
  return phase - std::floor(phase);
}

void SquareSynth::tune(double freq_hz, std::int64_t at) {
  tuned_phase_ = phase_at(at);
  tuned_at_ = at;
  freq_hz_ = freq_hz;
  step_ = freq_hz / sample_rate_;
  harmonics_.clear();
  // A square of amplitude 1 is the sum of sin(2 pi k phase) * 4 / (pi k) over the odd k.
  for (int k = 1;; k += 2) {
    const double gain = harmonic_gain(k * step_);
    if (gain == 0) break;
    Harmonic harmonic;
    harmonic.number = k;
    harmonic.amplitude = gain * 4 / (std::numbers::pi * k);
    harmonic.phase.turn_re = std::cos(kTwoPi * k * step_);
    harmonic.phase.turn_im = std::sin(kTwoPi * k * step_);
    harmonics_.push_back(harmonic);
  }
  aligned_for_ = -1;
}

void SquareSynth::align(std::int64_t at) {
  const double phase = phase_at(at);
  for (Harmonic& harmonic : harmonics_) {
    // The harmonic's own phase, reduced first so the angle stays small and exact.
    const double turns = phase * harmonic.number;
    const double angle = kTwoPi * (turns - std::floor(turns));
    harmonic.phase.re = std::cos(angle);
    harmonic.phase.im = std::sin(angle);
  }
  aligned_for_ = at;
}

void SquareSynth::synthesise(double* wave, std::int64_t at, int n) {
  std::fill(wave, wave + n, 0.0);
  for (int done = 0; done < n;) {
    const std::int64_t sample = at + done;
    if (aligned_for_ != sample || sample % kAlignEvery == 0) align(sample);
    const int stretch = std::min<int>(n - done, kAlignEvery - static_cast<int>(sample % kAlignEvery));
    // Two harmonics at a time, in locals: their turns do not wait on each other, so they overlap.
    for (std::size_t h = 0; h < harmonics_.size(); h += 2) {
      Harmonic& one = harmonics_[h];
      Harmonic none;  // an odd count's partner: silent
      Harmonic& two = h + 1 < harmonics_.size() ? harmonics_[h + 1] : none;
      Phasor a = one.phase;
      Phasor b = two.phase;
      const double a_amplitude = one.amplitude, b_amplitude = two.amplitude;
      double* out = wave + done;
      for (int i = 0; i < stretch; ++i) {
        out[i] += a_amplitude * a.im + b_amplitude * b.im;
        a.turn();
        b.turn();
      }
      one.phase = a;
      two.phase = b;
    }
    done += stretch;
    aligned_for_ = at + done;
  }
}

void SquareSynth::render(double start_s, float* out, int frames) {
  if (tones_.empty() && amplitude_ == 0) {  // quiet: the usual case, kept cheap
    std::fill(out, out + frames, 0.0f);
    rendered_ += frames;
    return;
  }
  loudness_.resize(static_cast<std::size_t>(frames));
  wave_.resize(static_cast<std::size_t>(frames));
  // Each stretch of one frequency is synthesised as a whole, where it is heard at all.
  const auto synthesise_heard = [&](int from, int to) {
    while (from < to) {
      while (from < to && loudness_[static_cast<std::size_t>(from)] == 0) ++from;
      int end = from;
      while (end < to && loudness_[static_cast<std::size_t>(end)] > 0) ++end;
      if (end > from) synthesise(wave_.data() + from, rendered_ + from, end - from);
      from = end;
    }
  };
  int stretch_from = 0;
  for (int i = 0; i < frames; ++i) {
    const double t = start_s + static_cast<double>(i) / sample_rate_;
    while (!tones_.empty() && tones_.front().start_s + tones_.front().duration_s <= t) {
      tones_.pop_front();
    }
    const bool sounding = !tones_.empty() && tones_.front().start_s <= t && audible(tones_.front().freq_hz);
    if (sounding && tones_.front().freq_hz != freq_hz_) {
      synthesise_heard(stretch_from, i);
      tune(tones_.front().freq_hz, rendered_ + i);
      stretch_from = i;
    }
    amplitude_ = sounding ? std::min(1.0, amplitude_ + ramp_step_) : std::max(0.0, amplitude_ - ramp_step_);
    loudness_[static_cast<std::size_t>(i)] = amplitude_;
  }
  synthesise_heard(stretch_from, frames);
  for (int i = 0; i < frames; ++i) {
    const auto at = static_cast<std::size_t>(i);
    out[i] = loudness_[at] == 0 ? 0.0f : static_cast<float>(kVolume * loudness_[at] * wave_[at]);
  }
  rendered_ += frames;
}

}  // namespace platform::audio
