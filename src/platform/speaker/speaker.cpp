#include "platform/speaker/speaker.h"

#include <algorithm>

#include "platform/host/host.h"

namespace platform {

Speaker::Speaker(Host& host, Timeline& timeline) : host_(host), timeline_(timeline) {}

bool Speaker::tone(double freq_hz, double duration_ticks) {
  // Written as negated ranges so that NaN is refused too.
  if (!(freq_hz >= 37 && freq_hz <= 32767)) return false;
  if (!(duration_ticks >= 0 && duration_ticks <= 65535)) return false;
  queue(freq_hz, duration_ticks * kTickSeconds);
  return true;
}

bool Speaker::play_tune(std::string_view commands) {
  const std::optional<Tune> tune = parse_tune(commands, tune_settings_);
  if (!tune) return false;
  tune_settings_ = tune->settings;
  if (tune->notes.empty() || muted_) return true;
  for (const TuneNote& note : tune->notes) {
    if (note.number == 0) {
      queue(0, note.duration_s);
    } else {
      const double sounding_s = note.duration_s * kNoteSoundingPart;
      queue(note_frequency_hz(note.number), sounding_s);
      queue(0, note.duration_s - sounding_s);
    }
  }
  host_.wait_until(busy_until_s_);
  return true;
}

double Speaker::busy_until_s() const { return busy_until_s_; }

void Speaker::set_muted(bool muted) { muted_ = muted; }

void Speaker::queue(double freq_hz, double duration_s) {
  if (muted_) return;
  // A segment starts exactly where the queued sound ends, so that queued tones join without gaps
  // however late the host wakes.
  const double start_s = std::max(timeline_.now_s(), busy_until_s_);
  if (start_s > host_.now_s()) host_.wait_until(start_s);
  host_.sound(Tone{start_s, freq_hz, duration_s});
  busy_until_s_ = start_s + duration_s;
  timeline_.reach(busy_until_s_);
}

}  // namespace platform
