#include "platform/web/web_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/web/browser.h"

namespace platform::web {
namespace {
// The rate the page's lag is worked out at before the context runs; it has its own once it does.
constexpr int kUsualRate = 48000;

int pump_frames(int rate) { return static_cast<int>(WebAudio::kPumpSeconds * rate); }
}  // namespace

bool WebAudio::ready() {
  const double context_now_s = browser::audio_now_s();
  if (context_now_s < 0) return false;
  if (!stream_) {
    rate_ = browser::audio_sample_rate();
    // The placement's origin comes from the context's clock and keeps still: late tones catch up.
    stream_.emplace(rate_, pump_frames(rate_), audio::TonePlacement::LateJoins::catch_up);
    context_start_s_ = context_now_s + kLeadSeconds;
  }
  return true;
}

double WebAudio::lag_s() const {
  return stream_ ? stream_->lag_s() : audio::ToneStream::lag_s(kUsualRate, pump_frames(kUsualRate));
}

void WebAudio::play(const Tone& tone, double now_s) {
  if (!ready()) return;
  if (!sounding_) {
    sounding_ = true;
    last_pump_s_ = now_s;
  }
  stream_->add(tone);
  sound_until_s_ =
      std::max(sound_until_s_, tone.start_s + tone.duration_s + audio::SquareSynth::kRampSeconds);
}

void WebAudio::read_clock(double now_s, double context_now_s) {
  // The context's clock moves on in steps of its audio callbacks, so as read it is behind its
  // steady pace by up to a step and never ahead of it: the reading furthest ahead holds. That may
  // fall back slowly (a sample clock a little slow), and a reading behind it by more than the
  // stream's lag is a context that stalled: taken as it is.
  const double reading_s = now_s - context_now_s;
  if (!host_less_context_s_ || reading_s > *host_less_context_s_ + stream_->lag_s()) {
    host_less_context_s_ = reading_s;
  } else {
    const double crept_s = *host_less_context_s_ + kClockCreepPerSecond * (now_s - clock_read_s_);
    host_less_context_s_ = std::min(reading_s, crept_s);
  }
  clock_read_s_ = now_s;
}

void WebAudio::pump(double now_s) {
  if (!sounding_) return;
  if (!ready()) {
    sounding_ = false;  // the browser stopped the audio: nothing to render for
    return;
  }
  last_pump_s_ = now_s;
  const double context_now_s = browser::audio_now_s();
  read_clock(now_s, context_now_s);
  const double rate = rate_;
  // What the context has passed without samples (a silence, or the page held up) is skipped.
  const auto playing =
      static_cast<std::int64_t>(std::ceil((context_now_s + kAheadSeconds - context_start_s_) * rate));
  if (next_sample_ < playing) {
    stream_->skip(playing - next_sample_);
    next_sample_ = playing;
  }
  const auto until =
      static_cast<std::int64_t>(std::floor((context_now_s + kLeadSeconds - context_start_s_) * rate));
  if (until > next_sample_) {
    const auto frames = static_cast<int>(until - next_sample_);
    samples_.resize(static_cast<std::size_t>(frames));
    const double at_s = context_start_s_ + static_cast<double>(next_sample_) / rate;
    // Told as a request the lead before the samples play, by the context's clock, not at the
    // pump's own time, which a late pump or a reading of the clock behind its pace would move: so
    // the tones' origin keeps still, and a tone the program announces up to the stream's lag late
    // is still ahead of the pump that renders its start.
    const double request_s = at_s + *host_less_context_s_ - kLeadSeconds;
    stream_->render(request_s, samples_.data(), frames);
    browser::play_samples(samples_.data(), frames, at_s);
    next_sample_ = until;
  }
  // The stream renders its lag behind the program.
  if (now_s >= sound_until_s_ + stream_->lag_s()) sounding_ = false;
}

std::optional<double> WebAudio::next_pump_s() const {
  if (!sounding_) return std::nullopt;
  return last_pump_s_ + kPumpSeconds;
}

}  // namespace platform::web
