#include "platform/web/web_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/web/browser.h"

namespace platform::web {

bool WebAudio::ready() {
  if (browser::audio_now_s() < 0) return false;
  if (!synth_) synth_.emplace(browser::audio_sample_rate());
  return true;
}

void WebAudio::play(const Tone& tone, double now_s) {
  if (!ready()) return;
  if (!sounding_) {
    // Starting after silence: line the two clocks up afresh.
    sounding_ = true;
    next_s_ = now_s;
    last_pump_s_ = now_s;
    context_offset_s_ = browser::audio_now_s() - now_s;
  }
  synth_->add(tone);
  sound_until_s_ =
      std::max(sound_until_s_, tone.start_s + tone.duration_s + audio::SquareSynth::kRampSeconds);
}

void WebAudio::pump(double now_s) {
  if (!sounding_) return;
  if (!ready()) {
    sounding_ = false;  // the browser stopped the audio: nothing to render for
    return;
  }
  last_pump_s_ = now_s;
  const int rate = synth_->sample_rate();
  const double until_s = std::min(now_s, sound_until_s_);
  const auto frames = static_cast<int>(std::floor((until_s - next_s_) * rate));
  if (frames > 0) {
    double at_s = next_s_ + context_offset_s_ + kLeadSeconds;
    const double context_now_s = browser::audio_now_s();
    if (at_s < context_now_s) {
      // The page was held up past the lead: go on from now rather than play late ever after.
      context_offset_s_ += context_now_s - at_s;
      at_s = context_now_s;
    }
    samples_.resize(static_cast<std::size_t>(frames));
    synth_->render(next_s_, samples_.data(), frames);
    browser::play_samples(samples_.data(), frames, at_s);
    next_s_ += static_cast<double>(frames) / rate;
  }
  if (now_s >= sound_until_s_) sounding_ = false;
}

std::optional<double> WebAudio::next_pump_s() const {
  if (!sounding_) return std::nullopt;
  return last_pump_s_ + kPumpSeconds;
}

}  // namespace platform::web
