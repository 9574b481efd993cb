#pragma once
// The speaker's tones through the page's audio context, synthesised by the same square-wave code
// as the window's sound.
//
// While a tone sounds, the host calls pump() at least every kPumpSeconds: the samples up to the
// host's present time are rendered (so every tone started by then is in them) and scheduled to
// play kLeadSeconds later on the audio context's clock. Silence costs nothing: with no tone
// sounding nothing is rendered and no wakeup is asked for. Browsers start audio only after a key
// or click; tones before that are not heard.
#include <optional>
#include <vector>

#include "platform/audio/square_synth.h"
#include "platform/host/host.h"

namespace platform::web {

class WebAudio {
 public:
  static constexpr double kPumpSeconds = 0.02;
  static constexpr double kLeadSeconds = 0.04;

  void play(const Tone& tone, double now_s);
  // Renders and schedules what is due at host time now_s.
  void pump(double now_s);
  // When pump() is next needed; nothing while silent.
  std::optional<double> next_pump_s() const;

 private:
  // A running audio context, with the synthesis set up for its rate.
  bool ready();

  std::optional<audio::SquareSynth> synth_;
  std::vector<float> samples_;
  bool sounding_ = false;
  double next_s_ = 0;            // host time of the next sample to render
  double sound_until_s_ = 0;     // when the last tone and its fade have ended
  double context_offset_s_ = 0;  // audio context time minus host time
  double last_pump_s_ = 0;
};

}  // namespace platform::web
