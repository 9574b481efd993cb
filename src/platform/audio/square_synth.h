#pragma once
// The speaker's sound: a square wave at each tone's frequency for its length, rendered into float
// samples at host time.
//
// Band-limited by construction: the wave is the sum of its odd harmonics below half the sample
// rate, so nothing folds back (aliases lie at the rounding noise of the arithmetic); the last
// harmonics fade out over the top of the band, so that no harmonic comes or goes abruptly as a
// sweep moves. Continuous from tone to tone: the phase runs on, and the loudness ramps over a short
// time when sound starts or stops, so no edge of a tone clicks. 0 Hz, 32000 Hz and above, and
// tones too high for the sample rate to carry are silence.
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/host/host.h"

namespace platform::audio {

class SquareSynth {
 public:
  static constexpr double kVolume = 0.2;  // amplitude of the square the harmonics add up to
  static constexpr double kRampSeconds = 0.0015;

  explicit SquareSynth(int sample_rate);

  // Queues a tone; tones come in order of start time.
  void add(const Tone& tone);

  // Writes `frames` samples, the first at host time start_s, one every 1/sample_rate s. Tones
  // that have ended by then are dropped. The same samples come out whatever the frames of each call.
  void render(double start_s, float* out, int frames);
  // Moves on by `frames` samples not played.
  void skip(std::int64_t frames) { rendered_ += frames; }

  int sample_rate() const { return sample_rate_; }
  // Whether a tone at freq_hz sounds (else it is a rest).
  bool audible(double freq_hz) const;

 private:
  // A harmonic's phase as a unit vector, and the turn it makes every sample.
  struct Phasor {
    double re = 1, im = 0;
    double turn_re = 1, turn_im = 0;
    void turn() {
      const double next_re = re * turn_re - im * turn_im;
      im = re * turn_im + im * turn_re;
      re = next_re;
    }
  };
  struct Harmonic {
    int number = 0;
    double amplitude = 0;
    Phasor phase;
  };

  // From sample `at` on (counted from the first rendered), the wave is at freq_hz, its phase
  // running on from where the last frequency left it.
  void tune(double freq_hz, std::int64_t at);
  double phase_at(std::int64_t sample) const;
  // Sets each harmonic's phase afresh for sample `at`.
  void align(std::int64_t at);
  // The wave's samples from sample `at` on, into wave[0, n).
  void synthesise(double* wave, std::int64_t at, int n);

  int sample_rate_;
  double ramp_step_;
  std::deque<Tone> tones_;
  double amplitude_ = 0;  // 0..1, ramped toward 1 while a tone sounds, toward 0 otherwise
  std::int64_t rendered_ = 0;
  // The frequency of the last audible tone, kept while the sound fades out: its harmonics, the
  // sample it began at, the phase (0..1, 0 at the rising edge) there and the phase's step a sample.
  double freq_hz_ = 0;
  std::vector<Harmonic> harmonics_;
  std::int64_t tuned_at_ = 0;
  double tuned_phase_ = 0;
  double step_ = 0;
  std::int64_t aligned_for_ = -1;  // the sample the harmonics' phases are for; -1: none
  std::vector<double> loudness_;   // per sample of a render, 0..1
  std::vector<double> wave_;
};

}  // namespace platform::audio
