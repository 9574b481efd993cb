#pragma once
// The speaker's sound: a square wave at each tone's frequency for its length, rendered into float
// samples at host time.
//
// Band-limited (PolyBLEP edges) so high tones do not alias harshly. Continuous from tone to tone:
// the phase runs on, and the loudness ramps over a short time when sound starts or stops, so no
// edge of a tone clicks. 0 Hz, 32000 Hz and above, and tones too high for the sample rate to carry
// are silence.
#include <deque>

#include "platform/host/host.h"

namespace platform::audio {

class SquareSynth {
 public:
  static constexpr double kVolume = 0.2;  // peak amplitude: a moderate level
  static constexpr double kRampSeconds = 0.0015;

  explicit SquareSynth(int sample_rate);

  // Queues a tone; tones come in order of start time.
  void add(const Tone& tone);

  // Writes `frames` samples, the first at host time start_s, one every 1/sample_rate s. Tones
  // that have ended by then are dropped.
  void render(double start_s, float* out, int frames);

  int sample_rate() const { return sample_rate_; }

 private:
  bool audible(double freq_hz) const;

  int sample_rate_;
  double ramp_step_;
  std::deque<Tone> tones_;
  double phase_ = 0;      // 0..1, 0 at the rising edge
  double freq_hz_ = 0;    // of the last audible tone, kept while the sound fades out
  double amplitude_ = 0;  // 0..1, ramped toward 1 while a tone sounds, toward 0 otherwise
};

}  // namespace platform::audio
