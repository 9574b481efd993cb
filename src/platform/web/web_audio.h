#pragma once
// The speaker's tones through the page's audio context, placed and synthesised by the same code as
// the window's sound (ToneStream), with the audio context as the device.
//
// While sound goes on, the host calls pump() at least every kPumpSeconds: like a device asking for
// a buffer, each pump renders the samples the context will reach within kLeadSeconds and schedules
// them right after the ones before, sample for sample, on the context's clock. So the tones keep
// the program's timeline as in the window (a tone that follows another joins it however late it
// was announced, within the stream's lag). Each pump is told to the stream as a request on the
// context's clock, so the tones' origin keeps still, and a tone that comes late (the page's thread
// held up) is caught up in the gaps and rests of its sound that follow. While silent nothing is
// rendered and no wakeup is asked for; the samples the context passed meanwhile are skipped.
// Browsers start audio only after a key or click; tones before that are not heard.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/tone_stream.h"
#include "platform/host/host.h"

namespace platform::web {

class WebAudio {
 public:
  static constexpr double kPumpSeconds = 0.02;
  static constexpr double kLeadSeconds = 0.06;
  // Samples are scheduled at least this far ahead of the context's clock as read: it moves on in
  // steps of its audio callbacks, so it may be well on by the time the samples reach it.
  static constexpr double kAheadSeconds = 0.02;
  // How fast the context's clock is let run slow against the program's before a reading says so:
  // well above any sample clock's drift, well below the steps in which the clock is read.
  static constexpr double kClockCreepPerSecond = 200e-6;

  void play(const Tone& tone, double now_s);
  // Renders and schedules what is due at host time now_s.
  void pump(double now_s);
  // When pump() is next needed; nothing while silent.
  std::optional<double> next_pump_s() const;
  // The tone stream's lag (Host::sound_lag_s).
  double lag_s() const;

 private:
  // A running audio context, with the stream set up for its rate.
  bool ready();
  // Takes in a reading of the context's clock at host time now_s.
  void read_clock(double now_s, double context_now_s);

  std::optional<audio::ToneStream> stream_;
  std::vector<float> samples_;
  int rate_ = 0;
  bool sounding_ = false;
  double sound_until_s_ = 0;      // when the last tone and its fade have ended
  double context_start_s_ = 0;    // context time of the stream's first sample
  std::int64_t next_sample_ = 0;  // the stream's next sample
  double last_pump_s_ = 0;
  // Host time less context time, as the readings of the context's clock put it; none yet.
  std::optional<double> host_less_context_s_;
  double clock_read_s_ = 0;  // host time of the last reading
};

}  // namespace platform::web
